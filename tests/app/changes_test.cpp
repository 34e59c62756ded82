// The window beside other programs: a file another window or a sync tool
// changed is never overwritten blind, and the changes of a window that
// ended without saving are offered at the next start.

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <set>

#include "app/score_document.h"
#include "core/recovery_copy.h"
#include "core/score_file.h"
#include "dialogs/merge_box.h"
#include "tests/app/window_fixture.h"
#include "tests/support/edit_support.h"
#include "tests/support/trigger_action.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::q;
using test::qpath;

// The date and first score line of each page record, in book order.
std::vector<std::string> pagesOf(const ScoreBook& book) {
    // Turns each page into a "date scores" string, for example date "20261201" with scores "201"
    // gives "20261201 201". The tests compare against this form.
    std::vector<std::string> out;
    for (int r = 0; r < book.pageCount(); ++r) {
        out.push_back(std::string(book.page(r).date()) + " " + std::string(book.page(r).scoreLine()));
    }
    return out;
}

// Reads the file fresh from disk. A failed load is recorded with EXPECT rather than ASSERT, so the
// caller still gets whatever pages the book holds.
std::vector<std::string> pagesIn(const fs::path& file) {
    ScoreBook book;
    EXPECT_EQ(loadScoreFile(file, book).status, LoadStatus::Loaded) << file;
    return pagesOf(book);
}

// Centre and event are fixed at "C" and "E", so two pages differ only in date and scores. The
// side-by-side merge dialog shows these values back.
NewPage page(const char* date, const char* scores) {
    NewPage p;
    p.date = date;
    p.centre = "C";
    p.event = "E";
    p.scoreLine = scores;
    return p;
}

class ChangesTest : public test::WindowTest, public ::testing::Test {
protected:
    // dir comes from the WindowTest base, which is built before this member, so the path can use
    // it.
    fs::path file = dir / "work" / "mine.txt";

    // The stored book opens at start without a question.
    TMainBox& startOnMine() {
        // The fixture is copied only if no file is there yet, so a test that wrote its own file
        // first keeps it.
        if (!fs::exists(file)) fs::copy_file(fs::path(PINZO_FIXTURES) / "csv_book.txt", file);
        // Storing the path under ScoreFileName is what makes start() open this file without
        // asking.
        stored().setValue(q("ScoreFileName"), qpath(file));
        TMainBox& b = start();
        return b;
    }
    // Another program (a second window, a sync tool) saves the file with
    // the day changed or added.
    void otherProgramSaves(const char* date, const char* scores) {
        ScoreBook theirs;
        // The ASSERTs here end only this helper on failure; the calling test keeps running.
        ASSERT_EQ(loadScoreFile(file, theirs).status, LoadStatus::Loaded);
        // Removing the day before appending leaves one page per date, whether the day is replaced
        // or added.
        theirs.removeDay(date);
        ASSERT_TRUE(theirs.appendPage(page(date, scores)));
        ASSERT_EQ(saveScoreFile(file, theirs), SaveStatus::Saved);
    }
    // This window's own edit of a day, as the edit dialog leaves it.
    void windowEdits(const char* date, const char* scores) {
        ScoreDocument& d = box->document();
        // The same remove-then-append rule as the other writer, followed by markEdited. The tests
        // expect a recovery copy to exist right after this.
        d.removeDay(date);
        ASSERT_TRUE(d.appendPage(page(date, scores)));
        d.markEdited();
    }
    QString changedText(bool withEdits) const {
        // With edits the message asks what to do with the window's changes at save; without edits,
        // as when the window is activated, it asks whether to reload.
        return q("「mine.txt」はこのウィンドウが読み込んだ後で、ほかのプログラムによって変更されています。") +
               (withEdits ? q("\nこのウィンドウの変更をどうしますか？") : q("\n読み込み直しますか？"));
    }
};

TEST_F(ChangesTest, ARecoveryCopyAfterEachEditOffersTheDaysAtTheNextStart) {
    TMainBox& b = startOnMine();
    ASSERT_TRUE(prompter.boxes.empty());
    const fs::path copy = b.recoveryFile();
    EXPECT_EQ(copy, dir / "config" / fs::path(u8"ぱらみ") / "pinzo4.recovery") << "beside the settings";
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - mine.txt"));
    const std::string onDisk = test::readBytes(file);
    // The script fills the edit dialog with one day and confirms it when the add command opens it.
    runner.scripts.push_back([](QDialog& d) {
        test::enterDay(d, "夜のレーン", "練習", {"189", "201"});
        test::press(d, "OkButton");
    });
    test::triggerAction(b, ActionId::AddDataAction);
    ASSERT_TRUE(b.modified());
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - *mine.txt"));
    const std::optional<RecoveryCopy> kept = readRecovery(copy);
    ASSERT_TRUE(kept);
    EXPECT_EQ(pathFromUtf8(kept->bookPath), file);
    EXPECT_EQ(kept->bookBytes, scoreFileBytes(b.book()));
    const std::vector<std::string> edited = pagesOf(b.book());

    // The window ends without a word, as in a crash.
    box.reset();
    EXPECT_EQ(test::readBytes(file), onDisk);
    // Answer 1 to the yes/no question restores; 0 declines, as the declined-recovery test shows.
    prompter.answers = {1};
    TMainBox& again = start();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].kind, q("yesNo"));
    // The question names the file and adds the time the copy was saved.
    EXPECT_EQ(prompter.boxes[0].text, q("前回保存されなかった変更があります。復元しますか？\nmine.txt\n") +
                                          QString::fromStdString(kept->savedAt));
    EXPECT_EQ(pagesOf(again.book()), edited);
    EXPECT_TRUE(again.modified());
    EXPECT_EQ(again.windowTitle(), q("ピンゾー Ver.4.50 - *mine.txt"));
    EXPECT_TRUE(fs::exists(copy)) << "kept until the book is saved";

    test::triggerAction(again, ActionId::SaveFileAction);
    EXPECT_FALSE(again.modified());
    EXPECT_EQ(again.windowTitle(), q("ピンゾー Ver.4.50 - mine.txt"));
    EXPECT_EQ(pagesIn(file), edited);
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(ChangesTest, AFileChangedElsewhereBeforeTheRestoreIsMergedNotWrittenOver) {
    TMainBox& b = startOnMine();
    windowEdits("20261202", "202");
    ASSERT_TRUE(fs::exists(b.recoveryFile()));
    box.reset();
    // A sync tool brings a day from another computer before the next start.
    otherProgramSaves("20261201", "201");
    // The first answer restores; the second picks the first choice, merge, at the save.
    prompter.answers = {1, 0};  // restore; then merge
    TMainBox& again = start();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    test::triggerAction(again, ActionId::SaveFileAction);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[1].text, changedText(true));
    const std::vector<std::string> saved = pagesIn(file);
    EXPECT_EQ(std::set<std::string>(saved.begin(), saved.end()).count("20261201 201"), 1u) << "the other computer's day";
    EXPECT_EQ(std::set<std::string>(saved.begin(), saved.end()).count("20261202 202"), 1u) << "the recovered day";
    EXPECT_FALSE(again.modified());

    // A file nobody touched since is simply the base: no question at the save.
    windowEdits("20261203", "203");
    box.reset();
    prompter.boxes.clear();
    prompter.answers = {1};
    TMainBox& third = start();
    test::triggerAction(third, ActionId::SaveFileAction);
    EXPECT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(pagesIn(file).back(), "20261203 203");
}

TEST_F(ChangesTest, AFileChangedElsewhereAfterTheRestoreIsMergedWithTheRecoveredDays) {
    TMainBox& b = startOnMine();
    windowEdits("20261202", "202");
    ASSERT_TRUE(fs::exists(b.recoveryFile()));
    box.reset();
    prompter.answers = {1, 0};  // restore; then merge
    TMainBox& again = start();
    // A sync tool brings a day after the restore, before the save.
    otherProgramSaves("20261201", "201");
    test::triggerAction(again, ActionId::SaveFileAction);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[1].text, changedText(true));
    const std::vector<std::string> saved = pagesIn(file);
    const std::set<std::string> days(saved.begin(), saved.end());
    EXPECT_EQ(days.count("20261201 201"), 1u) << "the other program's day";
    EXPECT_EQ(days.count("20261202 202"), 1u) << "the recovered day";
}

TEST_F(ChangesTest, TheBaseOfARecoveryCopyIsTheFileAsReadEvenInAnotherForm) {
    // Line feeds alone: the book reads the same, but the window would write
    // the file otherwise.
    fs::create_directories(file.parent_path());
    std::string bytes = test::readBytes(fs::path(PINZO_FIXTURES) / "csv_book.txt");
    // Dropping every carriage return gives a file that loads the same but differs in bytes from
    // what the window writes.
    std::erase(bytes, '\r');
    test::writeBytes(file, bytes);
    TMainBox& b = startOnMine();
    windowEdits("20261203", "203");
    const std::optional<RecoveryCopy> kept = readRecovery(b.recoveryFile());
    ASSERT_TRUE(kept);
    // The copy stores the bytes as read, not re-encoded, so at the next start the untouched file
    // matches its base and no merge question comes up.
    EXPECT_EQ(kept->baseBytes, bytes);

    // Untouched since, the file is no change of another program's.
    box.reset();
    prompter.answers = {1};
    TMainBox& again = start();
    test::triggerAction(again, ActionId::SaveFileAction);
    EXPECT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(pagesIn(file).back(), "20261203 203");
}

TEST_F(ChangesTest, ADeclinedRecoveryIsOfferedAgainUntilADiscard) {
    TMainBox& b = startOnMine();
    const std::vector<std::string> onDisk = pagesOf(b.book());
    windowEdits("20261213", "150");
    const fs::path copy = b.recoveryFile();
    ASSERT_TRUE(fs::exists(copy));
    box.reset();
    // The loop variable shadows the fixture's start(), hence this->start() below.
    for (int start = 0; start < 2; ++start) {
        prompter.boxes.clear();
        prompter.answers = {0};
        TMainBox& again = this->start();
        ASSERT_EQ(prompter.boxes.size(), 1u) << start;
        EXPECT_EQ(pagesOf(again.book()), onDisk) << "いいえ: the file as it is";
        EXPECT_FALSE(again.modified());
        EXPECT_TRUE(fs::exists(copy));
        // The window is kept after the second start so the discard below runs on it.
        if (start == 0) box.reset();
    }
    // A deliberate discard takes the copy.
    windowEdits("20261214", "160");
    // 0 declines saving the edits; 1 confirms the new book. Only this deliberate discard deletes
    // the recovery copy, and the file stays as it was.
    prompter.answers = {0, 1};  // not saved; a new book
    test::triggerAction(*box, ActionId::NewFileAction);
    EXPECT_EQ(prompter.boxes.back().text, q("新規作成してもよろしいですか？"));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(pagesIn(file), onDisk);
}

TEST_F(ChangesTest, MergingKeepsTheDaysOfBothWindows) {
    TMainBox& b = startOnMine();
    otherProgramSaves("20261201", "201");
    windowEdits("20261202", "202");
    prompter.answers = {0};  // merge
    test::triggerAction(b, ActionId::SaveFileAction);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].kind, q("choose"));
    EXPECT_EQ(prompter.boxes[0].text, changedText(true));
    EXPECT_EQ(prompter.choices[0], (QStringList{q("両方の変更をまとめる(&M)"), q("読み込み直す(&R)"),
                                                q("別の名前で保存する(&A)"), q("キャンセル")}));
    // Neither day was changed on both sides, so the merge needs no side-by-side dialog.
    EXPECT_TRUE(runner.ran.isEmpty()) << "no day both changed";
    const std::vector<std::string> saved = pagesIn(file);
    EXPECT_EQ(std::set<std::string>(saved.begin(), saved.end()).count("20261201 201"), 1u);
    EXPECT_EQ(std::set<std::string>(saved.begin(), saved.end()).count("20261202 202"), 1u);
    EXPECT_EQ(saved.size(), 6u);
    EXPECT_EQ(pagesOf(b.book()), saved);
    EXPECT_FALSE(b.modified());
    // The other program's version is the backup.
    EXPECT_EQ(pagesIn(dir / "work" / "mine.bak").back(), "20261201 201");

    // Saved again with nothing changed elsewhere: no question.
    windowEdits("20261203", "203");
    test::triggerAction(b, ActionId::SaveFileAction);
    EXPECT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(pagesIn(file).back(), "20261203 203");
}

TEST_F(ChangesTest, ADayBothChangedIsShownSideBySideAndTheUserPicks) {
    for (const char* keep : {"OursButton", "TheirsButton", "CancelButton"}) {
        // Each round closes the previous window and removes the file and the backup, so every
        // choice starts from the fixture.
        box.reset();
        fs::remove(file);
        fs::remove(dir / "work" / "mine.bak");
        TMainBox& b = startOnMine();
        otherProgramSaves("20260110", "250");
        windowEdits("20260110", "260");
        const std::string theirs = test::readBytes(file);
        prompter.boxes.clear();
        prompter.answers = {0};
        QString title, ours, other;
        QStringList buttons;
        runner.scripts.push_back([&](QDialog& d) {
            title = test::child<QLabel>(d, "TitleLabel")->text();
            for (const char* name : {"OursButton", "TheirsButton", "CancelButton"}) buttons << test::child<QPushButton>(d, name)->text();
            ours = test::child<QPlainTextEdit>(d, "OursMemo")->toPlainText();
            other = test::child<QPlainTextEdit>(d, "TheirsMemo")->toPlainText();
            test::press(d, keep);
        });
        test::triggerAction(b, ActionId::SaveFileAction);
        ASSERT_EQ(runner.ran.back(), q("MergeBox")) << keep;
        EXPECT_EQ(title, q("2026/01/10 の日は、このウィンドウとほかのプログラムの両方で変更されています。\n"
                           "残す方を選んでください。"));
        EXPECT_EQ(buttons, (QStringList{q("このウィンドウの内容を残す(&W)"), q("ファイルの内容を残す(&F)"), q("キャンセル")}));
        EXPECT_EQ(ours, q("センター: C\nイベント: E\nスコア: 260"));
        EXPECT_EQ(other, q("センター: C\nイベント: E\nスコア: 250"));
        const std::vector<std::string> saved = pagesIn(file);
        // Cancel writes nothing and leaves the window's edits pending.
        if (std::string(keep) == "CancelButton") {
            EXPECT_EQ(test::readBytes(file), theirs) << "nothing written";
            EXPECT_TRUE(b.modified());
            continue;
        }
        EXPECT_EQ(saved.back(), std::string(keep) == "OursButton" ? "20260110 260" : "20260110 250") << keep;
        // Whichever side is kept, the merged file holds exactly one page for that date.
        EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const std::string& p) { return p.rfind("20260110", 0) == 0; }),
                  1);
    }
}

TEST_F(ChangesTest, ReloadingKeepsTheWindowsBookInACopyItNames) {
    TMainBox& b = startOnMine();
    otherProgramSaves("20261201", "201");
    windowEdits("20261202", "202");
    const std::string ours = scoreFileBytes(b.book());
    // 1 picks reload, the second choice; 0 says No to the confirmation, so nothing changes.
    prompter.answers = {1, 0};  // reload, then No at the second question
    test::triggerAction(b, ActionId::SaveFileAction);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[1].kind, q("yesNo"));
    EXPECT_EQ(prompter.boxes[1].text, q("このウィンドウの変更を捨てて「mine.txt」を読み込み直しますか？\n"
                                        "このウィンドウの内容は「mine_未保存の変更.txt」に残します。"));
    EXPECT_TRUE(b.modified());
    EXPECT_FALSE(fs::exists(dir / "work" / std::filesystem::path(u8"mine_未保存の変更.txt")));

    // This time the window's book goes to the named copy, the file is reloaded, and the recovery
    // copy is removed.
    prompter.answers = {1, 1};
    test::triggerAction(b, ActionId::SaveFileAction);
    EXPECT_EQ(test::readBytes(dir / "work" / std::filesystem::path(u8"mine_未保存の変更.txt")), ours);
    EXPECT_EQ(pagesOf(b.book()), pagesIn(file));
    EXPECT_EQ(pagesIn(file).back(), "20261201 201");
    EXPECT_FALSE(b.modified());
    EXPECT_FALSE(fs::exists(b.recoveryFile()));
}

TEST_F(ChangesTest, SavingUnderAnotherNameOrCancellingLeavesTheFileAlone) {
    TMainBox& b = startOnMine();
    otherProgramSaves("20261201", "201");
    const std::string theirs = test::readBytes(file);
    windowEdits("20261202", "202");
    // Choices count from 0 in the order merge, reload, save under another name, cancel.
    prompter.answers = {3};  // キャンセル
    test::triggerAction(b, ActionId::SaveFileAction);
    EXPECT_EQ(test::readBytes(file), theirs);
    EXPECT_TRUE(b.modified());

    // The stubbed save dialog returns this path when saving under another name.
    files.save = qpath(dir / "work" / "elsewhere.txt");
    prompter.answers = {2};
    test::triggerAction(b, ActionId::SaveFileAction);
    EXPECT_EQ(test::readBytes(file), theirs);
    EXPECT_EQ(pagesIn(dir / "work" / "elsewhere.txt"), pagesOf(b.book()));
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - elsewhere.txt"));
}

TEST_F(ChangesTest, AnActivatedWindowWithoutChangesOffersToReloadOncePerVersion) {
    TMainBox& b = startOnMine();
    b.checkFileOnActivation();
    EXPECT_TRUE(prompter.boxes.empty()) << "nothing changed";
    otherProgramSaves("20261201", "201");
    // 1 is キャンセル here, since only reload and cancel are offered.
    prompter.answers = {1};  // not now
    b.checkFileOnActivation();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, changedText(false));
    EXPECT_EQ(prompter.choices[0], (QStringList{q("読み込み直す(&R)"), q("キャンセル")}));
    // A version already reported isn't asked about again; a newer save is.
    b.checkFileOnActivation();
    EXPECT_EQ(prompter.boxes.size(), 1u) << "the same version is not reported twice";

    otherProgramSaves("20261202", "202");
    prompter.answers = {0};
    b.checkFileOnActivation();
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(pagesOf(b.book()), pagesIn(file));
    EXPECT_FALSE(b.modified());
}

}  // namespace
}  // namespace pinzo
