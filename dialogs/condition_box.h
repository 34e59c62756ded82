#pragma once
// One centre or event name condition of a database view, typed or picked
// from the main window's names.

#include <string>
#include <vector>

#include "dialogs/placed_dialog.h"

class QComboBox;

namespace pinzo {

class TConditionBox : public PlacedDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 40;

    // caption: "センター名の条件" or "イベント名の条件"; names in Shift-JIS,
    // most recent first. position: ConditionLeft/ConditionTop.
    TConditionBox(const QString& caption, const std::vector<std::string>& names, DialogPosition position,
                  Prompter& prompter, QWidget* parent = nullptr);

    // Whatever the box holds, as typed or picked, not trimmed.
    QString text() const;
    bool OkButtonClick() override { return true; }

private:
    QComboBox* combo_;
};

}  // namespace pinzo
