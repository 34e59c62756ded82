// The ranking entry dialog: its form, the remembered data shown and kept,
// the typing limits, every refusal with its field, and the addresses it
// hands to the browser.

#include "dialogs/entry_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>

#include "core/encoding.h"
#include "platform/clock.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

using test::child;

using test::q;
using test::sjis;

// November 2026 as the main window shows it: 26 games.
Summary november() {
    // Every figure is kept as the text the main window would show. That lets a test swap in text
    // such as "---" to reach the refusal for figures that are no number.
    Summary s;
    s.games = "26";
    s.total = "4940";
    s.average = "190.00";
    s.highGame = "245";
    s.highGameDate = "[ 2026/11/09 ]";
    s.highSeries = "616";
    s.highSeriesDate = "[ 2026/11/23 ]";
    return s;
}

// 2026-12-13 00:00 UTC
constexpr qint64 kNow = 29'952'000;

// A dialog on the test's own boxes, clock, browser and random numbers.
struct Entry {
    // Its boxes list holds each message box the dialog raised, with a kind and a text. errors()
    // reads this list, so refusals are checked without any window appearing.
    test::ScriptedPrompter prompter;
    FixedClock clock{{2026, 12, 13}};
    // Each address handed to the browser, in order. The browser callback set up in the constructor
    // appends here and reports success.
    QStringList opened;
    std::unique_ptr<TEntryBox> box;

    // The period passed in is fixed, so the yy and mm in the expected addresses and the check code
    // recomputed by code() agree with what the dialog builds.
    explicit Entry(EntrySettings remembered = {}, bool yearMode = false, Summary summary = november()) {
        // The clock must read kNow, because code() recomputes the expected check code from that
        // same minute.
        clock.setUtcMinutes(kNow);
        EntryBoxInput input{remembered, {2026, 11, 15}, yearMode, entryFigures(summary), {}};
        // The browser callback captures this, so addresses land in this Entry's opened list.
        EntryBoxServices services{&clock, [this](const QString& a) {
                                      opened << a;
                                      return true;
                                  },
                                  [](int) { return 0; }};
        box = std::make_unique<TEntryBox>(input, prompter, services);
        // The widget is shown because visibility and focus checks only hold on a shown window.
        box->show();
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(*box, name); }
    QPlainTextEdit* memo() const { return child<QPlainTextEdit>(*box, "Memo"); }
    QString label(const char* name) const { return child<QLabel>(*box, name)->text(); }
    // Only the name and password are set; the team and memo keep whatever the dialog loaded.
    void fill(const char* name, const char* password) {
        edit("NameEdit")->setText(q(name));
        edit("PasswordMaskEdit")->setText(q(password));
    }
    // Each box becomes "kind:text", for example "error:" followed by the message. Tests compare
    // the whole list, which also proves only one box was raised.
    QStringList errors() const {
        QStringList texts;
        for (const auto& b : prompter.boxes) texts << b.kind + ":" + b.text;
        return texts;
    }
};

// Full-width text arrives committed by the input method, a character at a time.
void commit(QWidget* w, const QString& text) {
    // One input method event is sent per character, each committing that single character. This
    // checks that the byte limit also stops committed text, not only typed keys.
    for (const QChar c : text) {
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QApplication::sendEvent(w, &event);
    }
}

// The prefix every expected address starts with; each test appends the query it expects.
const std::string kBase = "https://pinzo.example.org/ranking/ranking.php?";

// The check code the dialog's numbers give: all random numbers 0.
std::string code(bool yearMode) {
    // Uses the same figures, period, minute and zero random numbers as Entry, so the result
    // matches the id the dialog sends. The result is dereferenced, so these inputs must yield a
    // code.
    return *entryCheckCode(entryFigures(november()), entryPeriod({2026, 11, 15}, yearMode), kNow,
                           [](int) { return 0; });
}

TEST(EntryBox, CaptionsAreTheDialogsOwn) {
    Entry e;
    TEntryBox& box = *e.box;
    EXPECT_EQ(box.windowTitle(), q("エントリーの設定"));
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"TotalLabel", "G 合計"},         {"AvgLabel", "Avg."},          {"HighGameLabel", "H/G"},
        {"HighSeriesLabel", "H/S"},       {"YearKanjiLabel", "年"},       {"MonthKanjiLabel", "月"},
        {"NameLabel", "おなまえ(&N) :"},  {"TeamLabel", "所属(&H) :"},    {"PasswordLabel", "パスワード(&P) :"},
        {"Label1", "(4～8文字)"},         {"CommentLabel", "コメント(&C) :"}, {"Label2", "全角32文字まで"},
        {"Label3", "※ おまなえとパスワードは入力必須"},
    };
    // The widget name is streamed into each failure message, so a failing caption names its label.
    for (const auto& [name, caption] : labels) EXPECT_EQ(e.label(name), q(caption)) << name;
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"PointRadioButton", "ポイント順(&O)"}, {"AvgRadioButton", "アベレージ順(&A)"},
        {"GameRadioButton", "ゲーム数順(&G)"},  {"MaleRadioButton", "男性(&M)"},
        {"FemaleRadioButton", "女性(&F)"},      {"SecretRadioButton", "秘密(&S)"},
        {"SubmitButton", "登録(&E)"},           {"DelButton", "削除(&D)"},
        {"CloseButton", "閉じる"},
    };
    for (const auto& [name, caption] : buttons) EXPECT_EQ(child<QAbstractButton>(box, name)->text(), q(caption)) << name;
    const std::vector<std::pair<const char*, const char*>> groups = {
        {"ScoreGroupBox", " あなたのスコア "}, {"RankGroupBox", " 表示順の設定 "}, {"DataGroupBox", " 個人データ "}};
    for (const auto& [name, caption] : groups) EXPECT_EQ(child<QGroupBox>(box, name)->title(), q(caption)) << name;
    const std::vector<std::pair<const char*, const char*>> hints = {
        {"NameEdit", "全角10文字(半角20文字)まで入力できます。"},
        {"TeamEdit", "全角12文字(半角24文字)まで入力できます。"},
        {"PasswordMaskEdit", "半角英数字4～8文字を入力できます。"},
        {"Memo", "全角16文字x2行(半角64文字)まで入力できます。"},
    };
    for (const auto& [name, hint] : hints) EXPECT_EQ(child<QWidget>(box, name)->toolTip(), q(hint)) << name;
    // As the default button, Enter in any field triggers registration.
    EXPECT_TRUE(child<QPushButton>(box, "SubmitButton")->isDefault());
    EXPECT_EQ(e.edit("PasswordMaskEdit")->echoMode(), QLineEdit::Password);
}

TEST(EntryBox, ShowsTheRememberedDataAndTheFigures) {
    EntrySettings s;
    s.Name = sjis("山田");
    s.Team = sjis("チーム");
    s.Sex = 2;
    // The password is stored in encoded form, yet the edit shows it as plain text, so the dialog
    // restores it on load.
    s.Password = storedPassword("pw12", fixedEntryRandom(1));
    // Month mode shows MonthComment with its lines joined by a newline; year mode shows
    // YearComment instead.
    s.MonthComment = {sjis("今月も"), sjis("がんばる")};
    s.YearComment = {sjis("今年も")};
    Entry month(s);
    EXPECT_EQ(month.edit("NameEdit")->text(), q("山田"));
    EXPECT_EQ(month.edit("TeamEdit")->text(), q("チーム"));
    EXPECT_EQ(month.edit("PasswordMaskEdit")->text(), q("pw12"));
    EXPECT_TRUE(child<QRadioButton>(*month.box, "FemaleRadioButton")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*month.box, "PointRadioButton")->isChecked());
    EXPECT_EQ(month.memo()->toPlainText(), q("今月も\nがんばる"));
    // With a name already known, the dialog puts focus in the memo; with none, focus goes to the
    // name edit, as the loop below checks.
    EXPECT_EQ(month.box->focusWidget(), month.memo()) << "a known name goes straight to the comment";
    // The bracketed dates lose their year part and keep only month and day. The other figures are
    // shown as given.
    const std::vector<std::pair<const char*, const char*>> figures = {
        {"YearLabel", "2026"},    {"MonthLabel", "11"}, {"GameCountLabel", "26"},  {"TotalScoreLabel", "4940"},
        {"AvgScoreLabel", "190.00"}, {"HGLabel", "245"},  {"HGDLabel", "[ 11/09 ]"}, {"HSLabel", "616"},
        {"HSDLabel", "[ 11/23 ]"},
    };
    for (const auto& [name, caption] : figures) EXPECT_EQ(month.label(name), q(caption)) << name;
    EXPECT_TRUE(child<QLabel>(*month.box, "MonthLabel")->isVisible());

    Entry year(s, true);
    EXPECT_EQ(year.memo()->toPlainText(), q("今年も"));
    // In year mode the month label reads "00" even while hidden; the same "00" becomes mm=00 in
    // the year-mode deletion address.
    EXPECT_EQ(year.label("MonthLabel"), q("00"));
    EXPECT_FALSE(child<QLabel>(*year.box, "MonthLabel")->isVisible());
    EXPECT_FALSE(child<QLabel>(*year.box, "MonthKanjiLabel")->isVisible());

    // Sex 1 selects male and 2 female, as the test above shows. Both 0 and the out-of-range 5 fall
    // back to secret.
    for (const auto& [sex, button] : std::vector<std::pair<int, const char*>>{
             {0, "SecretRadioButton"}, {1, "MaleRadioButton"}, {5, "SecretRadioButton"}}) {
        EntrySettings other;
        other.Sex = sex;
        Entry e(other);
        EXPECT_TRUE(child<QRadioButton>(*e.box, button)->isChecked()) << sex;
        EXPECT_EQ(e.box->focusWidget(), e.edit("NameEdit")) << "no name yet";
        EXPECT_EQ(e.edit("PasswordMaskEdit")->text(), QString());
    }
}

TEST(EntryBox, RegisteringOpensTheAddressAndRemembersTheData) {
    Entry e;
    // "A 1" tests the query encoding: the space is sent as '+' and the digit as %31. Digits in the
    // password are percent-encoded the same way, while letters pass through unchanged.
    e.fill("A 1", "abc123");
    e.edit("TeamEdit")->setText(q("T"));
    child<QRadioButton>(*e.box, "MaleRadioButton")->setChecked(true);
    child<QRadioButton>(*e.box, "GameRadioButton")->setChecked(true);
    // The two trailing empty lines are dropped before sending, so only memo1 appears in the
    // address.
    e.memo()->setPlainText(q("一\n\n"));
    test::press(*e.box, "SubmitButton");
    EXPECT_TRUE(e.prompter.boxes.empty()) << e.errors().join(' ').toStdString();
    ASSERT_EQ(e.opened.size(), 1);
    // sex=1 comes from the male button and rank=game from the game-count button. data lists games,
    // total, high game, its month and day as four digits, high series, and its month and day; the
    // average is not sent. The id comes last.
    EXPECT_EQ(e.opened[0].toStdString(),
              kBase + "name=A+%31&sex=1&team=T&yy=26&mm=11&rank=game&mode=add&data=26,4940,245,1109,616,1123"
                      "&memo1=%E4%B8%80&pw=abc%31%32%33&id=" + code(false));
    // Registering leaves the dialog open, so the user can register again or delete.
    EXPECT_TRUE(e.box->isVisible()) << "the dialog stays open";
    EXPECT_EQ(e.memo()->toPlainText(), q("一")) << "trailing empty lines go";

    // entry() holds the data kept by the last successful validation. Names and comments are stored
    // encoded with sjis(), and the password in stored form. Month mode writes only MonthComment,
    // so YearComment stays empty.
    const EntrySettings& kept = e.box->entry();
    EXPECT_EQ(kept.Name, "A 1");
    EXPECT_EQ(kept.Team, "T");
    EXPECT_EQ(kept.Sex, 1);
    EXPECT_EQ(restoredPassword(kept.Password), "abc123");
    EXPECT_EQ(kept.MonthComment, std::vector<std::string>{sjis("一")});
    EXPECT_TRUE(kept.YearComment.empty());

    // The default button is the registration.
    e.box->OkButtonClick();
    EXPECT_EQ(e.opened.size(), 2);
}

TEST(EntryBox, DeletingNeedsNoGamesButTheValidation) {
    // Year mode with 29 games is refused at submit, because a yearly registration needs at least
    // 30 games.
    Summary few = november();
    few.games = "29";
    EntrySettings s;
    s.YearComment = {sjis("年")};
    Entry e(s, true, few);
    e.fill("B", "pass");
    test::press(*e.box, "SubmitButton");
    EXPECT_EQ(e.errors(), QStringList{q("error:年間スコアの登録は30ゲーム以上が必要です。")});
    EXPECT_TRUE(e.opened.isEmpty());
    // entry() already holds "B", so the data were kept before the game-count refusal.
    EXPECT_EQ(e.box->entry().Name, "B") << "the validation had passed";

    test::press(*e.box, "DelButton");
    ASSERT_EQ(e.opened.size(), 1);
    // A deletion sends only name, year, month, mode and password: no sex, team, figures, memo or
    // id. The game count is not checked for it.
    EXPECT_EQ(e.opened[0].toStdString(), kBase + "name=B&yy=26&mm=00&mode=del&pw=pass");
    // The memo was not edited, so the remembered year comment is kept unchanged.
    EXPECT_EQ(e.box->entry().YearComment, std::vector<std::string>{sjis("年")});

    // An empty name is refused for deletion too, and nothing more is opened.
    e.fill("", "pass");
    test::press(*e.box, "DelButton");
    EXPECT_EQ(e.errors().last(), q("error:おなまえは空白にできません。"));
    EXPECT_EQ(e.opened.size(), 1);
}

TEST(EntryBox, RefusalsNameTheirFieldAndKeepTheRememberedData) {
    // Each case breaks exactly one rule. The dialog must raise only that refusal, move focus to
    // the field named, open nothing and keep the remembered name. '_' fails the half-width
    // alphanumeric rule and gets the same message as a short password. A quote gets its own
    // forbidden-character message.
    const struct {
        const char* name;
        const char* team;
        const char* password;
        const char* memo;
        const char* message;
        const char* field;
    } cases[] = {
        {"", "", "abcd", "", "おなまえは空白にできません。", "NameEdit"},
        {"A&B", "", "abcd", "", "おなまえに使用不可の文字が使われています。", "NameEdit"},
        {"A", "<T>", "abcd", "", "所属に使用不可の文字が使われています。", "TeamEdit"},
        {"A", "", "", "", "パスワードは空白にできません。", "PasswordMaskEdit"},
        {"A", "", "abc", "", "パスワードは半角英数字4～8文字を入力してください。", "PasswordMaskEdit"},
        {"A", "", "ab_d", "", "パスワードは半角英数字4～8文字を入力してください。", "PasswordMaskEdit"},
        {"A", "", "ab\"d", "", "パスワードに使用不可の文字が使われています。", "PasswordMaskEdit"},
        {"A", "", "abcd", "I'm", "コメントに使用不可の文字が使われています。", "Memo"},
        {"A", "", "abcd", "1\n2\n3", "メモは2行までしか入力できません。", "Memo"},
    };
    for (const auto& c : cases) {
        EntrySettings s;
        // A remembered name of "old" shows whether a refusal leaves the kept data untouched.
        s.Name = "old";
        Entry e(s);
        e.fill(c.name, c.password);
        e.edit("TeamEdit")->setText(q(c.team));
        e.memo()->setPlainText(q(c.memo));
        test::press(*e.box, "SubmitButton");
        EXPECT_EQ(e.errors(), QStringList{q("error:") + q(c.message)}) << c.message;
        EXPECT_EQ(e.box->focusWidget(), child<QWidget>(*e.box, c.field)) << c.message;
        EXPECT_TRUE(e.opened.isEmpty()) << c.message;
        EXPECT_EQ(e.box->entry().Name, "old") << c.message;
    }
}

TEST(EntryBox, TypingStopsAtTheByteLimits) {
    Entry e;
    QLineEdit* name = e.edit("NameEdit");
    name->setFocus();
    // 25 keys typed but only 20 kept, because the limit counts bytes and each ASCII letter is one.
    QTest::keyClicks(name, QString(25, QLatin1Char('a')));
    EXPECT_EQ(name->text(), QString(20, QLatin1Char('a')));
    name->clear();
    // Twelve full-width characters are committed but only ten stay: each counts two bytes, and ten
    // of them reach the 20-byte limit.
    commit(name, q("山田山田山田山田山田山田"));
    EXPECT_EQ(name->text(), q("山田山田山田山田山田")) << "ten full-width characters";
    // Nine full-width characters plus 'x' make 19 bytes. Typing "ab" keeps 'a', reaching 20, and
    // drops 'b'.
    name->setText(q("山田山田山田山田山x"));
    QTest::keyClicks(name, q("ab"));
    EXPECT_EQ(name->text(), q("山田山田山田山田山xa")) << "nineteen bytes and one";

    QLineEdit* team = e.edit("TeamEdit");
    // The team limit is 24 bytes, so 6 of the 30 keys are dropped.
    QTest::keyClicks(team, QString(30, QLatin1Char('t')));
    EXPECT_EQ(team->text(), QString(24, QLatin1Char('t')));

    QLineEdit* password = e.edit("PasswordMaskEdit");
    // The password edit accepts at most eight characters, so the ninth key is lost.
    QTest::keyClicks(password, q("abcdefghi"));
    EXPECT_EQ(password->text(), q("abcdefgh")) << "nine characters cannot be typed";
}

TEST(EntryBox, ALongerRememberedNameIsShownAndRefusedOnAButton) {
    EntrySettings s;
    // Eleven full-width characters make 22 bytes, over the 20-byte limit, yet the dialog shows
    // them unshortened.
    s.Name = sjis("山田山田山田山田山田山");  // 22 bytes from an edited settings file
    Entry e(s);
    QLineEdit* name = e.edit("NameEdit");
    EXPECT_EQ(name->text(), q("山田山田山田山田山田山"));
    e.edit("PasswordMaskEdit")->setText(q("abcd"));
    // Deleting also runs the name-length check, which has its own message naming the limit.
    test::press(*e.box, "DelButton");
    EXPECT_EQ(e.errors(), QStringList{q("error:おなまえは全角10文字(半角20文字)以内です。")});
    EXPECT_TRUE(e.opened.isEmpty());

    name->setFocus();
    name->end(false);
    // At 22 bytes the name is already over the limit, so no further character is accepted.
    QTest::keyClicks(name, q("x"));
    EXPECT_EQ(name->text(), q("山田山田山田山田山田山")) << "it may not grow";
    // Removing one full-width character leaves 20 bytes, within the limit, so the next deletion is
    // allowed.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), q("山田山田山田山田山田")) << "but it may shrink";
    test::press(*e.box, "DelButton");
    EXPECT_EQ(e.opened.size(), 1);
}

TEST(EntryBox, LeavingTheMemoTidiesItAndAllowsTwoLines) {
    Entry e;
    // Trailing empty lines are removed on leaving the memo, so this counts as two lines and raises
    // no box.
    e.memo()->setPlainText(q("一\n二\n\n"));
    e.box->MemoExit();
    EXPECT_TRUE(e.prompter.boxes.empty());
    EXPECT_EQ(e.memo()->toPlainText(), q("一\n二")) << "a third, empty line is no line";

    // Only the trailing newline goes. The empty middle line still counts, making three lines, so
    // the memo is refused, gets focus back and keeps the trimmed text.
    e.memo()->setPlainText(q("一\n\n三\n"));
    e.box->MemoExit();
    EXPECT_EQ(e.errors(), QStringList{q("error:メモは2行までしか入力できません。")});
    EXPECT_EQ(e.box->focusWidget(), e.memo());
    EXPECT_EQ(e.memo()->toPlainText(), q("一\n\n三"));
}

TEST(EntryBox, TheMemoIsCheckedWhenTheFocusLeavesIt) {
    Entry e;
    // The window must be active for focus changes to deliver the focus events the memo check
    // relies on.
    e.box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.box.get()));
    e.fill("A", "abcd");
    QPlainTextEdit* memo = e.memo();
    memo->setPlainText(q("一\n二"));
    memo->moveCursor(QTextCursor::Start);
    memo->setFocus();
    // "一\n二" is three characters, so a caret at 3 means entering the memo moved it to the end.
    EXPECT_EQ(memo->textCursor().position(), 3) << "entering puts the caret at the end";

    memo->setPlainText(q("一\n二\n三"));
    e.edit("TeamEdit")->setFocus();
    // The refusal is posted rather than raised during the focus change, so no box exists yet.
    EXPECT_TRUE(e.prompter.boxes.empty()) << "the box waits until the focus has moved";
    // A button pressed meanwhile does nothing while the refusal is pending.
    test::press(*e.box, "SubmitButton");
    EXPECT_TRUE(e.opened.isEmpty());
    // Processing events runs the pending check: one refusal appears and focus returns to the memo.
    QCoreApplication::processEvents();
    EXPECT_EQ(e.errors(), QStringList{q("error:メモは2行までしか入力できません。")});
    EXPECT_TRUE(memo->hasFocus());

    // Towards 閉じる nothing is asked: closing keeps nothing.
    child<QPushButton>(*e.box, "CloseButton")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(e.prompter.boxes.size(), 1u);
}

TEST(EntryBox, AFigureThatIsNoNumberStopsTheRegistration) {
    Summary s = november();
    // A non-numeric high series, with its placeholder date, is what the dialog refuses at
    // registration.
    s.highSeries = "---";
    s.highSeriesDate = "[ ----/--/-- ]";
    Entry e({}, false, s);
    // The placeholder date is cut like a real one, keeping only its last two parts.
    EXPECT_EQ(e.label("HSDLabel"), q("[ --/-- ]"));
    e.fill("A", "abcd");
    test::press(*e.box, "SubmitButton");
    EXPECT_EQ(e.errors(), QStringList{q("error:H/G・H/Sが表示されていないため登録できません。")});
    EXPECT_TRUE(e.opened.isEmpty());
}

TEST(EntryBox, AMinuteLaterTheCheckCodeDiffers) {
    Entry e;
    e.fill("A", "abcd");
    test::press(*e.box, "SubmitButton");
    // Only the clock's minute changes between the two registrations.
    e.clock.setUtcMinutes(kNow + 1);
    test::press(*e.box, "SubmitButton");
    ASSERT_EQ(e.opened.size(), 2);
    const QString first = e.opened[0].section(q("&id="), 1), second = e.opened[1].section(q("&id="), 1);
    // The id is 13 characters long. It alone differs between the two addresses; everything before
    // "&id=" stays equal.
    EXPECT_EQ(first.size(), 13);
    EXPECT_NE(first, second);
    EXPECT_EQ(e.opened[0].section(q("&id="), 0, 0), e.opened[1].section(q("&id="), 0, 0));
}

TEST(EntryBox, ClosingKeepsItsPlaceAndNothingElse) {
    test::ScriptedPrompter prompter;
    FixedClock clock{{2026, 12, 13}};
    EntrySettings s;
    s.Name = "old";
    // Built without Entry: the browser callback is empty because closing must never open an
    // address. The random source is fixedEntryRandom(1).
    TEntryBox box({s, {2026, 11, 1}, false, entryFigures(november()), {}}, prompter, {&clock, {}, fixedEntryRandom(1)});
    box.show();
    child<QLineEdit>(box, "NameEdit")->setText(q("new"));
    // Moving the window lets the test check that position() reports where it stood when closed.
    box.move(120, 90);
    test::press(box, "CloseButton");
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.position(), (DialogPosition{120, 90}));
    // The name typed before closing is dropped; closing keeps nothing but the position.
    EXPECT_EQ(box.entry().Name, "old");
}

}  // namespace
}  // namespace pinzo
