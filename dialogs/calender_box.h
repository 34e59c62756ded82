#pragma once
// The calendar: one month, Sundays and holidays red, Saturdays blue,
// 1980–2079, for the edit dialog's date.

#include <QCalendarWidget>

#include "core/dates.h"
#include "dialogs/placed_dialog.h"

class QLabel;
class QToolButton;

namespace pinzo {

// The month grid: only the shown month's days are drawn and can be
// clicked; the cells of the neighbouring months stay empty.
class CalenderGrid : public QCalendarWidget {
    Q_OBJECT
public:
    explicit CalenderGrid(QWidget* parent = nullptr);
    // The colour the calendar gives a day of its month.
    static QColor dayColour(Date d);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markMonth(int year, int month);
};

class TCalenderBox : public PlacedDialog {
    Q_OBJECT
public:
    // position: CalenderLeft/CalenderTop.
    TCalenderBox(Date date, DialogPosition position, Prompter& prompter, QWidget* parent = nullptr);

    // The chosen date; read it after OK.
    Date date() const { return date_; }
    CalenderGrid* grid() const { return grid_; }

    // Month buttons: tag -1 back, 1 forward; the day is kept or clamped,
    // and nothing moves outside 1980–2079.
    void SpeedButtonClick(int tag);
    // False, with the focus on the grid, when no day of the shown month is
    // selected.
    bool OkButtonClick() override;

private:
    void showMonth();

    Date date_;
    CalenderGrid* grid_;
    QLabel* dateLabel_;
};

}  // namespace pinzo
