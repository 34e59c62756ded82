/*
 * Tests how ProgramSettings and ScoreFileSettings are read from and written to an IniStore. It
 * covers first-start defaults, bounds on list counts and name lengths, correction of out-of-range
 * numbers, boolean and colour formats, and writes that stop at the first failure. Most tests are
 * parameterised over both StoreLayout values through EitherLayout, since the layouts differ mainly
 * in section names. Reading starts from given defaults and lets stored values override them.
 * Writing goes to a store that is then read back, so results compare field by field.
 */
#include "core/settings/settings_model.h"

#include <gtest/gtest.h>

#include "core/score_book.h"
#include "core/settings/ini_file.h"
#include "tests/core/settings/settings_test_support.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::FailingStore;
using test::sjis;

// Screen 1023x768 and window 640x480 give an odd width difference, which checks the halving:
// (1023-640)/2 = 191.
ProgramSettings someDefaults() { return programDefaults(sjis("C:\\ピンゾー\\"), 1023, 768, 640, 480); }

// Most behaviour is the same in both layouts; run it in each.
class EitherLayout : public ::testing::TestWithParam<StoreLayout> {
protected:
    StoreLayout layout = GetParam();
    IniStore store;
    // The main section's name for this instance's layout.
    std::string main = mainSection(layout);
};

INSTANTIATE_TEST_SUITE_P(Layouts, EitherLayout, ::testing::Values(StoreLayout::KeyTree, StoreLayout::IniFile),
                         [](const auto& param) { return param.param == StoreLayout::KeyTree ? "KeyTree" : "IniFile"; });

TEST(SettingsDefaults, FirstStartGivesEveryDefault) {
    IniStore empty;
    const ProgramSettings d = someDefaults();
    // An empty store must give back the defaults exactly.
    const ProgramSettings p = readProgramSettings(empty, StoreLayout::KeyTree, d);
    EXPECT_EQ(p, d);
    EXPECT_EQ(p.Version, "0.00");
    EXPECT_EQ(p.ScoreFileInitDir, sjis("C:\\ピンゾー\\"));
    EXPECT_EQ(p.HTML.AvgChartInitDir, sjis("C:\\ピンゾー\\"));
    ASSERT_EQ(p.Center.size(), 20u);
    EXPECT_EQ(p.Center.front(), sjis("桜橋ボウル"));
    EXPECT_EQ(p.Center[12], sjis("ＭＫボウル山科"));
    EXPECT_EQ(p.Center.back(), sjis("スポルト和歌山"));
    ASSERT_EQ(p.Event.size(), 10u);
    EXPECT_EQ(p.Event.front(), sjis("練習"));
    EXPECT_EQ(p.Event.back(), sjis("トーナメント"));
    EXPECT_TRUE(p.History.empty());
    // Centred, halves toward zero; a screen smaller than the window goes negative.
    EXPECT_EQ(p.Position.MainLeft, 191);
    EXPECT_EQ(p.Position.MainTop, 144);
    // (601-640)/2 is -39/2, which integer division truncates toward zero to -19.
    EXPECT_EQ(programDefaults("", 601, 400, 640, 480).Position.MainLeft, -19);
    EXPECT_FALSE(p.Position.Add.placed());
    EXPECT_EQ(p.ControlBar.Setup.Left, 306);
    EXPECT_EQ(p.ScoreTable.W[2], 144);
    EXPECT_EQ(p.ScoreTable.W[16], 45);
    EXPECT_EQ(p.Setup.CloseDay, 30);
    EXPECT_TRUE(p.Setup.HistoryFile);

    // The struct's own initial values serve as the defaults, so reading an empty store leaves s
    // equal to a fresh one.
    ScoreFileSettings s;
    readScoreFileSettings(empty, StoreLayout::IniFile, s);
    EXPECT_EQ(s, ScoreFileSettings{});
    EXPECT_EQ(s.Color.High, colours::Red);
    EXPECT_EQ(s.Color.Low, colours::Blue);
    EXPECT_EQ(s.Chart.AvgCountsColor, colours::Navy);
    // A view nobody has named yet is called after its number.
    EXPECT_EQ(s.DataBase[0].Title, "DB1");
    EXPECT_EQ(s.DataBase[8].Title, "DB9");
    EXPECT_TRUE(s.DataBase[0].Center1.empty());

    // A title the user cleared stays cleared.
    IniStore cleared;
    cleared.writeString(databaseSection(StoreLayout::IniFile, 1), "Title", "");
    // s is reused from above. The stored empty Title replaces view 1's, while view 2, with nothing
    // stored, keeps DB3.
    readScoreFileSettings(cleared, StoreLayout::IniFile, s);
    EXPECT_EQ(s.DataBase[1].Title, "");
    EXPECT_EQ(s.DataBase[2].Title, "DB3");
}

// Count decides how many numbered elements are read. A hundred are always stored, so any bound
// comes from the reader.
TEST_P(EitherLayout, ListCountsDecideHowManyElementsAreRead) {
    struct Case {
        const char* section;
        const char* prefix;
        const char* count;
        std::size_t expected;
        const char* firstName;
    };
    // Center and Event read at most 65 elements and History at most 11. A count of 0 or text that
    // is no number gives the defaults, and a negative count reads the most allowed; for example,
    // History with Count=12 stops at 11.
    const Case cases[] = {
        {"Center", "C", "0", 20, "桜橋ボウル"},  // the defaults, even with elements stored
        {"Center", "C", "3", 3, "n0"},
        {"Center", "C", "64", 64, "n0"},
        {"Center", "C", "65", 65, "n0"},
        {"Center", "C", "100", 65, "n0"},
        {"Center", "C", "-1", 65, "n0"},
        {"Center", "C", "junk", 20, "桜橋ボウル"},
        {"Event", "E", "0", 10, "練習"},
        {"Event", "E", "100", 65, "n0"},
        {"History", "H", "0", 0, nullptr},
        {"History", "H", "10", 10, "n0"},
        {"History", "H", "12", 11, "n0"},
        {"History", "H", "-5", 11, "n0"},
    };
    for (const Case& c : cases) {
        IniStore s;
        s.writeString(c.section, "Count", c.count);
        for (int i = 0; i < 100; ++i) s.writeString(c.section, c.prefix + std::to_string(i), "n" + std::to_string(i));
        const ProgramSettings p = readProgramSettings(s, layout, someDefaults());
        // Picks the list under test by its section name.
        const auto& list = std::string(c.section) == "Center" ? p.Center : std::string(c.section) == "Event" ? p.Event : p.History;
        ASSERT_EQ(list.size(), c.expected) << c.section << " " << c.count;
        if (c.firstName) {
            EXPECT_EQ(list.front(), sjis(c.firstName)) << c.section << " " << c.count;
        }
        // At the cap the last element must be n64, showing that elements 0 to 64 are read in
        // order.
        if (c.expected == 65) {
            EXPECT_EQ(list.back(), "n64");
        }
    }
}

TEST_P(EitherLayout, EmptyElementsAreSkippedAndLongNamesCut) {
    const std::string eighty(80, 'a');
    // 71 bytes, then a double-byte character across bytes 72 and 73.
    const std::string split = std::string(71, 'b') + sjis("あい");
    // C1 is empty and C2 is never written; neither becomes an element, so Count 4 yields two
    // names.
    store.writeInteger("Center", "Count", 4);
    store.writeString("Center", "C0", eighty);
    store.writeString("Center", "C1", "");
    store.writeString("Center", "C3", split);
    store.writeInteger("Event", "Count", 1);
    store.writeString("Event", "E0", eighty);
    store.writeInteger("History", "Count", 2);
    store.writeString("History", "H0", "");
    store.writeString("History", "H1", eighty);
    const ProgramSettings p = readProgramSettings(store, layout, someDefaults());
    // Names are cut to 72 bytes, and a double-byte character spanning bytes 72 and 73 is dropped
    // whole, leaving the 71 "b"s.
    EXPECT_EQ(p.Center, (std::vector<std::string>{std::string(72, 'a'), std::string(71, 'b')}));
    EXPECT_EQ(p.Event, (std::vector<std::string>{std::string(72, 'a')}));
    EXPECT_EQ(p.History, (std::vector<std::string>{eighty}));  // paths are never cut
}

TEST(SettingsNames, ALineBreakInAStoredTextNeverBlocksTheNextSave) {
    // Only a lone CR inside a line gets into an INI file's values.
    test::TempDir dir;
    const auto path = dir / "pinzo4.ini";
    // Each value holds a lone CR, which reading drops: "a\rb.txt" reads as "ab.txt", and M0,
    // holding only a CR, reads as an empty memo line.
    test::writeBytes(path, sjis("[Main]\r\nScoreFileName=a\rb.txt\r\n[Center]\r\nCount=2\r\nC0=梅田\rレーン\r\n"
                                "C1=X\r\n[Edit]\r\nMCount=1\r\nM0=\r\r\n[DB1]\r\nTitle=t\ritle\r\n"));
    IniStore read = IniStore::open(path);
    ProgramSettings p = readProgramSettings(read, StoreLayout::IniFile, someDefaults());
    ScoreFileSettings s;
    readScoreFileSettings(read, StoreLayout::IniFile, s);
    EXPECT_EQ(p.ScoreFileName, "ab.txt");
    EXPECT_EQ(p.Center, (std::vector<std::string>{sjis("梅田レーン"), "X"}));
    EXPECT_EQ(s.Edit.M, std::vector<std::string>{""});
    EXPECT_EQ(s.DataBase[0].Title, "title");

    // Every write and the commit must succeed, which would not happen if a line break had survived
    // reading, since set refuses values holding one.
    IniStore written(path);
    EXPECT_TRUE(writeProgramSettings(written, StoreLayout::IniFile, p));
    EXPECT_TRUE(writeScoreFileSettings(written, StoreLayout::IniFile, s));
    EXPECT_TRUE(written.commit());
}

// One out-of-range case: the stored text, the value it must read as, and the text written back
// after correction.
struct Correction {
    const char* section;
    const char* key;
    const char* stored;
    int read;
    const char* written;
};

// Maps a key to the field it fills. AvgWidth and AvgHeight exist in both HTML and Chart, so the
// section picks the field; an unknown key fails the test and returns 0.
int fieldOf(const ProgramSettings& p, const ScoreFileSettings& s, std::string_view section, std::string_view key) {
    if (key == "CloseDay") return p.Setup.CloseDay;
    if (key == "Order") return p.Setup.Order;
    if (key == "Culc") return p.Setup.Culc;
    if (key == "MainState") return p.Position.MainState;
    if (key == "Avg360Max") return s.Chart.Avg360Max;
    if (key == "ChartIndex") return s.Chart.ChartIndex;
    if (key == "Avg3D") return s.Chart.Avg3D;
    if (key == "PointDirection") return s.ChartColor.PointDirection;
    if (key == "W2") return p.ScoreTable.W[2];
    if (key == "W16") return p.ScoreTable.W[16];
    if (key == "ChartHeight") return p.ScoreTable.ChartHeight;
    if (key == "ChartWidth") return p.ScoreTable.ChartWidth;
    if (key == "PointWidth") return p.HTML.PointWidth;
    if (key == "PointHeight") return p.HTML.PointHeight;
    if (key == "PointBarCount") return s.Chart.PointBarCount;
    if (key == "AvgLine") return s.Chart.AvgLine;
    const bool html = section == "HTML";
    if (key == "AvgWidth") return html ? p.HTML.AvgWidth : s.Chart.AvgWidth;
    if (key == "AvgHeight") return html ? p.HTML.AvgHeight : s.Chart.AvgHeight;
    if (key == "AvgDirection") return s.ChartColor.AvgDirection;
    ADD_FAILURE() << key;
    return 0;
}

TEST_P(EitherLayout, OutOfRangeValuesAreCorrectedOnReading) {
    // Each case stores one value alone. For example, CloseDay 10 reads as 30 while 15 and 25 stay,
    // Avg360Max 400 and 5 both become 12, and the written text always matches the corrected value.
    const Correction cases[] = {
        {"Setup", "CloseDay", "10", 30, "30"},
        {"Setup", "CloseDay", "15", 15, "15"},
        {"Setup", "CloseDay", "25", 25, "25"},
        {"Setup", "Order", "5", 0, "0"},
        {"Setup", "Order", "-1", 0, "0"},
        {"Setup", "Order", "2", 2, "2"},
        {"Setup", "Culc", "1", 1, "1"},
        {"Setup", "Culc", "7", 2, "2"},
        {"Position", "MainState", "1", 1, "1"},
        {"Position", "MainState", "-1", -1, "-1"},
        {"Position", "MainState", "2", 0, "0"},
        {"Chart", "Avg360Max", "400", 12, "12"},
        {"Chart", "Avg360Max", "5", 12, "12"},
        {"Chart", "Avg360Max", "360", 360, "360"},
        {"Chart", "ChartIndex", "9", 0, "0"},
        {"Chart", "ChartIndex", "-1", 0, "0"},
        {"Chart", "ChartIndex", "8", 8, "8"},
        {"Chart", "Avg3D", "-1", 100, "100"},
        {"Chart", "Avg3D", "101", 100, "100"},
        {"Chart", "Avg3D", "0", 0, "0"},
        {"ChartColor", "PointDirection", "9", 0, "0"},
        {"ChartColor", "AvgDirection", "3", 3, "3"},
        // Counts and sizes within what the program can show.
        {"ScoreTable", "W2", "32767", kMaxPixels, "8192"},
        {"ScoreTable", "W16", "-5", 0, "0"},
        {"ScoreTable", "ChartHeight", "2147483647", kMaxPixels, "8192"},
        {"ScoreTable", "ChartWidth", "300", 300, "300"},
        {"HTML", "PointWidth", "32767", 1600, "1600"},
        {"HTML", "PointHeight", "0", 120, "120"},
        {"HTML", "AvgWidth", "-1", 160, "160"},
        {"HTML", "AvgHeight", "1200", 1200, "1200"},
        {"Chart", "PointBarCount", "100000", 61, "61"},
        {"Chart", "PointBarCount", "0", 10, "10"},
        {"Chart", "AvgWidth", "32767", 10, "10"},
        {"Chart", "AvgHeight", "0", 1, "1"},
        {"Chart", "AvgLine", "1000000", 10, "10"},
    };
    for (const Correction& c : cases) {
        IniStore in;
        in.writeString(c.section, c.key, c.stored);
        ProgramSettings p = readProgramSettings(in, layout, someDefaults());
        ScoreFileSettings s;
        // Both kinds are read, though only one holds the key, so each case needs no table of which
        // reader applies.
        readScoreFileSettings(in, layout, s);
        EXPECT_EQ(fieldOf(p, s, c.section, c.key), c.read) << c.key << "=" << c.stored;

        IniStore out;
        ASSERT_TRUE(writeProgramSettings(out, layout, p));
        ASSERT_TRUE(writeScoreFileSettings(out, layout, s));
        EXPECT_EQ(out.readString(c.section, c.key), c.written) << c.key << "=" << c.stored;
    }
}

TEST_P(EitherLayout, BooleansAndTheTwoFullMemoKeys) {
    struct Case {
        const char* fullMeno;  // nullptr: not stored
        const char* full;
        bool expected;
    };
    // Only Full is read. FullMeno alone leaves the default false, and Full=-3 counts as true;
    // writing puts the same 0 or 1 under both names.
    const Case cases[] = {
        {"1", nullptr, false}, {nullptr, "1", true}, {"0", "1", true}, {"1", "0", false}, {"1", "-3", true},
    };
    for (const Case& c : cases) {
        IniStore in;
        if (c.fullMeno) in.writeString("Setup", "FullMeno", c.fullMeno);
        if (c.full) in.writeString("Setup", "Full", c.full);
        ProgramSettings p = readProgramSettings(in, layout, someDefaults());
        EXPECT_EQ(p.Setup.Full, c.expected) << (c.fullMeno ? c.fullMeno : "-") << (c.full ? c.full : "-");
        IniStore out;
        ASSERT_TRUE(writeProgramSettings(out, layout, p));
        EXPECT_EQ(out.readString("Setup", "FullMeno"), c.expected ? "1" : "0");
        EXPECT_EQ(out.readString("Setup", "Full"), c.expected ? "1" : "0");
    }
    // Any non-zero number is true; a text that is no number gives the default.
    store.writeString("Setup", "Week", "2");
    store.writeString("Setup", "HistoryFile", "yes");
    store.writeString("Setup", "StatusBar", "0");
    const ProgramSettings p = readProgramSettings(store, layout, someDefaults());
    EXPECT_TRUE(p.Setup.Week);
    EXPECT_TRUE(p.Setup.HistoryFile);
    EXPECT_FALSE(p.Setup.StatusBar);
}

TEST_P(EitherLayout, WritingCountsVersionAndWindowState) {
    ProgramSettings p = someDefaults();
    p.Version = "4.10";
    p.Counter = 41;
    p.Position.MainLeft = 10;
    p.Position.MainTop = 20;
    p.Position.MainWidth = 700;
    p.Position.MainHeight = 500;
    ASSERT_TRUE(writeProgramSettings(store, layout, p));
    // Writing raises p.Counter in place, from 41 to 42, and stores 4.38 rather than p.Version.
    EXPECT_EQ(p.Counter, 42);
    EXPECT_EQ(store.readString(main, "Version"), "4.38");
    EXPECT_EQ(store.readString(main, "Counter"), "42");
    // At the top of its 32 bits the count wraps as it always did.
    ProgramSettings top = p;
    // 2147483647 plus one is stored as -2147483648.
    top.Counter = 2147483647;
    IniStore wrapped;
    ASSERT_TRUE(writeProgramSettings(wrapped, layout, top));
    EXPECT_EQ(wrapped.readString(main, "Counter"), "-2147483648");
    // The first write stored the normal window's bounds.
    EXPECT_EQ(store.readString("Position", "MainLeft"), "10");

    // Maximised, then minimised: only the state is written, the bounds of the
    // last normal close stay.
    for (int state : {1, -1}) {
        p.Position.MainState = state;
        p.Position.MainLeft = 0;
        p.Position.MainWidth = 1920;
        ASSERT_TRUE(writeProgramSettings(store, layout, p));
        EXPECT_EQ(store.readInteger("Position", "MainState", 99), state);
        EXPECT_EQ(store.readString("Position", "MainLeft"), "10");
        EXPECT_EQ(store.readString("Position", "MainWidth"), "700");
    }
    // Three writes in all raised the count 41 to 42, 43 and 44.
    EXPECT_EQ(p.Counter, 44);
    // Reading back gives the last state, -1, together with the width 700 from the normal close.
    const ProgramSettings again = readProgramSettings(store, layout, someDefaults());
    EXPECT_EQ(again.Counter, 44);
    EXPECT_EQ(again.Position.MainState, -1);
    EXPECT_EQ(again.Position.MainWidth, 700);
}

// Varied values across most groups: double-byte text, a zero position, a negative left edge and a
// zero column width, so a round trip meets unusual but valid values.
ProgramSettings changedProgramSettings() {
    ProgramSettings p = someDefaults();
    p.ScoreFileName = sjis("C:\\データ\\スコア.txt");
    p.ScoreFileInitDir = sjis("C:\\データ\\");
    p.Version = "4.38";
    p.ScoreIndex = 3;
    p.Center = {sjis("ゾーンボウル"), "B"};
    p.Event = {sjis("表彰式")};
    p.History = {sjis("C:\\データ\\スコア.txt"), "D:\\old.txt"};
    p.Position.MainState = 0;
    p.Position.MainLeft = -5;
    p.Position.Entry = {300, 200};
    p.Position.Calender = {0, 0};
    p.ControlBar.Help = {500, 30, false};
    p.ScoreTable.W[16] = 0;
    p.ScoreTable.ChartWidth = 300;
    // The brace list fills Setup positionally, so changing Setup's members shifts what each value
    // here sets.
    p.Setup = {true, false, false, 2, 1, 20, true, true, true, true, true, false, true, true, false};
    p.HTML.PointSize = 2;
    p.HTML.HTMLInitDir = sjis("C:\\ウェブ\\");
    return p;
}

ScoreFileSettings changedScoreFileSettings() {
    ScoreFileSettings s;
    s.Chart.PointBarCount = 20;
    s.Chart.PointWidthPercent = 150;  // corrected only when drawn
    s.Chart.Avg360Max = 24;
    s.Chart.AvgCountsColor = Colour{0x123456};
    s.Chart.ChartIndex = 8;
    s.ChartColor.PointGamesColor = colours::Green;
    s.ChartColor.AvgSeriesColor3 = Colour{0xFF00000F};
    s.ChartColor.PointDirection = 2;
    s.ChartColor.AvgColor = colours::White;
    s.ChartColor.AvgGradient = false;
    s.Color.Total = true;
    s.Color.High = colours::Fuchsia;
    // A negative threshold must come back unchanged.
    s.Color.LowTotal = -3;
    s.Target.TrackBarMax = 300;
    s.DataBase[0].Title = sjis("ホーム");
    s.DataBase[0].Center1 = sjis("ゾーンボウル");
    s.DataBase[0].CenterSelect = 1;
    s.DataBase[8].Event3 = sjis("リーグ");
    s.DataBase[8].EventSelect = true;
    s.DataBase[8].EventWord = true;
    s.Entry.Name = sjis("山田");
    s.Entry.Password = "x1y2";
    // Empty elements inside free-text lists are kept, unlike empty centre names.
    s.Entry.YearComment = {"a", "", "c"};
    s.Entry.MonthComment = {sjis("今月")};
    s.Edit.M = {"", sjis("メモ")};
    s.Option.ClipCopy = true;
    s.Option.H = {"--"};
    s.Option.F = {"==", ""};
    s.Option.ClipVision = true;
    return s;
}

TEST_P(EitherLayout, WhatIsWrittenReadsBackTheSame) {
    // Not const: writeProgramSettings raises Counter, and the value read back is compared with the
    // raised count.
    ProgramSettings p = changedProgramSettings();
    const ScoreFileSettings s = changedScoreFileSettings();
    ASSERT_TRUE(writeProgramSettings(store, layout, p));
    ASSERT_TRUE(writeScoreFileSettings(store, layout, s));
    EXPECT_EQ(readProgramSettings(store, layout, someDefaults()), p);
    ScoreFileSettings back;
    readScoreFileSettings(store, layout, back);
    EXPECT_EQ(back, s);

    // Where the values went in each layout.
    EXPECT_EQ(store.readString(databaseSection(layout, 0), "Title"), sjis("ホーム"));
    EXPECT_EQ(databaseSection(layout, 8), layout == StoreLayout::KeyTree ? "DataBase\\DB9" : "DB9");
    EXPECT_EQ(store.readString(main, "ScoreFileName"), sjis("C:\\データ\\スコア.txt"));
    EXPECT_EQ(store.readString("Chart", "AvgCountsColor"), "$00123456");
    EXPECT_EQ(store.readString("Color", "High"), "clFuchsia");
    EXPECT_EQ(store.readString("Color", "Low"), "clBlue");
    EXPECT_EQ(store.readString("Entry", "YearComment"), "3");
    EXPECT_EQ(store.readString("Edit", "MCount"), "2");
    EXPECT_EQ(store.readString("Option", "FCount"), "2");
    EXPECT_EQ(store.readString("Center", "C1"), "B");
}

TEST_P(EitherLayout, ColoursReadFromNamesAndNumbers) {
    struct Case {
        const char* stored;
        Colour read;
    };
    const Case cases[] = {
        {"clRed", colours::Red},   {"255", colours::Red},      {"$000000FF", colours::Red},
        {"clAqua", colours::Aqua}, {"not a colour", colours::Fuchsia},  // keeps the designed default
    };
    for (const Case& c : cases) {
        IniStore in;
        in.writeString("Color", "High", c.stored);
        in.writeString("ChartColor", "PointSeriesColor", c.stored);
        ScoreFileSettings s;
        s.Color.High = colours::Fuchsia;  // not kept: this section falls back to its designed default
        readScoreFileSettings(in, layout, s);
        // Color.High disregards what it held before reading: text that is no colour gives Red, not
        // the Fuchsia set above.
        EXPECT_EQ(s.Color.High, c.stored == std::string("not a colour") ? colours::Red : c.read) << c.stored;
        EXPECT_EQ(s.ChartColor.PointSeriesColor, c.read) << c.stored;
    }
    ScoreFileSettings red;
    red.Color.High = colours::Red;
    ASSERT_TRUE(writeScoreFileSettings(store, layout, red));
    EXPECT_EQ(store.readString("Color", "High"), "clRed");
}

TEST_P(EitherLayout, MissingChartColoursKeepTheCurrentOnes) {
    // The previous score file left its colours on the charts.
    ScoreFileSettings s;
    s.ChartColor.PointGamesColor = colours::Olive;
    s.ChartColor.PointColor = colours::Teal;
    s.ChartColor.PointGradient = false;
    s.Color.High = colours::Olive;
    s.Chart.AvgCountsColor = colours::Olive;
    store.writeString("ChartColor", "PointColor", "clMaroon");
    // Only PointColor is stored; the other ChartColor fields keep what s held.
    readScoreFileSettings(store, layout, s);
    EXPECT_EQ(s.ChartColor.PointGamesColor, colours::Olive);
    EXPECT_EQ(s.ChartColor.PointColor, colours::Maroon);
    EXPECT_FALSE(s.ChartColor.PointGradient);
    // The average chart's background follows the distribution chart's.
    EXPECT_EQ(s.ChartColor.AvgColor, colours::Maroon);
    EXPECT_FALSE(s.ChartColor.AvgGradient);
    EXPECT_EQ(s.ChartColor.AvgDirection, 0);
    // Other sections fall back to their designed defaults.
    EXPECT_EQ(s.Color.High, colours::Red);
    EXPECT_EQ(s.Chart.AvgCountsColor, colours::Navy);
}

TEST_P(EitherLayout, FreeTextListsTakeEveryElementAsRead) {
    // Free-text elements are kept as read: the empty M1, the missing M2 and the blank M3 all stay.
    store.writeInteger("Edit", "MCount", 4);
    store.writeString("Edit", "M0", "first");
    store.writeString("Edit", "M1", "");
    store.writeString("Edit", "M3", "   ");
    // HCount -2 reads no elements, unlike a negative centre count, which reads the most allowed.
    store.writeInteger("Option", "HCount", -2);
    store.writeString("Option", "H0", "never read");
    store.writeString("Option", "FCount", "2147483647");
    store.writeString("Option", "F0", "f");
    // Entry's comment lists use the list's own name as their count key; MC0 is missing and reads
    // as empty.
    store.writeInteger("Entry", "MonthComment", 2);
    store.writeString("Entry", "MC1", sjis("今月も"));
    ScoreFileSettings s;
    readScoreFileSettings(store, layout, s);
    EXPECT_EQ(s.Edit.M, (std::vector<std::string>{"first", "", "", "   "}));
    EXPECT_TRUE(s.Option.H.empty());
    // A damaged count is bounded instead of filling the memory.
    ASSERT_EQ(s.Option.F.size(), static_cast<std::size_t>(kMaxTextListLines));
    EXPECT_EQ(s.Option.F.front(), "f");
    EXPECT_EQ(s.Entry.MonthComment, (std::vector<std::string>{"", sjis("今月も")}));
    EXPECT_TRUE(s.Entry.YearComment.empty());
}

TEST_P(EitherLayout, DatabaseSelectFlagsAreWrittenAsBooleans) {
    // CenterSelect keeps the number 5 read here and EventSelect becomes true, but both are written
    // back as 1.
    store.writeInteger(databaseSection(layout, 2), "CenterSelect", 5);
    store.writeInteger(databaseSection(layout, 2), "EventSelect", 7);
    ScoreFileSettings s;
    readScoreFileSettings(store, layout, s);
    EXPECT_EQ(s.DataBase[2].CenterSelect, 5);
    EXPECT_TRUE(s.DataBase[2].EventSelect);
    IniStore out;
    ASSERT_TRUE(writeScoreFileSettings(out, layout, s));
    EXPECT_EQ(out.readString(databaseSection(layout, 2), "CenterSelect"), "1");
    EXPECT_EQ(out.readString(databaseSection(layout, 2), "EventSelect"), "1");
}

TEST_P(EitherLayout, AFailedWriteStopsTheGroup) {
    // FailingStore takes the given number of writes and fails the next one. The writer must stop
    // there, so exactly that many writes land and a key from the end of each group is missing.
    for (int accepted : {0, 3, 40}) {
        FailingStore failing(accepted);
        ProgramSettings p = changedProgramSettings();
        EXPECT_FALSE(writeProgramSettings(failing, layout, p));
        EXPECT_EQ(failing.written(), accepted);
        EXPECT_FALSE(failing.hasKey("HTML", "AvgChartInitDir"));

        FailingStore failingScore(accepted);
        EXPECT_FALSE(writeScoreFileSettings(failingScore, layout, changedScoreFileSettings()));
        EXPECT_EQ(failingScore.written(), accepted);
        EXPECT_FALSE(failingScore.hasKey("Option", "ClipVision"));
    }
    // A value a line cannot hold is a failure too, and nothing follows it.
    ScoreFileSettings s;
    // The refused M0 stops the write, so Option's ClipCopy is never written.
    s.Edit.M = {"one\r\ntwo"};
    EXPECT_FALSE(writeScoreFileSettings(store, layout, s));
    EXPECT_FALSE(store.hasKey("Option", "ClipCopy"));
}

}  // namespace
}  // namespace pinzo
