// The program installed as on a desktop: the shipped sample offered from any
// working folder and opened as a copy of the user's own, file dialogs that
// start where the user can write.

#include <QAction>
#include <QDir>
#include <QSettings>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fstream>

#include "app/main_box.h"
#include "app/program_folders.h"
#include "app/score_document.h"
#include "platform/qt_text.h"
#include "tests/app/window_fixture.h"
#include "tests/core/test_support.h"
#include "tests/support/trigger_action.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::q;
using test::qpath;

// The chosen files, and the folder each dialog started in.
class StartFolders : public test::ChosenFiles {
public:
    // Each field holds the folder argument of the most recent dialog call of its kind, and the
    // tests clear it before an action so that a value left empty means that no dialog was asked
    // for.
    QString openFolder, saveFolder;
    // Records where the dialog would start, then hands the call to ChosenFiles so the test still
    // decides which file comes back.
    QString openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) override {
        openFolder = folder;
        return ChosenFiles::openFile(parent, title, filter, folder);
    }
    QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                     const QString& fileName) override {
        saveFolder = folder;
        return ChosenFiles::saveFile(parent, title, filter, folder, fileName);
    }
};

// Window tests whose file dialogs report their starting folder through the dialogs member.
class ProgramFoldersTest : public test::WindowTest, public ::testing::Test {
protected:
    StartFolders dialogs;
    // Set before any window is started, so every window the fixture makes asks this StartFolders
    // for its files.
    ProgramFoldersTest() { fileDialogs = &dialogs; }
    // The window goes before the dialogs it was given.
    ~ProgramFoldersTest() override {
        // Clearing the modified mark first means the window has no unsaved book to ask about while
        // it is torn down.
        if (box) box->setModified(false);
        box.reset();
    }
    // The tests expect this folder under the temporary tree to serve as the user's documents
    // folder, where copies go and dialogs start.
    fs::path documents() { return dir / "documents"; }
    // The reference for byte-for-byte checks that the copy and anything saved over it match the
    // shipped sample.
    std::string shippedBytes() { return test::readBytes(fs::path(PINZO_DATA) / "sample.txt"); }
    std::vector<std::string> namesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // Sorted so the comparison with the expected lists does not depend on the order the
        // directory is listed in.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The layout of an installed tree: the program in bin/, the sample in share/pinzo/.
    void install() {
        fs::create_directories(dir / "share" / "pinzo");
        // Both the installed and the beside-the-program cases are told apart by whether dataFolder
        // is set or left empty.
        dataFolder = dir / "share" / "pinzo";
        copySample(dataFolder / "sample.txt");
    }
};

TEST_F(ProgramFoldersTest, TheShippedSampleIsOfferedFromAnyFolderAndOpenedAsACopyInTheDocuments) {
    struct Case {
        const char* name;
        bool installed;  // share/pinzo, else beside the program
        // When true, the current folder is the file system root, so the sample cannot be found
        // relative to where the program was started.
        bool startedInRoot;
    };
    const Case cases[] = {
        {"installed, started from a folder of the user's", true, false},
        {"installed, started in the root folder", true, true},
        {"beside the program, as in the build tree", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from nothing: the previous window, the documents copy, both shipped
        // locations and the stored settings are all removed, so one case's copy or settings cannot
        // be reused by the next.
        box.reset();
        fs::remove_all(documents());
        fs::remove_all(dir / "share");
        fs::remove(dir / "program" / "sample.txt");
        dataFolder.clear();
        // Without this the second case would not be a first start, and the sample offer checked
        // below would not be made.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4")).clear();
        // The comma expression runs install() first, so the installed case takes the dataFolder it
        // has just set.
        const fs::path shippedFolder = c.installed ? (install(), dataFolder) : dir / "program";
        if (!c.installed) copySample(shippedFolder / "sample.txt");
        QDir::setCurrent(c.startedInRoot ? QDir::rootPath() : qpath(dir / "work"));

        prompter.boxes.clear();
        // Answer 1 accepts the sample offer, which is the only box expected.
        prompter.answers = {1};
        TMainBox& b = start();
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, q("サンプルのスコアデータを読み込みますか？"));
        // The open book is the copy in the documents folder, not the file in the shipped folder.
        EXPECT_EQ(b.document().path(), qpath(documents() / "sample.txt"));
        EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - *sample.txt"));
        EXPECT_EQ(b.book().pageCount(), 300);
        EXPECT_TRUE(b.modified()) << "closing asks about saving, as with any sample";
        EXPECT_EQ(test::readBytes(documents() / "sample.txt"), shippedBytes());

        // 上書き保存 writes the copy; the shipped folder stays as shipped.
        ASSERT_TRUE(b.writeBook());
        EXPECT_EQ(namesIn(shippedFolder), std::vector<std::string>{"sample.txt"});
        EXPECT_EQ(namesIn(documents()), (std::vector<std::string>{"sample.bak", "sample.txt"}));
        EXPECT_EQ(test::readBytes(documents() / "sample.txt"), shippedBytes());
    }
}

// A sample.txt already in the documents folder pushes the copy to the name "sample (2).txt" and is
// left unchanged.
TEST_F(ProgramFoldersTest, TheCopyNeverReplacesAFileOfTheUsersOwn) {
    install();
    fs::create_directories(documents());
    test::writeBytes(documents() / "sample.txt", "my own sample.txt\n");
    prompter.answers = {1};
    TMainBox& b = start();
    EXPECT_EQ(b.document().path(), qpath(documents() / "sample (2).txt"));
    EXPECT_EQ(test::readBytes(documents() / "sample.txt"), "my own sample.txt\n");
    EXPECT_EQ(test::readBytes(documents() / "sample (2).txt"), shippedBytes());
    EXPECT_EQ(b.book().pageCount(), 300);

    SCOPED_TRACE("the copy of an earlier start is used again, no third file");
    // Clearing the mark and the stored settings makes the next start a first start again, so the
    // offer is made a second time.
    b.setModified(false);
    box.reset();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4")).clear();
    prompter.answers = {1};
    TMainBox& again = start();
    EXPECT_EQ(again.document().path(), qpath(documents() / "sample (2).txt"));
    EXPECT_EQ(namesIn(documents()), (std::vector<std::string>{"sample (2).txt", "sample.txt"}));
}

// Answer 0 declines the offer; then a plain file at the documents path stops that folder being
// made, so accepting fails.
TEST_F(ProgramFoldersTest, DecliningOrAFailedCopyOpensNothing) {
    install();
    {
        SCOPED_TRACE("declined");
        prompter.answers = {0};
        TMainBox& b = start();
        EXPECT_TRUE(b.document().path().isEmpty());
        EXPECT_TRUE(b.book().empty());
        EXPECT_FALSE(fs::exists(documents())) << "nothing is copied unasked";
        box.reset();
    }
    SCOPED_TRACE("the documents folder cannot be made");
    test::writeBytes(documents(), "a file where the folder should be");
    prompter.boxes.clear();
    prompter.answers = {1};
    TMainBox& b = start();
    // The first box is the offer, the second the error naming the copy that could not be written.
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[1].kind, q("error"));
    EXPECT_EQ(prompter.boxes[1].text, q("スコアファイルを書き込みできません。\n") + qpath(documents() / "sample.txt"));
    EXPECT_TRUE(b.document().path().isEmpty());
    EXPECT_TRUE(b.book().empty());
    EXPECT_FALSE(b.modified());
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50"));
}

// A folder remembered from an older start points at the program folder, yet the dialogs start in
// the documents when no file is open, in the file's folder for a user's file, and in the documents
// again for the shipped sample opened directly.
TEST_F(ProgramFoldersTest, FileDialogsStartInTheFilesFolderElseInTheDocuments) {
    install();
    fs::create_directories(documents());
    fs::create_directories(dir / "scores");
    copySample(dir / "scores" / "mine.txt");
    {
        // A folder remembered by an older start: the program's own.
        QSettings s = stored();
        s.setValue(q("ScoreFileInitDir"), qpath(dir / "program") + q("/"));
    }
    struct Case {
        const char* name;
        QString open;  // the file opened before the dialogs, none if empty
        QString folder;
    };
    const Case cases[] = {
        {"no file", QString(), qpath(documents())},
        {"a file of the user's", qpath(dir / "scores" / "mine.txt"), qpath(dir / "scores")},
        {"the shipped sample opened as it is", qpath(dataFolder / "sample.txt"), qpath(documents())},
    };
    prompter.answers = {0};  // no sample
    TMainBox& b = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.open.isEmpty()) {
            dialogs.open = c.open;
            test::triggerAction(b, ActionId::OpenFileAction);
            ASSERT_EQ(b.document().path(), c.open);
        }
        // With no file chosen the open dialog changes nothing, so the same case's book stays open
        // for the import and save-as checks.
        dialogs.open.clear();
        dialogs.openFolder.clear();
        test::triggerAction(b, ActionId::OpenFileAction);
        EXPECT_EQ(dialogs.openFolder, c.folder) << "open";
        dialogs.openFolder.clear();
        test::triggerAction(b, ActionId::CenterEntryAction);
        EXPECT_EQ(dialogs.openFolder, c.folder) << "centre import";
        // Clearing the save choice keeps save as from writing a file.
        dialogs.save.clear();
        dialogs.saveFolder.clear();
        test::triggerAction(b, ActionId::SaveAsFileAction);
        EXPECT_EQ(dialogs.saveFolder, c.folder) << "save as";
    }
    SCOPED_TRACE("no documents folder: the home folder");
    prompter.answers = {1};
    // A new book leaves no file to take the folder from, and with the documents folder gone the
    // dialog falls back to the home folder.
    test::triggerAction(b, ActionId::NewFileAction);
    fs::remove_all(documents());
    dialogs.openFolder.clear();
    test::triggerAction(b, ActionId::OpenFileAction);
    EXPECT_EQ(dialogs.openFolder, QDir::homePath());
}

// When installed, help is looked for under the shared data folder and opened through the desktop
// exactly once.
TEST_F(ProgramFoldersTest, TheHelpOpensFromTheSharedFolderWhenInstalled) {
    install();
    fs::create_directories(dataFolder / "help");
    std::ofstream(dataFolder / "help" / "pinzo4.html") << "<html></html>";
    prompter.answers = {0};  // no sample
    TMainBox& b = start();
    test::triggerAction(b, ActionId::HelpF1Action);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], qpath(dataFolder / "help" / "pinzo4.html"));
}

TEST_F(ProgramFoldersTest, RememberedFoldersStartInTheDocumentsAtTheFirstStart) {
    TMainBox& b = start();
    // Remembered folders are kept as CP932 strings ending in a slash, so the expected value is
    // converted the same way.
    const std::string documentsFolder = toCp932(qpath(documents()) + q("/"));
    EXPECT_EQ(b.programSettings().ScoreFileInitDir, documentsFolder);
    EXPECT_EQ(b.programSettings().HTML.HTMLInitDir, documentsFolder);
    EXPECT_EQ(b.programSettings().HTML.PointChartLInitDir, documentsFolder);
    EXPECT_EQ(b.programSettings().HTML.AvgChartInitDir, documentsFolder);
}

// Data lies at the program folder joined with the installed relative path only when that folder
// exists; an empty relative path gives no data folder even though share/pinzo is there.
TEST(ProgramFolders, InstalledDataLiesInShareElseBesideTheProgram) {
    test::TempDir dir;
    fs::create_directories(dir / "usr" / "bin");
    fs::create_directories(dir / "usr" / "share" / "pinzo");
    fs::create_directories(dir / "build" / "app");
    struct Case {
        const char* name;
        fs::path program;
        const char* installedData;
        fs::path data;
    };
    const Case cases[] = {
        {"installed", dir / "usr" / "bin", "../share/pinzo", dir / "usr" / "share" / "pinzo"},
        {"the build tree: no share folder", dir / "build" / "app", "../share/pinzo", {}},
        {"a build without an installed layout", dir / "usr" / "bin", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramFolders folders = programFolders(qpath(c.program), q(c.installedData));
        EXPECT_EQ(folders.program, c.program);
        EXPECT_EQ(folders.data, c.data);
    }
}

}  // namespace
}  // namespace pinzo
