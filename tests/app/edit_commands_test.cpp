// Entering and correcting days from the main window: the edit commands with
// scripted dialogs, what the window does after the edit dialog closed, the
// memo list, the line editors and the clipboard options.

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_box.h"
#include "app/qsettings_backend.h"
#include "app/score_document.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "core/score_file.h"
#include "dialogs/edit_box.h"
#include "dialogs/memo_box.h"
#include "dialogs/number_edit.h"
#include "platform/qt_text.h"
#include "tests/core/test_support.h"
#include "tests/support/scripted_prompter.h"
#include "tests/app/window_fixture.h"
#include "tests/support/edit_support.h"
#include "tests/support/window_support.h"
#include "tests/support/trigger_action.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::child;
using test::enterDay;
using test::press;
using test::sjis;

using test::q;

// Joins the three date labels with "/", so labels "2026", "12" and "13" give "2026/12/13". Tests
// compare this form directly, or strip the slashes to compare it with a row key.
QString shownDate(const QDialog& d) {
    return child<QLabel>(d, "ThrowYearLabel")->text() + "/" + child<QLabel>(d, "ThrowMonthLabel")->text() + "/" +
           child<QLabel>(d, "ThrowDayLabel")->text();
}

// A script for the calendar: picks the day and presses OK.
test::ScriptedDialogRunner::Script pickDate(int year, int month, int day) {
    // The day is captured by value, so the script stays valid after pickDate returns and the
    // runner calls it later. The grid is turned to the month's page before the day is selected,
    // and OK then closes the calendar.
    return [=](QDialog& d) {
        auto* grid = child<QCalendarWidget>(d, "CalenderGrid");
        grid->setCurrentPage(year, month);
        grid->setSelectedDate(QDate(year, month, day));
        press(d, "OkButton");
    };
}

// The score lines of the book's page records of a date ("yyyymmdd").
std::vector<std::string> scoreLinesOf(const ScoreBook& book, std::string_view date) {
    // Pages are collected in the book's record order, so a date with two pages yields two lines. A
    // date without records yields an empty vector.
    std::vector<std::string> out;
    for (int r = 0; r < book.pageCount(); ++r) {
        if (book.page(r).date() == date) out.emplace_back(book.page(r).scoreLine());
    }
    return out;
}

// The runner, prompter, box, dir, desktop and start() used below come from test::WindowTest.
// ::testing::Test only supplies the gtest hooks.
class EditCommandsTest : public test::WindowTest, public ::testing::Test {
protected:
    // The sample accepted at start, shown in the month view of the month given.
    TMainBox& startOnSample(Date month = {2026, 11, 1}) {
        // The sample must be in the work folder before start() so the window can find it. The
        // single answer 1 is what accepts the sample at start, as the comment above says.
        fs::copy_file(fs::path(PINZO_DATA) / "sample.txt", dir / "work" / "sample.txt");
        prompter.answers = {1};
        TMainBox& b = start();
        // Clears the modified mark and the recorded message boxes, so each test sees only the
        // changes and messages its own commands cause.
        b.setModified(false);
        prompter.boxes.clear();
        // Switches to the month view and sets the reference month. It then calls the tab handler
        // so the list shows that month's rows before the test reads them.
        test::triggerAction(b, ActionId::MonthAction);
        b.setReferenceDate(month);
        b.PinzoTabControlChange();
        return b;
    }
    void selectRows(std::initializer_list<int> rows) {
        // Clears any earlier selection first, because Select only adds to it. Each index is
        // selected as a whole row.
        QItemSelectionModel* sel = box->scoreListView()->selectionModel();
        sel->clearSelection();
        for (int r : rows) sel->select(box->scoreListModel()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The row's caption date as "yyyymmdd".
    std::string rowKey(int r) const {
        // Keeps the first ten characters of the date cell and drops the slashes, so "2026/11/02"
        // followed by anything becomes "20261102", the key scoreLinesOf expects.
        std::string caption(box->scoreListModel()->row(r).cellText(ColDate).substr(0, 10));
        caption.erase(std::remove(caption.begin(), caption.end(), '/'), caption.end());
        return caption;
    }
    QString label(const char* name) const { return child<QLabel>(*box, name)->text(); }
    // Compares the whole serialized book, so any change at all, not just a new page, makes two
    // calls differ.
    std::string bookBytes() const { return scoreFileBytes(box->book()); }
};

TEST_F(EditCommandsTest, EnteringADayOnADateWithoutDataShowsItAtOnce) {
    // December has no rows, so with nothing selected the dialog opens on the date the test expects
    // as today and on the first page tab.
    TMainBox& b = startOnSample({2026, 12, 1});
    ASSERT_EQ(b.scoreListModel()->rowCount(), 0) << "no day yet in December";
    const int pagesBefore = b.book().pageCount();
    runner.scripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), q("データの追加・修正"));
        EXPECT_EQ(shownDate(d), q("2026/12/13")) << "no row selected: today";
        auto* tabs = child<QTabBar>(d, "ScoreTabControl");
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(4), q("５ページ  "));
        enterDay(d, "夜のレーン", "練習", {"189", "201", "95"});
        // The total is the sum of the three games: 189 + 201 + 95 = 485.
        EXPECT_EQ(child<QLabel>(d, "AllTotalScore")->text(), q("485"));
        // The remainder form, stored by the window afterwards.
        press(d, "EditAvgSpeedButton");
        // Moves the dialog before OK, so the window's stored edit position can be checked as 40
        // and 50 below.
        d.move(40, 50);
        press(d, "OkButton");
    });
    test::triggerAction(b, ActionId::AddDataAction);
    // Exactly one dialog ran and no message box appeared, so the save needed no confirmation.
    ASSERT_EQ(runner.ran, QStringList{q("EditBox")});
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_TRUE(b.modified());
    EXPECT_EQ(b.book().pageCount(), pagesBefore + 1);
    // The stored line keeps each game three characters wide, so 95 is written " 95" after the
    // comma.
    EXPECT_EQ(scoreLinesOf(b.book(), "20261213"), std::vector<std::string>{"189,201, 95"});
    // The list and the summary follow at once.
    ASSERT_EQ(b.scoreListModel()->rowCount(), 1);
    EXPECT_EQ(b.scoreListModel()->row(0).cellText(ColCentre), sjis("夜のレーン"));
    // The game count label counts the three games just entered.
    EXPECT_EQ(label("GameCountLabel"), q("3"));
    EXPECT_TRUE(b.action(ActionId::MemoAction)->isEnabled());
    // What the window takes back from the dialog.
    EXPECT_EQ(b.programSettings().Center.front(), sjis("夜のレーン"));
    EXPECT_EQ(b.programSettings().Event.front(), sjis("練習"));
    // Pressing the average button in the dialog turned the decimal form off, and the window copied
    // that setting back.
    EXPECT_FALSE(b.programSettings().Setup.EditDecimalPoint) << "the average form was switched";
    EXPECT_EQ(b.programSettings().Position.Edit.Left, 40);
    EXPECT_EQ(b.programSettings().Position.Edit.Top, 50);
}

TEST_F(EditCommandsTest, ContinuousEntryKeepsTheDialogOpenForTheNextDay) {
    TMainBox& b = startOnSample({2026, 12, 1});
    // Captures this so the script can reach box and runner while the dialog is open.
    runner.scripts.push_back([this](QDialog& d) {
        enterDay(d, "夜のレーン", "練習", {"150", "160"});
        press(d, "ContinueButton");
        EXPECT_TRUE(d.isVisible()) << "連続入力 stays open";
        // 連続入力 saves into the dialog's day but does not touch the window. The mark is set only
        // when the dialog closes.
        EXPECT_FALSE(box->modified()) << "the window follows when the dialog closes";
        // The next day through the calendar, at its stored place afterwards.
        runner.scripts.push_front([](QDialog& calendar) {
            // The position 70, 80 set here is what the window stores for the calendar, checked at
            // the end of the test.
            calendar.move(70, 80);
            pickDate(2026, 12, 12)(calendar);
        });
        press(d, "CalenderSpeedButton");
        EXPECT_EQ(shownDate(d), q("2026/12/12"));
        enterDay(d, "夜のレーン", "練習", {"170"});
        press(d, "OkButton");
    });
    test::triggerAction(b, ActionId::AddDataAction);
    // The order shows the calendar ran nested inside the still open edit dialog.
    EXPECT_EQ(runner.ran, (QStringList{q("EditBox"), q("CalenderBox")}));
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_TRUE(b.modified());
    EXPECT_EQ(scoreLinesOf(b.book(), "20261213"), std::vector<std::string>{"150,160"});
    EXPECT_EQ(scoreLinesOf(b.book(), "20261212"), std::vector<std::string>{"170"});
    EXPECT_EQ(b.scoreListModel()->rowCount(), 2);
    // Two games on the 13th plus one on the 12th give the count of three.
    EXPECT_EQ(label("GameCountLabel"), q("3"));
    EXPECT_EQ(b.programSettings().Position.Calender.Left, 70);
    EXPECT_EQ(b.programSettings().Position.Calender.Top, 80);
}

TEST_F(EditCommandsTest, CancelLeavesTheBookAndTheMarkButKeepsTheNames) {
    TMainBox& b = startOnSample();
    const std::string before = bookBytes();
    const int rows = b.scoreListModel()->rowCount();
    runner.scripts.push_back([](QDialog& d) {
        // A centre name not yet in the lists is typed, so its later appearance at the front of the
        // list can only come from this dialog.
        enterDay(d, "新しいセンター", "練習", {"200", "210"});
        press(d, "CancelButton");
    });
    test::triggerAction(b, ActionId::AddDataAction);
    EXPECT_EQ(bookBytes(), before);
    EXPECT_FALSE(b.modified());
    EXPECT_EQ(b.scoreListModel()->rowCount(), rows);
    // The names typed are taken back even though Cancel closed the dialog.
    EXPECT_EQ(b.programSettings().Center.front(), sjis("新しいセンター")) << "the lists come back whatever closed it";
}

// Each edit command opens on the one selected row's date and page, or on
// today and page 1.
TEST_F(EditCommandsTest, TheEditCommandsOpenOnTheSelectedRowOrOnToday) {
    TMainBox& b = startOnSample({2026, 5, 1});
    ScoreListModel* m = b.scoreListModel();
    // Keeps the last row whose page column reads "2", which is the second page of some day.
    int secondPage = -1;
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->row(r).cellText(ColPage) == "2") secondPage = r;
    }
    ASSERT_GE(secondPage, 0) << "the sample has a day of two pages in May 2026";
    ASSERT_GE(m->rowCount(), 3);
    const std::string key = rowKey(secondPage);
    // Rebuilds "yyyymmdd" as "yyyy/mm/dd" to match shownDate; for example, "20260512" becomes
    // "2026/05/12".
    const QString rowDate = q(key.substr(0, 4).c_str()) + "/" + q(key.substr(4, 2).c_str()) + "/" + q(key.substr(6, 2).c_str());
    // With oneRow the single second-page row is selected. Otherwise three rows are selected, which
    // the command treats like no selection.
    struct Case {
        ActionId action;
        const char* caption;
        const char* ok;
        bool oneRow;
    };
    const Case cases[] = {
        {ActionId::AddDataAction, "データの追加・修正", "OK", true},     {ActionId::AddDataAction, "データの追加・修正", "OK", false},
        {ActionId::DeleteDataAction, "データの削除", "削除", true},      {ActionId::DeleteDataAction, "データの削除", "削除", false},
        {ActionId::ModifyDateAction, "投球日の修正", "修正", true},      {ActionId::ModifyDateAction, "投球日の修正", "修正", false},
    };
    for (const Case& c : cases) {
        // Names the action and the selection in any failure message, since all six cases share one
        // loop.
        SCOPED_TRACE(std::string(actionEntry(c.action).name) + (c.oneRow ? " one row" : " three rows"));
        if (c.oneRow) {
            selectRows({secondPage});
        } else {
            selectRows({0, 1, 2});
        }
        QString date, ok;
        int page = -1;
        // Captures the locals by reference. This is sound because the script runs inside
        // triggerAction, before the loop body ends.
        runner.scripts.push_back([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), q(c.caption));
            date = shownDate(d);
            ok = child<QAbstractButton>(d, "OkButton")->text();
            page = child<QTabBar>(d, "ScoreTabControl")->currentIndex();
            // The kept dialog showed another day before: the totals still show whole.
            const auto* total = child<QLabel>(d, "AllTotalScore");
            // The totals label must be at least as wide as its text needs, even though the kept
            // dialog showed another day before.
            EXPECT_GE(total->width(), total->sizeHint().width()) << total->text().toStdString();
            press(d, "CancelButton");
        });
        test::triggerAction(b, c.action);
        // One selected row opens on that row's date. Three rows fall back to the date expected as
        // today.
        EXPECT_EQ(date, c.oneRow ? rowDate : q("2026/12/13"));
        // The tab index counts from 0, so the second page shows as 1 and the first page as 0.
        EXPECT_EQ(page, c.oneRow ? 1 : 0);
        EXPECT_EQ(ok, q(c.ok));
    }
    // Every case was cancelled, so the book must still be unmarked.
    EXPECT_FALSE(b.modified());
}

TEST_F(EditCommandsTest, DeletingTheSelectedDay) {
    TMainBox& b = startOnSample();
    const int rows = b.scoreListModel()->rowCount();
    ASSERT_GE(rows, 2);
    const std::string key = rowKey(0);
    const int pages = static_cast<int>(scoreLinesOf(b.book(), key).size());
    // The date has a single page, so deleting it removes the whole row and the row count drops by
    // one.
    ASSERT_EQ(pages, 1);
    selectRows({0});
    runner.scripts.push_back([this](QDialog& d) {
        // Queued at the front from inside the edit script, so the clear box opened by OK takes
        // this script next.
        runner.scripts.push_front([](QDialog& clear) {
            // The first clear option is expected to be checked when the box opens.
            EXPECT_TRUE(child<QRadioButton>(clear, "ClearRadioButton1")->isChecked());
            press(clear, "OkButton");
        });
        press(d, "OkButton");
        // The edit dialog stays open after 削除, so a second press is needed to close it.
        EXPECT_TRUE(d.isVisible()) << "削除 stays open";
        press(d, "CancelButton");
    });
    test::triggerAction(b, ActionId::DeleteDataAction);
    EXPECT_EQ(runner.ran, (QStringList{q("EditBox"), q("ClearBox")}));
    EXPECT_TRUE(scoreLinesOf(b.book(), key).empty());
    EXPECT_TRUE(b.modified());
    EXPECT_EQ(b.scoreListModel()->rowCount(), rows - 1);
}

TEST_F(EditCommandsTest, CancellingTheDeleteMethodChangesNothing) {
    TMainBox& b = startOnSample();
    const std::string before = bookBytes();
    selectRows({0});
    // Queued in order: the edit dialog's OK opens the clear box, which takes the second script and
    // cancels it.
    runner.scripts.push_back([](QDialog& d) { press(d, "OkButton"); });
    runner.scripts.push_back([](QDialog& clear) { press(clear, "CancelButton"); });
    test::triggerAction(b, ActionId::DeleteDataAction);
    EXPECT_EQ(runner.ran, (QStringList{q("EditBox"), q("ClearBox")}));
    EXPECT_EQ(bookBytes(), before);
    EXPECT_FALSE(b.modified());
}

TEST_F(EditCommandsTest, ChangingTheDateOfTheSelectedDay) {
    TMainBox& b = startOnSample();
    const std::string key = rowKey(0);
    const std::vector<std::string> lines = scoreLinesOf(b.book(), key);
    ASSERT_FALSE(lines.empty());
    selectRows({0});
    // Onto a day with data: refused with the message, nothing changes.
    const std::string taken = rowKey(1);
    ASSERT_NE(taken, key);
    // Splits the taken key "yyyymmdd" into numbers for the calendar script.
    const int takenYear = std::stoi(taken.substr(0, 4)), takenMonth = std::stoi(taken.substr(4, 2)),
              takenDay = std::stoi(taken.substr(6, 2));
    // The first press opens the calendar, which takes the script queued next. Cancel then closes
    // the edit dialog after the refusal.
    runner.scripts.push_back([](QDialog& d) {
        press(d, "OkButton");
        press(d, "CancelButton");
    });
    runner.scripts.push_back(pickDate(takenYear, takenMonth, takenDay));
    const std::string before = bookBytes();
    test::triggerAction(b, ActionId::ModifyDateAction);
    // The one message box recorded is the refusal, and its text is built from the taken date
    // below.
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, q("すでに ") + q(taken.substr(0, 4).c_str()) + q("年 ") +
                                          q(taken.substr(4, 2).c_str()) + q("月 ") + q(taken.substr(6, 2).c_str()) +
                                          q("日の\nスコアデータが存在しているので変更できません。"));
    EXPECT_EQ(bookBytes(), before);
    EXPECT_FALSE(b.modified());

    // Onto a free day: the pages move, the list follows.
    runner.ran.clear();
    selectRows({0});
    runner.scripts.push_back([](QDialog& d) {
        press(d, "OkButton");
        // After the move the dialog itself shows the new date.
        EXPECT_EQ(shownDate(d), q("2026/11/02"));
        press(d, "CancelButton");
    });
    runner.scripts.push_back(pickDate(2026, 11, 2));
    test::triggerAction(b, ActionId::ModifyDateAction);
    EXPECT_EQ(runner.ran, (QStringList{q("EditBox"), q("CalenderBox")}));
    EXPECT_TRUE(scoreLinesOf(b.book(), key).empty());
    // All pages of the old date arrive under the new one, in the same order.
    EXPECT_EQ(scoreLinesOf(b.book(), "20261102"), lines);
    EXPECT_TRUE(b.modified());
    bool shown = false;
    // Scans every row, because the list order decides where the moved day appears.
    for (int r = 0; r < b.scoreListModel()->rowCount(); ++r) shown = shown || rowKey(r) == "20261102";
    EXPECT_TRUE(shown);
}

TEST_F(EditCommandsTest, DoubleClickOnARowOpensTheDayOnlyWithItsOption) {
    TMainBox& b = startOnSample();
    ASSERT_FALSE(b.action(ActionId::DataModifyAction)->isChecked()) << "off by default";
    ScoreListView* view = b.scoreListView();
    const QRect cell = view->visualRect(b.scoreListModel()->index(0, 0));
    const std::string key = rowKey(0);
    // Runs the double click once with the option off and once with it on.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "option on" : "option off");
        // Triggers only when the state differs, since triggering flips the check.
        if (b.action(ActionId::DataModifyAction)->isChecked() != on) test::triggerAction(b, ActionId::DataModifyAction);
        runner.ran.clear();
        QString date;
        runner.scripts.push_back([&](QDialog& d) {
            date = shownDate(d);
            EXPECT_EQ(d.windowTitle(), q("データの追加・修正"));
            press(d, "CancelButton");
        });
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        if (on) {
            EXPECT_EQ(runner.ran, QStringList{q("EditBox")});
            // Dropping the slashes from "yyyy/mm/dd" gives the row's key.
            EXPECT_EQ(date.remove(QLatin1Char('/')).toStdString(), key);
        } else {
            EXPECT_TRUE(runner.ran.isEmpty());
            // With the option off no dialog used the queued script, so it is dropped before it can
            // answer the next round's dialog.
            runner.scripts.clear();
        }
    }
}

TEST_F(EditCommandsTest, TheMemoListShowsTenLinesPerListedOrSelectedRow) {
    TMainBox& b = startOnSample();
    const int rows = b.scoreListModel()->rowCount();
    ASSERT_GE(rows, 3);
    ASSERT_TRUE(b.action(ActionId::MemoAction)->isEnabled());
    QStringList lines;
    // FormActivate is called before the text is read, and the box is moved so the stored memo
    // position can be checked.
    auto readMemo = [&lines](QDialog& d) {
        auto& memo = dynamic_cast<TMemoBox&>(d);
        memo.FormActivate();
        lines = memo.richEdit()->toPlainText().split(QLatin1Char('\n'));
        d.move(30, 20);
        press(d, "CloseButton");
    };
    runner.scripts.push_back(readMemo);
    test::triggerAction(b, ActionId::MemoAction);
    // The memo holds ten lines for every listed row when no row is selected.
    EXPECT_EQ(lines.size(), 10 * rows) << "every row when none is selected";

    selectRows({0, 2});
    runner.scripts.push_back(readMemo);
    test::triggerAction(b, ActionId::MemoAction);
    ASSERT_EQ(lines.size(), 20);
    const ScoreRow& third = b.scoreListModel()->row(2);
    // Row cells hold CP932 bytes, so they are converted before comparing with the memo text.
    EXPECT_EQ(lines[10], fromCp932(third.cellText(ColDate) + " " + third.cellText(ColPage)) + q("ページ"));
    EXPECT_EQ(lines[11], fromCp932(third.cellText(ColCentre) + " " + third.cellText(ColEvent)));
    EXPECT_EQ(runner.ran, (QStringList{q("MemoBox"), q("MemoBox")}));
    EXPECT_EQ(b.programSettings().Position.Memo.Left, 30);
    EXPECT_EQ(b.programSettings().Position.Memo.Top, 20);
}

TEST_F(EditCommandsTest, TheMemoListNeedsGamesInTheView) {
    // Starts without copying the sample, so the book is empty.
    TMainBox& b = start();
    EXPECT_FALSE(b.action(ActionId::MemoAction)->isEnabled()) << "an empty book";
}

// The three line editors: the caption, the lines kept, and the option
// checked exactly while lines remain.
TEST_F(EditCommandsTest, TheLineEditorsTurnTheirOptionOnAndOff) {
    TMainBox& b = startOnSample();
    // Turns the copy option on first. The header and footer editors are enabled only with it, as a
    // later test checks.
    test::triggerAction(b, ActionId::ClipBoardCopyAction);
    // The lambdas return references into the live settings, so each case reads the current lines
    // after every trigger.
    auto header = [](TMainBox& w) -> std::vector<std::string>& { return w.scoreFileSettings().Option.H; };
    auto footer = [](TMainBox& w) -> std::vector<std::string>& { return w.scoreFileSettings().Option.F; };
    auto fixed = [](TMainBox& w) -> std::vector<std::string>& { return w.scoreFileSettings().Edit.M; };
    const struct {
        ActionId action;
        const char* caption;
        std::function<std::vector<std::string>&(TMainBox&)> lines;
    } cases[] = {
        {ActionId::FixedMemoAction, "定型文の編集", fixed},
        {ActionId::HeaderAction, "ヘッダの編集", header},
        {ActionId::FooterAction, "フッタの編集", footer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(actionEntry(c.action).name);
        QAction* a = b.action(c.action);
        ASSERT_TRUE(a->isEnabled());
        EXPECT_FALSE(a->isChecked());
        QString caption;
        runner.scripts.push_back([&caption](QDialog& d) {
            caption = d.windowTitle();
            // Two lines are entered, which must come back as two stored entries.
            child<QPlainTextEdit>(d, "Memo")->setPlainText(q("一行目\n二行目"));
            d.move(11, 12);
            press(d, "OkButton");
        });
        a->trigger();
        EXPECT_EQ(caption, q(c.caption));
        EXPECT_TRUE(a->isChecked());
        EXPECT_EQ(c.lines(b), (std::vector<std::string>{sjis("一行目"), sjis("二行目")}));
        // All three editors share one stored position.
        EXPECT_EQ(b.programSettings().Position.Add.Left, 11);

        // Cancel keeps the lines and the mark.
        runner.scripts.push_back([](QDialog& d) {
            // Clear followed by Cancel must leave the lines and the check untouched.
            press(d, "ClearButton");
            press(d, "CancelButton");
        });
        a->trigger();
        EXPECT_TRUE(a->isChecked());
        EXPECT_EQ(c.lines(b).size(), 2u);

        runner.scripts.push_back([](QDialog& d) {
            press(d, "ClearButton");
            press(d, "OkButton");
        });
        a->trigger();
        // Clearing and confirming empties the lines and unchecks the option.
        EXPECT_FALSE(a->isChecked());
        EXPECT_TRUE(c.lines(b).empty());
    }
}

TEST_F(EditCommandsTest, TheFixedMemoFillsTheMemoOfANewDay) {
    TMainBox& b = startOnSample({2026, 12, 1});
    // The fixed lines are set directly and the option is checked without opening the editor.
    b.scoreFileSettings().Edit.M = {sjis("調子："), sjis("ボール：")};
    b.action(ActionId::FixedMemoAction)->setChecked(true);
    QString memo;
    runner.scripts.push_back([&memo](QDialog& d) {
        memo = child<QPlainTextEdit>(d, "Memo")->toPlainText();
        press(d, "CancelButton");
    });
    test::triggerAction(b, ActionId::AddDataAction);
    // The fixed lines are joined with "\n" in the memo of a day that has no data yet.
    EXPECT_EQ(memo, q("調子：\nボール："));
}

TEST_F(EditCommandsTest, TheCopyOptionEnablesTheOthersAtStartAndOnToggle) {
    // Builds one character per action, in the order header, footer, title and show. For example,
    // "1111" means all four are enabled.
    auto enabled = [this] {
        std::string s;
        for (ActionId name : {ActionId::HeaderAction, ActionId::FooterAction, ActionId::TitleAction, ActionId::ClipBoardVisionAction})
            s += box->action(name)->isEnabled() ? '1' : '0';
        return s;
    };
    TMainBox& b = startOnSample();
    EXPECT_FALSE(b.action(ActionId::ClipBoardCopyAction)->isChecked());
    EXPECT_EQ(enabled(), "0000");
    test::triggerAction(b, ActionId::ClipBoardCopyAction);
    EXPECT_EQ(enabled(), "1111");
    EXPECT_TRUE(b.scoreFileSettings().Option.ClipCopy);
    test::triggerAction(b, ActionId::ClipBoardCopyAction);
    EXPECT_EQ(enabled(), "0000");
    EXPECT_FALSE(b.scoreFileSettings().Option.ClipCopy);

    // Stored on, it is applied at the next start.
    test::triggerAction(b, ActionId::ClipBoardCopyAction);
    // Answers the prompt expected on close. The box is then reset, so start() builds a new window
    // from the stored settings.
    prompter.answers = {1};
    ASSERT_TRUE(b.close());
    box.reset();
    start();
    EXPECT_TRUE(box->action(ActionId::ClipBoardCopyAction)->isChecked());
    EXPECT_EQ(enabled(), "1111");
}

// The day text after a save: on the clipboard with the copy option,
// framed by the header and footer, shown first with the show option.
TEST_F(EditCommandsTest, TheDayTextGoesToTheClipboardAfterASave) {
    TMainBox& b = startOnSample({2026, 12, 1});
    // Opens the edit dialog, picks the day in the calendar, enters three
    // games and saves; then, if given, the script of the clipboard box.
    auto saveADay = [this](int day, test::ScriptedDialogRunner::Script clipboard = {}) {
        // Pushing the clipboard script to the front first and the calendar script after it leaves
        // the order calendar, then clipboard box.
        runner.scripts.push_back([this, day, clipboard](QDialog& d) {
            if (clipboard) runner.scripts.push_front(clipboard);
            runner.scripts.push_front(pickDate(2026, 12, day));
            press(d, "CalenderSpeedButton");
            enterDay(d, "夜のレーン", "練習", {"189", "201", "95"});
            press(d, "OkButton");
        });
        // Uses *box so the lambda keeps working with whatever window the fixture currently holds.
        test::triggerAction(*box, ActionId::AddDataAction);
    };
    saveADay(1);
    // With the copy option off, a save puts nothing on the clipboard.
    EXPECT_TRUE(desktop.copied.isEmpty()) << "the copy option is off";
    EXPECT_EQ(scoreLinesOf(b.book(), "20261201").size(), 1u);

    test::triggerAction(b, ActionId::ClipBoardCopyAction);
    // The header and footer lines are set directly so they frame the copied text.
    b.scoreFileSettings().Option.H = {sjis("今日のスコア")};
    b.scoreFileSettings().Option.F = {sjis("以上")};
    runner.ran.clear();
    saveADay(2);
    EXPECT_EQ(runner.ran, (QStringList{q("EditBox"), q("CalenderBox")})) << "not shown without the show option";
    // The average 485 / 3 is 161 with 2 left over, written "161-2". Lines without games show
    // "---".
    const QStringList expected = {
        q("今日のスコア"),
        q("夜のレーン 練習"),
        q(" 1   2   3  小計  4   5   6  小計  7   8   9  小計 合計 Avg."),
        q("189 201  95  485 --- --- ---  --- --- --- ---  ---  485 161-2"),
        QString(),
        q("2026/12/02  3G合計 485  Avg.161-2"),
        q("以上"),
    };
    // The copied text joins its lines with CRLF, with the header first and the footer last.
    EXPECT_EQ(desktop.copied, expected.join(QStringLiteral("\r\n")));

    // Turns the show option on, so the next save opens the clipboard box before copying.
    test::triggerAction(b, ActionId::ClipBoardVisionAction);
    desktop.copied.clear();
    runner.ran.clear();
    QString shownText;
    saveADay(3, [&shownText](QDialog& d) {
        shownText = child<QPlainTextEdit>(d, "Memo")->toPlainText();
        d.move(5, 6);
        press(d, "OkButton");
    });
    EXPECT_EQ(runner.ran, (QStringList{q("EditBox"), q("CalenderBox"), q("ClipboardBox")}));
    EXPECT_TRUE(shownText.startsWith(q("今日のスコア\n夜のレーン 練習\n"))) << shownText.toStdString();
    // Only part of the text is checked, because it is copied once more after the box closed.
    EXPECT_TRUE(desktop.copied.contains(q("2026/12/03  3G合計 485"))) << "copied once more after the box closed";
    EXPECT_EQ(b.programSettings().Position.Clip.Left, 5);
    EXPECT_EQ(b.programSettings().Position.Clip.Top, 6);
}

TEST_F(EditCommandsTest, TheEditDialogRightAfterStartWithItsOption) {
    {
        // The settings are written in a block of their own, so the QSettings object is destroyed
        // and flushed before start() reads them.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4"));
        s.setValue(q("Setup/AddEdit"), q("1"));
        s.setValue(q("Setup/Full"), q("1"));
    }
    QString date;
    int memoHeight = 0;
    // Queued before start, because with AddEdit set the edit dialog opens during start() itself.
    runner.scripts.push_back([&](QDialog& d) {
        date = shownDate(d);
        memoHeight = child<QWidget>(d, "Memo")->height();
        press(d, "CancelButton");
    });
    TMainBox& b = start();
    EXPECT_TRUE(b.action(ActionId::AddEditAction)->isChecked());
    EXPECT_EQ(runner.ran, QStringList{q("EditBox")});
    EXPECT_EQ(date, q("2026/12/13"));

    // FullMemoAction reaches the dialog: its memo is the taller one.
    test::triggerAction(b, ActionId::FullMemoAction);
    ASSERT_FALSE(b.action(ActionId::FullMemoAction)->isChecked());
    int smallHeight = 0;
    runner.scripts.push_back([&](QDialog& d) {
        smallHeight = child<QWidget>(d, "Memo")->height();
        press(d, "CancelButton");
    });
    test::triggerAction(b, ActionId::AddDataAction);
    // The memo under the option must be at least 48 pixels taller than the small one.
    EXPECT_GE(memoHeight - smallHeight, 48) << "room for all eight lines";
}

// The window keeps one edit dialog and shows each day in it: every opening
// starts as a new dialog would, and the form built while the window waits
// adds no date to the book's index.
TEST_F(EditCommandsTest, EachOpeningOfTheKeptEditDialogStartsAsANewOne) {
    fs::copy_file(fs::path(PINZO_DATA) / "sample.txt", dir / "work" / "sample.txt");
    prompter.answers = {1};
    TMainBox& b = start();
    prompter.boxes.clear();
    // The index entries are sorted, so the comparison does not depend on their order.
    auto sortedIndex = [&b] {
        std::vector<std::string> entries = b.book().dateIndex().entries();
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    const std::vector<std::string> index = sortedIndex();
    ASSERT_GT(b.scoreListModel()->rowCount(), 0);
    // Lets queued events run, which is when the kept form is built. The index must stay unchanged.
    QCoreApplication::processEvents();
    EXPECT_EQ(sortedIndex(), index);
    b.setModified(false);

    runner.scripts.push_back([](QDialog& d) {
        enterDay(d, "夜のレーン", "練習", {"189"});
        press(d, "OkButton");
    });
    test::triggerAction(b, ActionId::AddDataAction);
    ASSERT_TRUE(b.modified());
    // Clears the mark as a save would, so the two openings below start from an unmarked book.
    b.setModified(false);  // as a save leaves it

    runner.scripts.push_back([](QDialog& d) {
        // The typed value is cancelled, so it must not show on the next opening.
        child<NumberEdit>(d, "EditMemo2")->setText(q("250"));
        EXPECT_TRUE(child<QLabel>(d, "EditLabel")->isVisible()) << "typing shows the editing mark";
        press(d, "CancelButton");
    });
    QStringList games;
    bool marked = true;
    bool calendar = false;
    runner.scripts.push_back([&](QDialog& d) {
        // Reads every game cell. The saved day had one game, so the expected list is "189"
        // followed by eight empty cells.
        for (const char* cell : test::kGameCells) games << child<NumberEdit>(d, cell)->text();
        marked = child<QLabel>(d, "EditLabel")->isVisible();
        calendar = child<QWidget>(d, "CalenderSpeedButton")->isEnabled();
        press(d, "CancelButton");
    });
    test::triggerAction(b, ActionId::AddDataAction);
    test::triggerAction(b, ActionId::AddDataAction);
    EXPECT_EQ(runner.ran, (QStringList{q("EditBox"), q("EditBox"), q("EditBox")}));
    EXPECT_EQ(games, (QStringList{q("189"), "", "", "", "", "", "", "", ""})) << "the saved day, not what was typed";
    EXPECT_FALSE(marked);
    EXPECT_TRUE(calendar);
    // The cancelled edit that typed 250 must not leave the book marked on a later opening.
    EXPECT_FALSE(b.modified()) << "an opening that changed nothing does not mark the book, whatever one before did";
    EXPECT_TRUE(prompter.boxes.empty());
}

}  // namespace
}  // namespace pinzo
