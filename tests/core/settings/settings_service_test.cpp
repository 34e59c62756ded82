/*
 * Tests how SettingsService chooses between the program INI file and the key tree, and how it
 * saves and loads program and score-file settings in each mode. It also covers moving the previous
 * version's keys and deleting settings by tag. Each fixture test builds a fresh temporary folder
 * and an in-memory key tree. Whether pinzo4.ini exists when the service is constructed decides the
 * mode. The helpers in settings_test_support.h inject failing stores and file-system steps, so the
 * tests can check the reported message and what stays on disk or in the tree.
 */
#include "core/settings/settings_service.h"

#include <gtest/gtest.h>

#include "core/settings/ini_file.h"
#include "core/settings/settings_text.h"
#include "tests/core/settings/settings_test_support.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;
using test::MemoryKeyTree;
using test::readBytes;
using test::sjis;
using test::TempDir;
using test::writeBytes;

// Expected message whenever a save cannot be completed, both for the INI files and for the key
// tree.
constexpr const char* kCannotWrite = "設定ファイルに書き込みできませんでした...";
// Expected message whenever deleteSettings fails, including when it is given a tag it does not
// know.
constexpr const char* kCannotDelete = "レジストリ情報を削除できません。";

// The first argument shows up as ScoreFileInitDir in a written INI, which is how the expected file
// header below is built.
ProgramSettings defaults() { return programDefaults("/opt/pinzo/", 1024, 768, 640, 480); }

// The names are sorted because directory_iterator order is unspecified, so tests can compare
// against a fixed, ordered list.
std::vector<std::string> folder(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only the last extension is replaced, and one is appended when it is missing. An empty score path
// gives an empty settings path, and the backup swaps the extension for .~in.
TEST(SettingsPaths, ScoreFileSettingsLieBesideTheScoreFile) {
    EXPECT_EQ(scoreFileIniPath("/home/u/abc.txt"), fs::path("/home/u/abc.ini"));
    EXPECT_EQ(scoreFileIniPath("/home/u/abc"), fs::path("/home/u/abc.ini"));
    EXPECT_EQ(scoreFileIniPath("/home/u/a.b.txt"), fs::path("/home/u/a.b.ini"));
    EXPECT_TRUE(scoreFileIniPath("").empty());
    EXPECT_EQ(iniBackupPathFor("/p/pinzo4.ini"), fs::path("/p/pinzo4.~in"));
}

// ini is only a path: a test that writes it before constructing the service puts that service in
// INI mode.
class SettingsServiceTest : public ::testing::Test {
protected:
    TempDir dir;
    MemoryKeyTree tree;
    fs::path ini = dir / "pinzo4.ini";
};

// Even an empty pinzo4.ini is enough to choose INI mode, and the decision is fixed at
// construction.
TEST_F(SettingsServiceTest, ModeIsDecidedByTheProgramIniAtStart) {
    EXPECT_FALSE(SettingsService(dir.path(), tree).iniMode());
    writeBytes(ini, "");
    SettingsService service(dir.path(), tree);
    EXPECT_TRUE(service.iniMode());
    EXPECT_EQ(service.programIniPath(), ini);
}

// Saving bumps Counter in the caller's struct, here 7 to 8 in the file and then 9 after the second
// save. The backup takes the previous bytes verbatim, and the new file is rewritten from scratch.
TEST_F(SettingsServiceTest, IniModeWritesTheProgramIniAndKeepsTheLastOneAsBackup) {
    writeBytes(ini, "[Main]\r\nCounter=7\r\nStale=1\r\n[Old]\r\nx=1\r\n");
    SettingsService service(dir.path(), tree);
    ProgramSettings p = service.loadProgramSettings(defaults());
    EXPECT_EQ(p.Counter, 7);
    p.Center = {sjis("ゾーンボウル")};
    ASSERT_TRUE(service.saveProgramSettings(p));
    EXPECT_EQ(readBytes(dir / "pinzo4.~in"), "[Main]\r\nCounter=7\r\nStale=1\r\n[Old]\r\nx=1\r\n");
    const std::string written = readBytes(ini);
    // rfind with position 0 only matches at the start, so this checks that the file opens with
    // exactly this [Main] prefix in this order.
    EXPECT_EQ(written.rfind("[Main]\r\nScoreFileName=\r\nScoreFileInitDir=/opt/pinzo/\r\nVersion=4.38\r\nCounter=8\r\n", 0), 0u)
        << written;
    EXPECT_NE(written.find("[Center]\r\nCount=1\r\nC0=" + sjis("ゾーンボウル") + "\r\n"), std::string::npos);
    // Written anew: keys this program does not write are gone.
    EXPECT_EQ(written.find("Stale"), std::string::npos);
    EXPECT_EQ(written.find("[Old]"), std::string::npos);
    // The score-file sections never go into pinzo4.ini.
    EXPECT_EQ(written.find("[Chart]"), std::string::npos);

    // The second save's backup equals the first save's output, so each backup holds exactly the
    // file it replaced.
    ASSERT_TRUE(service.saveProgramSettings(p));
    EXPECT_EQ(readBytes(dir / "pinzo4.~in"), written);
    EXPECT_EQ(p.Counter, 9);
    // Only these two names are left, so no temporary file outlives a successful save.
    EXPECT_EQ(folder(dir.path()), (std::vector<std::string>{"pinzo4.ini", "pinzo4.~in"}));
    EXPECT_FALSE(tree.productStore.hasSection(""));  // the key tree is left alone
}

// setIniMode affects only where this service writes. The next construction again reads
// pinzo4.ini's presence.
TEST_F(SettingsServiceTest, SwitchingModesOnlyChangesWhereThisRunWrites) {
    writeBytes(ini, "[Main]\r\nCounter=3\r\n");
    {
        SettingsService service(dir.path(), tree);
        ProgramSettings p = service.loadProgramSettings(defaults());
        service.setIniMode(false);
        ASSERT_TRUE(service.saveProgramSettings(p));
    }
    // The INI keeps Counter=3 while the tree gets 4, showing the save went only to the tree.
    EXPECT_EQ(readBytes(ini), "[Main]\r\nCounter=3\r\n");
    EXPECT_EQ(tree.productStore.readInteger("", "Counter", 0), 4);
    // The next start is in INI mode again, with the old INI contents.
    SettingsService next(dir.path(), tree);
    EXPECT_TRUE(next.iniMode());
    EXPECT_EQ(next.loadProgramSettings(defaults()).Counter, 3);

    // Switched on in registry mode: the INI file appears and rules from then on.
    fs::remove(ini);
    MemoryKeyTree other;
    SettingsService registry(dir.path(), other);
    ASSERT_FALSE(registry.iniMode());
    ProgramSettings p = registry.loadProgramSettings(defaults());
    registry.setIniMode(true);
    ASSERT_TRUE(registry.saveProgramSettings(p));
    EXPECT_TRUE(SettingsService(dir.path(), other).iniMode());
    EXPECT_FALSE(other.productStore.hasSection(""));
}

// Score-file settings go to abc.ini beside abc.txt. The DataBase group is written as flat
// [DB1]-style sections, and [Main] is not included.
TEST_F(SettingsServiceTest, ScoreFileSettingsInIniMode) {
    writeBytes(ini, "");
    SettingsService service(dir.path(), tree);
    const fs::path score = dir / "abc.txt";
    writeBytes(score, "games");

    ScoreFileSettings s;
    s.DataBase[0].Title = sjis("ホーム");
    s.Option.H = {"head"};
    ASSERT_TRUE(service.saveScoreFileSettings(score, s));
    const std::string written = readBytes(dir / "abc.ini");
    EXPECT_NE(written.find("[DB1]\r\nTitle=" + sjis("ホーム") + "\r\n"), std::string::npos);
    EXPECT_EQ(written.find("DataBase"), std::string::npos);
    EXPECT_EQ(written.find("[Main]"), std::string::npos);

    ScoreFileSettings back;
    service.loadScoreFileSettings(score, back);
    EXPECT_EQ(back, s);

    // The second save backs up the previous abc.ini to abc.~in and never touches the score file's
    // own bytes.
    s.Target.TargetScore = 200;
    ASSERT_TRUE(service.saveScoreFileSettings(score, s));
    EXPECT_EQ(readBytes(dir / "abc.~in"), written);
    EXPECT_EQ(readBytes(score), "games");
}

// With no score path, loading resets the score-file groups to defaults (TargetScore 250 becomes
// 170) but leaves ChartColor as it was. Saving reports success and creates no file, in either the
// folder or the tree.
TEST_F(SettingsServiceTest, AnUnnamedBookReadsDefaultsAndWritesNothing) {
    writeBytes(ini, "");
    SettingsService service(dir.path(), tree);
    ScoreFileSettings s;
    s.ChartColor.PointColor = colours::Teal;  // the charts' current colour stays
    s.Target.TargetScore = 250;
    service.loadScoreFileSettings({}, s);
    EXPECT_EQ(s.ChartColor.PointColor, colours::Teal);
    EXPECT_EQ(s.Target.TargetScore, 170);
    s.Target.TargetScore = 250;
    EXPECT_TRUE(service.saveScoreFileSettings({}, s));
    EXPECT_EQ(folder(dir.path()), (std::vector<std::string>{"pinzo4.ini"}));
    EXPECT_FALSE(tree.productStore.hasSection(""));
}

// If the settings path equals the score path, as with score.ini, loading gives defaults and saving
// fails. For score.~in the save succeeds, but the score file's bytes survive even though it sits
// where the backup would go.
TEST_F(SettingsServiceTest, TheScoreFileIsNeverTakenForItsSettings) {
    writeBytes(ini, "");
    SettingsService service(dir.path(), tree);
    struct Case {
        const char* scoreName;
        bool saved;
    };
    // score.ini would be its own settings file; score.~in its own backup.
    const Case cases[] = {{"score.ini", false}, {"score.~in", true}};
    for (const Case& c : cases) {
        const fs::path score = dir / c.scoreName;
        const std::string games = "[Target]\r\nTargetScore=99\r\n";
        writeBytes(score, games);
        writeBytes(dir / "score.ini", c.saved ? "[Target]\r\nTargetScore=1\r\n" : games);
        ScoreFileSettings s;
        if (!c.saved) {
            service.loadScoreFileSettings(score, s);
            EXPECT_EQ(s.Target.TargetScore, 170) << c.scoreName;
        }
        const SettingsResult r = service.saveScoreFileSettings(score, s);
        EXPECT_EQ(r.ok, c.saved) << c.scoreName;
        EXPECT_EQ(r.message, c.saved ? "" : kCannotWrite) << c.scoreName;
        EXPECT_EQ(readBytes(score), games) << c.scoreName;
        fs::remove(score);
        fs::remove(dir / "score.ini");
    }
}

// failRenameIntoPlace makes only the final rename of the .tmp file fail. Both saves must then
// report the message and leave the earlier files byte for byte.
TEST_F(SettingsServiceTest, AFailedIniSaveIsReportedAndKeepsThePreviousFile) {
    writeBytes(ini, "[Main]\r\nCounter=1\r\n");
    const fs::path score = dir / "abc.txt";
    writeBytes(dir / "abc.ini", "[Target]\r\nTargetScore=1\r\n");
    FaultyFileSystem files;
    files.failRenameIntoPlace = true;
    SettingsService service(dir.path(), tree, files);
    ProgramSettings p = service.loadProgramSettings(defaults());
    const SettingsResult r = service.saveProgramSettings(p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kCannotWrite);
    EXPECT_EQ(readBytes(ini), "[Main]\r\nCounter=1\r\n");
    const SettingsResult rs = service.saveScoreFileSettings(score, ScoreFileSettings{});
    EXPECT_EQ(rs.message, kCannotWrite);
    EXPECT_EQ(readBytes(dir / "abc.ini"), "[Target]\r\nTargetScore=1\r\n");

    // A value the file cannot hold fails the group before anything is written.
    FaultyFileSystem sound;
    SettingsService other(dir.path(), tree, sound);
    ScoreFileSettings s;
    s.Option.F = {"a\nb"};
    EXPECT_EQ(other.saveScoreFileSettings(score, s).message, kCannotWrite);
    EXPECT_EQ(readBytes(dir / "abc.ini"), "[Target]\r\nTargetScore=1\r\n");
}

// In registry mode DataBase entry 4 lands in subkey DB5 (index plus one). Every score path reads
// the same tree, and no file appears in the folder.
TEST_F(SettingsServiceTest, RegistryModeSharesOneTreeAndReportsWriteFailures) {
    SettingsService service(dir.path(), tree);
    ProgramSettings p = service.loadProgramSettings(defaults());
    ScoreFileSettings s;
    s.DataBase[4].Title = "five";
    ASSERT_TRUE(service.saveProgramSettings(p));
    ASSERT_TRUE(service.saveScoreFileSettings(dir / "one.txt", s));
    EXPECT_EQ(tree.productStore.readString("DataBase\\DB5", "Title"), "five");
    EXPECT_EQ(tree.productStore.readString("", "Version"), "4.38");
    // Every score file sees the same settings.
    ScoreFileSettings other;
    service.loadScoreFileSettings(dir / "two.txt", other);
    EXPECT_EQ(other.DataBase[4].Title, "five");
    EXPECT_TRUE(folder(dir.path()).empty());

    MemoryKeyTree failing;
    // FailingStore(2) accepts two puts and then refuses. ScoreFileName is kept while Version is
    // missing, so ScoreFileName is among the first two values written, and nothing already written
    // is rolled back.
    failing.productStore = test::FailingStore(2);
    SettingsService broken(dir.path(), failing);
    ProgramSettings q = defaults();
    q.ScoreFileName = "kept.txt";
    const SettingsResult r = broken.saveProgramSettings(q);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kCannotWrite);
    // What was written before the failure stays written.
    EXPECT_EQ(failing.productStore.readString("", "ScoreFileName"), "kept.txt");
    EXPECT_FALSE(failing.productStore.hasKey("", "Version"));

    MemoryKeyTree unkept;
    unkept.productStore.failCommit = true;
    // Even with an empty score path, registry mode goes as far as commit, so a commit failure is
    // reported.
    EXPECT_EQ(SettingsService(dir.path(), unkept).saveScoreFileSettings({}, s).message, kCannotWrite);
}

// The previous version's key with one value in each of its subkeys.
void fillPreviousVersion(IniStore& previous) {
    // Each moved key gets a Mark value naming its destination, so after the move the test can
    // check that every key arrived under its new name.
    for (const auto& k : settings_text::kMovedKeys) previous.writeString(sjis(k.from), "Mark", k.to);
    previous.writeInteger(sjis("ｾﾝﾀｰ"), "Count", 1);
    previous.writeString(sjis("ｾﾝﾀｰ"), "C0", sjis("旧センター"));
    previous.writeString(sjis("ﾃﾞｰﾀﾍﾞｰｽ\\DB1"), "Title", sjis("旧ビュー"));
    previous.writeString(sjis("ｼｽﾃﾑ"), "Other", "not moved");
}

// Loading in registry mode copies the previous version's key into the product key. The previous
// store's bytes are unchanged, so the source is copied, not moved.
TEST_F(SettingsServiceTest, ThePreviousVersionsSettingsMoveOnce) {
    fillPreviousVersion(tree.previousStore);
    const std::string previousBytes = tree.previousStore.document().bytes();
    SettingsService service(dir.path(), tree);
    const ProgramSettings p = service.loadProgramSettings(defaults());
    EXPECT_EQ(p.Center, (std::vector<std::string>{sjis("旧センター")}));
    for (const auto& k : settings_text::kMovedKeys) EXPECT_EQ(tree.productStore.readString(k.to, "Mark"), k.to);
    EXPECT_EQ(tree.productStore.readString("DataBase\\DB1", "Title"), sjis("旧ビュー"));
    // The count pins how many subkeys the move creates under the product key.
    EXPECT_EQ(tree.productStore.sections("").size(), 8u);
    EXPECT_EQ(tree.previousStore.document().bytes(), previousBytes);
    ScoreFileSettings s;
    service.loadScoreFileSettings({}, s);
    EXPECT_EQ(s.DataBase[0].Title, sjis("旧ビュー"));

    // Once the product key exists nothing is copied again.
    tree.productStore.removeSection("Center");
    EXPECT_FALSE(movePreviousVersion(tree));
    EXPECT_FALSE(tree.productStore.hasSection("Center"));
}

// With no previous key nothing is moved or created. In INI mode the previous key is ignored, and
// Center keeps its 20 default entries.
TEST_F(SettingsServiceTest, NothingMovesInIniModeOrWithoutAPreviousKey) {
    MemoryKeyTree none;
    EXPECT_FALSE(movePreviousVersion(none));
    EXPECT_FALSE(none.productStore.hasSection(""));

    fillPreviousVersion(tree.previousStore);
    writeBytes(ini, "");
    SettingsService service(dir.path(), tree);
    EXPECT_EQ(service.loadProgramSettings(defaults()).Center.size(), 20u);
    EXPECT_FALSE(tree.productStore.hasSection(""));
}

// Each tag removes a fixed set of sections from the product key. Tag 8 removes all of them plus
// the root values such as Counter.
TEST_F(SettingsServiceTest, EachDeleteTagRemovesItsKeys) {
    struct Case {
        int tag;
        std::vector<std::string> removed;
    };
    const std::vector<std::string> all{"Center", "ChartColor", "Chart", "Color",   "ControlBar", "DataBase", "Edit",
                                       "Entry",  "Event",      "History", "HTML",  "Option",     "Position", "ScoreTable",
                                       "Setup",  "Target"};
    const Case cases[] = {
        {0, {"Position", "ControlBar"}}, {1, {"Color", "ScoreTable"}}, {2, {"Chart", "ChartColor"}},
        {3, {"DataBase"}},               {4, {"Entry"}},               {5, {"Option"}},
        {6, {"History"}},                {7, {"Setup", "Target"}},     {8, all},
    };
    for (const Case& c : cases) {
        MemoryKeyTree t;
        SettingsService service(dir.path(), t);
        ProgramSettings p = service.loadProgramSettings(defaults());
        p.History = {"h.txt"};
        p.Setup.Week = true;
        ScoreFileSettings s;
        s.Target.TargetScore = 222;
        ASSERT_TRUE(service.saveProgramSettings(p));
        ASSERT_TRUE(service.saveScoreFileSettings({}, s));

        // Every section in all exists before deleting, because saving writes them. So each
        // hasSection check tells deleted sections apart from kept ones.
        ASSERT_TRUE(service.deleteSettings(c.tag)) << c.tag;
        for (const std::string& section : all) {
            const bool gone = std::find(c.removed.begin(), c.removed.end(), section) != c.removed.end();
            EXPECT_EQ(t.productStore.hasSection(section), !gone) << "tag " << c.tag << " " << section;
        }
        EXPECT_EQ(t.productStore.hasKey("", "Counter"), c.tag != 8) << c.tag;

        // The next start has the defaults for what was deleted, and only there.
        SettingsService next(dir.path(), t);
        const ProgramSettings q = next.loadProgramSettings(defaults());
        ScoreFileSettings r;
        next.loadScoreFileSettings({}, r);
        EXPECT_EQ(q.History.empty(), c.tag == 6 || c.tag == 8) << c.tag;
        EXPECT_EQ(q.Setup.Week, c.tag != 7 && c.tag != 8) << c.tag;
        EXPECT_EQ(r.Target.TargetScore, c.tag == 7 || c.tag == 8 ? 170 : 222) << c.tag;
        // Counter starts at 0 in the defaults and is saved as 1. Only tag 8 removes it, so the
        // next start reads 0.
        EXPECT_EQ(q.Counter, c.tag == 8 ? 0 : 1) << c.tag;
    }
}

// After deleting everything, removeMakerKeyIfEmpty drops the maker key only if the previous
// product's key and every other product of the maker are absent.
TEST_F(SettingsServiceTest, DeletingEverythingTakesTheMakerKeyOnlyWhenItIsEmpty) {
    struct Case {
        bool previousVersion;
        bool otherProduct;
        bool makerGone;
    };
    const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        MemoryKeyTree t;
        t.productStore.writeInteger("", "Counter", 1);
        if (c.previousVersion) fillPreviousVersion(t.previousStore);
        t.otherProductOfMaker = c.otherProduct;
        ASSERT_TRUE(SettingsService(dir.path(), t).deleteSettings(kDeleteAllTag));
        EXPECT_FALSE(t.productStore.hasSection(""));
        EXPECT_EQ(t.makerKeyExists, !c.makerGone) << c.previousVersion << c.otherProduct;
    }
}

// Deleting in INI mode still works on the key tree alone, and pinzo4.ini keeps its bytes. Tags
// outside 0 to 8 are refused, and remove or commit failures give the same message.
TEST_F(SettingsServiceTest, DeletingWorksOnTheKeyTreeOnlyAndReportsFailures) {
    writeBytes(ini, "[History]\r\nCount=1\r\nH0=a.txt\r\n");
    tree.productStore.writeInteger("History", "Count", 1);
    SettingsService service(dir.path(), tree);
    ASSERT_TRUE(service.iniMode());
    ASSERT_TRUE(service.deleteSettings(6));
    EXPECT_FALSE(tree.productStore.hasSection("History"));
    EXPECT_EQ(readBytes(ini), "[History]\r\nCount=1\r\nH0=a.txt\r\n");

    for (int tag : {-1, 9}) EXPECT_EQ(service.deleteSettings(tag).message, kCannotDelete) << tag;
    tree.productStore.failRemove = true;
    for (int tag : {0, 8}) EXPECT_EQ(service.deleteSettings(tag).message, kCannotDelete) << tag;
    tree.productStore.failRemove = false;
    tree.productStore.failCommit = true;
    EXPECT_EQ(service.deleteSettings(3).message, kCannotDelete);
}

}  // namespace
}  // namespace pinzo
