// Registry mode on the toolkit's native settings, kept in a folder of the
// test's own so that the user's settings are never touched.

#include "app/qsettings_backend.h"

#include <QFile>
#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

#include "core/settings/settings_service.h"
#include "tests/core/test_support.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::sjis;
using test::TempDir;
using test::writeBytes;

// The message every failed save in the last test is expected to report.
constexpr const char* kCannotWrite = "設定ファイルに書き込みできませんでした...";

using test::q;

// The program folder and sizes only need to be fixed, since the tests compare whole settings with
// these defaults.
ProgramSettings defaults() { return programDefaults("/opt/pinzo/", 1024, 768, 640, 480); }

// QSettings::setPath redirects the native user-scope store into the test's temporary tree.
class NativeSettings : public ::testing::Test {
protected:
    TempDir dir;
    fs::path program = dir / "program";

    void SetUp() override {
        fs::create_directories(program);
        // SettingsService is given the program folder, so it must exist before any test builds
        // one.
        useConfigFolder(dir / "config");
    }
    // Can be called again partway through a test to switch to a fresh, empty store; the table
    // tests give each case its own folder so one case never sees another's keys.
    void useConfigFolder(const fs::path& folder) {
        config = folder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.string()));
    }
    fs::path makerFolder() const { return config / "ぱらみ"; }
    // The native store keeps the maker as a folder and the product as a .conf file inside it, and
    // the first test checks the store's file name against this path.
    fs::path productFile() const { return makerFolder() / "ピンゾー4.conf"; }
    // What another program would see in the product key.
    QVariant raw(const char* key) {
        // A separate QSettings object, apart from the service's store, reads what was written.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4"));
        return s.value(q(key));
    }

    fs::path config;
};

// With nothing stored, loading returns the defaults unchanged, including Version "0.00" and lists
// of 20 centres and 10 events, and reading alone never makes the maker folder.
TEST_F(NativeSettings, FirstStartReadsDefaultsAndWritesNothing) {
    QSettingsKeyTree tree;
    EXPECT_EQ(QSettingsStore(q("ぱらみ"), q("ピンゾー4")).settings().fileName().toStdString(), productFile().string());
    SettingsService service(program, tree);
    ASSERT_FALSE(service.iniMode());
    const ProgramSettings p = service.loadProgramSettings(defaults());
    EXPECT_EQ(p, defaults());
    EXPECT_EQ(p.Version, "0.00");
    EXPECT_EQ(p.Center.size(), 20u);
    EXPECT_EQ(p.Event.size(), 10u);
    ScoreFileSettings s;
    service.loadScoreFileSettings({}, s);
    EXPECT_EQ(s, ScoreFileSettings{});
    EXPECT_FALSE(fs::exists(makerFolder()));
}

TEST_F(NativeSettings, BothGroupsGoIntoOneKeyTreeAndComeBack) {
    ProgramSettings p = defaults();
    p.Version = "4.38";
    p.ScoreFileName = sjis("/home/利用者/スコア.txt");
    p.Center = {sjis("ゾーンボウル"), "B"};
    p.Position.MainState = 1;
    ScoreFileSettings s;
    s.DataBase[0].Title = sjis("ホーム");
    s.Color.High = colours::Red;
    s.Chart.AvgCountsColor = Colour{0x123456};
    s.Edit.M = {"", sjis("メモ")};
    {
        QSettingsKeyTree tree;
        SettingsService service(program, tree);
        ASSERT_TRUE(service.saveProgramSettings(p));
        ASSERT_TRUE(service.saveScoreFileSettings({}, s));
    }
    // Strings held in Shift-JIS in memory are stored as Unicode text, colours as names such as
    // clRed or as "$00" hex, and one save sets Counter to 1.
    EXPECT_EQ(raw("ScoreFileName").toString(), q("/home/利用者/スコア.txt"));
    EXPECT_EQ(raw("Version").toString(), q("4.38"));
    EXPECT_EQ(raw("Counter").toInt(), 1);
    EXPECT_EQ(raw("Center/C0").toString(), q("ゾーンボウル"));
    EXPECT_EQ(raw("DataBase/DB1/Title").toString(), q("ホーム"));
    EXPECT_EQ(raw("Color/High").toString(), q("clRed"));
    EXPECT_EQ(raw("Chart/AvgCountsColor").toString(), q("$00123456"));
    EXPECT_EQ(raw("Setup/Full").toString(), q("0"));
    EXPECT_EQ(raw("Position/MainState").toInt(), 1);
    EXPECT_FALSE(raw("Position/MainLeft").isValid());  // maximised: no bounds

    // A new tree and service read back both groups equal to what was saved.
    QSettingsKeyTree tree;
    SettingsService service(program, tree);
    const ProgramSettings back = service.loadProgramSettings(defaults());
    EXPECT_EQ(back, p);
    ScoreFileSettings sBack;
    service.loadScoreFileSettings({}, sBack);
    EXPECT_EQ(sBack, s);
}

TEST_F(NativeSettings, StoredValuesAreCorrectedOnReading) {
    {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4"));
        s.setValue(q("Center/Count"), 100);
        for (int i = 0; i < 100; ++i) s.setValue(q("Center/C") + QString::number(i), QString::number(i));
        s.setValue(q("Event/Count"), -1);
        s.setValue(q("History/Count"), q("12"));
        for (int i = 0; i < 12; ++i) s.setValue(q("History/H") + QString::number(i), q("h"));
        s.setValue(q("Setup/CloseDay"), 10);
        s.setValue(q("Setup/Order"), 5);
        s.setValue(q("Chart/Avg360Max"), 400);
        s.setValue(q("Chart/ChartIndex"), 9);
        s.setValue(q("Chart/Avg3D"), -1);
        s.setValue(q("Color/High"), q("255"));
        s.setValue(q("Color/Low"), q("clNavy"));
        s.setValue(q("Entry/Name"), q("é😀名"));  // no Shift-JIS form for the first two
    }
    QSettingsKeyTree tree;
    SettingsService service(program, tree);
    ProgramSettings p = service.loadProgramSettings(defaults());
    ScoreFileSettings s;
    service.loadScoreFileSettings({}, s);
    // A stored count of 100 centres is capped to 65, so the last entry read is "64".
    EXPECT_EQ(p.Center.size(), 65u);
    EXPECT_EQ(p.Center.back(), "64");
    EXPECT_EQ(p.Event.size(), 0u);  // 65 keys read, none there
    // A count stored as the text "12" is still read, and the history is cut to 11 entries.
    EXPECT_EQ(p.History.size(), 11u);
    EXPECT_EQ(p.Setup.CloseDay, 30);
    EXPECT_EQ(p.Setup.Order, 0);
    EXPECT_EQ(s.Chart.Avg360Max, 12);
    EXPECT_EQ(s.Chart.ChartIndex, 0);
    EXPECT_EQ(s.Chart.Avg3D, 100);
    // The number 255 is read as the colour Red and written back as the name clRed; each character
    // without a Shift-JIS form becomes one "?".
    EXPECT_EQ(s.Color.High, colours::Red);
    EXPECT_EQ(s.Color.Low, colours::Navy);
    EXPECT_EQ(s.Entry.Name, "??" + sjis("名"));

    // Saving after the load writes the corrected values back over the stored ones.
    ASSERT_TRUE(service.saveProgramSettings(p));
    ASSERT_TRUE(service.saveScoreFileSettings({}, s));
    EXPECT_EQ(raw("Setup/CloseDay").toInt(), 30);
    EXPECT_EQ(raw("Setup/Order").toInt(), 0);
    EXPECT_EQ(raw("Center/Count").toInt(), 65);
    EXPECT_EQ(raw("Color/High").toString(), q("clRed"));
    // Element keys of the longer list stay behind; the count governs.
    EXPECT_EQ(raw("Center/C99").toString(), q("99"));
}

// Groups under the older product key, named in half-width katakana, are copied into the new key
// under their new names; a group with no new name is not carried over, and the old key keeps all
// four of its groups.
TEST_F(NativeSettings, ThePreviousVersionsKeysMoveToTheirNewNames) {
    {
        QSettings old(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー"));
        old.setValue(q("ｾﾝﾀｰ/Count"), 1);
        old.setValue(q("ｾﾝﾀｰ/C0"), q("旧センター"));
        old.setValue(q("ﾃﾞｰﾀﾍﾞｰｽ/DB1/Title"), q("旧ビュー"));
        old.setValue(q("ﾒｰﾙ/Host"), q("mail"));
        old.setValue(q("ｼｽﾃﾑ/Other"), q("stays"));
    }
    QSettingsKeyTree tree;
    SettingsService service(program, tree);
    const ProgramSettings p = service.loadProgramSettings(defaults());
    EXPECT_EQ(p.Center, (std::vector<std::string>{sjis("旧センター")}));
    EXPECT_EQ(raw("DataBase/DB1/Title").toString(), q("旧ビュー"));
    EXPECT_EQ(raw("SMTP/Host").toString(), q("mail"));
    EXPECT_FALSE(raw("ｼｽﾃﾑ/Other").isValid());
    QSettings old(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー"));
    EXPECT_EQ(old.value(q("ｾﾝﾀｰ/C0")).toString(), q("旧センター"));
    EXPECT_EQ(old.childGroups().size(), 4);
}

// Each tag removes its own groups and keeps Counter; for example tag 2 removes Chart and
// ChartColor, and tag 7 removes Setup and Target.
TEST_F(NativeSettings, EachDeleteTagRemovesItsKeys) {
    struct Case {
        int tag;
        QStringList left;  // groups of the product key afterwards
    };
    const Case cases[] = {
        {0, {"Center", "Chart", "ChartColor", "Color", "DataBase", "Edit", "Entry", "Event", "HTML", "History", "Option", "ScoreTable", "Setup", "Target"}},
        {1, {"Center", "Chart", "ChartColor", "ControlBar", "DataBase", "Edit", "Entry", "Event", "HTML", "History", "Option", "Position", "Setup", "Target"}},
        {2, {"Center", "Color", "ControlBar", "DataBase", "Edit", "Entry", "Event", "HTML", "History", "Option", "Position", "ScoreTable", "Setup", "Target"}},
        {3, {"Center", "Chart", "ChartColor", "Color", "ControlBar", "Edit", "Entry", "Event", "HTML", "History", "Option", "Position", "ScoreTable", "Setup", "Target"}},
        {4, {"Center", "Chart", "ChartColor", "Color", "ControlBar", "DataBase", "Edit", "Event", "HTML", "History", "Option", "Position", "ScoreTable", "Setup", "Target"}},
        {5, {"Center", "Chart", "ChartColor", "Color", "ControlBar", "DataBase", "Edit", "Entry", "Event", "HTML", "History", "Position", "ScoreTable", "Setup", "Target"}},
        {6, {"Center", "Chart", "ChartColor", "Color", "ControlBar", "DataBase", "Edit", "Entry", "Event", "HTML", "Option", "Position", "ScoreTable", "Setup", "Target"}},
        {7, {"Center", "Chart", "ChartColor", "Color", "ControlBar", "DataBase", "Edit", "Entry", "Event", "HTML", "History", "Option", "Position", "ScoreTable"}},
    };
    for (const Case& c : cases) {
        useConfigFolder(dir / ("config" + std::to_string(c.tag)));
        QSettingsKeyTree tree;
        SettingsService service(program, tree);
        ProgramSettings p = defaults();
        // One history entry makes sure a History group exists for tag 6 to remove.
        p.History = {"h.txt"};
        ASSERT_TRUE(service.saveProgramSettings(p));
        ASSERT_TRUE(service.saveScoreFileSettings({}, ScoreFileSettings{}));
        ASSERT_TRUE(service.deleteSettings(c.tag)) << c.tag;

        QSettings s(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4"));
        QStringList groups = s.childGroups();
        groups.sort();
        EXPECT_EQ(groups, c.left) << c.tag << " " << groups.join(q(",")).toStdString();
        EXPECT_EQ(s.value(q("Counter")).toInt(), 1) << c.tag;
    }
}

// Deleting everything removes the product file, and removes the maker folder only when no other
// file is there, the older product's file included; the next load then sees Counter 0, a first
// start.
TEST_F(NativeSettings, DeletingEverythingTakesTheMakerKeyOnlyWhenNothingElseIsThere) {
    struct Case {
        const char* otherFile;  // beside the product's file, or nullptr
        bool makerLeft;
    };
    const Case cases[] = {{nullptr, false}, {"ピンゾー.conf", true}, {"other.conf", true}};
    int n = 0;
    for (const Case& c : cases) {
        useConfigFolder(dir / ("all" + std::to_string(n++)));
        QSettingsKeyTree tree;
        SettingsService service(program, tree);
        ProgramSettings p = defaults();
        ASSERT_TRUE(service.saveProgramSettings(p));
        ASSERT_TRUE(fs::exists(productFile()));
        if (c.otherFile) writeBytes(makerFolder() / c.otherFile, "[General]\nx=1\n");
        ASSERT_TRUE(service.deleteSettings(kDeleteAllTag));
        EXPECT_FALSE(fs::exists(productFile()));
        EXPECT_EQ(fs::exists(makerFolder()), c.makerLeft) << (c.otherFile ? c.otherFile : "-");

        // The next start is a first start.
        QSettingsKeyTree next;
        EXPECT_EQ(SettingsService(program, next).loadProgramSettings(defaults()).Counter, 0);
    }
}

// Committing a password narrows an existing file that others could read to owner read and write
// only, while keeping its other keys.
TEST_F(NativeSettings, TheFileHoldingTheEntryPasswordIsTheOwnersAlone) {
    constexpr fs::perms own = fs::perms::owner_read | fs::perms::owner_write;
    fs::create_directories(makerFolder());
    writeBytes(productFile(), "[General]\nKept=1\n");
    fs::permissions(productFile(), own | fs::perms::group_read | fs::perms::others_read);
    QSettingsStore store(q("ぱらみ"), q("ピンゾー4"));
    store.put("Entry", "Password", "x1y2");
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(fs::status(productFile()).permissions(), own);
    EXPECT_EQ(raw("Entry/Password").toString(), q("x1y2"));
    EXPECT_EQ(raw("Kept").toInt(), 1);

    // A first file with a password is never readable by others either.
    useConfigFolder(dir / "fresh");
    QSettingsStore first(q("ぱらみ"), q("ピンゾー4"));
    first.put("Entry", "Password", "x1y2");
    ASSERT_TRUE(first.commit());
    EXPECT_EQ(fs::status(productFile()).permissions(), own);
}

// A plain file where the settings folder would go makes every write fail while loading still
// returns settings, and both saves report the same message.
TEST_F(NativeSettings, AWriteFailureIsReported) {
    writeBytes(dir / "blocker", "a file where the settings folder would be");
    useConfigFolder(dir / "blocker");
    QSettingsKeyTree tree;
    SettingsService service(program, tree);
    ProgramSettings p = service.loadProgramSettings(defaults());
    const SettingsResult r = service.saveProgramSettings(p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kCannotWrite);
    EXPECT_EQ(service.saveScoreFileSettings({}, ScoreFileSettings{}).message, kCannotWrite);
}

}  // namespace
}  // namespace pinzo
