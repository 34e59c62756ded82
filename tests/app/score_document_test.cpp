// The document without a window: loading with its signals, and the narrow
// view of the book that the editing dialogs get.

#include "app/score_document.h"

#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "app/qsettings_backend.h"
#include "core/score_file.h"
#include "tests/core/test_support.h"
#include "tests/support/scripted_prompter.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;

// Fixture: each test gets a fresh temporary directory, a scripted prompter whose answers the test
// queues and whose shown boxes it reads back, a settings tree and a document built on both.
class ScoreDocumentTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    // Declared before the document, so it is destroyed after it; the document is handed this tree
    // by reference and must not outlive it.
    std::unique_ptr<QSettingsKeyTree> tree;
    std::unique_ptr<ScoreDocument> document;

    void SetUp() override {
        // Points native user-scope settings at the temporary directory's "config" folder; it has
        // to run before the tree is made, because QSettings objects take the path at construction
        // and would otherwise use the real user settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((dir / "config").string()));
        tree = std::make_unique<QSettingsKeyTree>();
        document = std::make_unique<ScoreDocument>(dir / "program", *tree);
        // Any message box the document raises goes to the script instead of a real dialog, so the
        // tests never block waiting for a click.
        document->setPrompter(&prompter);
    }
    void loadSample() {
        // Loads a copy in the temporary directory, never the data folder's file, so writes in
        // later steps cannot change the shared sample.
        fs::copy_file(fs::path(PINZO_DATA) / "sample.txt", dir / "sample.txt");
        document->setPath(QString::fromStdString((dir / "sample.txt").string()));
        document->load(true);
    }
};

TEST_F(ScoreDocumentTest, LoadingReplacesTheBookAndHeadsTheHistory) {
    // The spies must exist before loading, since they only record signals emitted after they are
    // connected.
    QSignalSpy replaced(document.get(), &ScoreDocument::bookReplaced);
    QSignalSpy saveAvailable(document.get(), &ScoreDocument::saveAvailableChanged);
    QSignalSpy statuses(document.get(), &ScoreDocument::statusChanged);
    loadSample();
    EXPECT_EQ(document->book().pageCount(), 300);
    EXPECT_EQ(replaced.count(), 1);
    // The flag may change more than once while loading; only its last value, which must be true,
    // is checked.
    ASSERT_GE(saveAvailable.count(), 1);
    EXPECT_TRUE(saveAvailable.last().at(0).toBool());
    EXPECT_EQ(statuses.last().at(0).toString(), QStringLiteral("スコアファイルを開きました。"));
    // A successful load adds exactly one history entry for the new path.
    ASSERT_EQ(document->programSettings().History.size(), 1u);
    EXPECT_FALSE(document->modified());
}

TEST_F(ScoreDocumentTest, ProgressIsReportedOnlyWhenTheBarCanShowMore) {
    // Loading and writing the sample report 300 page records each; a bar of
    // 50 steps needs one value per step, ending full.
    document->setProgressSteps(50);
    // With no least interval, time never holds a report back and only the step count decides which
    // values are sent.
    document->setProgressInterval(std::chrono::milliseconds(0));
    QSignalSpy started(document.get(), &ScoreDocument::progressStarted);
    QSignalSpy advanced(document.get(), &ScoreDocument::progressAdvanced);
    // Both runs share one loop and must stay in this order: the write run saves the book that the
    // load run put in place.
    const std::function<void()> runs[] = {[&] { loadSample(); }, [&] { ASSERT_TRUE(document->write()); }};
    for (const auto& run : runs) {
        // Cleared before each run so the counts and the maximum belong to that run alone.
        started.clear();
        advanced.clear();
        run();
        ASSERT_EQ(started.count(), 1);
        const qint64 maximum = started.first().at(0).toLongLong();
        ASSERT_GT(maximum, 0);
        ASSERT_FALSE(advanced.isEmpty());
        EXPECT_LE(advanced.count(), 50);
        qint64 lastStep = 0;
        for (const QList<QVariant>& signal : advanced) {
            // Integer scaling onto the 50-step bar: with a maximum of 300, values 6 and 11 both
            // give step 1, and the second would fail here because it fills nothing new.
            const qint64 step = signal.at(0).toLongLong() * 50 / maximum;
            EXPECT_GT(step, lastStep) << "a value that fills no more of the bar";
            lastStep = step;
        }
        // The last report must be the maximum, so the bar always ends full even if earlier values
        // were thinned out.
        EXPECT_EQ(advanced.last().at(0).toLongLong(), maximum);
    }
}

TEST_F(ScoreDocumentTest, AQuickReadOrWriteReportsOnlyTheFullBar) {
    // Faster than the least time between two reports: every step but the
    // last is skipped, so the bar is not repainted hundreds of times.
    document->setProgressSteps(50);
    // An hour is far longer than either run takes, so every report but the forced final one falls
    // inside the interval and is dropped.
    document->setProgressInterval(std::chrono::hours(1));
    QSignalSpy started(document.get(), &ScoreDocument::progressStarted);
    QSignalSpy advanced(document.get(), &ScoreDocument::progressAdvanced);
    loadSample();
    ASSERT_TRUE(document->write());
    // One start for the load and one for the write, each followed by exactly one advance that
    // carries its own maximum.
    ASSERT_EQ(started.count(), 2);
    ASSERT_EQ(advanced.count(), 2);
    EXPECT_EQ(advanced[0].at(0).toLongLong(), started[0].at(0).toLongLong());
    EXPECT_EQ(advanced[1].at(0).toLongLong(), started[1].at(0).toLongLong());
}

TEST_F(ScoreDocumentTest, AFileThatCannotBeReadLeavesAnUnnamedEmptyBook) {
    QSignalSpy path(document.get(), &ScoreDocument::pathChanged);
    document->setPath(QString::fromStdString((dir / "missing.txt").string()));
    // The answer for the single error box the failed load shows.
    prompter.answers = {0};
    document->load(true);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text,
              QStringLiteral("スコアファイルを読み込みできません。\n") + QString::fromStdString((dir / "missing.txt").string()));
    EXPECT_EQ(prompter.boxes[0].caption, QStringLiteral("読み込みエラー"));
    EXPECT_TRUE(document->path().isEmpty());
    // The path is set once with the missing file and then once more when the failed load clears
    // it.
    EXPECT_EQ(path.count(), 2) << "named, then unnamed";
    EXPECT_TRUE(document->book().empty());
    // A failed load adds no history entry.
    EXPECT_TRUE(document->programSettings().History.empty());
}

TEST_F(ScoreDocumentTest, AnEditThroughTheBookAccessMarksTheBookModified) {
    loadSample();
    // The document is used through its BookAccess side, the narrow view the editing dialogs get.
    BookAccess& access = *document;
    QSignalSpy edited(document.get(), &ScoreDocument::bookEdited);
    QSignalSpy modified(document.get(), &ScoreDocument::modifiedChanged);
    const std::string day(access.book().page(0).date());
    const int pages = access.book().pageCount();
    // Removing the first page's date gives at least one page to remove; the count returned is used
    // to check the page total afterwards.
    const int removed = access.removeDay(day);
    ASSERT_GT(removed, 0);
    NewPage page;
    page.date = day;
    page.scoreLine = "200";
    ASSERT_TRUE(access.appendPage(page));
    access.setCentres({"A", "B"});
    access.setEvents({"E"});
    // All four edits before this call still produce only one bookEdited and one
    // modifiedChanged(true).
    access.markEdited();
    EXPECT_EQ(access.book().pageCount(), pages - removed + 1);
    EXPECT_EQ(access.book().page(access.book().pageCount() - 1).date(), day) << "the day goes to the end";
    // The centre list set through the access ends up in the program settings, not in the book.
    EXPECT_EQ(document->programSettings().Center, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(access.events(), std::vector<std::string>{"E"});
    EXPECT_TRUE(document->modified());
    EXPECT_EQ(edited.count(), 1);
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(modified[0].at(0).toBool());
}

// The base of a merge is a copy of the book that shares its lines: no
// change of the one may show in the other.
TEST_F(ScoreDocumentTest, TheBookAsReadStaysTheBaseWhileTheBookChanges) {
    loadSample();
    ScoreBook read;
    // An independent read of the same file gives the reference bytes that the document's base must
    // keep.
    ASSERT_EQ(readScoreBook(test::readBytes(dir / "sample.txt"), read).status, LoadStatus::Loaded);
    const std::string readBytes = scoreFileBytes(read);
    ASSERT_TRUE(scoreFileBytes(document->loadedBook()) == readBytes);

    BookAccess& access = *document;
    const std::string day(access.book().page(0).date());
    ASSERT_GT(access.removeDay(day), 0);
    NewPage page;
    page.date = day;
    page.centre = test::sjis("ラウンドワン梅田店");
    page.scoreLine = "200";
    ASSERT_TRUE(access.appendPage(page));
    // The date index is changed too, so the check below also covers the index's copy, not only the
    // pages.
    access.dateIndex().insert("202001010");
    access.markEdited();
    EXPECT_FALSE(scoreFileBytes(document->book()) == readBytes) << "the edit did not take";
    EXPECT_TRUE(scoreFileBytes(document->loadedBook()) == readBytes) << "the base changed with the book";
    EXPECT_EQ(document->loadedBook().dateIndex().entries(), read.dateIndex().entries());

    // Saved: the book written is the new base and stays as it was.
    const std::string edited = scoreFileBytes(document->book());
    // Saving makes the written book the new base: it must equal the edited book and then stay
    // fixed through later edits.
    ASSERT_TRUE(document->write());
    EXPECT_TRUE(scoreFileBytes(document->book()) == edited) << "the save changed the book";
    EXPECT_TRUE(scoreFileBytes(document->loadedBook()) == edited) << "the saved book is not the base";
    // A further edit after saving must leave the new base untouched.
    ASSERT_GT(access.removeDay(std::string(access.book().page(0).date())), 0);
    access.markEdited();
    EXPECT_TRUE(scoreFileBytes(document->loadedBook()) == edited) << "the base changed with the book";
    EXPECT_FALSE(scoreFileBytes(document->book()) == edited) << "the edit did not take";
}

TEST_F(ScoreDocumentTest, AnAdoptedMergeAndItsBaseChangeApart) {
    loadSample();
    // Both made from the window's book, as a merge's books are.
    ScoreBook theirs = document->book();
    ASSERT_GT(theirs.removeDay(std::string(theirs.page(0).date())), 0);
    ScoreBook merged = document->book();
    NewPage page;
    page.date = "20301231";
    page.scoreLine = "123";
    ASSERT_TRUE(merged.appendPage(page));
    const std::string theirsBytes = scoreFileBytes(theirs);
    const std::string mergedBytes = scoreFileBytes(merged);
    const std::string fileBytes = test::readBytes(dir / "sample.txt");

    // The byte strings were taken before the move; afterwards the document owns both books, the
    // merge as its book and theirs as its base, with the file's fingerprint.
    document->adoptMerge(std::move(merged), std::move(theirs), fingerprintOf(dir / "sample.txt"));
    EXPECT_TRUE(scoreFileBytes(document->book()) == mergedBytes) << "the book is not the merge";
    EXPECT_TRUE(scoreFileBytes(document->loadedBook()) == theirsBytes) << "the base is not the file's version";
    BookAccess& access = *document;
    // Editing the adopted merge must not reach the base it was adopted with.
    ASSERT_GT(access.removeDay(std::string(access.book().page(0).date())), 0);
    access.markEdited();
    EXPECT_TRUE(scoreFileBytes(document->loadedBook()) == theirsBytes) << "the base changed with the book";
    EXPECT_FALSE(scoreFileBytes(document->book()) == mergedBytes) << "the edit did not take";
    // Adopting a merge only replaces books in memory; the file on disk keeps its bytes.
    EXPECT_TRUE(test::readBytes(dir / "sample.txt") == fileBytes) << "nothing was written";
}

}  // namespace
}  // namespace pinzo
