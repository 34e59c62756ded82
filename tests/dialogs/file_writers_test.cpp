// Every file the program writes, each through its own writer, under a fault
// at every step of the save and against links, read-only files and folders.
// It sits with the dialogs because the export dialog's writers are the
// highest that write; the rest are core's.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/recovery_copy.h"
#include "core/score_file.h"
#include "core/settings/ini_file.h"
#include "dialogs/html_box.h"
#include "platform/qt_path.h"
#include "tests/core/test_support.h"
#include "tests/support/faulty_files.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::FaultyFiles;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// One file writer under test. write returns true when the save counts as done. backup is null when
// the writer keeps none.
struct Writer {
    const char* what;
    const char* file;
    const char* backup;   // the backup it keeps, or none
    bool backupRequired;  // a backup that cannot be made stops the save
    bool ownPerms;        // the file gets permissions of its own, not the old file's
    std::function<bool(const fs::path&, FileSystem&)> write;
};

// One record with a blank line per memo line. The EXPECT confirms it parses, so a failed write
// cannot come from a bad book.
ScoreBook smallBook() {
    ScoreBook book;
    std::string record = "20261214\r\nC\r\nE\r\n189,201\r\n";
    for (int i = 0; i < kMemoLines; ++i) record += "\r\n";
    EXPECT_EQ(readScoreBook(record, book).status, LoadStatus::Loaded);
    return book;
}

// An 8 by 6 image is enough to give both image formats real content to write.
QImage smallChart() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// Built once and shared by every test, so each test runs through the same seven writers.
const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"score file", "score.txt", "score.bak", false, false,
         [](const fs::path& p, FileSystem& f) {
             const SaveStatus s = saveScoreFile(p, smallBook(), f);
             // A save that went on without its backup still counts as success, matching this
             // writer's backupRequired of false.
             return s == SaveStatus::Saved || s == SaveStatus::SavedWithoutBackup;
         }},
        {"settings", "pinzo4.ini", "pinzo4.~in", true, false,
         [](const fs::path& p, FileSystem& f) { return saveIniFile(p, "[Main]\r\nTop=1\r\n", f); }},
        {"CSV", "list.csv", nullptr, false, false,
         [](const fs::path& p, FileSystem& f) { return writeWholeFile(p, "date,games\r\n", f); }},
        {"HTML page", "page.htm", nullptr, false, false,
         [](const fs::path& p, FileSystem& f) { return THTMLBox::writeFile(fromPath(p), "<html></html>\r\n", f); }},
        {"bitmap chart", "chart.bmp", nullptr, false, false,
         [](const fs::path& p, FileSystem& f) { return THTMLBox::writeImage(fromPath(p), smallChart(), "BMP", -1, f); }},
        {"JPEG chart", "chart.jpg", nullptr, false, false,
         [](const fs::path& p, FileSystem& f) { return THTMLBox::writeImage(fromPath(p), smallChart(), "JPG", 75, f); }},
        {"recovery copy", "pinzo4.recovery", nullptr, false, true,
         [](const fs::path& p, FileSystem& f) {
             return writeRecovery(p, RecoveryCopy{"/home/me/score.txt", "2026/12/14 07:00", "20261214\r\n"}, f);
         }},
    };
    return all;
}

// Returns every name in the folder other than those expected, such as a temporary file left behind
// by a save.
std::vector<std::string> leftovers(const fs::path& dir, const std::vector<std::string>& expected) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) out.push_back(name);
    }
    return out;
}

TEST(EveryWriter, AFaultAtAnyStepLeavesThePreviousFileAndItsBackup) {
    using Step = FaultyFiles::Step;
    for (const Writer& w : writers()) {
        for (const Step step : {Step::Create, Step::Write, Step::Backup, Step::FinalRename}) {
            // The step is printed as its integer value, to tell failing cases apart.
            const std::string what = std::string(w.what) + ", fault at step " + std::to_string(static_cast<int>(step));
            TempDir dir;
            const fs::path file = dir / w.file;
            writeBytes(file, "old");
            std::vector<std::string> names{w.file};
            if (w.backup) {
                writeBytes(dir / w.backup, "older");
                names.push_back(w.backup);
            }
            FaultyFiles files(step);
            // Only a backup fault lets a save go on, and only when the writer keeps no backup or
            // its backup is optional. For example, settings with a backup fault must fail, while
            // the score file and the CSV succeed.
            const bool mayGoOn = step == Step::Backup && !(w.backup && w.backupRequired);
            EXPECT_EQ(w.write(file, files), mayGoOn) << what;
            if (mayGoOn) {
                EXPECT_NE(readBytes(file), "old") << what;
            } else {
                EXPECT_EQ(readBytes(file), "old") << what;
            }
            if (w.backup) {
                // The older backup, or a whole new one of the file left in place.
                const std::string backup = readBytes(dir / w.backup);
                // The backup is either the untouched older one or, when the save stopped, a whole
                // copy of the file left in place, never a partial one.
                EXPECT_TRUE(backup == "older" || (backup == "old" && !mayGoOn)) << what << ": " << backup;
            }
            EXPECT_EQ(leftovers(dir.path(), names), std::vector<std::string>{}) << what << ": a temporary file stays";
        }
    }
}

TEST(EveryWriter, WithoutFaultsTheOldFileBecomesTheBackup) {
    for (const Writer& w : writers()) {
        TempDir dir;
        const fs::path file = dir / w.file;
        writeBytes(file, "old");
        FaultyFiles files(FaultyFiles::Step::None);
        ASSERT_TRUE(w.write(file, files)) << w.what;
        EXPECT_NE(readBytes(file), "old") << w.what;
        std::vector<std::string> names{w.file};
        if (w.backup) {
            names.push_back(w.backup);
            EXPECT_EQ(readBytes(dir / w.backup), "old") << w.what;
        }
        EXPECT_EQ(leftovers(dir.path(), names), std::vector<std::string>{}) << w.what;
    }
}

#ifndef _WIN32
TEST(EveryWriter, WritesThroughALinkToTheFileItNamesWithItsPermissions) {
    // The owner may read and write and the group may read. The target must keep these after the
    // save unless the writer sets its own permissions.
    constexpr fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    for (const Writer& w : writers()) {
        TempDir dir;
        fs::create_directory(dir / "real");
        const fs::path target = dir / "real" / w.file;
        writeBytes(target, "old");
        fs::permissions(target, shared);
        fs::create_symlink(target, dir / w.file);

        ASSERT_TRUE(w.write(dir / w.file, FileSystem::real())) << w.what;
        // The link stays a link. The real target gets the new content, and any backup appears
        // beside the target, not beside the link.
        EXPECT_TRUE(fs::is_symlink(dir / w.file)) << w.what << ": the link was replaced";
        EXPECT_NE(readBytes(target), "old") << w.what;
        if (!w.ownPerms) {
            EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, shared) << w.what;
        }
        if (w.backup) {
            EXPECT_EQ(readBytes(dir / "real" / w.backup), "old") << w.what;
        }
    }
}

TEST(EveryWriter, RefusesAReadOnlyFileAndAFolder) {
    for (const Writer& w : writers()) {
        TempDir dir;
        const fs::path file = dir / w.file;
        writeBytes(file, "old");
        // A read-only file must make the write fail with the file unchanged and no temporary file
        // left over.
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
        EXPECT_FALSE(w.write(file, FileSystem::real())) << w.what;
        EXPECT_EQ(readBytes(file), "old") << w.what;
        EXPECT_EQ(leftovers(dir.path(), {w.file}), std::vector<std::string>{}) << w.what;

        // Write permission is given back, then the file is replaced by a folder of the same name.
        // Every writer must refuse that too and leave the folder in place.
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        fs::remove(file);
        fs::create_directory(file);
        EXPECT_FALSE(w.write(file, FileSystem::real())) << w.what << ": a folder";
        EXPECT_TRUE(fs::is_directory(file)) << w.what;
    }
}
#endif

}  // namespace
}  // namespace pinzo
