#pragma once
// The nine database views: the title, period and chart games of each, and
// its centre and event name conditions. The dialog edits a working copy;
// the main window takes the views back only after OK. The form is
// database_box.ui.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/settings_model.h"
#include "dialogs/placed_dialog.h"

class QButtonGroup;
class QListWidget;

namespace Ui {
class TDataBaseBox;
}

namespace pinzo {

class DialogRunner;

class TDataBaseBox : public PlacedDialog {
    Q_OBJECT
public:
    using Views = std::array<DatabaseViewSettings, kDatabaseViews>;
    static constexpr int kConditions = 3;

    // centres, events: the main window's name lists (Shift-JIS), offered by
    // the condition dialog, which runs through runner at conditionPosition.
    // position: DataBaseLeft/DataBaseTop.
    TDataBaseBox(const Views& views, const std::vector<std::string>& centres, const std::vector<std::string>& events,
                 DialogPosition position, DialogPosition conditionPosition, Prompter& prompter, DialogRunner& runner,
                 QWidget* parent = nullptr);
    ~TDataBaseBox() override;

    // Stores the shown tab; then every view of the working copy is the result.
    bool OkButtonClick() override;

    // The edited views; the originals until OK.
    const Views& views() const { return result_; }
    // Where the condition dialog was last closed.
    DialogPosition conditionPosition() const { return conditionPosition_; }

    // Handlers a test can drive like a click.
    void DataBaseTabControlChange(int tab);
    void CenterButtonClick();
    void EventButtonClick();
    void CenterDeleteButtonClick();
    void EventDeleteButtonClick();

private:
    enum class Kind { Centre, Event };
    struct ConditionControls {
        QListWidget* list;
        QButtonGroup* select;
    };

    static std::array<std::string*, kConditions> conditions(DatabaseViewSettings& view, Kind kind);
    ConditionControls controls(Kind kind) const;
    void showTab();
    void storeTab();
    void showConditions(Kind kind);
    void addCondition(Kind kind);
    void deleteCondition(Kind kind);

    Views working_;
    Views result_;
    std::vector<std::string> centres_;
    std::vector<std::string> events_;
    DialogPosition conditionPosition_;
    DialogRunner& runner_;
    int shown_ = 0;

    std::unique_ptr<Ui::TDataBaseBox> ui_;
    QButtonGroup* centreSelect_ = nullptr;
    QButtonGroup* eventSelect_ = nullptr;
};

}  // namespace pinzo
