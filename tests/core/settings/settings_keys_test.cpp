// Every stored setting, one at a time: changed alone, it changes the one key
// named after its field and nothing else, and all of them read back. A key
// spelled for the wrong field, or two swapped, fails here.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/settings/ini_file.h"
#include "core/settings/settings_model.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using Stored = std::map<std::string, std::string>;  // "section/key" -> text

// One setting under test. group selects the section through SettingsKeys::section, keys lists
// every key that changing it may alter, and change moves it away from its default.
template <class S>
struct Field {
    const char* group;  // the section, or "" for the program's main one, "DB" for the first view
    // Usually one key. There are several when the setting has two names, or when changing it stops
    // other keys from being written.
    std::vector<std::string> keys;
    std::function<void(S&)> change;
};

// Each overload returns a value unequal to its argument, for fields where any change will do: a
// negated flag, a text with "x" appended, or a colour with some bits flipped by XOR.
bool other(bool v) { return !v; }
std::string other(const std::string& v) { return v + "x"; }
Colour other(Colour v) { return Colour{v.value ^ 0x00A0B0C0u}; }

// A field is stored under its own name: the macros spell the key from it.
#define CHANGE(group, member) {#group, {#member}, [](auto& s) { s.group.member = other(s.group.member); }}
// For fields whose new value is picked by hand; the value must survive reading back unchanged,
// because the tests compare the read result with what was set.
#define SET(group, member, value) {#group, {#member}, [](auto& s) { s.group.member = value; }}
// Fields directly on ProgramSettings, stored in the layout's main section.
#define MAIN(member, value) {"", {#member}, [](auto& s) { s.member = value; }}
// Fields of the first database view only; its section name depends on the layout.
#define VIEW(member, value) {"DB", {#member}, [](auto& s) { s.DataBase[0].member = value; }}
// A list is stored as a count key plus numbered item keys, so a one-element list changes both the
// count and the first item.
#define LIST(group, member, countKey, itemKey) \
    {#group, {countKey, itemKey}, [](auto& s) { s.group.member = {"one"}; }}

const std::vector<Field<ProgramSettings>>& programFields() {
    static const std::vector<Field<ProgramSettings>> fields = {
        MAIN(ScoreFileName, "C:\\a.txt"),
        MAIN(ScoreFileInitDir, "C:\\a\\"),
        MAIN(ScoreIndex, 4),
        SET(Position, MainLeft, 17),
        SET(Position, MainTop, 18),
        SET(Position, MainHeight, 519),
        SET(Position, MainWidth, 620),
        // Maximised, the window keeps its last normal bounds unwritten.
        {"Position",
         {"MainState", "MainLeft", "MainTop", "MainHeight", "MainWidth"},
         [](auto& s) { s.Position.MainState = 1; }},
        SET(ScoreTable, ChartHeight, 201),
        SET(ScoreTable, ChartWidth, 202),
        CHANGE(Setup, PrevMonth),
        CHANGE(Setup, DecimalPoint),
        CHANGE(Setup, EditDecimalPoint),
        SET(Setup, Order, 1),
        SET(Setup, Culc, 1),
        SET(Setup, CloseDay, 20),
        CHANGE(Setup, Week),
        CHANGE(Setup, FisicalYear),
        CHANGE(Setup, DBTitle),
        CHANGE(Setup, ShortPeriod),
        CHANGE(Setup, DataModify),
        CHANGE(Setup, HistoryFile),
        CHANGE(Setup, AddEdit),
        // The full-memo state goes under both of its names.
        {"Setup", {"Full", "FullMeno"}, [](auto& s) { s.Setup.Full = !s.Setup.Full; }},
        CHANGE(Setup, StatusBar),
        SET(HTML, PointWidth, 301),
        SET(HTML, PointHeight, 302),
        SET(HTML, PointSize, 1),
        SET(HTML, AvgWidth, 303),
        SET(HTML, AvgHeight, 304),
        SET(HTML, AvgSize, 2),
        CHANGE(HTML, HTMLInitDir),
        CHANGE(HTML, PointChartLInitDir),
        CHANGE(HTML, AvgChartInitDir),
    };
    return fields;
}

// Besides the plain fields, the table fixes the key names of each list, whose count and item keys
// differ from list to list (YearComment and YC0, MCount and M0).
const std::vector<Field<ScoreFileSettings>>& scoreFileFields() {
    static const std::vector<Field<ScoreFileSettings>> fields = {
        SET(Chart, CustomPage, 3),
        SET(Chart, PointBarCount, 21),
        SET(Chart, PointWidthPercent, 90),
        SET(Chart, Point3D, 30),
        CHANGE(Chart, PointFrame),
        CHANGE(Chart, PointAuto),
        SET(Chart, PointStandard, 180),
        CHANGE(Chart, PointStep),
        SET(Chart, AvgWidth, 4),
        SET(Chart, AvgHeight, 5),
        SET(Chart, AvgLine, 6),
        CHANGE(Chart, AvgFrame),
        CHANGE(Chart, AvgAuto),
        SET(Chart, AvgMax, 210),
        SET(Chart, AvgMin, 130),
        CHANGE(Chart, AvgMonthly),
        CHANGE(Chart, Avg360Auto),
        SET(Chart, Avg360Max, 36),
        CHANGE(Chart, AvgCountsGame),
        SET(Chart, AvgCountsWidthPercent, 70),
        CHANGE(Chart, AvgCountsFrame),
        CHANGE(Chart, AvgCountsColor),
        CHANGE(Chart, AvgCountsAuto),
        SET(Chart, AvgCountsMax, 190),
        SET(Chart, Avg3D, 50),
        SET(Chart, ChartIndex, 7),
        CHANGE(ChartColor, PointGamesColor),
        CHANGE(ChartColor, PointSeriesColor),
        CHANGE(ChartColor, PointSeriesColor1),
        CHANGE(ChartColor, PointSeriesColor2),
        CHANGE(ChartColor, PointSeriesColor3),
        CHANGE(ChartColor, AvgGamesColor),
        CHANGE(ChartColor, AvgSeriesColor),
        CHANGE(ChartColor, AvgSeriesColor1),
        CHANGE(ChartColor, AvgSeriesColor2),
        CHANGE(ChartColor, AvgSeriesColor3),
        CHANGE(ChartColor, PointColor),
        CHANGE(ChartColor, PointStartColor),
        CHANGE(ChartColor, PointEndColor),
        CHANGE(ChartColor, PointGradient),
        SET(ChartColor, PointDirection, 2),
        CHANGE(ChartColor, AvgColor),
        CHANGE(ChartColor, AvgStartColor),
        CHANGE(ChartColor, AvgEndColor),
        CHANGE(ChartColor, AvgGradient),
        SET(ChartColor, AvgDirection, 3),
        CHANGE(Color, Score),
        CHANGE(Color, Series),
        CHANGE(Color, Total),
        CHANGE(Color, Avg),
        SET(Color, HighScore, 250),
        SET(Color, LowScore, 110),
        SET(Color, HighSeries, 710),
        SET(Color, LowSeries, 310),
        SET(Color, HighTotal, 1810),
        SET(Color, LowTotal, 10),
        SET(Color, HighAvg, 230),
        SET(Color, LowAvg, 130),
        CHANGE(Color, ScoreLess),
        CHANGE(Color, SeriesLess),
        CHANGE(Color, TotalLess),
        CHANGE(Color, AvgLess),
        CHANGE(Color, High),
        CHANGE(Color, Low),
        SET(Target, TargetScore, 180),
        SET(Target, TrackBarPosition, 60),
        SET(Target, TrackBarMax, 250),
        VIEW(Title, "Home"),
        VIEW(Period, 2),
        VIEW(Game, 3),
        VIEW(Center1, "A"),
        VIEW(Center2, "B"),
        VIEW(Center3, "C"),
        VIEW(Event1, "D"),
        VIEW(Event2, "E"),
        VIEW(Event3, "F"),
        VIEW(CenterSelect, 1),
        VIEW(CenterWord, true),
        VIEW(EventSelect, true),
        VIEW(EventWord, true),
        CHANGE(Entry, Name),
        CHANGE(Entry, Team),
        SET(Entry, Sex, 1),
        CHANGE(Entry, Password),
        LIST(Entry, YearComment, "YearComment", "YC0"),
        LIST(Entry, MonthComment, "MonthComment", "MC0"),
        LIST(Edit, M, "MCount", "M0"),
        CHANGE(Option, ClipCopy),
        LIST(Option, H, "HCount", "H0"),
        LIST(Option, F, "FCount", "F0"),
        CHANGE(Option, Title),
        CHANGE(Option, ClipVision),
    };
    return fields;
}

#undef CHANGE
#undef SET
#undef MAIN
#undef VIEW
#undef LIST

// Runs once per StoreLayout; layout is taken from GetParam when the fixture is built.
class SettingsKeys : public ::testing::TestWithParam<StoreLayout> {
protected:
    StoreLayout layout = GetParam();

    // Maps a Field group to a real section, "" to the main section and "DB" to the first view's
    // section, so one table serves both layouts.
    std::string section(std::string_view group) const {
        if (group.empty()) return mainSection(layout);
        if (group == "DB") return databaseSection(layout, 0);
        return std::string(group);
    }

    // Every value of the sections the settings use.
    Stored stored(IniStore& store) const {
        // Only these sections are scanned. Every database view is included, so a write that lands
        // in the wrong view still shows as a change.
        std::vector<std::string> sections{mainSection(layout), "Position", "ScoreTable", "Setup", "HTML",
                                          "Chart", "ChartColor", "Color", "Target", "Entry", "Edit", "Option"};
        for (int i = 0; i < kDatabaseViews; ++i) sections.push_back(databaseSection(layout, i));
        Stored out;
        for (const std::string& s : sections) {
            for (const std::string& k : store.keys(s)) out[s + "/" + k] = store.readString(s, k);
        }
        return out;
    }

    // The keys whose stored text differs.
    static std::set<std::string> changed(const Stored& before, const Stored& after) {
        std::set<std::string> out;
        // Two passes: keys that are new or differ in after, then keys that after lacks. For
        // example, a maximised window no longer writes MainLeft and the other bounds, so they
        // count as changed.
        for (const auto& [key, value] : after) {
            const auto it = before.find(key);
            if (it == before.end() || it->second != value) out.insert(key);
        }
        for (const auto& [key, value] : before) {
            if (!after.contains(key)) out.insert(key);
        }
        return out;
    }

    template <class S>
    std::set<std::string> expected(const Field<S>& f) const {
        // Builds the same "section/key" strings as stored, so the two sets compare directly.
        std::set<std::string> out;
        for (const std::string& k : f.keys) out.insert(section(f.group) + "/" + k);
        return out;
    }
};

// The name generator gives the instances readable suffixes, KeyTree and IniFile, instead of
// indexes.
INSTANTIATE_TEST_SUITE_P(Layouts, SettingsKeys, ::testing::Values(StoreLayout::KeyTree, StoreLayout::IniFile),
                         [](const auto& param) { return param.param == StoreLayout::KeyTree ? "KeyTree" : "IniFile"; });

// Fixed arguments, so every call returns equal settings and fresh calls can serve as the baseline.
ProgramSettings defaults() { return programDefaults("C:\\p\\", 1024, 768, 640, 480); }

TEST_P(SettingsKeys, EachProgramSettingGoesUnderItsOwnKeyAndComesBack) {
    IniStore base;
    ProgramSettings d = defaults();
    ASSERT_TRUE(writeProgramSettings(base, layout, d));
    // before is the full key set of a write of the defaults; each field's write is diffed against
    // it.
    const Stored before = stored(base);
    std::set<std::string> covered;
    ProgramSettings all = defaults();
    for (const auto& f : programFields()) {
        ProgramSettings one = defaults();
        f.change(one);
        f.change(all);
        // Fails early with the field's name when a change leaves the default in place, instead of
        // showing a confusing diff.
        ASSERT_NE(one, defaults()) << f.keys.front() << ": the change changes nothing";
        IniStore store;
        ASSERT_TRUE(writeProgramSettings(store, layout, one));
        // Exactly the field's keys must differ: fewer means the field is not written, more means
        // it leaks into another key.
        EXPECT_EQ(changed(before, stored(store)), expected(f)) << f.keys.front();
        ProgramSettings back = readProgramSettings(store, layout, defaults());
        // The count of writes and the writing version are the writer's own.
        back.Counter = one.Counter;
        back.Version = one.Version;
        EXPECT_EQ(back, one) << f.keys.front();
        for (const std::string& k : expected(f)) covered.insert(k);
    }
    // All at once, in a normal window so that its bounds are written too.
    all.Position.MainState = 0;
    IniStore store;
    ASSERT_TRUE(writeProgramSettings(store, layout, all));
    ProgramSettings back = readProgramSettings(store, layout, defaults());
    all.Version = back.Version;
    all.Counter = back.Counter;
    EXPECT_EQ(back, all);

    // Every key of these groups is one of the fields above: a setting added
    // to a table is added here too.
    for (const auto& [key, value] : before) {
        // Position keys are judged by prefix alone; for other sections only W columns and the main
        // Version and Counter are exempt.
        const bool structural = key.starts_with("Position/") ? !key.starts_with("Position/Main")
                                : key.starts_with("ScoreTable/W") || key == section("") + "/Version" ||
                                      key == section("") + "/Counter";
        if (!structural) {
            EXPECT_TRUE(covered.contains(key)) << key << " has no field here";
        }
    }
}

TEST_P(SettingsKeys, EachScoreFileSettingGoesUnderItsOwnKeyAndComesBack) {
    IniStore base;
    // Score file settings take no defaults argument; a default-constructed struct is the baseline.
    ASSERT_TRUE(writeScoreFileSettings(base, layout, ScoreFileSettings{}));
    const Stored before = stored(base);
    std::set<std::string> covered;
    ScoreFileSettings all;
    for (const auto& f : scoreFileFields()) {
        ScoreFileSettings one;
        f.change(one);
        f.change(all);
        ASSERT_NE(one, ScoreFileSettings{}) << f.keys.front() << ": the change changes nothing";
        IniStore store;
        ASSERT_TRUE(writeScoreFileSettings(store, layout, one));
        EXPECT_EQ(changed(before, stored(store)), expected(f)) << f.keys.front();
        ScoreFileSettings back;
        // readScoreFileSettings fills an existing object, so back starts at the defaults too.
        readScoreFileSettings(store, layout, back);
        EXPECT_EQ(back, one) << f.keys.front();
        for (const std::string& k : expected(f)) covered.insert(k);
    }
    IniStore store;
    ASSERT_TRUE(writeScoreFileSettings(store, layout, all));
    ScoreFileSettings back;
    readScoreFileSettings(store, layout, back);
    EXPECT_EQ(back, all);

    for (const auto& [key, value] : before) {
        // Keys of views other than the first are exempt, because the table only changes
        // DataBase[0]. In KeyTree the views sit under "DataBase\" paths, so a second check catches
        // them.
        const bool otherView = key.starts_with("DB") && !key.starts_with(section("DB") + "/");
        const bool keyTreeView = layout == StoreLayout::KeyTree && key.starts_with("DataBase\\") &&
                                 !key.starts_with(section("DB") + "/");
        if (!otherView && !keyTreeView) {
            EXPECT_TRUE(covered.contains(key)) << key << " has no field here";
        }
    }
}

}  // namespace
}  // namespace pinzo
