#pragma once
// The reference-month dialog: the year and month from which the main
// window's periods are computed.

#include <QDialog>

#include "core/dates.h"

namespace pinzo {

class NumberEdit;
class Prompter;

class TDateBox : public QDialog {
    Q_OBJECT
public:
    // yearOnly: the year view needs no month.
    TDateBox(Date reference, bool yearOnly, Prompter& prompter, QWidget* parent = nullptr);

    NumberEdit* yearEdit() const { return year_; }
    NumberEdit* monthEdit() const { return month_; }
    // The OK button's work: true (and the new reference date) only when the
    // fields are valid and the date changed.
    bool OkButtonClick();
    Date reference() const { return reference_; }

private:
    Date reference_;
    Prompter& prompter_;
    NumberEdit* year_;
    NumberEdit* month_;
};

}  // namespace pinzo
