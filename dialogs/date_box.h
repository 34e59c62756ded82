#pragma once
// The reference-month dialog: the year and month from which the main
// window's periods are computed.

#include <QDialog>

#include "core/dates.h"
#include "dialogs/placed_dialog.h"

namespace pinzo {

class NumberEdit;

class TDateBox : public PlacedDialog {
    Q_OBJECT
public:
    // yearOnly: the year view needs no month. position: DateLeft/DateTop.
    TDateBox(Date reference, bool yearOnly, DialogPosition position, Prompter& prompter, QWidget* parent = nullptr);

    NumberEdit* yearEdit() const { return year_; }
    NumberEdit* monthEdit() const { return month_; }
    // The OK button's work: true (and the new reference date) only when the
    // fields are valid and the date changed.
    bool OkButtonClick() override;
    Date reference() const { return reference_; }

protected:
    // An unchanged month closes as キャンセル.
    void okPressed() override;

private:
    Date reference_;
    NumberEdit* year_;
    NumberEdit* month_;
};

}  // namespace pinzo
