#pragma once
// The ranking entry dialog: the period's figures, the personal data, and
// the registration or deletion address handed to the browser. The rules and
// the addresses live in core/ranking_entry.h; the form is entry_box.ui.

#include <QString>
#include <functional>
#include <memory>

#include "core/dates.h"
#include "core/ranking_entry.h"
#include "core/settings/settings_model.h"
#include "dialogs/placed_dialog.h"

namespace Ui {
class TEntryBox;
}

namespace pinzo {

class Clock;

struct EntryBoxInput {
    EntrySettings entry;      // the remembered personal data
    Date reference;           // its year and month are the period's
    bool yearMode = false;    // the year view; else the month view
    EntryFigures figures;     // the main window's summary as shown
    DialogPosition position;  // Position\EntryLeft, EntryTop
};

struct EntryBoxServices {
    const Clock* clock = nullptr;  // the check code's time stamp
    // Opens an address in the browser; false after a failure it reported.
    std::function<bool(const QString&)> open;
    EntryRandom random;  // the check code and the stored password
};

class TEntryBox : public PlacedDialog {
    Q_OBJECT
public:
    TEntryBox(EntryBoxInput input, Prompter& prompter, EntryBoxServices services, QWidget* parent = nullptr);
    ~TEntryBox() override;

    // The remembered personal data: as it came in until a validation passed.
    const EntrySettings& entry() const { return entry_; }

    // "登録(&E)": validation, the games check, then the registration address.
    void SubmitButtonClick();
    // "削除(&D)": validation, then the deletion address.
    void DelButtonClick();
    // Leaving the memo: its lines tidied, at most two.
    void MemoExit();
    // The default button is the registration; the dialog stays open.
    bool OkButtonClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The remembered data and the figures into the form.
    void FormShow(const EntryBoxInput& input);
    EntryForm form() const;
    QStringList memoLines() const;
    // Validation as both buttons run it; the tidied form on success.
    std::optional<EntryForm> validate();
    void open(const std::string& address);
    void refuse(const QString& message, QWidget* field);

    std::unique_ptr<Ui::TEntryBox> ui_;
    EntrySettings entry_;
    EntryPeriod period_;
    EntryFigures figures_;
    EntryBoxServices services_;
    bool inFocusChange_ = false;
    int pendingRefusals_ = 0;
};

}  // namespace pinzo
