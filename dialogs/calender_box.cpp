/*
 * Shows one month at a time in a calendar grid and lets the user pick a day of that month as the
 * pitching date. CalenderGrid hides the neighbouring months' cells, swallows clicks on them and
 * colours each day of the shown month. TCalenderBox holds the chosen date in date_; the arrow
 * buttons move it by a month, the grid's selection updates it, and every page change rewrites the
 * month label. OK accepts only a selected day inside the shown month.
 */
#include "dialogs/calender_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/holidays.h"

namespace pinzo {
namespace {

// Plain field-by-field conversions between the core Date and Qt's QDate, with no range check in
// either direction.
QDate toQDate(Date d) { return QDate(d.year, d.month, d.day); }
Date fromQDate(QDate d) { return {d.year(), d.month(), d.day()}; }

}  // namespace

CalenderGrid::CalenderGrid(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("CalenderGrid"));
    setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    setFirstDayOfWeek(Qt::Sunday);
    // Matches the 1980–2079 limit that SpeedButtonClick also enforces, so the grid itself cannot
    // page outside it.
    setDateRange(QDate(kFirstCalendarYear, 1, 1), QDate(kLastCalendarYear, 12, 31));
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(true);
    // The header is black on every column; the days get their colours below.
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d) setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(d), plain);
    QTextCharFormat header = headerTextFormat();
    header.setForeground(Qt::black);
    setHeaderTextFormat(header);
    // The clicks land on the table view's viewport, not on the calendar, so the filter must sit on
    // the viewport to see them before the view does.
    if (auto* view = findChild<QTableView*>()) view->viewport()->installEventFilter(this);
    connect(this, &QCalendarWidget::currentPageChanged, this, &CalenderGrid::markMonth);
    // Called once by hand because the connection above only covers later page changes.
    markMonth(yearShown(), monthShown());
}

QColor CalenderGrid::dayColour(Date d) {
    // Weekday 0, like any holiday, is drawn red and weekday 6 blue; every other day is black.
    if (isHoliday(d) || weekday(d) == 0) return Qt::red;
    if (weekday(d) == 6) return Qt::blue;
    return Qt::black;
}

void CalenderGrid::markMonth(int year, int month) {
    // Above a month that starts on a Sunday the grid keeps a week of the
    // month before; that row is hidden, so day 1 stands in the first row.
    if (auto* view = findChild<QTableView*>()) {
        const QAbstractItemModel* model = view->model();
        for (int row = 1; row < model->rowCount(); ++row) view->setRowHidden(row, false);
        // Row 0 is the day-name header, so row 1 is the first week and its last column is
        // Saturday. A Saturday above 7 means the whole row belongs to the month before: for a
        // month starting on a Sunday that cell reads e.g. 30, and the row is hidden. Any other
        // month has its first Saturday at 1–7, and the row stays visible.
        view->setRowHidden(1, model->index(1, model->columnCount() - 1).data().toInt() > 7);
    }
    // A null date clears the formats of all dates, so colours left from the previously shown month
    // do not linger.
    setDateTextFormat(QDate(), QTextCharFormat());
    for (int day = 1; day <= daysInMonth(year, month); ++day) {
        QTextCharFormat format;
        format.setForeground(dayColour({year, month, day}));
        setDateTextFormat(QDate(year, month, day), format);
    }
}

void CalenderGrid::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    // Cells of other months get only the base background, so they read as empty and show no day
    // number.
    if (date.year() != yearShown() || date.month() != monthShown()) {
        painter->fillRect(rect, palette().brush(QPalette::Base));
        return;
    }
    QCalendarWidget::paintCell(painter, rect, date);
}

bool CalenderGrid::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // A click on an empty cell changes nothing. The grid's days are the
            // day numbers of its cells: a large number in the first two rows
            // belongs to the month before, a small one in the last rows to the
            // month after.
            auto* view = findChild<QTableView*>();
            const QModelIndex cell =
                view ? view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()) : QModelIndex();
            if (!cell.isValid()) break;
            const int day = cell.data().toInt();
            // The header row holds day names, which read as 0, so the first week normally starts
            // at row 1. A hidden row still counts as a week here.
            const int firstRow = view->model()->index(0, 0).data().toInt() > 0 ? 0 : 1;
            const int week = cell.row() - firstRow;
            if (day <= 0) break;
            // The middle week (week 2) is never blocked. Example: week 0 showing 29 is the month
            // before and is swallowed; week 4 showing 3 is the month after and is swallowed too.
            if ((week <= 1 && day > 14) || (week >= 3 && day < 15)) return true;
            break;
        }
        default:
            break;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

TCalenderBox::TCalenderBox(Date date, DialogPosition position, Prompter& prompter, QWidget* parent)
    : PlacedDialog(position, prompter, parent), date_(date) {
    setObjectName(QStringLiteral("CalenderBox"));
    setWindowTitle(QStringLiteral("投球日の設定"));
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("CalenderPanel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* prev = new QToolButton(panel);
    prev->setObjectName(QStringLiteral("PrevSpeedButton"));
    prev->setArrowType(Qt::LeftArrow);
    prev->setAutoRaise(true);
    prev->setToolTip(QStringLiteral("前月"));
    prev->setShortcut(QKeySequence(QStringLiteral("Alt+[")));
    prev->setProperty("Tag", -1);
    dateLabel_ = new QLabel(QStringLiteral("0000 年 00 月"), panel);
    dateLabel_->setObjectName(QStringLiteral("DateLabel"));
    dateLabel_->setAlignment(Qt::AlignCenter);
    auto* next = new QToolButton(panel);
    next->setObjectName(QStringLiteral("NextSpeedButton"));
    next->setArrowType(Qt::RightArrow);
    next->setAutoRaise(true);
    next->setToolTip(QStringLiteral("翌月"));
    next->setShortcut(QKeySequence(QStringLiteral("Alt+]")));
    next->setProperty("Tag", 1);
    bar->addWidget(prev);
    bar->addWidget(dateLabel_, 1);
    bar->addWidget(next);
    panelLayout->addLayout(bar);
    grid_ = new CalenderGrid(panel);
    panelLayout->addWidget(grid_);
    layout->addWidget(panel);
    addOkCancelRow(layout);

    connect(prev, &QToolButton::clicked, this, [this] { SpeedButtonClick(-1); });
    connect(next, &QToolButton::clicked, this, [this] { SpeedButtonClick(1); });
    // setSelectedDate below also lands here, so date_ follows every selection, including the ones
    // made by the arrow buttons.
    connect(grid_, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate d = grid_->selectedDate();
        if (d.isValid()) date_ = fromQDate(d);
    });
    connect(grid_, &QCalendarWidget::currentPageChanged, this, [this] { showMonth(); });
    // A double click (or Enter) on a day closes with OK.
    connect(grid_, &QCalendarWidget::activated, this, [this] { okPressed(); });

    grid_->setSelectedDate(toQDate(date_));
    // The page is set only after the selection; showMonth is then called directly, because
    // currentPageChanged does not fire when the grid already shows this month.
    grid_->setCurrentPage(date_.year, date_.month);
    showMonth();
    finishForm();
    // The arrow keys move in the days at once, without Tabs past OK.
    grid_->setFocus(Qt::OtherFocusReason);
}

void TCalenderBox::showMonth() {
    dateLabel_->setText(QStringLiteral("%1年 %2月").arg(grid_->yearShown()).arg(grid_->monthShown()));
}

void TCalenderBox::SpeedButtonClick(int tag) {
    const Date moved = addMonths(date_, tag);
    // Example: from December 2079, +1 gives a year of 2080, and the click does nothing, leaving
    // date_ and the page unchanged.
    if (moved.year < kFirstCalendarYear || moved.year > kLastCalendarYear) return;
    date_ = moved;
    grid_->setSelectedDate(toQDate(date_));
    grid_->setCurrentPage(date_.year, date_.month);
}

bool TCalenderBox::OkButtonClick() {
    const QDate d = grid_->selectedDate();
    // The selection can stay in another month while the page shows this one, for example after
    // keyboard paging, so the date must match the shown year and month.
    if (!d.isValid() || d.year() != grid_->yearShown() || d.month() != grid_->monthShown()) {
        grid_->setFocus();
        return false;
    }
    date_ = fromQDate(d);
    return true;
}

}  // namespace pinzo
