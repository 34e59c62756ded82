// The calendar: its texts, the month it lays out, the colours of its days,
// the month buttons with their limits, clicks, double clicks and OK.

#include "dialogs/calender_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"

namespace pinzo {
namespace {

using test::child;

// Reads the month caption above the grid, such as "2008年 5月".
QString dateLabel(const QWidget& box) { return child<QLabel>(box, "DateLabel")->text(); }

// Finds the table view inside the grid that holds the weekday header and the day cells.
QTableView* view(TCalenderBox& box) { return box.grid()->findChild<QTableView*>(); }

// The grid cell showing the day of the shown month (rows count from the
// weekday header, row 0).
QModelIndex cellOf(TCalenderBox& box, int day) {
    QAbstractItemModel* model = view(box)->model();
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int col = 0; col < model->columnCount(); ++col) {
            const int shown = model->index(row, col).data().toInt();
            // Cells in rows 1 and 2 showing numbers above 14 belong to the month before, and cells
            // in row 4 and below showing numbers under 15 belong to the month after. In May 2008,
            // row 1 column 0 shows 27 April, so it is skipped.
            const bool thisMonth = !((row <= 2 && shown > 14) || (row >= 4 && shown < 15));
            if (shown == day && thisMonth) return model->index(row, col);
        }
    }
    // An invalid index means the shown month has no such day.
    return {};
}

// Gives the cell's centre in viewport coordinates, which is where the mouse events are sent.
QPoint centreOf(TCalenderBox& box, const QModelIndex& cell) { return view(box)->visualRect(cell).center(); }

struct Fixture {
    test::ScriptedPrompter prompter;
};

TEST(CalenderBox, Captions) {
    Fixture f;
    TCalenderBox box({2008, 5, 6}, {}, f.prompter);
    box.show();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("投球日の設定"));
    EXPECT_EQ(dateLabel(box), QStringLiteral("2008年 5月"));
    EXPECT_EQ(child<QToolButton>(box, "PrevSpeedButton")->toolTip(), QStringLiteral("前月"));
    EXPECT_EQ(child<QToolButton>(box, "NextSpeedButton")->toolTip(), QStringLiteral("翌月"));
    EXPECT_EQ(child<QPushButton>(box, "OkButton")->text(), QStringLiteral("OK"));
    EXPECT_EQ(child<QPushButton>(box, "CancelButton")->text(), QStringLiteral("キャンセル"));
    EXPECT_NE(box.findChild<QWidget*>(QStringLiteral("CalenderPanel")), nullptr);
    QStringList header;
    for (int col = 0; col < 7; ++col) header << view(box)->model()->index(0, col).data().toString();
    EXPECT_EQ(header.join(QLatin1Char(' ')), QStringLiteral("日 月 火 水 木 金 土"));
    // The grid only allows dates from 1980 through 2079, the same limits the month buttons keep.
    EXPECT_EQ(box.grid()->minimumDate(), QDate(1980, 1, 1));
    EXPECT_EQ(box.grid()->maximumDate(), QDate(2079, 12, 31));
}

// November 2008 fills six rows of days: 1 is in row 1, 2–8 in row 2 and so on, until 30 falls
// alone in row 6, column 0.
TEST(CalenderBox, AMonthStartingOnSaturdayStartsInTheLastColumn) {
    Fixture f;
    TCalenderBox box({2008, 11, 15}, {}, f.prompter);  // 1 November 2008 is a Saturday
    box.show();
    const QModelIndex first = cellOf(box, 1);
    EXPECT_EQ(first.row(), 1);
    EXPECT_EQ(first.column(), 6);
    const QModelIndex last = cellOf(box, 30);
    EXPECT_EQ(last.row(), 6) << "six rows of days";
    EXPECT_EQ(last.column(), 0);
}

// When the 1st is a Sunday, the grid's first row of days holds only the month before, so the box
// hides that row. Day 1 then appears directly under the header.
TEST(CalenderBox, AMonthStartingOnSundayStartsInTheFirstRow) {
    Fixture f;
    TCalenderBox box({2008, 6, 10}, {}, f.prompter);  // 1 June 2008 is a Sunday
    box.show();
    const auto firstShownRow = [&box] {
        const QModelIndex first = cellOf(box, 1);
        int shown = 0;
        // The hidden rows before day 1 are skipped in the count, so a result of 1 means day 1 is
        // in the first visible row.
        for (int row = 1; row < first.row(); ++row) shown += view(box)->isRowHidden(row) ? 0 : 1;
        EXPECT_EQ(first.column(), 0);
        return shown + 1;
    };
    EXPECT_EQ(firstShownRow(), 1);
    EXPECT_EQ(view(box)->rowViewportPosition(cellOf(box, 1).row()),
              view(box)->rowViewportPosition(0) + view(box)->rowHeight(0));
    // Another month shows its first row again.
    test::press(box, "NextSpeedButton");  // 1 July 2008 is a Tuesday
    EXPECT_EQ(cellOf(box, 1).column(), 2);
    EXPECT_FALSE(view(box)->isRowHidden(1));
    // February 2015 starts on a Sunday, so row 1 is hidden again after the page changes.
    box.grid()->setCurrentPage(2015, 2);  // Sunday again, 28 days
    EXPECT_TRUE(view(box)->isRowHidden(1));
}

// The foreground of each date's text format gives the day's colour: red for Sundays and holidays,
// blue for Saturdays, and black otherwise. The cases cover holidays from a table, from law and
// from special years.
TEST(CalenderBox, SundaysAndHolidaysRedSaturdaysBlue) {
    Fixture f;
    struct Case {
        Date day;
        QColor colour;
        const char* why;
    };
    const Case cases[] = {
        {{2008, 5, 6}, Qt::red, "substitute holiday of the table"},
        {{2008, 5, 7}, Qt::black, "Wednesday"},
        {{2008, 5, 10}, Qt::blue, "Saturday"},
        {{2008, 5, 11}, Qt::red, "Sunday"},
        {{1984, 11, 3}, Qt::red, "holiday on a Saturday"},
        {{2011, 5, 3}, Qt::red, "holiday by law after the table"},
        {{2011, 5, 6}, Qt::black, "Friday"},
        {{2019, 5, 1}, Qt::red, "day set by special law"},
        {{2020, 7, 24}, Qt::red, "moved sports day"},
        {{2020, 10, 12}, Qt::black, "not in 2020"},
    };
    for (const Case& c : cases) {
        TCalenderBox box(c.day, {}, f.prompter);
        const QDate d(c.day.year, c.day.month, c.day.day);
        EXPECT_EQ(box.grid()->dateTextFormat(d).foreground().color(), c.colour) << c.why;
    }
}

// The day of the month is kept unless the new month is shorter. 31 January moves to 29 February in
// the leap year 2008 and to 28 February in 2009. At January 1980 and December 2079 the buttons
// change nothing.
TEST(CalenderBox, MonthButtonsKeepOrClampTheDayWithin1980To2079) {
    Fixture f;
    struct Case {
        Date from;
        const char* button;
        Date to;
        const char* label;
    };
    const Case cases[] = {
        {{2008, 1, 31}, "NextSpeedButton", {2008, 2, 29}, "2008年 2月"},
        {{2009, 1, 31}, "NextSpeedButton", {2009, 2, 28}, "2009年 2月"},
        {{2008, 3, 31}, "PrevSpeedButton", {2008, 2, 29}, "2008年 2月"},
        {{2008, 5, 6}, "NextSpeedButton", {2008, 6, 6}, "2008年 6月"},
        {{2008, 12, 6}, "NextSpeedButton", {2009, 1, 6}, "2009年 1月"},
        {{1980, 1, 15}, "PrevSpeedButton", {1980, 1, 15}, "1980年 1月"},
        {{2079, 12, 10}, "NextSpeedButton", {2079, 12, 10}, "2079年 12月"},
    };
    for (const Case& c : cases) {
        TCalenderBox box(c.from, {}, f.prompter);
        box.show();
        test::press(box, c.button);
        EXPECT_EQ(box.date(), c.to) << c.label;
        EXPECT_EQ(box.grid()->selectedDate(), QDate(c.to.year, c.to.month, c.to.day)) << c.label;
        EXPECT_EQ(dateLabel(box), QString::fromUtf8(c.label));
        // A valid text format on the 1st shows that the newly shown month has been coloured.
        EXPECT_EQ(box.grid()->dateTextFormat(QDate(c.to.year, c.to.month, 1)).isValid(), true)
            << "the new month's days are coloured";
    }
}

TEST(CalenderBox, AClickPicksADayADoubleClickClosesWithOk) {
    Fixture f;
    TCalenderBox box({2008, 5, 6}, {40, 50}, f.prompter);
    box.show();
    EXPECT_EQ(box.pos(), QPoint(40, 50)) << "CalenderLeft/CalenderTop";
    QWidget* cells = view(box)->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, centreOf(box, cellOf(box, 20)));
    EXPECT_EQ(box.date(), (Date{2008, 5, 20}));
    EXPECT_TRUE(box.isVisible());

    // The empty cell before 1 May (27 April) changes nothing.
    ASSERT_EQ(cellOf(box, 1).column(), 4);
    QTest::mouseClick(cells, Qt::LeftButton, {}, centreOf(box, view(box)->model()->index(1, 0)));
    EXPECT_EQ(box.date(), (Date{2008, 5, 20}));
    EXPECT_EQ(dateLabel(box), QStringLiteral("2008年 5月"));

    // A user's double click: a click, then the second press.
    QTest::mouseClick(cells, Qt::LeftButton, {}, centreOf(box, cellOf(box, 21)));
    EXPECT_TRUE(box.isVisible());
    // The second click on the same day accepts the dialog and closes it with that day.
    QTest::mouseDClick(cells, Qt::LeftButton, {}, centreOf(box, cellOf(box, 21)));
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.date(), (Date{2008, 5, 21}));
}

// A keyboard user is in the days at once: the arrow keys move the day.
TEST(CalenderBox, OpensWithTheFocusOnTheDays) {
    Fixture f;
    TCalenderBox box({2008, 5, 6}, {40, 50}, f.prompter);
    box.show();
    QApplication::setActiveWindow(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused == view(box) || view(box)->isAncestorOf(focused)) << focused->objectName().toStdString();
    // With focus already in the days, the Right arrow moves the date from 6 to 7 May.
    QTest::keyClick(focused, Qt::Key_Right);
    EXPECT_EQ(box.date(), (Date{2008, 5, 7}));
}

// OK only accepts when the selected day lies in the shown month. Otherwise the box stays open, its
// result stays Rejected, and focus goes back to the grid.
TEST(CalenderBox, OkWithoutADayOfTheShownMonthKeepsTheDialogOpen) {
    Fixture f;
    TCalenderBox box({2008, 5, 6}, {}, f.prompter);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // The wheel turns the page, but the selected 6 May stays behind.
    QWidget* cells = view(box)->viewport();
    const QPoint at = centreOf(box, cellOf(box, 14));
    // A negative vertical delta of 120 is one wheel notch. It turns the page to June without
    // moving the selection.
    QWheelEvent wheel(at, cells->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cells, &wheel);
    ASSERT_EQ(dateLabel(box), QStringLiteral("2008年 6月"));
    test::press(box, "OkButton");
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Rejected);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == box.grid() || box.grid()->isAncestorOf(focus)) << "the focus is on the grid";

    // Back on May, the selected 6 May is in the shown month again, so OK accepts.
    box.grid()->setCurrentPage(2008, 5);
    test::press(box, "OkButton");
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.date(), (Date{2008, 5, 6}));
}

}  // namespace
}  // namespace pinzo
