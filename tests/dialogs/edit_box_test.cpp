// The score edit dialog: its form, the three modes, entering a day through
// the widgets, the refusals with their texts, chains, delete, change of date
// and the day text after a save.

#include "dialogs/edit_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/encoding.h"
#include "core/score_file.h"
#include "dialogs/number_edit.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

using test::child;
using test::ScriptedPrompter;

using test::sjis;

// Tests for TEditBox, the score edit dialog, driven through its child widgets looked up by object
// name. A Record describes one page in the score file form. fileBytes turns records into file
// bytes, and bookBytes sends those bytes through readScoreBook and scoreFileBytes so that expected
// books compare in the form the writer produces. A Fixture loads a book and keeps its first
// written bytes. It also holds the name lists, a ScriptedPrompter and a ScriptedHelpers, which
// answers the calendar and delete-method requests from queues and logs each clipboard copy. Each
// test then checks the book bytes, the recorded message boxes, the helper logs and the widget
// state.
struct Record {
    // This is written unchanged as the first line of the record.
    std::string date;  // yyyymmdd
    // Centre and event are UTF-8 here, and fileBytes converts them with sjis.
    std::string centre;
    std::string event;
    // Written as given: game fields separated by commas and right-aligned to three characters,
    // e.g. " 95".
    std::string score;
    // fileBytes pads this list to kMemoLines lines with empty lines. Entries past kMemoLines are
    // never written.
    std::vector<std::string> memo = {};
};

// A score file in the program's own form (UTF-8 names become Shift-JIS).
std::string fileBytes(const std::vector<Record>& records) {
    std::string out;
    for (const Record& r : records) {
        out += r.date + "\r\n" + sjis(r.centre) + "\r\n" + sjis(r.event) + "\r\n" + r.score + "\r\n";
        // Every record gets exactly kMemoLines memo lines, so each record takes four lines plus
        // kMemoLines.
        for (int i = 0; i < kMemoLines; ++i)
            out += (i < static_cast<int>(r.memo.size()) ? sjis(r.memo[static_cast<std::size_t>(i)]) : "") + "\r\n";
    }
    return out;
}

// The book's bytes as the writer gives them back.
std::string bookBytes(const std::vector<Record>& records) {
    ScoreBook book;
    // The load is checked with EXPECT rather than ASSERT, because this helper returns a value. A
    // failed load is reported and the bytes are still returned.
    EXPECT_EQ(readScoreBook(fileBytes(records), book).status, LoadStatus::Loaded);
    // Expected books are compared in written form, so spacing details in the expected records do
    // not matter once the reader has parsed them.
    return scoreFileBytes(book);
}

// The two days are a week apart. 2024-05-04 lies between them and is used as a date with no data.
const std::vector<Record> kTwoDays = {
    {"20240501", "中央ボウル", "練習", "189,201, 95"},
    {"20240508", "駅前レーン", "リーグ戦", "150,160,170", {"よく投げた"}},
};

// Nine games of 100 fill one page. kNineOn adds a trailing comma, which is how the first page of a
// day that continues on the next page is written (see AChainedPageNumbersOnAndInheritsTheNames).
const std::string kNine = "100,100,100,100,100,100,100,100,100";
const std::string kNineOn = kNine + ",";

// Replaces the helper dialogs with queued answers. Each request pops the front of its queue. An
// empty queue fails the test and returns nullopt, which the dialog treats as a cancel.
class ScriptedHelpers : public EditBoxHelpers {
public:
    // A nullopt entry stands for a cancelled calendar.
    std::deque<std::optional<Date>> dates;
    std::deque<std::optional<DeleteMethod>> methods;
    // The date each calendar request was asked to show, in call order.
    std::vector<Date> calendarOpenedOn;
    // The withDate flag of each delete-method request, showing whether deleting the date itself
    // was offered.
    std::vector<bool> withDateAllowed;
    // The lines and show flag of each copyAfterSave call. Nothing is put on the real clipboard.
    std::vector<std::pair<QStringList, bool>> copies;

    std::optional<Date> chooseDate(Date shown) override {
        calendarOpenedOn.push_back(shown);
        if (dates.empty()) {
            ADD_FAILURE() << "unexpected calendar";
            return std::nullopt;
        }
        auto d = dates.front();
        dates.pop_front();
        return d;
    }
    std::optional<DeleteMethod> chooseDeleteMethod(bool withDate) override {
        withDateAllowed.push_back(withDate);
        if (methods.empty()) {
            ADD_FAILURE() << "unexpected delete method dialog";
            return std::nullopt;
        }
        auto m = methods.front();
        methods.pop_front();
        return m;
    }
    void copyAfterSave(const QStringList& lines, bool show) override { copies.emplace_back(lines, show); }
};

struct Fixture {
    // Records default to kTwoDays. The load line number is printed if loading fails.
    explicit Fixture(const std::vector<Record>& records = kTwoDays) {
        const LoadResult r = readScoreBook(fileBytes(records), book);
        EXPECT_EQ(r.status, LoadStatus::Loaded) << r.line;
        // The written bytes straight after loading. Tests compare against these to prove that an
        // action left the book untouched.
        before = scoreFileBytes(book);
        // The name lists are given in Shift-JIS, the same form the book's records use.
        input.centres = {sjis("中央ボウル"), sjis("駅前レーン")};
        input.events = {sjis("練習"), sjis("リーグ戦")};
    }
    // input is set again on every call, so one Fixture can reopen a box on the same book. The box
    // is shown so that visibility and focus checks mean something.
    std::unique_ptr<TEditBox> open(Date date, EditMode mode = EditMode::AddModify, int page = 0) {
        input.date = date;
        input.mode = mode;
        input.page = page;
        auto box = std::make_unique<TEditBox>(book, input, prompter, helpers);
        box->show();
        return box;
    }
    ScoreBook book;
    std::string before;
    EditBoxInput input;
    ScriptedPrompter prompter;
    ScriptedHelpers helpers;
};

// Looks for a label first and then for any button with that name. A name that matches neither
// throws, so a misnamed widget fails loudly instead of comparing as an empty caption.
QString shown(const QObject& box, const char* name) {
    if (auto* label = box.findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
    if (auto* button = box.findChild<QAbstractButton*>(QString::fromLatin1(name))) return button->text();
    throw std::runtime_error(std::string("no caption on ") + name);
}

// The object names of the nine game cells, indexed by game 0 to 8 of the current page.
const char* const kCells[] = {"EditMemo1", "EditMemo2", "EditMemo3", "EditMemo4", "EditMemo5",
                              "EditMemo6", "EditMemo7", "EditMemo8", "EditMemo9"};

// Types into a cell and leaves it, as Tab would.
void enterGame(TEditBox& box, int game, const QString& value) {
    // EditMemoExit is called directly, so the cell rules run without focus or an active window.
    child<NumberEdit>(box, kCells[game])->setText(value);
    box.EditMemoExit(game);
}

// Both exits are called, so the page takes the names even when the box never had focus.
void enterNames(TEditBox& box, const QString& centre, const QString& event) {
    child<QComboBox>(box, "CenterComboBox")->setEditText(centre);
    box.CenterComboBoxExit();
    child<QComboBox>(box, "EventComboBox")->setEditText(event);
    box.EventComboBoxExit();
}

QStringList tabCaptions(const TEditBox& box) {
    QStringList out;
    auto* tabs = child<QTabBar>(box, "ScoreTabControl");
    for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
    return out;
}

// Each box becomes "kind:text", so one comparison checks both the kind and the message.
QStringList errors(const ScriptedPrompter& prompter) {
    QStringList out;
    for (const auto& b : prompter.boxes) out << b.kind + ":" + b.text;
    return out;
}

// Shown as index/count, e.g. "2/3" for the second of three dates.
QString record(const TEditBox& box) { return shown(box, "NumberLabel") + "/" + shown(box, "TotalLabel"); }

// Shown as year-month-day followed by the weekday caption.
QString dateShown(const TEditBox& box) {
    return shown(box, "ThrowYearLabel") + "-" + shown(box, "ThrowMonthLabel") + "-" + shown(box, "ThrowDayLabel") + " " +
           shown(box, "ThrowWeekLabel");
}

TEST(EditBox, CaptionsHintsAndAcceleratorsAreTheFormsOwn) {
    Fixture f;
    auto box = f.open({2024, 5, 1});
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {
        {"ThrowLabel", "投球日(&D) :"},      {"ThrowWeek1Label", "("},         {"ThrowWeek2Label", ")"},
        {"RecordLabel", "レコード :"},       {"SlashLabel", "/"},              {"DataTopButton", "&{"},
        {"DataPrevButton", "&["},            {"DataNextButton", "&]"},         {"DataLastButton", "&}"},
        {"EditLabel", "　編 集 中　"},       {"CenterLabel", "センター名(&C) :"}, {"EventLabel1", "イベ"},
        {"EventLabel2", "ント名(&V) :"},     {"NextPageCheckBox", "次頁につづく(&N)"}, {"SubTotalLabel1", "小計"},
        {"SubTotalLabel2", "小計"},          {"SubTotalLabel3", "小計"},       {"TotalScoreLabel", "合計"},
        {"EditAvgSpeedButton", "Avg."},      {"Length10Label", "10"},          {"Length40Label", "40"},
        {"Length70Label", "70"},             {"MemoLabel", "メモ(&M) :"},      {"TotalGameLabel", "G合計"},
        {"TotalAverageLabel", "Avg."},       {"ContinueButton", "連続入力"},   {"OkButton", "OK"},
        {"CancelButton", "キャンセル"},      {"Label1", "1"},                  {"Label9", "9"},
    };
    // Each caption is compared with any & accelerator marker left in, so the accelerators are
    // checked too.
    for (const auto& c : captions) EXPECT_EQ(shown(*box, c.name), QString::fromUtf8(c.caption)) << c.name;

    const struct {
        const char* name;
        const char* toolTip;
        const char* statusTip;
    } hints[] = {
        {"CalenderSpeedButton", "投球日の変更", ""},
        {"DataTopButton", "先頭レコード", ""},
        {"DataPrevButton", "前のレコード", ""},
        {"DataNextButton", "次のレコード", ""},
        {"DataLastButton", "末尾レコード", ""},
        {"CenterComboBox", "センター名を入力します（半角40文字まで）。", ""},
        {"EventComboBox", "イベント名を入力します（半角60文字まで）。", ""},
        {"NextPageCheckBox", "次頁につづく場合はチェックを入れます。", "次頁につづく場合はチェックを入れます。"},
        {"EditAvgSpeedButton", "表示切替", ""},
        {"Memo", "メモを入力します（半角72文字×8行まで）。", ""},
    };
    // An empty expected string means that widget must have no tip of that kind.
    for (const auto& h : hints) {
        auto* w = child<QWidget>(*box, h.name);
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(h.toolTip)) << h.name;
        EXPECT_EQ(w->statusTip(), QString::fromUtf8(h.statusTip)) << h.name;
    }
    // The labels with an accelerator lead to their field.
    EXPECT_EQ(child<QLabel>(*box, "CenterLabel")->buddy(), child<QWidget>(*box, "CenterComboBox"));
    EXPECT_EQ(child<QLabel>(*box, "EventLabel2")->buddy(), child<QWidget>(*box, "EventComboBox"));
    EXPECT_EQ(child<QLabel>(*box, "MemoLabel")->buddy(), child<QWidget>(*box, "Memo"));
    // Names take any text, the cells only digits.
    for (const char* name : {"CenterComboBox", "EventComboBox", "Memo"})
        EXPECT_FALSE(child<QWidget>(*box, name)->inputMethodHints() & Qt::ImhDigitsOnly) << name;
    // Three digits at most, enough for scores up to 300. The digits-only hint applies only to the
    // cells.
    EXPECT_EQ(child<NumberEdit>(*box, "EditMemo5")->inputMethodHints(), Qt::ImhDigitsOnly);
    EXPECT_EQ(child<NumberEdit>(*box, "EditMemo5")->maxLength(), 3);
    // Five tabs, one for each page of a day.
    EXPECT_EQ(child<QTabBar>(*box, "ScoreTabControl")->count(), 5);
}

TEST(EditBox, EachModeHasItsCaptionsAndNotice) {
    const struct {
        EditMode mode;
        const char* title;
        const char* ok;
        const char* cancel;
        bool continueShown;
        const char* notice;
    } cases[] = {
        {EditMode::AddModify, "データの追加・修正", "OK", "キャンセル", true, nullptr},
        {EditMode::Delete, "データの削除", "削除", "閉じる", false,
         "※ 削除したいデータを表示させてから、\n    「削除」ボタンをクリックしてください..."},
        {EditMode::ChangeDate, "投球日の修正", "修正", "閉じる", false,
         "※ 修正したいデータを表示させてから、\n    「修正」ボタンをクリックしてください..."},
    };
    // A new fixture for each mode, so no mode sees a book changed by another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Fixture f;
        auto box = f.open({2024, 5, 1}, c.mode);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(shown(*box, "OkButton"), QString::fromUtf8(c.ok));
        EXPECT_EQ(shown(*box, "CancelButton"), QString::fromUtf8(c.cancel));
        // Continuous input is offered only in add/modify mode.
        EXPECT_EQ(child<QWidget>(*box, "ContinueButton")->isVisible(), c.continueShown);
        EXPECT_EQ(child<QWidget>(*box, "NoticeLabel")->isVisible(), c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(shown(*box, "NoticeLabel"), QString::fromUtf8(c.notice));
        }
        // Only the add/modify mode lets the page be changed.
        EXPECT_EQ(child<QWidget>(*box, "EditMemo1")->isEnabled(), c.continueShown);
        EXPECT_EQ(child<QWidget>(*box, "Memo")->isEnabled(), c.continueShown);
        // The tabs stay enabled in every mode, so other pages can still be viewed.
        EXPECT_TRUE(child<QWidget>(*box, "ScoreTabControl")->isEnabled());
    }
}

TEST(EditBox, OpensADateWithoutDataAndCancelLeavesTheBook) {
    Fixture f;
    auto box = f.open({2024, 5, 4});
    // A page with no data ends its caption in two spaces. A page with data ends in " *" (see
    // ShowsTheDaysPagesAndTotals).
    EXPECT_EQ(tabCaptions(*box), QStringList({"１ページ  ", "２ページ  ", "３ページ  ", "４ページ  ", "５ページ  "}));
    // The date gets its index entry, between the two days of the book.
    EXPECT_EQ(record(*box), "2/3");
    EXPECT_EQ(dateShown(*box), "2024-05-04 土");
    // Dashes stand for totals and averages that have no games behind them.
    EXPECT_EQ(shown(*box, "TotalScore"), "----");
    EXPECT_EQ(shown(*box, "Average"), "-----");
    EXPECT_EQ(shown(*box, "SubTotal1"), "---");
    EXPECT_EQ(shown(*box, "AllTotalScore"), "----");
    EXPECT_EQ(shown(*box, "AllAverage"), "-----");
    EXPECT_EQ(shown(*box, "GameCount"), "0");
    EXPECT_EQ(shown(*box, "CountLabel"), "0行");
    // editing() stays false until something has been entered.
    EXPECT_FALSE(box->editing());

    enterGame(*box, 0, "180");  // typed, then thrown away
    EXPECT_TRUE(box->editing());
    // reject drops the typed game, so the book bytes still match the bytes from loading.
    box->reject();
    EXPECT_EQ(scoreFileBytes(f.book), f.before);
    const EditBoxResult result = box->editResult();
    EXPECT_FALSE(result.changed);
    // With no change, the centre list comes back as it was given.
    EXPECT_EQ(result.centres, f.input.centres);
    EXPECT_TRUE(f.prompter.boxes.empty());
}

TEST(EditBox, OpensAtItsStoredPlaceAndGivesItBack) {
    Fixture f;
    f.input.position = {120, 80};
    auto box = f.open({2024, 5, 1});
    EXPECT_EQ(box->pos(), QPoint(120, 80));
    box->move(150, 90);
    box->reject();
    // editResult reports where the dialog was when it closed, not where it opened.
    EXPECT_EQ(box->editResult().position, (DialogPosition{150, 90}));
}

TEST(EditBox, TheCalendarPictureIsDrawnForEachScreenScale) {
    Fixture f;
    auto box = f.open({2024, 5, 1});
    const QIcon icon = child<QToolButton>(*box, "CalenderSpeedButton")->icon();
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        // The pixmap has a 16x16 logical size scaled by the ratio, e.g. 1.5 gives a 24x24 image.
        const QImage image = icon.pixmap(QSize(16, 16), ratio).toImage();
        EXPECT_EQ(image.size(), QSize(qRound(16 * ratio), qRound(16 * ratio))) << ratio;
        // The red top band is solid at every scale, not smeared by stretching.
        const QColor band = image.pixelColor(image.width() / 2, qRound(4 * ratio));
        EXPECT_EQ(band, QColor(200, 40, 40)) << ratio;
    }
}

TEST(EditBox, ShowsTheDaysPagesAndTotals) {
    Fixture f;
    auto box = f.open({2024, 5, 8});
    EXPECT_EQ(record(*box), "2/2");
    EXPECT_EQ(child<QComboBox>(*box, "CenterComboBox")->currentText(), "駅前レーン");
    EXPECT_EQ(child<QComboBox>(*box, "EventComboBox")->currentText(), "リーグ戦");
    EXPECT_EQ(child<NumberEdit>(*box, "EditMemo3")->text(), "170");
    EXPECT_EQ(child<QPlainTextEdit>(*box, "Memo")->toPlainText(), "よく投げた");
    EXPECT_EQ(shown(*box, "CountLabel"), "1行");
    // 150 + 160 + 170 gives 480.
    EXPECT_EQ(shown(*box, "SubTotal1"), "480");
    // The total is padded to four characters. Average shows the whole-number form and its tip
    // shows two decimals.
    EXPECT_EQ(shown(*box, "TotalScore"), " 480");
    EXPECT_EQ(shown(*box, "Average"), "160");  // EditDecimalPoint: the remainder form
    EXPECT_EQ(child<QLabel>(*box, "Average")->toolTip(), "160.00");
    // The asterisk marks a page that holds data.
    EXPECT_EQ(tabCaptions(*box).front(), "１ページ *");
    // The first empty field takes the focus: game 4.
    EXPECT_EQ(box->focusWidget(), child<QWidget>(*box, "EditMemo4"));

    // "Avg." flips the form of both averages.
    box->EditAvgSpeedButtonClick();
    EXPECT_EQ(shown(*box, "Average"), "160.00");
    EXPECT_EQ(shown(*box, "AllAverage"), "160.00");
    // The result reports the flipped setting, so the caller can keep the user's choice.
    EXPECT_FALSE(box->editResult().remainderForm);
}

TEST(EditBox, EntersADayAndOkAppendsIt) {
    Fixture f;
    // With remainderForm off, averages start in decimal form and the tip holds the other form.
    f.input.remainderForm = false;
    auto box = f.open({2024, 5, 4});
    // Once the names are entered the dialog is editing. The navigation buttons hide and the
    // calendar is disabled, so the date cannot change under unsaved input.
    enterNames(*box, "新しいセンター", "練習");
    EXPECT_TRUE(box->editing());
    EXPECT_TRUE(child<QWidget>(*box, "EditLabel")->isVisible());
    EXPECT_FALSE(child<QWidget>(*box, "DataTopButton")->isVisible());
    EXPECT_FALSE(child<QWidget>(*box, "CalenderSpeedButton")->isEnabled());
    // Leading zeros are dropped when the cell is left.
    enterGame(*box, 0, "07");
    EXPECT_EQ(child<NumberEdit>(*box, "EditMemo1")->text(), "7");
    enterGame(*box, 1, "200");
    enterGame(*box, 2, "180");
    // 7 + 200 + 180 gives 387, and 387 / 3 gives 129.
    EXPECT_EQ(shown(*box, "SubTotal1"), "387");
    EXPECT_EQ(shown(*box, "Average"), "129.00");
    EXPECT_EQ(child<QLabel>(*box, "Average")->toolTip(), "129");
    // The count label shows 3 lines. The saved record (below) keeps only the two lines with text.
    child<QPlainTextEdit>(*box, "Memo")->setPlainText("一行目\n二行目\n\n");
    EXPECT_EQ(shown(*box, "CountLabel"), "3行");
    box->MemoExit();

    test::press(*box, "OkButton");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialog::Accepted);
    // The new day goes after the existing days. Each game is right-aligned to three characters, so
    // 7 is written as "  7".
    EXPECT_EQ(scoreFileBytes(f.book), bookBytes({kTwoDays[0], kTwoDays[1],
                                                 {"20240504", "新しいセンター", "練習", "  7,200,180", {"一行目", "二行目"}}}));
    const EditBoxResult result = box->editResult();
    EXPECT_TRUE(result.changed);
    // A newly used centre goes to the front of the returned list.
    EXPECT_EQ(result.centres.front(), sjis("新しいセンター"));
    EXPECT_EQ(result.events.front(), sjis("練習"));
    EXPECT_TRUE(f.helpers.copies.empty());  // the copy option is off
    EXPECT_TRUE(f.prompter.boxes.empty());
}

TEST(EditBox, GamesCommittedByAnInputMethodAreSaved) {
    Fixture f;
    auto box = f.open({2024, 5, 4});
    enterNames(*box, "中央ボウル", "練習");
    const char* const games[] = {"１８９", "２０１", "９５"};
    for (int g = 0; g < 3; ++g) {
        auto* cell = child<NumberEdit>(*box, kCells[g]);
        // The cells have input methods disabled, but a committed input method event still reaches
        // them. The full-width digits are stored as 189, 201 and 95, a total of 485.
        EXPECT_FALSE(cell->testAttribute(Qt::WA_InputMethodEnabled)) << g;
        // The cell is cleared so that the commit string becomes its whole text.
        cell->clear();
        QInputMethodEvent e;
        e.setCommitString(QString::fromUtf8(games[g]));
        QApplication::sendEvent(cell, &e);
        box->EditMemoExit(g);
    }
    EXPECT_EQ(shown(*box, "SubTotal1"), "485");
    // The names and the memo keep the input method the user had on.
    EXPECT_TRUE(child<QComboBox>(*box, "CenterComboBox")->lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(child<QComboBox>(*box, "EventComboBox")->lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(child<QPlainTextEdit>(*box, "Memo")->testAttribute(Qt::WA_InputMethodEnabled));
    test::press(*box, "OkButton");
    EXPECT_TRUE(f.prompter.boxes.empty()) << errors(f.prompter).join(" ").toStdString();
    EXPECT_EQ(scoreFileBytes(f.book),
              bookBytes({kTwoDays[0], kTwoDays[1], {"20240504", "中央ボウル", "練習", "189,201, 95"}}));
}

TEST(EditBox, ContinuousInputSavesAndStaysOpen) {
    Fixture f;
    auto box = f.open({2024, 5, 1});
    // Game 4 (index 3) on 05-01, a day that already has three games.
    enterGame(*box, 3, "210");
    // Continuous input saves, ends editing, enables the calendar again and moves focus to the next
    // empty cell, which is game 5.
    test::press(*box, "ContinueButton");
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->editing());
    EXPECT_TRUE(child<QWidget>(*box, "CalenderSpeedButton")->isEnabled());
    EXPECT_EQ(box->focusWidget(), child<QWidget>(*box, "EditMemo5"));
    // The day moved to the end of the book with its fourth game.
    EXPECT_EQ(scoreFileBytes(f.book), bookBytes({kTwoDays[1], {"20240501", "中央ボウル", "練習", "189,201, 95,210"}}));
    EXPECT_TRUE(box->editResult().changed);

    // OK with five blank pages saves nothing and stays open.
    Fixture g;
    auto blank = g.open({2024, 6, 1});
    // OK with five empty pages on a date with no data saves nothing. The dialog stays open and
    // sends focus to the centre name.
    test::press(*blank, "OkButton");
    EXPECT_TRUE(blank->isVisible());
    EXPECT_EQ(scoreFileBytes(g.book), g.before);
    EXPECT_EQ(blank->focusWidget(), child<QWidget>(*blank, "CenterComboBox"));
    EXPECT_FALSE(blank->editResult().changed);
}

TEST(EditBox, RefusedCellsSayWhy) {
    // The message for the 0 to 300 range, shared by the cell cases below.
    const QString range = "正しい数値 ( 0 から 300 まで ) を入力してください。";
    const struct {
        const char* what;
        Date date;
        int page;
        int game;
        const char* value;
        QString message;
        const char* cellAfter;
    } cases[] = {
        {"game 5 before game 4", {2024, 5, 1}, 0, 4, "150", "この位置にスコア入力できません。", ""},
        {"page 2 before page 1", {2024, 6, 1}, 1, 0, "150", "この位置にスコア入力できません。", ""},
        {"game 1 emptied before game 2", {2024, 5, 1}, 0, 0, "", "スコアを空白にできません。", ""},
        {"above 300", {2024, 5, 1}, 0, 3, "301", range, "301"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        auto box = f.open(c.date, EditMode::AddModify, c.page);
        // The page's stored text for this game before the attempt. A refusal must leave it
        // unchanged.
        const std::string before = box->pages().page(c.page).gameText(c.game);
        enterGame(*box, c.game, QString::fromUtf8(c.value));
        // Exactly one error for each refused entry.
        EXPECT_EQ(errors(f.prompter), QStringList("error:" + c.message));
        auto* cell = child<NumberEdit>(*box, kCells[c.game]);
        // Refused placements clear the cell. An out-of-range value stays so it can be corrected.
        EXPECT_EQ(cell->text(), QString::fromUtf8(c.cellAfter));
        // Focus returns to the refused cell.
        EXPECT_EQ(box->focusWidget(), cell);
        EXPECT_EQ(box->pages().page(c.page).gameText(c.game), before);  // the page keeps what it had
    }
}

TEST(EditBox, RefusedPagesAndMemosSayWhy) {
    const struct {
        const char* what;
        QString centre, event, game, memo;
        QString message;
    } cases[] = {
        {"no centre", "", "練習", "150", "", "センター名を入力してください。"},
        {"no event", "中央ボウル", "", "150", "", "イベント名を入力してください。"},
        {"no game", "中央ボウル", "練習", "", "", "スコアを入力してください。"},
        {"a memo only", "", "", "", "メモだけ", "センター名を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        auto box = f.open({2024, 5, 1});
        // The fault is entered on page 2. OK is pressed from page 1, so OK must check every page
        // and then show the page at fault.
        child<QTabBar>(*box, "ScoreTabControl")->setCurrentIndex(1);
        enterNames(*box, c.centre, c.event);
        // An empty game is skipped, so the only refusal comes from OK and not from the cell.
        if (!c.game.isEmpty()) enterGame(*box, 0, c.game);
        child<QPlainTextEdit>(*box, "Memo")->setPlainText(c.memo);
        box->MemoExit();
        child<QTabBar>(*box, "ScoreTabControl")->setCurrentIndex(0);
        test::press(*box, "OkButton");
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(errors(f.prompter), QStringList("error:" + c.message));
        EXPECT_EQ(box->currentPage(), 1);  // the page at fault is shown
        EXPECT_EQ(scoreFileBytes(f.book), f.before);
    }

    // Nine lines are one too many; the page keeps its memo.
    Fixture f;
    auto box = f.open({2024, 5, 8});
    // Nine lines, one more than the limit of eight.
    child<QPlainTextEdit>(*box, "Memo")->setPlainText("1\n2\n3\n4\n5\n6\n7\n8\n9");
    EXPECT_EQ(shown(*box, "CountLabel"), "9行");
    box->MemoExit();
    EXPECT_EQ(errors(f.prompter), QStringList("error:メモは8行までしか入力できません。"));
    EXPECT_EQ(box->focusWidget(), child<QWidget>(*box, "Memo"));
    // The stored memo is still the Shift-JIS line from loading.
    EXPECT_EQ(box->pages().page(0).memo, std::vector<std::string>{sjis("よく投げた")});
}

TEST(EditBox, TheMemoHoldsSeventyTwoColumnsALine) {
    Fixture f;
    auto box = f.open({2024, 5, 4});
    auto* memo = child<QPlainTextEdit>(*box, "Memo");
    const struct {
        QString text;
        int lines;
    } cases[] = {
        {QString(72, 'a'), 1},
        {QString(73, 'a'), 2},
        {QString(36, QChar(0x3042)), 1},  // あ: two columns each
        {QString(37, QChar(0x3042)), 2},
        {QString(71, 'a') + QChar(0x3042), 2},  // a full-width character does not straddle the edge
    };
    for (const auto& c : cases) {
        memo->setPlainText(c.text);
        // memoLines splits the text by column width, and the count label follows it.
        EXPECT_EQ(box->memoLines().size(), c.lines) << c.text.size();
        EXPECT_EQ(shown(*box, "CountLabel"), QString::number(c.lines) + "行");
    }
    memo->setPlainText(QString(73, 'a'));
    box->MemoExit();
    // The stored memo is the wrapped lines: 72 a's on the first line and the last a on the second.
    EXPECT_EQ(box->pages().page(0).memo, (std::vector<std::string>{std::string(72, 'a'), "a"}));

    // The larger memo is at least 48 pixels higher and shows all eight lines.
    Fixture g;
    g.input.fullMemo = true;
    auto full = g.open({2024, 5, 4});
    auto* big = child<QPlainTextEdit>(*full, "Memo");
    // With fullMemo set, the memo is at least 48 pixels higher than the usual one.
    EXPECT_GE(big->height(), memo->height() + 48);
    big->setPlainText("1\n2\n3\n4\n5\n6\n7\n8");
    // A scroll bar maximum of 0 means all eight lines fit without scrolling.
    EXPECT_EQ(big->verticalScrollBar()->maximum(), 0) << "no line hidden";
}

TEST(EditBox, LongNamesAndManyDatesNeverWidenTheDialog) {
    Fixture f;
    auto usual = f.open({2024, 5, 1});
    usual->adjustSize();
    // The baseline width after adjustSize with the usual names and dates.
    const int width = usual->width();
    const int recordWidth = child<QWidget>(*usual, "RecordPanel")->width();

    Fixture g;
    // A 300-character name goes at the front of both lists.
    const std::string longName(300, 'W');
    g.input.centres.insert(g.input.centres.begin(), longName);
    g.input.events.insert(g.input.events.begin(), longName);
    DateIndex index;
    std::vector<std::string> lines;
    // Builds 1200 index entries over an empty line list, so the record count needs four digits.
    for (int d = 0; d < 1200; ++d) index.append(std::to_string(Date{2000, 1, 1}.number() + d) + "0");
    g.book.assign(std::move(lines), std::move(index));
    auto box = g.open({2000, 1, 1});
    child<QComboBox>(*box, "CenterComboBox")->setEditText(QString::fromStdString(longName));
    box->CenterComboBoxExit();
    box->adjustSize();
    EXPECT_EQ(record(*box), "1/1200");
    // Neither the long name nor the four-digit count widens the dialog or its record panel beyond
    // the baseline.
    EXPECT_EQ(box->width(), width);
    EXPECT_EQ(child<QWidget>(*box, "RecordPanel")->width(), recordWidth);
}

TEST(EditBox, AnOutOfRangeGameIsRefusedBeforeThePageChanges) {
    Fixture f;
    auto box = f.open({2024, 5, 1});
    // The window must be active for the real focus change and tab click below to act as they would
    // for a user.
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    auto* tabs = child<QTabBar>(*box, "ScoreTabControl");
    auto* cell = child<NumberEdit>(*box, "EditMemo4");
    cell->setFocus();
    cell->setText("301");
    // A click on page 2 while the cell holds 301.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    // Events are processed so that handling deferred by the click can run.
    QCoreApplication::processEvents();
    EXPECT_EQ(errors(f.prompter), QStringList("error:正しい数値 ( 0 から 300 まで ) を入力してください。"));
    // The refusal keeps page 1, the focus and the typed value.
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(box->focusWidget(), cell);
    EXPECT_EQ(cell->text(), "301");

    // With a valid value, the same click switches pages, the page stores 201 and no further
    // message appears.
    cell->setText("201");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(box->pages().page(0).gameText(3), "201");
    EXPECT_EQ(f.prompter.boxes.size(), 1u);
}

TEST(EditBox, AChainedPageNumbersOnAndInheritsTheNames) {
    Fixture f;
    auto box = f.open({2024, 6, 1});
    enterNames(*box, "中央ボウル", "練習");
    auto* next = child<QCheckBox>(*box, "NextPageCheckBox");
    for (int i = 0; i < 9; ++i) {
        // The continue checkbox stays disabled until all nine games of the page are filled.
        EXPECT_FALSE(next->isEnabled());
        enterGame(*box, i, "100");
    }
    EXPECT_TRUE(next->isEnabled());
    next->click();
    // Once the page continues, its total and average hide, and the day's totals show on the later
    // page.
    EXPECT_FALSE(child<QWidget>(*box, "TotalScore")->isVisible());
    EXPECT_FALSE(child<QWidget>(*box, "Average")->isVisible());

    child<QTabBar>(*box, "ScoreTabControl")->setCurrentIndex(1);
    // Page 2 takes the names from page 1 and disables the name fields.
    EXPECT_FALSE(child<QWidget>(*box, "CenterComboBox")->isEnabled());
    EXPECT_FALSE(child<QWidget>(*box, "EventLabel2")->isEnabled());
    EXPECT_EQ(child<QComboBox>(*box, "CenterComboBox")->currentText(), "中央ボウル");
    // Game labels carry on from page 1: 10 through 18.
    EXPECT_EQ(shown(*box, "Label1"), "10");
    EXPECT_EQ(shown(*box, "Label9"), "18");
    EXPECT_EQ(box->focusWidget(), child<QWidget>(*box, "EditMemo1"));
    // Game 9 of page 1 cannot be emptied while the page goes on.
    for (int i = 0; i < 9; ++i) enterGame(*box, i, "200");
    // 900 + 1800 gives 2700 over 18 games, an average of 150.
    EXPECT_EQ(shown(*box, "TotalScore"), "2700");
    EXPECT_EQ(shown(*box, "Average"), "150");
    EXPECT_EQ(shown(*box, "GameCount"), "18");
    EXPECT_EQ(tabCaptions(*box).mid(0, 3), QStringList({"１ページ *", "２ページ *", "３ページ  "}));
    child<QTabBar>(*box, "ScoreTabControl")->setCurrentIndex(0);
    // Game 9 of page 1 cannot be emptied while the page continues.
    enterGame(*box, 8, "");
    EXPECT_EQ(errors(f.prompter), QStringList("error:スコアを空白にできません。"));

    test::press(*box, "OkButton");
    EXPECT_FALSE(box->isVisible());
    // Two records share the date. The first score line ends in a comma, which marks the
    // continuation.
    EXPECT_EQ(scoreFileBytes(f.book), bookBytes({kTwoDays[0], kTwoDays[1], {"20240601", "中央ボウル", "練習", kNineOn},
                                                 {"20240601", "中央ボウル", "練習", "200,200,200,200,200,200,200,200,200"}}));
}

TEST(EditBox, NameBoxesKeepTheirListsInOrder) {
    Fixture f;
    f.input.centres = {sjis("A"), sjis("B"), sjis("C")};
    auto box = f.open({2024, 6, 1});
    auto* centre = child<QComboBox>(*box, "CenterComboBox");

    // Picking a name moves it to the top.
    centre->setCurrentIndex(2);
    // activated is emitted as a pick from the list would emit it, and that moves C to the top.
    emit centre->activated(2);
    EXPECT_EQ(centre->itemText(0), "C");
    EXPECT_EQ(centre->currentText(), "C");

    // Browsing with the arrow keys does not reorder until the box is left.
    centre->setFocus();
    // The list is now C, A, B, so two Down presses reach B without reordering the list.
    QTest::keyClick(centre, Qt::Key_Down);
    QTest::keyClick(centre, Qt::Key_Down);
    EXPECT_EQ(centre->currentText(), "B");
    EXPECT_EQ(centre->itemText(0), "C");
    // Leaving the box moves B to the front, giving B, C, A, and the page stores B.
    box->CenterComboBoxExit();
    EXPECT_EQ(box->editResult().centres, (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(box->pages().page(0).centre, "B");

    // Delete on a listed name asks first; No keeps it, Yes removes it.
    f.prompter.answers = {0, 1};
    QTest::keyClick(centre, Qt::Key_Delete);
    EXPECT_EQ(centre->currentText(), "B");
    QTest::keyClick(centre, Qt::Key_Delete);
    EXPECT_EQ(centre->currentText(), "");
    EXPECT_EQ(box->editResult().centres, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(f.prompter.boxes.size(), 2u);
    // The confirmation names the entry being removed and defaults to No.
    EXPECT_EQ(f.prompter.boxes[0].text, "B を削除します。\nよろしいですか？");
    EXPECT_EQ(f.prompter.boxes[0].kind, "confirm");
    EXPECT_TRUE(f.prompter.boxes[0].defaultNo);

    // Enter moves on instead of pressing OK.
    centre->setFocus();
    // Return in a name box moves focus to the event box and leaves the dialog open.
    QTest::keyClick(centre, Qt::Key_Return);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->focusWidget(), child<QWidget>(*box, "EventComboBox"));
}

TEST(EditBox, KeysAndFocusRunTheCellRules) {
    Fixture f;
    auto box = f.open({2024, 5, 1});
    // Activation is needed for the key presses below to reach the focused cell.
    QApplication::setActiveWindow(box.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    auto* fourth = child<NumberEdit>(*box, "EditMemo4");
    // On opening, focus is on the first empty cell, game 4.
    ASSERT_EQ(QApplication::focusWidget(), fourth);
    // The letter is rejected, so only the digits arrive.
    QTest::keyClicks(fourth, "0a7");  // the letter is refused
    EXPECT_EQ(fourth->text(), "07");
    // Return commits the cell, drops the leading zero and moves to game 5.
    QTest::keyClick(fourth, Qt::Key_Return);  // moves on, and the page takes 7
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(*box, "EditMemo5"));
    EXPECT_EQ(fourth->text(), "7");
    EXPECT_EQ(box->pages().page(0).gameText(3), "7");
    // The Left and Right arrow keys move between neighbouring cells.
    QTest::keyClick(child<QWidget>(*box, "EditMemo5"), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), fourth);
    QTest::keyClick(fourth, Qt::Key_Right);
    auto* fifth = child<NumberEdit>(*box, "EditMemo5");
    EXPECT_EQ(QApplication::focusWidget(), fifth);

    // A refusal inside a focus change comes once the focus has arrived.
    child<NumberEdit>(*box, "EditMemo6")->setFocus();
    // 150 is typed into game 6 while game 5 is still empty.
    QTest::keyClicks(QApplication::focusWidget(), "150");
    // Tab starts a focus change. The refusal waits until the event loop has run, so no box appears
    // yet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(f.prompter.boxes.empty());
    QApplication::processEvents();
    EXPECT_EQ(errors(f.prompter), QStringList("error:この位置にスコア入力できません。"));
    // The cell is cleared and focus comes back to it.
    EXPECT_EQ(child<NumberEdit>(*box, "EditMemo6")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(*box, "EditMemo6"));

    // Leaving towards キャンセル checks nothing.
    f.prompter.boxes.clear();
    // 999 is out of range, but moving focus to Cancel checks nothing, so Cancel is never blocked
    // by bad input.
    QTest::keyClicks(QApplication::focusWidget(), "999");
    child<QWidget>(*box, "CancelButton")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f.prompter.boxes.empty());

    // A click on another tab leaves the field first, so the page keeps what was typed.
    fourth->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(fourth, "200");
    auto* tabs = child<QTabBar>(*box, "ScoreTabControl");
    // The click leaves the cell first, so page 1 stores 200 before the tab changes.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(box->currentPage(), 1);
    EXPECT_EQ(box->pages().page(0).gameText(3), "200");
    EXPECT_TRUE(f.prompter.boxes.empty());
}

TEST(EditBox, NavigationStepsThroughTheDates) {
    // Three days a week apart, each with a single game.
    Fixture f({{"20240501", "A", "B", "100"}, {"20240508", "A", "B", "110"}, {"20240515", "A", "B", "120"}});
    auto box = f.open({2024, 5, 8});
    EXPECT_EQ(record(*box), "2/3");
    const struct {
        const char* button;
        const char* record;
        const char* game;
        bool topEnabled, lastEnabled;
    } steps[] = {
        {"DataNextButton", "3/3", "120", true, false},
        {"DataTopButton", "1/3", "100", false, true},
        {"DataLastButton", "3/3", "120", true, false},
        {"DataPrevButton", "2/3", "110", true, true},
    };
    // Top and Prev are enabled together, and so are Next and Last.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        test::press(*box, s.button);
        EXPECT_EQ(record(*box), s.record);
        EXPECT_EQ(child<NumberEdit>(*box, "EditMemo1")->text(), s.game);
        EXPECT_EQ(child<QWidget>(*box, "DataTopButton")->isEnabled(), s.topEnabled);
        EXPECT_EQ(child<QWidget>(*box, "DataPrevButton")->isEnabled(), s.topEnabled);
        EXPECT_EQ(child<QWidget>(*box, "DataNextButton")->isEnabled(), s.lastEnabled);
        EXPECT_EQ(child<QWidget>(*box, "DataLastButton")->isEnabled(), s.lastEnabled);
        EXPECT_FALSE(box->editing());
    }
    // The calendar opens on the shown date; a date without data gets an entry.
    f.helpers.dates = {Date{2024, 5, 20}};
    // The calendar opens on the date shown. 05-20 has no data, so it becomes a fourth entry at the
    // end.
    test::press(*box, "CalenderSpeedButton");
    EXPECT_EQ(f.helpers.calendarOpenedOn, (std::vector<Date>{Date{2024, 5, 8}}));
    EXPECT_EQ(record(*box), "4/4");
    EXPECT_EQ(dateShown(*box), "2024-05-20 月");
}

TEST(EditBox, CalendarInTheOtherModesShowsOnlyDaysWithData) {
    Fixture f;
    auto box = f.open({2024, 5, 1}, EditMode::Delete);
    // In delete mode, a date with no data (05-02) is refused and the shown day stays 1/2. The
    // second press reaches 05-08.
    f.helpers.dates = {Date{2024, 5, 2}, Date{2024, 5, 8}};
    test::press(*box, "CalenderSpeedButton");
    EXPECT_EQ(errors(f.prompter),
              QStringList("error:2024年 05月 02日の\nスコアデータが存在しないので表示できません。"));
    EXPECT_EQ(record(*box), "1/2");
    test::press(*box, "CalenderSpeedButton");
    EXPECT_EQ(record(*box), "2/2");
    EXPECT_EQ(child<NumberEdit>(*box, "EditMemo1")->text(), "150");
    // The cells are disabled in this mode, so focus goes to the close button.
    EXPECT_EQ(box->focusWidget(), child<QWidget>(*box, "CancelButton"));
    EXPECT_EQ(scoreFileBytes(f.book), f.before);
}

TEST(EditBox, DeleteModeDeletesTheShownDayEitherWay) {
    {
        Fixture f;
        auto box = f.open({2024, 5, 1}, EditMode::Delete);
        // The first request is cancelled. The second chooses deletion with the date.
        f.helpers.methods = {std::nullopt, DeleteMethod::WithDate};
        test::press(*box, "OkButton");  // cancelled: nothing changes
        EXPECT_EQ(scoreFileBytes(f.book), f.before);
        EXPECT_FALSE(box->editResult().changed);
        test::press(*box, "OkButton");
        EXPECT_TRUE(box->isVisible());
        // Deleting with the date was offered both times, because the book had more than one date.
        EXPECT_EQ(f.helpers.withDateAllowed, (std::vector<bool>{true, true}));
        EXPECT_EQ(scoreFileBytes(f.book), bookBytes({kTwoDays[1]}));
        EXPECT_EQ(record(*box), "1/1");  // the next day is shown
        EXPECT_EQ(dateShown(*box), "2024-05-08 水");
        EXPECT_TRUE(box->editResult().changed);
    }
    {
        Fixture f({kTwoDays[0]});
        auto box = f.open({2024, 5, 1}, EditMode::Delete);
        f.helpers.methods = {DeleteMethod::DataOnly};
        test::press(*box, "OkButton");
        // It is not offered when this is the book's only date.
        EXPECT_EQ(f.helpers.withDateAllowed, std::vector<bool>{false});  // the only date
        // Deleting the only day's data leaves the book with no bytes at all.
        EXPECT_EQ(scoreFileBytes(f.book), "");
        EXPECT_EQ(record(*box), "1/1");  // the date stays, with empty pages
        EXPECT_EQ(dateShown(*box), "2024-05-01 水");
        EXPECT_EQ(tabCaptions(*box).front(), "１ページ  ");
        EXPECT_TRUE(box->isVisible());
    }
}

TEST(EditBox, ChangeDateModeMovesTheDayUnlessTheDateHasData) {
    Fixture f;
    auto box = f.open({2024, 5, 1}, EditMode::ChangeDate);
    // The queue holds a date that has data, then a cancelled calendar, then a free date.
    f.helpers.dates = {Date{2024, 5, 8}, std::nullopt, Date{2024, 5, 20}};
    test::press(*box, "OkButton");
    EXPECT_EQ(errors(f.prompter),
              QStringList("error:すでに 2024年 05月 08日の\nスコアデータが存在しているので変更できません。"));
    EXPECT_EQ(scoreFileBytes(f.book), f.before);
    test::press(*box, "OkButton");  // calendar cancelled
    EXPECT_EQ(scoreFileBytes(f.book), f.before);
    EXPECT_FALSE(box->editResult().changed);

    test::press(*box, "OkButton");
    EXPECT_TRUE(box->isVisible());
    // The moved day is written after 05-08 under its new date.
    EXPECT_EQ(scoreFileBytes(f.book), bookBytes({kTwoDays[1], {"20240520", "中央ボウル", "練習", "189,201, 95"}}));
    EXPECT_EQ(dateShown(*box), "2024-05-20 月");
    EXPECT_EQ(record(*box), "2/2");
    EXPECT_TRUE(box->editResult().changed);
}

TEST(EditBox, AFullBookKeepsWhatWasTypedOnScreenAndOnTheClipboard) {
    Fixture f(std::vector<Record>{});
    std::vector<std::string> lines;
    // Fills the book with records on one date so that only the first typed page still fits. After
    // saving, lineCount equals kMaxLines.
    for (int r = 0; r < kMaxPages - 1; ++r) {
        for (const char* line : {"20000101", "A", "B", "100"}) lines.emplace_back(line);
        lines.resize(lines.size() + kMemoLines);
    }
    DateIndex index;
    index.append("200001015");
    f.book.assign(std::move(lines), std::move(index));
    auto box = f.open({2024, 6, 1});
    // Names and one game are typed on each of pages 1 and 2.
    for (int p = 0; p < 2; ++p) {
        child<QTabBar>(*box, "ScoreTabControl")->setCurrentIndex(p);
        enterNames(*box, "中央ボウル", "練習");
        enterGame(*box, 0, "150");
    }
    test::press(*box, "OkButton");
    // A warning rather than an error: page 2 is not saved and the dialog stays in editing mode.
    EXPECT_EQ(errors(f.prompter), QStringList("warning:2024年 06月 01日の\n2ページ以降のスコアは保存できません。\n"
                                              "入力したスコアはクリップボードにコピーしました。"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->editing());
    EXPECT_TRUE(box->editResult().changed);
    EXPECT_EQ(f.book.lineCount(), kMaxLines);
    // Both tabs keep their marks, so the unsaved page is still on screen.
    EXPECT_EQ(tabCaptions(*box).mid(0, 2), QStringList({"１ページ *", "２ページ *"}));
    // Copied although the copy option is off: the clipboard is the way out.
    ASSERT_EQ(f.helpers.copies.size(), 1u);
    // The first lines of the copied text are the names, the column heading and the score row, with
    // --- for each empty game.
    EXPECT_EQ(f.helpers.copies[0].first.mid(0, 3),
              QStringList({"中央ボウル 練習", " 1   2   3  小計  4   5   6  小計  7   8   9  小計 合計 Avg.",
                           "150 --- ---  150 --- --- ---  --- --- --- ---  ---  150 150"}));
}

TEST(EditBox, EscAndTheCloseBoxAskBeforeTypedGamesAreThrownAway) {
    const struct {
        const char* way;
        // A function pointer, so each way of leaving runs the same sequence.
        void (*leave)(TEditBox&);
    } ways[] = {
        {"Esc", [](TEditBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }},
        {"close box", [](TEditBox& b) { b.close(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        Fixture f;
        auto box = f.open({2024, 5, 4});
        // With nothing typed, the box closes without asking.
        w.leave(*box);  // nothing typed: no question
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(f.prompter.boxes.empty());

        // Reopening reuses the fixture's book and resets its input.
        box = f.open({2024, 5, 4});
        enterGame(*box, 0, "180");
        // No keeps the dialog and the typed value. Yes then closes it as Rejected.
        f.prompter.answers = {0, 1};
        w.leave(*box);
        ASSERT_EQ(f.prompter.boxes.size(), 1u);
        EXPECT_EQ(f.prompter.boxes[0].text, "入力中のデータを破棄しますか？");
        EXPECT_EQ(f.prompter.boxes[0].kind, "confirm");
        EXPECT_TRUE(f.prompter.boxes[0].defaultNo);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(child<NumberEdit>(*box, "EditMemo1")->text(), "180");
        w.leave(*box);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->result(), QDialog::Rejected);
        EXPECT_EQ(scoreFileBytes(f.book), f.before);
    }
}

TEST(EditBox, OkOnAnEmptiedDayAsksToRemoveIt) {
    Fixture f;
    auto box = f.open({2024, 5, 1});
    // Names are emptied first and games are emptied from last to first, because emptying an
    // earlier game while a later one holds a score is refused.
    enterNames(*box, "", "");
    for (int g = 2; g >= 0; --g) enterGame(*box, g, "");
    // No removes nothing and keeps the dialog open.
    f.prompter.answers = {0};
    test::press(*box, "OkButton");
    ASSERT_EQ(f.prompter.boxes.size(), 1u);
    EXPECT_EQ(f.prompter.boxes[0].text, "すべてのページが空になっています。\nこの日のスコアデータを削除しますか？");
    EXPECT_TRUE(f.prompter.boxes[0].defaultNo);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(scoreFileBytes(f.book), f.before);
    EXPECT_FALSE(box->editResult().changed);

    // Yes removes the day from the book and closes the dialog.
    f.prompter.answers = {1};
    test::press(*box, "OkButton");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(scoreFileBytes(f.book), bookBytes({kTwoDays[1]}));
    EXPECT_TRUE(box->editResult().changed);
}

TEST(EditBox, TheDayTextGoesToTheClipboardAfterASave) {
    // One day over two pages: nine games of 100 continued on a page of 150 and 160.
    Fixture f({{"20240501", "中央ボウル", "練習", kNineOn}, {"20240501", "中央ボウル", "練習", "150,160"}});
    f.input.remainderForm = false;
    // With the copy option on, the day text goes to copyAfterSave after OK. The vision flag comes
    // back as the show flag, and the header and footer lines frame the text.
    f.input.clipboardCopy = true;
    f.input.clipboardVision = true;
    f.input.clipboardHeader = {sjis("ヘッダ")};
    f.input.clipboardFooter = {sjis("フッタ")};
    auto box = f.open({2024, 5, 1});
    test::press(*box, "OkButton");
    ASSERT_EQ(f.helpers.copies.size(), 1u);
    EXPECT_TRUE(f.helpers.copies[0].second);
    // 900 + 310 gives 1210 over 11 games, 110.00 in decimal form because remainderForm is off.
    EXPECT_EQ(f.helpers.copies[0].first,
              QStringList({"ヘッダ", "中央ボウル 練習", " 1   2   3  小計  4   5   6  小計  7   8   9  小計",
                           "100 100 100  300 100 100 100  300 100 100 100  300", "",
                           "10  11  12  小計 13  14  15  小計 16  17  18  小計 合計 Avg.",
                           "150 160 ---  310 --- --- ---  --- --- --- ---  --- 1210 110.00", "",
                           "2024/05/01 11G合計 1210  Avg.110.00", "フッタ"}));
}

}  // namespace
}  // namespace pinzo
