// The main window as a screen reader and a keyboard user meet it.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QTest>

#include "app/eliding_label.h"
#include "app/score_charts.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "chart/chart_widget.h"
#include "tests/app/window_fixture.h"
#include "tests/support/edit_support.h"
#include "tests/support/accessibility_walk.h"
#include "tests/support/trigger_action.h"

namespace pinzo {
namespace {

using test::q;

// Joins the window fixture, which supplies start, startOnSampleNovember and the scripted dialog
// runner, with a gtest fixture.
class AccessibilityTest : public test::WindowTest, public ::testing::Test {
protected:
    // The Name a screen reader would speak; the interface is dereferenced without a check, so the
    // object must have one.
    static QString name(QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    }
};

TEST_F(AccessibilityTest, EveryControlOfTheWindowHasAName) {
    TMainBox& b = startOnSampleNovember();
    // An empty list passes; on failure the printed list names each control without a name.
    EXPECT_EQ(test::unnamedControls(&b), QStringList{});
}

// Every dialog a command opens, as a screen reader lands on its controls.
TEST_F(AccessibilityTest, EveryControlOfEveryDialogHasAName) {
    TMainBox& b = startOnSampleNovember();
    b.setModified(false);
    QMap<QString, QStringList> unnamed;
    // For each command, one script is queued to inspect the dialog it opens and to record its
    // unnamed controls under the dialog's object name. The script list is cleared afterwards, so
    // an unused script does not carry over to the next command.
    for (ActionId name : {ActionId::AddDataAction, ActionId::DataAction, ActionId::MemoAction, ActionId::ChartAction, ActionId::ColorAction, ActionId::TargetAction, ActionId::DBSetupAction, ActionId::EntryAction, ActionId::HTMLAction, ActionId::AppointAction, ActionId::FixedMemoAction, ActionId::AboutAction}) {
        runner.scripts.push_back([&unnamed](QDialog& dialog) {
            const QStringList missing = test::unnamedControls(&dialog);
            if (!missing.isEmpty()) unnamed[dialog.objectName()] = missing;
        });
        ASSERT_TRUE(test::triggerAction(b, name));
        runner.scripts.clear();
    }
    // Twelve commands are listed, so at least twelve dialogs must have run; on failure the names
    // of the dialogs that ran are printed.
    EXPECT_GE(runner.ran.size(), 12) << runner.ran.join(QLatin1Char(' ')).toStdString();
    // One failure per dialog, listing its missing names, rather than one combined message.
    for (auto i = unnamed.cbegin(); i != unnamed.cend(); ++i)
        ADD_FAILURE() << i.key().toStdString() << ": " << i.value().join(QStringLiteral(", ")).toStdString();
}

// The dialogs a dialog opens: the calendar and the delete method of the
// edit dialog, the conditions of the database dialog, the copied day.
TEST_F(AccessibilityTest, EveryControlOfTheDialogsOpenedInsideDialogsHasAName) {
    TMainBox& b = startOnSampleNovember();
    b.setModified(false);
    b.action(ActionId::ClipBoardCopyAction)->setChecked(true);
    b.action(ActionId::ClipBoardVisionAction)->setChecked(true);
    b.scoreListView()->selectionModel()->select(b.scoreListModel()->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QMap<QString, QStringList> unnamed;
    // Records the list even when it is empty, so every dialog reached appears as a key; then
    // presses the given button, if one is given, to close the dialog.
    const auto listen = [&unnamed](const char* button) {
        return [&unnamed, button](QDialog& dialog) {
            unnamed[dialog.objectName()] = test::unnamedControls(&dialog);
            if (button) test::press(dialog, button);
        };
    };
    // Each command's scripts serve, in order, the dialogs that open while it runs. The first
    // AddData script drives the edit dialog itself, opening the calendar and entering a game, and
    // the two listeners then handle the dialogs opened from inside it.
    const struct {
        ActionId action;
        std::vector<test::ScriptedDialogRunner::Script> scripts;
    } cases[] = {
        {ActionId::AddDataAction,
         {[](QDialog& d) {
              test::press(d, "CalenderSpeedButton");
              test::enterDay(d, "夜のレーン", "練習", {"189"});
              test::press(d, "OkButton");
          },
          listen("OkButton"), listen("OkButton")}},
        {ActionId::DeleteDataAction, {[](QDialog& d) { test::press(d, "OkButton"); }, listen("CancelButton")}},
        {ActionId::DBSetupAction, {[](QDialog& d) { test::press(d, "CenterButton"); }, listen("CancelButton")}},
    };
    for (const auto& c : cases) {
        runner.scripts.assign(c.scripts.begin(), c.scripts.end());
        ASSERT_TRUE(test::triggerAction(b, c.action));
        // The added game marks the book modified, so the flag is cleared again before the next
        // command.
        b.setModified(false);
    }
    // QMap keys come out sorted, so this compares the dialogs reached in alphabetical order, not
    // in the order they opened.
    EXPECT_EQ(unnamed.keys(), (QStringList{q("CalenderBox"), q("ClearBox"), q("ClipboardBox"), q("ConditionBox")}));
    // Each dialog's missing names must join to an empty string; the dialog's name is printed on
    // failure.
    for (auto i = unnamed.cbegin(); i != unnamed.cend(); ++i)
        EXPECT_EQ(i.value().join(QStringLiteral(", ")).toStdString(), "") << i.key().toStdString();
}

// Fields heard by what they hold, not by the caption beside them.
TEST_F(AccessibilityTest, FieldsAreHeardByWhatTheyHold) {
    TMainBox& b = startOnSampleNovember();
    b.setModified(false);
    const struct {
        ActionId action;
        QStringList fields;
        QStringList names;
    } cases[] = {
        {ActionId::ColorAction,
         {q("HighScoreEditMemo"), q("LowScoreEditMemo"), q("HighSeriesEditMemo"), q("LowSeriesEditMemo"),
          q("HighTotalEditMemo"), q("LowTotalEditMemo"), q("HighAvgEditMemo"), q("LowAvgEditMemo")},
         {q("スコア 高の基準"), q("スコア 低の基準"), q("小計 高の基準"), q("小計 低の基準"), q("合計 高の基準"),
          q("合計 低の基準"), q("Avg. 高の基準"), q("Avg. 低の基準")}},
        {ActionId::AddDataAction, {q("Memo"), q("CalenderSpeedButton")}, {q("メモ"), q("投球日")}},
        {ActionId::ChartAction,
         {q("PointPageEditMemo"), q("PointWidthEditMemo"), q("Point3DEditMemo"), q("PointStandardEditMemo")},
         {q("棒の数"), q("棒の幅"), q("３Ｄ効果"), q("基準点")}},
        {ActionId::EntryAction,
         {q("NameEdit"), q("TeamEdit"), q("PasswordMaskEdit"), q("Memo")},
         {q("おなまえ"), q("所属"), q("パスワード"), q("コメント")}},
        {ActionId::TargetAction, {q("TargetScoreEditMemo"), q("TrackBar")}, {q("目標Avg."), q("今後の投球ゲーム数")}},
    };
    // Missing widgets are heard as "(none)" so that they show up in the joined comparison instead
    // of failing on a null pointer; joining with '|' compares a whole dialog in one message,
    // labelled with the action.
    for (const auto& c : cases) {
        QStringList heard;
        runner.scripts.push_back([&](QDialog& dialog) {
            for (const QString& field : c.fields) {
                auto* w = dialog.findChild<QWidget*>(field);
                heard << (w ? name(w) : QStringLiteral("(none)"));
            }
        });
        ASSERT_TRUE(test::triggerAction(b, c.action));
        EXPECT_EQ(heard.join(QLatin1Char('|')).toStdString(), c.names.join(QLatin1Char('|')).toStdString()) << c.action;
    }
}

TEST_F(AccessibilityTest, TheListShowsItsColumnsOnlyAndTellsHighAndLowInWords) {
    TMainBox& b = startOnSampleNovember();
    ScoreListView* view = b.scoreListView();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    EXPECT_EQ(list->text(QAccessible::Name), q("スコア一覧"));
    ASSERT_NE(list->tableInterface(), nullptr);
    // Seventeen columns, the same number as the sort menu captions checked below.
    EXPECT_EQ(list->tableInterface()->columnCount(), 17) << "no hidden data columns";

    // Find a high, a low and a plain game of the default classes (240 and 100).
    const ScoreListModel& m = *b.scoreListModel();
    int heard = 0;
    for (int row = 0; row < m.rowCount(); ++row) {
        // Columns 3 to 13 hold the game cells 1G to 9G, with the subtotals at 6 and 10, which are
        // skipped; blank cells fail toInt and are skipped as well.
        for (int column = 3; column <= 13; ++column) {
            const QString shown = m.index(row, column).data().toString().trimmed();
            const QString spoken = list->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
            bool number = false;
            const int game = shown.toInt(&number);
            if (!number || column == 6 || column == 10) continue;
            // For example, "245" must be spoken as "245 高", "98" as "98 低", and "180" unchanged.
            const QString expected = game >= 240 ? shown + q(" 高") : game <= 100 ? shown + q(" 低") : shown;
            EXPECT_EQ(spoken.trimmed(), expected) << row << "," << column;
            ++heard;
        }
    }
    // More than 20 cells must have been checked, so that the test cannot pass on a nearly empty
    // list.
    EXPECT_GT(heard, 20);
}

TEST_F(AccessibilityTest, TheSummaryIsHeardCaptionFirst) {
    TMainBox& b = startOnSampleNovember();
    const auto label = [&](const char* n) { return b.findChild<QLabel*>(q(n)); };
    // Each name is the caption, a space, then the label's shown text, e.g. "合計 " followed by the
    // total.
    EXPECT_EQ(name(label("GameCountLabel")), q("ゲーム数 ") + label("GameCountLabel")->text());
    EXPECT_EQ(name(label("TotalScoreLabel")), q("合計 ") + label("TotalScoreLabel")->text());
    EXPECT_EQ(name(label("AvgScoreLabel")), q("Avg. ") + label("AvgScoreLabel")->text());
    EXPECT_EQ(name(label("HGLabel")), q("H/G ") + label("HGLabel")->text());
    EXPECT_EQ(name(label("HSDLabel")), q("H/Sの日付 ") + label("HSDLabel")->text());
}

TEST_F(AccessibilityTest, ChartsAreFocusableNamedAndDescribed) {
    TMainBox& b = startOnSampleNovember();
    auto* charts = b.findChild<ScoreCharts*>();
    ASSERT_NE(charts, nullptr);
    const struct {
        ChartWidget* chart;
        const char* name;
        const char* descriptionStart;
    } cases[] = {{charts->pointChart(), "得点分布表", "得点分布表（すべてのゲーム）："},
                 {charts->avgChart(), "アベレージ表", "アベレージ表（すべてのゲーム）："}};
    // Both charts must report the Chart role, their name and the start of their description, and
    // must take Tab focus.
    for (const auto& c : cases) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.chart);
        EXPECT_EQ(a->role(), QAccessible::Chart);
        EXPECT_EQ(a->text(QAccessible::Name), q(c.name));
        const QString description = a->text(QAccessible::Description);
        EXPECT_TRUE(description.startsWith(q(c.descriptionStart))) << description.toStdString();
        EXPECT_TRUE(c.chart->focusPolicy() & Qt::TabFocus);
    }
    // November 2026 of the sample: the month and its average are told.
    EXPECT_TRUE(charts->averageDescription().contains(q("ゲーム）"))) << charts->averageDescription().toStdString();
    EXPECT_TRUE(charts->pointDescription().contains(q("点 "))) << charts->pointDescription().toStdString();
}

// Exercises a stand-alone chart rather than one inside the window. With 20 points and a range of 0
// to 9, Right moves the range to 1 to 10, and two Lefts move it to -1 to 8, below the first point.
// Once panning is off, the keys leave the range where it is.
TEST_F(AccessibilityTest, ArrowKeysMoveAFocusedChart) {
    TMainBox& b = start();
    ChartWidget chart;
    ChartSeries bars;
    chart.addSeries(bars);
    std::vector<ChartPoint> points;
    for (int i = 0; i < 20; ++i) points.push_back({static_cast<double>(i), 1.0, {}});
    chart.setPoints(0, points);
    chart.setBottomRange(0, 9);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(chart.bottomRange(), (std::pair<double, double>{1, 10}));
    QTest::keyClick(&chart, Qt::Key_Left);
    QTest::keyClick(&chart, Qt::Key_Left);
    EXPECT_EQ(chart.bottomRange(), (std::pair<double, double>{-1, 8}));
    chart.setPanning(false);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(chart.bottomRange(), (std::pair<double, double>{-1, 8})) << "no panning, no moving";
    (void)b;
}

TEST_F(AccessibilityTest, AColumnSortsFromTheListsMenu) {
    TMainBox& b = startOnSampleNovember();
    auto* sort = b.findChild<QMenu*>(q("SortMenu"));
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->title(), q("並べ替え(&R)"));
    QStringList captions;
    for (QAction* a : sort->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{q("投球日"), q("センター名"), q("イベント名"), q("1G"), q("2G"), q("3G"),
                                     q("小計 (1-3G)"), q("4G"), q("5G"), q("6G"), q("小計 (4-6G)"), q("7G"),
                                     q("8G"), q("9G"), q("小計 (7-9G)"), q("合計"), q("Avg.")}));
    // Index 3 of the menu is 1G, which is model column 3; after sorting, each row's 1G must be no
    // greater than the previous row's, and the header's indicator must point at that column.
    sort->actions()[3]->trigger();  // 1G, as a first click on its header: descending
    const ScoreListModel& m = *b.scoreListModel();
    ASSERT_GT(m.rowCount(), 2);
    for (int row = 1; row < m.rowCount(); ++row)
        EXPECT_GE(m.index(row - 1, 3).data().toString().trimmed().toInt(), m.index(row, 3).data().toString().trimmed().toInt());
    EXPECT_EQ(b.scoreListView()->horizontalHeader()->sortIndicatorSection(), 3);
}

// The larger application font is set before the window starts, so the window is laid out with it;
// the old font is restored at the end.
TEST_F(AccessibilityTest, ALargeDesktopFontCutsThePeriodCaptionInsteadOfHidingIt) {
    const QFont old = QApplication::font();
    QFont large = old;
    large.setPointSize(11);
    QApplication::setFont(large);
    TMainBox& b = startOnSampleNovember();
    test::triggerAction(b, ActionId::LifeAction);  // the lifetime caption, the longest
    b.PinzoTabControlChange();
    b.resize(640, 520);
    QApplication::processEvents();
    auto* caption = static_cast<ElidingLabel*>(b.findChild<QLabel*>(q("ScorePeriodLabel")));
    auto* summary = b.findChild<QWidget*>(q("ResultPanel"));
    ASSERT_TRUE(caption && summary);
    // Both rectangles are mapped into window coordinates, so the caption's right edge can be
    // compared with the summary panel's left edge.
    const QRect captionRect(caption->mapTo(&b, QPoint(0, 0)), caption->size());
    const QRect summaryRect(summary->mapTo(&b, QPoint(0, 0)), summary->size());
    EXPECT_LE(captionRect.right(), summaryRect.left()) << "the caption lies beside the summary, not under it";
    EXPECT_TRUE(caption->text().startsWith(q("生涯スコア [")));
    const QString shown = caption->shownText();
    // The shown text is either the whole caption or a prefix of it followed by U+2026; chopping
    // that one character must leave a start of the full caption.
    EXPECT_TRUE(shown == caption->text() || (shown.endsWith(QChar(0x2026)) && caption->text().startsWith(shown.chopped(1))))
        << shown.toStdString();
    QApplication::setFont(old);
}

}  // namespace
}  // namespace pinzo
