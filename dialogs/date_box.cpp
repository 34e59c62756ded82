/*
 * Builds the reference-month form in code: a year field limited to 1980–2079 and a month field
 * limited to 1–12, each with an up-down control, followed by the OK and Cancel row. With yearOnly
 * the month widgets are disabled, so only the year can change. OK first runs each field's range
 * check, and the dialog stays open while either check fails. OkButtonClick then accepts only a
 * date that differs from the reference; an unchanged date closes as rejected.
 */
#include "dialogs/date_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/number_edit.h"

namespace pinzo {

TDateBox::TDateBox(Date reference, bool yearOnly, DialogPosition position, Prompter& prompter, QWidget* parent)
    : PlacedDialog(position, prompter, parent), reference_(reference) {
    setObjectName(QStringLiteral("DateBox"));
    setWindowTitle(QStringLiteral("一覧表示の指定"));
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("DatePanel"));
    auto* row = new QHBoxLayout(panel);
    // At most four characters for the year and two for the month, matching the widest values each
    // range allows.
    year_ = new NumberEdit(1980, 2079, panel);
    year_->setObjectName(QStringLiteral("YearEditMemo"));
    year_->setMaxLength(4);
    year_->setValue(reference.year);
    month_ = new NumberEdit(1, 12, panel);
    month_->setObjectName(QStringLiteral("MonthEditMemo"));
    month_->setMaxLength(2);
    month_->setValue(reference.month);
    auto* yearUpDown = new UpDown(year_, panel);
    yearUpDown->setObjectName(QStringLiteral("YearUpDown"));
    auto* monthUpDown = new UpDown(month_, panel);
    monthUpDown->setObjectName(QStringLiteral("MonthUpDown"));
    auto* monthLabel = new QLabel(QStringLiteral("月"), panel);
    monthLabel->setObjectName(QStringLiteral("MonthLabel"));
    auto* yearLabel = new QLabel(QStringLiteral("年"), panel);
    yearLabel->setObjectName(QStringLiteral("YearLabel"));
    auto* comment = new QLabel(QStringLiteral("を基準にする"), panel);
    comment->setObjectName(QStringLiteral("CommentLabel"));
    // Each field is as wide as one more digit than it can hold, plus 8 pixels.
    year_->setFixedWidth(year_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
    month_->setFixedWidth(month_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);
    row->addWidget(year_);
    row->addWidget(yearUpDown);
    row->addWidget(yearLabel);
    row->addWidget(month_);
    row->addWidget(monthUpDown);
    row->addWidget(monthLabel);
    row->addWidget(comment);
    layout->addWidget(panel);
    // Disabled month widgets still hold the reference month, so in the year-only form the result
    // differs from the reference only through the year.
    for (QWidget* w :
         {static_cast<QWidget*>(month_), static_cast<QWidget*>(monthUpDown), static_cast<QWidget*>(monthLabel)}) {
        w->setEnabled(!yearOnly);
    }
    addOkCancelRow(layout);
    finishForm();
}

void TDateBox::okPressed() {
    // Returning without accept or reject keeps the dialog open while a field fails its range
    // check.
    if (!year_->checkRange(prompter()) || !month_->checkRange(prompter())) return;
    if (OkButtonClick())
        accept();
    else
        reject();
}

bool TDateBox::OkButtonClick() {
    // The range is checked again here, so a call that skips okPressed still never sets an
    // out-of-range reference.
    if (year_->value() < year_->minimum() || year_->value() > year_->maximum() || month_->value() < 1 ||
        month_->value() > 12) {
        return false;
    }
    // The day is always 1, so an unchanged year and month match the reference only when the
    // reference's day is 1.
    const Date chosen{year_->value(), month_->value(), 1};
    if (chosen == reference_) return false;
    reference_ = chosen;
    return true;
}

}  // namespace pinzo
