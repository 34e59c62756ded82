// The database dialog and its condition dialog: the form, the nine tabs on a
// working copy, adding and deleting conditions with their messages, OK and
// キャンセル, and the stored places.

#include "dialogs/database_box.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QApplication>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/condition_box.h"
#include "platform/qt_text.h"
#include "tests/core/test_support.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

using test::child;
using test::ScriptedDialogRunner;
using test::ScriptedPrompter;
using test::sjis;

using test::q;

// Exercises the database dialog, which edits nine stored views on tabs, and the condition dialog
// it opens to add a centre or event name. The fixture builds the dialog from the default views,
// two centre and two event names as CP932 bytes, a prompter that records message boxes and hands
// back queued answers, and a runner that plays queued scripts against each dialog it is asked to
// run. Tests drive widgets by object name, then read results back through views(), position() and
// conditionPosition() after OK or Cancel. Edits live on a working copy that survives tab switches
// and reaches views() only through OK. condition() builds the usual runner script.
QStringList lines(const QWidget& box, const char* list) {
    QStringList out;
    auto* l = child<QListWidget>(box, list);
    // Every item is read, empty ones included, so a three-line list always compares as three
    // entries.
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

void selectLine(const QWidget& box, const char* list, int row) {
    // ClearAndSelect makes the row both current and the only selected line.
    child<QListWidget>(box, list)->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

bool checked(const QWidget& box, const char* name) { return child<QAbstractButton>(box, name)->isChecked(); }

// Picks or types text in the condition dialog and presses a button.
ScriptedDialogRunner::Script condition(const QString& text, const char* button = "OkButton") {
    // Text and button are captured by value because the script runs later, when the runner opens
    // the condition dialog.
    return [text, button](QDialog& dialog) {
        // Setting the edit text stands in for typing, so spaces are kept exactly, as the "as
        // typed" adding case expects.
        child<QComboBox>(dialog, "ConditionComboBox")->setEditText(text);
        test::press(dialog, button);
    };
}

struct Fixture {
    // Tests change a view here before calling open(), since the dialog takes its copy at
    // construction.
    TDataBaseBox::Views views = defaultDatabaseViews();
    std::vector<std::string> centres{sjis("大津ボウル"), sjis("ホームセンター")};
    std::vector<std::string> events{sjis("練習"), sjis("リーグ")};
    ScriptedPrompter prompter;
    ScriptedDialogRunner runner;

    std::unique_ptr<TDataBaseBox> open(DialogPosition condition = {}) {
        // The main dialog's own place is left default here; only the condition dialog's place
        // comes from the argument.
        return std::make_unique<TDataBaseBox>(views, centres, events, DialogPosition{}, condition, prompter, runner);
    }
};

TEST(DataBaseBox, CaptionsAreTheDialogsOwn) {
    Fixture f;
    auto box = f.open();
    EXPECT_EQ(box->windowTitle(), q("データベースの設定"));
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"CenterSelectRadioGroupItem0", "選択(&S)"},
        {"CenterSelectRadioGroupItem1", "除外(&X)"},
        {"CenterButton", "追加(&A)"},
        {"CenterDeleteButton", "削除(&D)"},
        {"CenterWordCheckBox", "単語単位を条件にする(&W)"},
        {"EventSelectRadioGroupItem0", "選択(&L)"},
        {"EventSelectRadioGroupItem1", "除外(&P)"},
        {"EventButton", "追加(&B)"},
        {"EventDeleteButton", "削除(&F)"},
        {"EventWordCheckBox", "単語単位を条件にする(&O)"},
        {"OkButton", "OK"},
        {"CancelButton", "キャンセル"},
    };
    for (const auto& [name, caption] : buttons) EXPECT_EQ(child<QAbstractButton>(*box, name)->text(), q(caption)) << name;
    const std::vector<std::pair<const char*, const char*>> groups = {
        {"DataBaseGroupBox", " データベースの条件 "},
        {"CenterGroupBox", " センター名の条件(&C)"},
        {"CenterSelectRadioGroup", " 検索 "},
        {"EventGroupBox", " イベント名の条件(&E)"},
        {"EventSelectRadioGroup", " 検索 "},
    };
    for (const auto& [name, title] : groups) EXPECT_EQ(child<QGroupBox>(*box, name)->title(), q(title)) << name;
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"Label3", "タイトル(&T) :"}, {"Label2", "対象期間(&R) :"}, {"Label1", "対象ゲーム(&G) :"}};
    for (const auto& [name, text] : labels) EXPECT_EQ(child<QLabel>(*box, name)->text(), q(text)) << name;
    EXPECT_TRUE(child<QPushButton>(*box, "OkButton")->isDefault());
    // The title edit allows at most 40 characters.
    EXPECT_EQ(child<QLineEdit>(*box, "TitleEdit")->maxLength(), 40);

    auto* tabs = child<QTabBar>(*box, "DataBaseTabControl");
    ASSERT_EQ(tabs->count(), 9);
    // Tab captions run DB1 to DB9 from the zero-based index plus one.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(tabs->tabText(i), QStringLiteral("DB%1").arg(i + 1));

    const auto items = [&box](const char* name) {
        QStringList out;
        auto* c = child<QComboBox>(*box, name);
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(items("PeriodComboBox"), (QStringList{q("生涯スコア"), q("年間スコア"), q("月間スコア"), q("1ヵ年スコア"),
                                                    q("６ヵ月スコア"), q("４ヵ月スコア"), q("３ヵ月スコア")}));
    EXPECT_EQ(items("GameComboBox"),
              (QStringList{q("すべてのゲーム"), q("すべてのゲームを分割表示する"), q("すべてのシリーズ"),
                           q("すべてのシリーズを分割表示する"), q("シリーズ１ゲーム目のみ"),
                           q("シリーズ１ゲーム目＋半端ゲーム"), q("シリーズ２ゲーム目のみ"),
                           q("シリーズ２ゲーム目＋半端ゲーム"), q("シリーズ３ゲーム目のみ")}));
    // Nine visible items show every game choice without the drop-down scrolling.
    EXPECT_EQ(child<QComboBox>(*box, "GameComboBox")->maxVisibleItems(), 9);
}

TEST(DataBaseBox, ANewViewOpensOnTheFirstTab) {
    Fixture f;
    auto box = f.open();
    EXPECT_EQ(child<QTabBar>(*box, "DataBaseTabControl")->currentIndex(), 0);
    // A new view's title is its tab caption, and each combo starts on its first item.
    EXPECT_EQ(child<QLineEdit>(*box, "TitleEdit")->text(), q("DB1"));
    EXPECT_EQ(child<QComboBox>(*box, "PeriodComboBox")->currentText(), q("生涯スコア"));
    EXPECT_EQ(child<QComboBox>(*box, "GameComboBox")->currentText(), q("すべてのゲーム"));
    // Empty conditions still show as three blank lines in each list.
    EXPECT_EQ(lines(*box, "CenterListBox"), (QStringList{"", "", ""}));
    EXPECT_EQ(lines(*box, "EventListBox"), (QStringList{"", "", ""}));
    EXPECT_TRUE(checked(*box, "CenterSelectRadioGroupItem0"));
    EXPECT_TRUE(checked(*box, "EventSelectRadioGroupItem0"));
    EXPECT_FALSE(checked(*box, "CenterWordCheckBox"));
    EXPECT_FALSE(checked(*box, "EventWordCheckBox"));
}

TEST(DataBaseBox, EachTabShowsItsViewAndSelectionsItCannotShowOpenAsTheFirst) {
    // Period, game and centreSelect are raw stored values, some out of range; the texts are what
    // the dialog should show for them.
    struct Case {
        const char* what;
        int period, game, centreSelect;
        bool eventSelect;
        const char* periodText;
        const char* gameText;
        const char* centreItem;  // the checked radio item
        const char* eventItem;
    };
    // The two combos treat a value past their end differently: period 7, one past the seven
    // periods, shows the last item, while game 9, one past the nine games, falls back to the
    // first.
    const std::vector<Case> cases = {
        {"stored", 4, 8, 1, true, "６ヵ月スコア", "シリーズ３ゲーム目のみ", "CenterSelectRadioGroupItem1",
         "EventSelectRadioGroupItem1"},
        {"game 9 has no item", 6, 9, 0, false, "３ヵ月スコア", "すべてのゲーム", "CenterSelectRadioGroupItem0",
         "EventSelectRadioGroupItem0"},
        {"below the lists", -1, -3, 0, false, "生涯スコア", "すべてのゲーム", "CenterSelectRadioGroupItem0",
         "EventSelectRadioGroupItem0"},
        // The window shows the last tab for it.
        {"period 7 has no tab", 7, 2, 0, false, "３ヵ月スコア", "すべてのシリーズ", "CenterSelectRadioGroupItem0",
         "EventSelectRadioGroupItem0"},
        // The filter excludes for any other value, and it is written as 1.
        {"centre select 5", 1, 0, 5, false, "年間スコア", "すべてのゲーム", "CenterSelectRadioGroupItem1",
         "EventSelectRadioGroupItem0"},
    };
    for (const Case& c : cases) {
        Fixture f;
        // View 5 is shown on tab index 5, captioned DB6.
        DatabaseViewSettings& v = f.views[5];
        v.Title = sjis("ホームセンター リーグ");
        v.Period = c.period;
        v.Game = c.game;
        v.CenterSelect = c.centreSelect;
        v.EventSelect = c.eventSelect;
        v.Center1 = sjis("ホームセンター");
        v.Center2 = sjis("大津");
        v.Event1 = sjis("リーグ");
        v.CenterWord = true;
        auto box = f.open();
        // Selecting the tab loads view 5 into the shared form widgets.
        child<QTabBar>(*box, "DataBaseTabControl")->setCurrentIndex(5);
        EXPECT_EQ(child<QLineEdit>(*box, "TitleEdit")->text(), q("ホームセンター リーグ")) << c.what;
        EXPECT_EQ(child<QComboBox>(*box, "PeriodComboBox")->currentText(), q(c.periodText)) << c.what;
        EXPECT_EQ(child<QComboBox>(*box, "GameComboBox")->currentText(), q(c.gameText)) << c.what;
        EXPECT_TRUE(checked(*box, c.centreItem)) << c.what;
        EXPECT_TRUE(checked(*box, c.eventItem)) << c.what;
        EXPECT_EQ(lines(*box, "CenterListBox"), (QStringList{q("ホームセンター"), q("大津"), ""})) << c.what;
        EXPECT_EQ(lines(*box, "EventListBox"), (QStringList{q("リーグ"), "", ""})) << c.what;
        EXPECT_TRUE(checked(*box, "CenterWordCheckBox")) << c.what;
        EXPECT_FALSE(checked(*box, "EventWordCheckBox")) << c.what;

        // OK without a change writes back what was shown.
        ASSERT_TRUE(box->OkButtonClick());
        const DatabaseViewSettings& out = box->views()[5];
        // OK writes back the shown combo index, so an out-of-range value returns normalised, for
        // example game 9 as 0 and period 7 as 6.
        EXPECT_EQ(out.Period, child<QComboBox>(*box, "PeriodComboBox")->currentIndex()) << c.what;
        EXPECT_EQ(out.Game, child<QComboBox>(*box, "GameComboBox")->currentIndex()) << c.what;
        // Any nonzero centre filter, such as 5, is written as 1.
        EXPECT_EQ(out.CenterSelect, c.centreSelect != 0 ? 1 : 0) << c.what;
        EXPECT_EQ(out.Title, v.Title) << c.what;
        EXPECT_EQ(out.Center2, v.Center2) << c.what;
    }
}

TEST(DataBaseBox, TabsKeepTheirEditsUntilOkWritesAllNine) {
    Fixture f;
    f.views[2].Title = std::string("\x85\x40", 2) + sjis("練習");  // a character without a Unicode form
    f.views[4].Title = "ab\rc\nd";
    // Title 2 holds bytes with no Unicode form, and title 4 holds a CR and an LF.
    auto box = f.open();
    auto* tabs = child<QTabBar>(*box, "DataBaseTabControl");

    // These edits all fall on tab 0, the tab a new dialog opens on.
    child<QLineEdit>(*box, "TitleEdit")->setText(q("ホームセンター only"));
    child<QComboBox>(*box, "PeriodComboBox")->setCurrentIndex(2);
    child<QComboBox>(*box, "GameComboBox")->setCurrentIndex(5);
    test::press(*box, "CenterSelectRadioGroupItem1");
    test::press(*box, "EventWordCheckBox");
    // Leaving tab 0 stores its edits in the working copy and loads view 3 into the form.
    tabs->setCurrentIndex(3);
    EXPECT_EQ(child<QLineEdit>(*box, "TitleEdit")->text(), q("DB4"));
    EXPECT_TRUE(checked(*box, "CenterSelectRadioGroupItem0")) << "each tab shows its own view";
    child<QLineEdit>(*box, "TitleEdit")->setText(q("リーグ\r\nナイト"));
    test::press(*box, "EventSelectRadioGroupItem1");
    test::press(*box, "CenterWordCheckBox");
    // Tabs 2 and 4 are only displayed, so the checks after OK show what display alone does to
    // their titles.
    tabs->setCurrentIndex(2);  // shown, not touched
    tabs->setCurrentIndex(4);
    // Back on tab 0 the form must show the stored edits, not the defaults.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(child<QLineEdit>(*box, "TitleEdit")->text(), q("ホームセンター only"));
    EXPECT_EQ(child<QComboBox>(*box, "GameComboBox")->currentIndex(), 5);
    // Tab switches alone leave views() equal to the input.
    EXPECT_EQ(box->views(), f.views) << "nothing leaves the dialog before OK";

    // Pressing the button, rather than calling OkButtonClick, also checks that the dialog closes
    // as accepted.
    test::press(*box, "OkButton");
    EXPECT_EQ(box->result(), QDialog::Accepted);
    TDataBaseBox::Views expected = f.views;
    expected[0].Title = sjis("ホームセンター only");
    expected[0].Period = 2;
    expected[0].Game = 5;
    expected[0].CenterSelect = 1;
    expected[0].EventWord = true;
    // The typed CR LF pair is removed, so "リーグ\r\nナイト" becomes "リーグナイト".
    expected[3].Title = sjis("リーグナイト");
    expected[3].EventSelect = true;
    expected[3].CenterWord = true;
    // Tab 4 was only displayed, yet its title still comes back without breaks, while tab 2's bytes
    // stay exactly as given.
    expected[4].Title = "abcd";  // line breaks never stay in a title
    EXPECT_EQ(box->views(), expected);
    EXPECT_EQ(box->views()[2].Title, f.views[2].Title) << "an untouched title keeps its bytes";
}

TEST(DataBaseBox, CancelAfterEditingSeveralTabsChangesNothing) {
    Fixture f;
    auto box = f.open();
    box->show();
    child<QLineEdit>(*box, "TitleEdit")->setText(q("練習"));
    // The queued script makes the add button put 大津ボウル on tab 0, so Cancel has a list change to
    // discard as well.
    f.runner.scripts.push_back(condition(q("大津ボウル")));
    test::press(*box, "CenterButton");
    child<QTabBar>(*box, "DataBaseTabControl")->setCurrentIndex(8);
    child<QComboBox>(*box, "PeriodComboBox")->setCurrentIndex(6);
    test::press(*box, "CancelButton");
    EXPECT_EQ(box->result(), QDialog::Rejected);
    // Nothing from tab 0 or tab 8 reaches views() after Cancel.
    EXPECT_EQ(box->views(), f.views);
}

TEST(DataBaseBox, AddingFillsTheFirstEmptyLineAndRefusesAFourth) {
    struct Case {
        const char* what;
        const char* button;
        // These go into the matching three fields of view 0 before the dialog opens.
        std::vector<std::string> before;  // the three centre (or event) lines
        // No script is given for a fourth line, since the condition dialog must not run then.
        ScriptedDialogRunner::Script script;
        QStringList after;
        const char* warning;  // nullptr: none
    };
    const std::vector<Case> cases = {
        {"first centre, as typed", "CenterButton", {"", "", ""}, condition(q(" ボウル ")),
         {q(" ボウル "), "", ""}, nullptr},
        {"third centre", "CenterButton", {sjis("大津"), sjis("草津"), ""}, condition(q("大津ボウル")),
         {q("大津"), q("草津"), q("大津ボウル")}, nullptr},
        {"condition dialog cancelled", "CenterButton", {sjis("大津"), "", ""},
         condition(q("草津"), "CancelButton"), {q("大津"), "", ""}, nullptr},
        {"a fourth centre", "CenterButton", {sjis("大津"), sjis("草津"), sjis("守山")}, nullptr,
         {q("大津"), q("草津"), q("守山")}, "これ以上、条件は追加できません。"},
        {"first event", "EventButton", {"", "", ""}, condition(q("リーグ")), {q("リーグ"), "", ""}, nullptr},
        {"a fourth event", "EventButton", {"a", "b", "c"}, nullptr, {"a", "b", "c"},
         "これ以上、条件は追加できません。"},
    };
    for (const Case& c : cases) {
        Fixture f;
        const bool centre = std::string(c.button) == "CenterButton";
        // View 0 is the tab the dialog opens on, so no tab switch is needed.
        DatabaseViewSettings& v = f.views[0];
        (centre ? v.Center1 : v.Event1) = c.before[0];
        (centre ? v.Center2 : v.Event2) = c.before[1];
        (centre ? v.Center3 : v.Event3) = c.before[2];
        auto box = f.open();
        // Scripts are queued only where the condition dialog is expected to run.
        if (c.script) f.runner.scripts.push_back(c.script);
        test::press(*box, c.button);
        EXPECT_EQ(lines(*box, centre ? "CenterListBox" : "EventListBox"), c.after) << c.what;
        if (c.warning) {
            // A full list gives exactly one warning box and nothing else.
            ASSERT_EQ(f.prompter.boxes.size(), 1u) << c.what;
            EXPECT_EQ(f.prompter.boxes[0].kind, q("warning"));
            EXPECT_EQ(f.prompter.boxes[0].text, q(c.warning));
            EXPECT_TRUE(f.runner.ran.isEmpty()) << c.what << ": the condition dialog does not open";
        } else {
            EXPECT_TRUE(f.prompter.boxes.empty()) << c.what;
            // The runner records each dialog by object name; a cancelled condition dialog is still
            // recorded as run.
            EXPECT_EQ(f.runner.ran, QStringList{q("ConditionBox")}) << c.what;
        }
        // OK must write the changed lines into the view; the first and third lines are checked as
        // decoded text.
        ASSERT_TRUE(box->OkButtonClick());
        const DatabaseViewSettings& out = box->views()[0];
        EXPECT_EQ(fromCp932(centre ? out.Center1 : out.Event1), c.after[0]) << c.what;
        EXPECT_EQ(fromCp932(centre ? out.Center3 : out.Event3), c.after[2]) << c.what;
    }
}

TEST(DataBaseBox, TheConditionDialogOffersTheWindowsNames) {
    Fixture f;
    // ConditionLeft and ConditionTop of 30, 40 decide where the condition dialog opens.
    auto box = f.open(DialogPosition{30, 40});
    QString caption;
    QStringList offered;
    f.runner.scripts.push_back([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        auto* combo = child<QComboBox>(dialog, "ConditionComboBox");
        for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
        // The combo lists the names but starts with empty text.
        EXPECT_EQ(combo->currentText(), QString()) << "nothing chosen yet";
        // No completer is attached, so typing never fills in a listed name.
        EXPECT_EQ(combo->completer(), nullptr);
        EXPECT_EQ(dialog.pos(), QPoint(30, 40)) << "ConditionLeft and ConditionTop";
        combo->setCurrentIndex(1);
        // Moving the dialog before OK gives the new place the main dialog must keep.
        dialog.move(50, 60);
        test::press(dialog, "OkButton");
    });
    test::press(*box, "EventButton");
    EXPECT_EQ(caption, q("イベント名の条件"));
    // The event button offers the window's event names in their given order.
    EXPECT_EQ(offered, (QStringList{q("練習"), q("リーグ")}));
    // Item 1, リーグ, lands on the first empty event line.
    EXPECT_EQ(lines(*box, "EventListBox"), (QStringList{q("リーグ"), "", ""}));
    EXPECT_EQ(box->conditionPosition(), (DialogPosition{50, 60})) << "written back on closing";

    // The centre button is checked by its caption alone, and Cancel adds nothing.
    f.runner.scripts.push_back([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        test::press(dialog, "CancelButton");
    });
    test::press(*box, "CenterButton");
    EXPECT_EQ(caption, q("センター名の条件"));
}

TEST(ConditionBox, TypingStopsAtFortyCharactersButAListedNameIsTakenWhole) {
    ScriptedPrompter prompter;
    // The name is 13 katakana plus 40 letters, 53 characters in all, beyond what typing allows.
    const std::string longName = sjis("スーパーボウリングセンター") + std::string(40, 'x');  // 13 + 40 characters
    TConditionBox box(q("センター名の条件"), {sjis("大津ボウル"), longName}, {}, prompter);
    auto* combo = child<QComboBox>(box, "ConditionComboBox");
    QLineEdit* edit = combo->lineEdit();
    edit->setFocus();
    // Forty-five key presses leave only 40 characters.
    QTest::keyClicks(edit, QString(45, QLatin1Char('a')));
    EXPECT_EQ(box.text(), QString(40, QLatin1Char('a')));
    // Picking a listed name bypasses the limit and yields all 53 characters.
    combo->setCurrentIndex(1);
    EXPECT_EQ(box.text(), fromCp932(longName));
    combo->setCurrentIndex(0);
    EXPECT_EQ(box.text(), q("大津ボウル"));
    // Selecting all makes the next typing replace the picked name.
    edit->selectAll();
    QTest::keyClicks(edit, QString(45, QLatin1Char('b')));
    EXPECT_EQ(box.text(), QString(40, QLatin1Char('b'))) << "after a pick, typing stops at 40 again";
}

TEST(DataBaseBox, DeletingMovesTheLinesBelowUp) {
    struct Case {
        const char* what;
        const char* button;
        std::vector<std::string> before;
        int selected;  // -1: none
        // Answers queued for the prompter: 1 for Yes, 0 for No.
        std::deque<int> answers;
        QStringList after;
        std::vector<std::pair<const char*, const char*>> boxes;  // kind, text
    };
    const char* question = "指定した項目を削除してもよろしいですか？";
    const char* selectFirst = "先に削除する項目を選択してください。";
    const std::vector<Case> cases = {
        {"the first of three", "CenterDeleteButton", {"a", "b", "c"}, 0, {1}, {"b", "c", ""},
         {{"confirm", question}}},
        {"the middle of three", "CenterDeleteButton", {"a", "b", "c"}, 1, {1}, {"a", "c", ""},
         {{"confirm", question}}},
        {"the only one", "EventDeleteButton", {"a", "", ""}, 0, {1}, {"", "", ""}, {{"confirm", question}}},
        {"answered No", "CenterDeleteButton", {"a", "b", ""}, 1, {0}, {"a", "b", ""}, {{"confirm", question}}},
        {"nothing selected", "CenterDeleteButton", {"a", "b", ""}, -1, {}, {"a", "b", ""},
         {{"warning", selectFirst}}},
        {"an empty line selected", "EventDeleteButton", {"a", "b", ""}, 2, {}, {"a", "b", ""},
         {{"warning", selectFirst}}},
        {"an empty list", "CenterDeleteButton", {"", "", ""}, 0, {}, {"", "", ""}, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        const bool centre = std::string(c.button) == "CenterDeleteButton";
        DatabaseViewSettings& v = f.views[1];
        (centre ? v.Center1 : v.Event1) = c.before[0];
        (centre ? v.Center2 : v.Event2) = c.before[1];
        (centre ? v.Center3 : v.Event3) = c.before[2];
        auto box = f.open();
        const char* list = centre ? "CenterListBox" : "EventListBox";
        // View 1 lives on tab index 1, so that tab must be current before selecting a line.
        child<QTabBar>(*box, "DataBaseTabControl")->setCurrentIndex(1);
        if (c.selected >= 0) selectLine(*box, list, c.selected);
        // Answers are queued before the press so the confirmation receives them.
        f.prompter.answers = c.answers;
        test::press(*box, c.button);
        EXPECT_EQ(lines(*box, list), c.after) << c.what;
        ASSERT_EQ(f.prompter.boxes.size(), c.boxes.size()) << c.what;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(f.prompter.boxes[i].kind, q(c.boxes[i].first)) << c.what;
            EXPECT_EQ(f.prompter.boxes[i].text, q(c.boxes[i].second)) << c.what;
            // A question whose Yes removes an item has No as its default.
            EXPECT_EQ(f.prompter.boxes[i].defaultNo, f.prompter.boxes[i].kind == "confirm") << c.what;
        }
        // The working copy follows at once: another tab and back shows it.
        child<QTabBar>(*box, "DataBaseTabControl")->setCurrentIndex(7);
        // Returning to tab 1 reloads the form from the working copy.
        child<QTabBar>(*box, "DataBaseTabControl")->setCurrentIndex(1);
        EXPECT_EQ(lines(*box, list), c.after) << c.what;
        // The three lines are read as raw bytes, which works here because every test line is ASCII
        // or empty.
        ASSERT_TRUE(box->OkButtonClick());
        const DatabaseViewSettings& out = box->views()[1];
        EXPECT_EQ((QStringList{QString::fromStdString(centre ? out.Center1 : out.Event1),
                               QString::fromStdString(centre ? out.Center2 : out.Event2),
                               QString::fromStdString(centre ? out.Center3 : out.Event3)}),
                  c.after)
            << c.what;
    }
}

TEST(DataBaseBox, OpensAtItsStoredPlaceAndGivesItBack) {
    Fixture f;
    // Built directly to pass 20, 30 as the main dialog's own stored place.
    TDataBaseBox box(f.views, f.centres, f.events, DialogPosition{20, 30}, {}, f.prompter, f.runner);
    EXPECT_EQ(box.pos(), QPoint(20, 30));
    box.show();
    box.move(40, 50);
    // Cancel still reports the place the dialog was moved to.
    test::press(box, "CancelButton");
    EXPECT_EQ(box.position(), (DialogPosition{40, 50}));
}

// The test screen is 800x600: the form fits it as it is; with a large font
// (or 150% on a laptop) it scrolls, and OK and キャンセル stay on the screen.
TEST(DataBaseBox, FitsTheScreenScrollingWhenItMust) {
    // The application font is saved so it can be restored after the large-font pass.
    const QFont old = QApplication::font();
    // Zero keeps the default font; 26 pixels is large enough to make the form taller than the
    // screen.
    for (const int pixels : {0, 26}) {
        SCOPED_TRACE(pixels);
        if (pixels > 0) {
            QFont large = old;
            large.setPixelSize(pixels);
            QApplication::setFont(large);
        }
        Fixture f;
        auto box = f.open();
        box->show();
        QApplication::processEvents();
        const QRect screen = box->screen()->availableGeometry();
        // The scroll area exists only when the form has to scroll.
        EXPECT_EQ(box->findChild<QScrollArea*>(q("DataBasePanelScrollArea")) != nullptr, pixels > 0);
        EXPECT_LE(box->height(), screen.height());
        for (const char* name : {"OkButton", "CancelButton"}) {
            auto* w = child<QWidget>(*box, name);
            // Mapping the top-left corner to global coordinates and adding the size gives the
            // button's rectangle on screen.
            const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
            EXPECT_TRUE(screen.contains(r)) << name;
            EXPECT_TRUE(w->isVisible()) << name;
        }
    }
    // Restoring the font keeps later tests on the default size.
    QApplication::setFont(old);
}

}  // namespace
}  // namespace pinzo
