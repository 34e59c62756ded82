// The data browser: its captions, the cells of the tables it is given, the
// high/low line, the widths and scrolling of its lists, and copying cells.

#include "dialogs/data_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

#include "dialogs/fixed_font.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"

namespace pinzo {
namespace {

using test::child;

// Builds a data browser from made-up tables and checks it through widgets found by object name:
// captions, cell texts and alignment, column widths, the high/low line or its notice, list widths
// and scroll positions, focus, and Ctrl+C copying into a recording desktop. The cell and rowOf
// helpers read display text straight from each view's model, so the checks see what the model
// holds rather than what is painted. tables() builds the input every test shares, and its
// scrollRow and width fields are what the scrolling test expects the dialog to honour. Tests that
// look at geometry or focus show the box and process events first.
QString cell(QTableView* view, int row, int column) { return view->model()->index(row, column).data().toString(); }

QStringList rowOf(QTableView* view, int row) {
    QStringList out;
    // The column count comes from the model, so a row compares as one list of every cell, five for
    // these tables.
    for (int c = 0; c < view->model()->columnCount(); ++c) out << cell(view, row, c);
    return out;
}

// Tables as core makes them: 31 classes, twelve or more month rows.
DataBrowserTables tables(int monthRows = 12, bool colours = true) {
    DataBrowserTables t;
    for (int i = 0; i < 31; ++i) {
        char label[16];
        // The bounds are padded to three characters, so i = 0 gives "  0-  9" and i = 18 gives
        // "180-189".
        std::snprintf(label, sizeof label, "%3d-%3d", i * 10, i * 10 + 9);
        // The last class, i = 30, is the single label "300"; the four empty strings are the count
        // columns.
        t.distribution.rows.push_back({i == 30 ? "300" : label, "", "", "", ""});
    }
    // Row 18 is the only class with counts, so the cell test can tell filled cells from blank
    // ones.
    t.distribution.rows[18] = {"180-189", "1( 5.3)", "", "4(100.0)", "18(94.7)"};
    t.distribution.total = {" 合　計", "19(----)", "0(----)", "4(----)", "19(----)"};
    // The points list should bring row 28 into view; the scrolling test checks that row 28 is
    // visible and row 0 is not.
    t.distribution.scrollRow = 28;
    // Month labels count up from " 08/10", one per row.
    for (int i = 0; i < monthRows; ++i) t.averages.rows.push_back({" 08/" + std::to_string(10 + i), "------", "------", "------", "------"});
    // The newest month ends the list, so the scrolling test can look for row monthRows - 1.
    t.averages.rows.back() = {" 09/09", "9-180.22", "3- 95.33", "------", "12-158.92"};
    t.averages.total = {" 全　体", "9-180.22", "3-95.33", "------", "12-158.92"};
    // More than twelve months asks for a list 16 pixels wider, 395 rather than 379, and the
    // scrolling test expects a vertical scroll bar only in that case.
    t.averages.width = monthRows > 12 ? 395 : 379;
    // With colours false, highLow stays unset and the dialog shows the NonColorLabel notice
    // instead of the two bevels.
    if (colours) t.highLow = HighLowLine{"240 以上", "3 G", "( 37.5 % )", "100 以下", "2 G", "( 25.0 % )"};
    return t;
}

// Each test gets a fresh prompter and desktop; desktop.copied holds whatever Ctrl+C last put on
// the clipboard.
struct Fixture {
    test::ScriptedPrompter prompter;
    test::RecordingDesktop desktop;
};

TEST(DataBox, CaptionsOfTheForm) {
    Fixture f;
    TDataBox box(tables(), {}, f.prompter, f.desktop);
    EXPECT_EQ(box.objectName(), QStringLiteral("DataBox"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("詳細データ"));
    auto* pages = child<QTabWidget>(box, "DataPageControl");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("PointTabSheet"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("得点分布"));
    EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("AvgTabSheet"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("ゲーム数＋アベレージ"));
    const std::pair<const char*, const char*> labels[] = {
        {"PointScoreLabel", "スコア"},      {"PointSeriesLabel1", "シリーズ１"}, {"PointSeriesLabel2", "シリーズ２"},
        {"PointSeriesLabel3", "シリーズ３"}, {"PointTotalLabel", "全　体"},      {"ThrowLabel", "投球日"},
        {"AvgSeriesLabel1", "シリーズ１"},   {"AvgSeriesLabel2", "シリーズ２"},   {"AvgSeriesLabel3", "シリーズ３"},
        {"AvgTotalLabel", "全　体"},         {"ColorLabel", "詳細情報"},
        {"NonColorLabel", "*****   設定されていません  *****"},
    };
    // Streaming the object name identifies which label failed.
    for (const auto& [name, caption] : labels) EXPECT_EQ(child<QLabel>(box, name)->text(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(child<QPushButton>(box, "OkButton")->text(), QStringLiteral("OK"));
    // A default button is the one Enter presses.
    EXPECT_TRUE(child<QPushButton>(box, "OkButton")->isDefault());
}

TEST(DataBox, TheCellsOfBothTables) {
    Fixture f;
    TDataBox box(tables(), {}, f.prompter, f.desktop);
    auto* points = child<QTableView>(box, "PointListView");
    ASSERT_EQ(points->model()->rowCount(), 31);
    EXPECT_EQ(rowOf(points, 0), (QStringList{"  0-  9", "", "", "", ""}));
    EXPECT_EQ(rowOf(points, 18), (QStringList{"180-189", "1( 5.3)", "", "4(100.0)", "18(94.7)"}));
    EXPECT_EQ(rowOf(points, 30), (QStringList{"300", "", "", "", ""}));
    EXPECT_EQ(rowOf(child<QTableView>(box, "PointTotalListView"), 0),
              (QStringList{" 合　計", "19(----)", "0(----)", "4(----)", "19(----)"}));
    auto* months = child<QTableView>(box, "AvgListView");
    ASSERT_EQ(months->model()->rowCount(), 12);
    EXPECT_EQ(rowOf(months, 11), (QStringList{" 09/09", "9-180.22", "3- 95.33", "------", "12-158.92"}));
    EXPECT_EQ(rowOf(child<QTableView>(box, "AvgTotalListView"), 0),
              (QStringList{" 全　体", "9-180.22", "3-95.33", "------", "12-158.92"}));
    // Only the horizontal bits are compared, so any vertical alignment flags in the role value do
    // not matter.
    EXPECT_EQ(months->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter) << "the month column is centred";
    EXPECT_EQ(points->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // Column widths are checked without showing the box, so they are set when the dialog is built.
    EXPECT_EQ(points->columnWidth(0), 56);
    EXPECT_EQ(points->columnWidth(4), 84);
    for (const char* name : {"PointListView", "PointTotalListView", "AvgListView", "AvgTotalListView"}) {
        auto* list = child<QTableView>(box, name);
        EXPECT_TRUE(list->horizontalHeader()->isHidden() && list->verticalHeader()->isHidden()) << name;
        EXPECT_EQ(list->font(), fixedPitchFont()) << name;
    }
}

TEST(DataBox, TheHighLowLineOrItsNotice) {
    Fixture f;
    TDataBox on(tables(), {}, f.prompter, f.desktop);
    EXPECT_TRUE(child<QLabel>(on, "NonColorLabel")->isHidden());
    EXPECT_FALSE(child<QWidget>(on, "HighGameBevel")->isHidden());
    const std::pair<const char*, const char*> texts[] = {
        {"HighGameLabel", "240 以上"}, {"HighGameCountLabel", "3 G"}, {"HighGamePercentLabel", "( 37.5 % )"},
        {"LowGameLabel", "100 以下"},  {"LowGameCountLabel", "2 G"},  {"LowGamePercentLabel", "( 25.0 % )"},
    };
    for (const auto& [name, text] : texts) EXPECT_EQ(child<QLabel>(on, name)->text(), QString::fromUtf8(text)) << name;

    // The same tables without the high/low line.
    TDataBox off(tables(12, false), {}, f.prompter, f.desktop);
    EXPECT_FALSE(child<QLabel>(off, "NonColorLabel")->isHidden());
    for (const char* name : {"HighGameBevel", "LowGameBevel"}) EXPECT_TRUE(child<QWidget>(off, name)->isHidden()) << name;
}

TEST(DataBox, WidthsAndTheRowsScrolledIntoView) {
    Fixture f;
    // Twelve rows fit with no scroll bar, thirteen is the first count that needs one, and forty is
    // far beyond.
    for (int rows : {12, 13, 40}) {
        TDataBox box(tables(rows), {}, f.prompter, f.desktop);
        box.show();
        // Processing events lets the layout and the initial scrolling take effect before anything
        // is measured; the second call after changing tabs does the same for the averages page.
        QApplication::processEvents();
        child<QTabWidget>(box, "DataPageControl")->setCurrentIndex(1);
        QApplication::processEvents();
        auto* months = child<QTableView>(box, "AvgListView");
        EXPECT_EQ(months->width(), rows > 12 ? 395 : 379) << rows;
        EXPECT_EQ(months->verticalScrollBar()->isVisible(), rows > 12) << rows;
        // visualRect is in viewport coordinates, so containment means the newest month row is
        // fully on screen.
        const QRect last = months->visualRect(months->model()->index(rows - 1, 0));
        EXPECT_TRUE(months->viewport()->rect().contains(last)) << "the newest month shows, " << rows;
        auto* points = child<QTableView>(box, "PointListView");
        const QRect reference = points->visualRect(points->model()->index(28, 0));
        EXPECT_TRUE(points->viewport()->rect().contains(reference));
        // Row 0 being out of view shows the list was really scrolled to the reference row.
        EXPECT_FALSE(points->viewport()->rect().intersects(points->visualRect(points->model()->index(0, 0))));
        // Focus starts on OK even though the lists are the only other focusable content checked.
        EXPECT_TRUE(child<QWidget>(box, "OkButton")->hasFocus());
    }
}

TEST(DataBox, AClickLeavesTheFocusOnOkAndCtrlCCopiesTheSelectedCells) {
    Fixture f;
    TDataBox box(tables(), {}, f.prompter, f.desktop);
    box.show();
    QApplication::processEvents();
    auto* points = child<QTableView>(box, "PointListView");
    points->scrollToTop();
    // Clicking a cell must not move keyboard focus off OK.
    QTest::mouseClick(points->viewport(), Qt::LeftButton, {}, points->visualRect(points->model()->index(0, 1)).center());
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(box, "OkButton"));
    // Two rows by two columns, one cell of them left out.
    auto* selection = points->selectionModel();
    selection->clear();
    // Three cells span rows 18 and 30 by columns 0 and 4; the copy keeps only those two columns,
    // writes the unselected cell (30, 4) as empty, separates cells by tabs and ends every row with
    // a newline.
    for (auto [r, c] : {std::pair{18, 0}, {18, 4}, {30, 0}})
        selection->select(points->model()->index(r, c), QItemSelectionModel::Select);
    // The key goes to the box while focus is on OK, and the points list's selection is what gets
    // copied.
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f.desktop.copied, QStringLiteral("180-189\t18(94.7)\n300\t\n"));

    // A list reached by the keyboard copies its own selection.
    auto* total = child<QTableView>(box, "PointTotalListView");
    // With the total list focused, its selection is copied and replaces the earlier clipboard
    // text.
    total->setFocus();
    total->selectionModel()->select(total->model()->index(0, 4), QItemSelectionModel::Select);
    QTest::keyClick(total, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f.desktop.copied, QStringLiteral("19(----)\n"));
}

}  // namespace
}  // namespace pinzo
