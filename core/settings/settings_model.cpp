#include "core/settings/settings_model.h"

#include <algorithm>
#include <utility>

#include "core/encoding.h"
#include "core/score_book.h"
#include "core/settings/settings_text.h"

namespace pinzo {

namespace {

std::string numbered(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }

// Writes until the store refuses one value; everything after that is skipped
// so that the group stops at the first failure.
class Writer {
public:
    explicit Writer(SettingsStore& store) : store_(store) {}
    bool ok() const { return ok_; }

    void string(std::string_view section, std::string_view key, std::string_view value) {
        if (ok_) ok_ = store_.writeString(section, key, value);
    }
    void integer(std::string_view section, std::string_view key, int value) {
        if (ok_) ok_ = store_.writeInteger(section, key, value);
    }
    void boolean(std::string_view section, std::string_view key, bool value) {
        if (ok_) ok_ = store_.writeBool(section, key, value);
    }
    void colour(std::string_view section, std::string_view key, Colour value) {
        if (ok_) ok_ = store_.writeColour(section, key, value);
    }
    void list(std::string_view section, std::string_view countKey, std::string_view prefix,
              const std::vector<std::string>& items) {
        integer(section, countKey, static_cast<int>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) string(section, numbered(prefix, static_cast<int>(i)), items[i]);
    }

private:
    SettingsStore& store_;
    bool ok_ = true;
};

std::vector<std::string> toCp932(const auto& utf8Texts) {
    std::vector<std::string> out;
    for (const char* text : utf8Texts) out.push_back(utf8ToCp932(text).value_or(std::string()));
    return out;
}

// The centre and event lists: a count of 0 brings the default names back.
std::vector<std::string> readNameList(SettingsStore& store, std::string_view section, std::string_view prefix,
                                      std::vector<std::string> defaults) {
    int count = store.readInteger(section, "Count", 0);
    if (count == 0) return defaults;
    if (count < 0 || count > kMaxCenters) count = kMaxCenters + 1;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string name = store.readString(section, numbered(prefix, i));
        if (!name.empty()) names.push_back(cutBytes(name, kNameBytes));
    }
    return names;
}

std::vector<std::string> readHistory(SettingsStore& store) {
    int count = store.readInteger("History", "Count", 0);
    if (count < 0 || count > kMaxHistory) count = kMaxHistory + 1;
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        std::string path = store.readString("History", numbered("H", i));
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

// Free-text lines: every element as read, empty ones included.
std::vector<std::string> readTextList(SettingsStore& store, std::string_view section, std::string_view countKey,
                                      std::string_view prefix) {
    const int count = std::min(store.readInteger(section, countKey, 0), kMaxTextListLines);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(store.readString(section, numbered(prefix, i)));
    return lines;
}

struct DialogKey {
    const char* name;
    DialogPosition PositionSettings::*member;
};

constexpr DialogKey kDialogs[] = {
    {"Add", &PositionSettings::Add},
    {"Calender", &PositionSettings::Calender},
    {"Clip", &PositionSettings::Clip},
    {"Color", &PositionSettings::Color},
    {"Condition", &PositionSettings::Condition},
    {"Custom", &PositionSettings::Custom},
    {"Data", &PositionSettings::Data},
    {"DataBase", &PositionSettings::DataBase},
    {"Date", &PositionSettings::Date},
    {"Edit", &PositionSettings::Edit},
    {"HTML", &PositionSettings::HTML},
    {"Memo", &PositionSettings::Memo},
    {"Target", &PositionSettings::Target},
    {"Entry", &PositionSettings::Entry},
};

struct ToolBarKey {
    const char* name;
    ToolBarPlace ControlBarSettings::*member;
};

constexpr ToolBarKey kToolBars[] = {
    {"File", &ControlBarSettings::File},     {"Edit", &ControlBarSettings::Edit},
    {"Vision", &ControlBarSettings::Vision}, {"Setup", &ControlBarSettings::Setup},
    {"Help", &ControlBarSettings::Help},     {"DataBase", &ControlBarSettings::DataBase},
};

int windowState(int stored) { return stored == -1 || stored == 1 ? stored : 0; }
int dateOrder(int stored) { return stored >= 0 && stored <= 2 ? stored : 0; }
int writtenOrder(int order) { return order == 0 ? 0 : order == 1 ? 1 : 2; }
int calculationUnit(int stored) { return stored == 0 || stored == 1 ? stored : 2; }
int closeDay(int stored) { return stored == 15 || stored == 20 || stored == 25 ? stored : 30; }
int gradientDirection(int stored) { return stored >= 1 && stored <= 3 ? stored : 0; }
// Counts and sizes stay within what the program can show: the ranges of the
// dialogs that set them, or a screen's pixels.
int bounded(int stored, int low, int high) { return std::clamp(stored, low, high); }
constexpr int kMinImageWidth = 160, kMaxImageWidth = 1600;
constexpr int kMinImageHeight = 120, kMaxImageHeight = 1200;
int pixels(int stored) { return bounded(stored, 0, kMaxPixels); }

}  // namespace

std::string mainSection(StoreLayout layout) { return layout == StoreLayout::KeyTree ? "" : "Main"; }

std::string databaseSection(StoreLayout layout, int n) {
    const std::string name = "DB" + std::to_string(n + 1);
    return layout == StoreLayout::KeyTree ? sectionPath("DataBase", name) : name;
}

std::vector<std::string> defaultCenters() { return toCp932(settings_text::kDefaultCenters); }
std::vector<std::string> defaultEvents() { return toCp932(settings_text::kDefaultEvents); }

ProgramSettings programDefaults(std::string programFolder, int screenWidth, int screenHeight, int windowWidth,
                                int windowHeight) {
    ProgramSettings d;
    d.ScoreFileInitDir = programFolder;
    d.HTML.HTMLInitDir = programFolder;
    d.HTML.PointChartLInitDir = programFolder;
    d.HTML.AvgChartInitDir = std::move(programFolder);
    d.Center = defaultCenters();
    d.Event = defaultEvents();
    d.Position.MainLeft = (screenWidth - windowWidth) / 2;
    d.Position.MainTop = (screenHeight - windowHeight) / 2;
    d.Position.MainWidth = windowWidth;
    d.Position.MainHeight = windowHeight;
    return d;
}

ProgramSettings readProgramSettings(SettingsStore& store, StoreLayout layout, const ProgramSettings& d) {
    ProgramSettings s;
    const std::string main = mainSection(layout);
    s.ScoreFileName = store.readString(main, "ScoreFileName", d.ScoreFileName);
    s.ScoreFileInitDir = store.readString(main, "ScoreFileInitDir", d.ScoreFileInitDir);
    s.Version = store.readString(main, "Version", d.Version);
    s.Counter = store.readInteger(main, "Counter", d.Counter);
    s.ScoreIndex = store.readInteger(main, "ScoreIndex", d.ScoreIndex);

    s.Center = readNameList(store, "Center", "C", defaultCenters());
    s.Event = readNameList(store, "Event", "E", defaultEvents());
    s.History = readHistory(store);

    PositionSettings& p = s.Position;
    p.MainLeft = store.readInteger("Position", "MainLeft", d.Position.MainLeft);
    p.MainTop = store.readInteger("Position", "MainTop", d.Position.MainTop);
    p.MainHeight = store.readInteger("Position", "MainHeight", d.Position.MainHeight);
    p.MainWidth = store.readInteger("Position", "MainWidth", d.Position.MainWidth);
    p.MainState = windowState(store.readInteger("Position", "MainState", d.Position.MainState));
    for (const DialogKey& k : kDialogs) {
        const DialogPosition& def = d.Position.*k.member;
        (p.*k.member).Left = store.readInteger("Position", std::string(k.name) + "Left", def.Left);
        (p.*k.member).Top = store.readInteger("Position", std::string(k.name) + "Top", def.Top);
    }

    for (const ToolBarKey& k : kToolBars) {
        const ToolBarPlace& def = d.ControlBar.*k.member;
        ToolBarPlace& bar = s.ControlBar.*k.member;
        bar.Left = store.readInteger("ControlBar", std::string(k.name) + "Left", def.Left);
        bar.Top = store.readInteger("ControlBar", std::string(k.name) + "Top", def.Top);
        bar.Visible = store.readBool("ControlBar", std::string(k.name) + "Visible", def.Visible);
    }

    for (int i = 0; i < kScoreColumns; ++i) {
        const auto c = static_cast<std::size_t>(i);
        s.ScoreTable.W[c] = pixels(store.readInteger("ScoreTable", numbered("W", i), d.ScoreTable.W[c]));
    }
    s.ScoreTable.ChartHeight = pixels(store.readInteger("ScoreTable", "ChartHeight", d.ScoreTable.ChartHeight));
    s.ScoreTable.ChartWidth = pixels(store.readInteger("ScoreTable", "ChartWidth", d.ScoreTable.ChartWidth));

    SetupSettings& u = s.Setup;
    const SetupSettings& du = d.Setup;
    u.PrevMonth = store.readBool("Setup", "PrevMonth", du.PrevMonth);
    u.DecimalPoint = store.readBool("Setup", "DecimalPoint", du.DecimalPoint);
    u.EditDecimalPoint = store.readBool("Setup", "EditDecimalPoint", du.EditDecimalPoint);
    u.Order = dateOrder(store.readInteger("Setup", "Order", du.Order));
    u.Culc = calculationUnit(store.readInteger("Setup", "Culc", du.Culc));
    u.CloseDay = closeDay(store.readInteger("Setup", "CloseDay", du.CloseDay));
    u.Week = store.readBool("Setup", "Week", du.Week);
    u.FisicalYear = store.readBool("Setup", "FisicalYear", du.FisicalYear);
    u.DBTitle = store.readBool("Setup", "DBTitle", du.DBTitle);
    u.ShortPeriod = store.readBool("Setup", "ShortPeriod", du.ShortPeriod);
    u.Full = store.readBool("Setup", "FullMeno", du.Full);
    u.DataModify = store.readBool("Setup", "DataModify", du.DataModify);
    u.HistoryFile = store.readBool("Setup", "HistoryFile", du.HistoryFile);
    u.AddEdit = store.readBool("Setup", "AddEdit", du.AddEdit);
    u.Full = store.readBool("Setup", "Full", du.Full);
    u.StatusBar = store.readBool("Setup", "StatusBar", du.StatusBar);

    HtmlSettings& h = s.HTML;
    const HtmlSettings& dh = d.HTML;
    h.PointWidth = bounded(store.readInteger("HTML", "PointWidth", dh.PointWidth), kMinImageWidth, kMaxImageWidth);
    h.PointHeight = bounded(store.readInteger("HTML", "PointHeight", dh.PointHeight), kMinImageHeight, kMaxImageHeight);
    h.PointSize = store.readInteger("HTML", "PointSize", dh.PointSize);
    h.AvgWidth = bounded(store.readInteger("HTML", "AvgWidth", dh.AvgWidth), kMinImageWidth, kMaxImageWidth);
    h.AvgHeight = bounded(store.readInteger("HTML", "AvgHeight", dh.AvgHeight), kMinImageHeight, kMaxImageHeight);
    h.AvgSize = store.readInteger("HTML", "AvgSize", dh.AvgSize);
    h.HTMLInitDir = store.readString("HTML", "HTMLInitDir", dh.HTMLInitDir);
    h.PointChartLInitDir = store.readString("HTML", "PointChartLInitDir", dh.PointChartLInitDir);
    h.AvgChartInitDir = store.readString("HTML", "AvgChartInitDir", dh.AvgChartInitDir);
    return s;
}

bool writeProgramSettings(SettingsStore& store, StoreLayout layout, ProgramSettings& s) {
    // A 32-bit count that wraps as it always did, never undefined.
    s.Counter = static_cast<int>(static_cast<unsigned>(s.Counter) + 1u);
    Writer w(store);
    const std::string main = mainSection(layout);
    w.string(main, "ScoreFileName", s.ScoreFileName);
    w.string(main, "ScoreFileInitDir", s.ScoreFileInitDir);
    w.string(main, "Version", settings_text::kWrittenVersion);
    w.integer(main, "Counter", s.Counter);
    w.integer(main, "ScoreIndex", s.ScoreIndex);

    w.list("Center", "Count", "C", s.Center);
    w.list("Event", "Count", "E", s.Event);
    w.list("History", "Count", "H", s.History);

    const PositionSettings& p = s.Position;
    const int state = windowState(p.MainState);
    // A minimised or maximised window keeps the bounds of its last normal close.
    if (state == 0) {
        w.integer("Position", "MainLeft", p.MainLeft);
        w.integer("Position", "MainTop", p.MainTop);
        w.integer("Position", "MainHeight", p.MainHeight);
        w.integer("Position", "MainWidth", p.MainWidth);
    }
    w.integer("Position", "MainState", state);
    for (const DialogKey& k : kDialogs) {
        w.integer("Position", std::string(k.name) + "Left", (p.*k.member).Left);
        w.integer("Position", std::string(k.name) + "Top", (p.*k.member).Top);
    }

    for (const ToolBarKey& k : kToolBars) {
        const ToolBarPlace& bar = s.ControlBar.*k.member;
        w.integer("ControlBar", std::string(k.name) + "Left", bar.Left);
        w.integer("ControlBar", std::string(k.name) + "Top", bar.Top);
        w.boolean("ControlBar", std::string(k.name) + "Visible", bar.Visible);
    }

    for (int i = 0; i < kScoreColumns; ++i) {
        w.integer("ScoreTable", numbered("W", i), s.ScoreTable.W[static_cast<std::size_t>(i)]);
    }
    w.integer("ScoreTable", "ChartHeight", s.ScoreTable.ChartHeight);
    w.integer("ScoreTable", "ChartWidth", s.ScoreTable.ChartWidth);

    const SetupSettings& u = s.Setup;
    w.boolean("Setup", "PrevMonth", u.PrevMonth);
    w.boolean("Setup", "DecimalPoint", u.DecimalPoint);
    w.boolean("Setup", "EditDecimalPoint", u.EditDecimalPoint);
    w.integer("Setup", "Order", writtenOrder(u.Order));
    w.integer("Setup", "Culc", calculationUnit(u.Culc));
    w.integer("Setup", "CloseDay", closeDay(u.CloseDay));
    w.boolean("Setup", "Week", u.Week);
    w.boolean("Setup", "FisicalYear", u.FisicalYear);
    w.boolean("Setup", "DBTitle", u.DBTitle);
    w.boolean("Setup", "ShortPeriod", u.ShortPeriod);
    w.boolean("Setup", "FullMeno", u.Full);
    w.boolean("Setup", "DataModify", u.DataModify);
    w.boolean("Setup", "HistoryFile", u.HistoryFile);
    w.boolean("Setup", "AddEdit", u.AddEdit);
    w.boolean("Setup", "Full", u.Full);
    w.boolean("Setup", "StatusBar", u.StatusBar);

    const HtmlSettings& h = s.HTML;
    w.integer("HTML", "PointWidth", h.PointWidth);
    w.integer("HTML", "PointHeight", h.PointHeight);
    w.integer("HTML", "PointSize", h.PointSize);
    w.integer("HTML", "AvgWidth", h.AvgWidth);
    w.integer("HTML", "AvgHeight", h.AvgHeight);
    w.integer("HTML", "AvgSize", h.AvgSize);
    w.string("HTML", "HTMLInitDir", h.HTMLInitDir);
    w.string("HTML", "PointChartLInitDir", h.PointChartLInitDir);
    w.string("HTML", "AvgChartInitDir", h.AvgChartInitDir);
    return w.ok();
}

std::array<DatabaseViewSettings, kDatabaseViews> defaultDatabaseViews() {
    std::array<DatabaseViewSettings, kDatabaseViews> views;
    for (std::size_t i = 0; i < views.size(); ++i) views[i].Title = "DB" + std::to_string(i + 1);
    return views;
}

void readScoreFileSettings(SettingsStore& store, StoreLayout layout, ScoreFileSettings& s) {
    const ScoreFileSettings d;

    ChartSettings& c = s.Chart;
    const ChartSettings& dc = d.Chart;
    c.CustomPage = store.readInteger("Chart", "CustomPage", dc.CustomPage);
    c.PointBarCount = bounded(store.readInteger("Chart", "PointBarCount", dc.PointBarCount), 10, 61);
    c.PointWidthPercent = store.readInteger("Chart", "PointWidthPercent", dc.PointWidthPercent);
    c.Point3D = store.readInteger("Chart", "Point3D", dc.Point3D);
    c.PointFrame = store.readBool("Chart", "PointFrame", dc.PointFrame);
    c.PointAuto = store.readBool("Chart", "PointAuto", dc.PointAuto);
    c.PointStandard = store.readInteger("Chart", "PointStandard", dc.PointStandard);
    c.PointStep = store.readBool("Chart", "PointStep", dc.PointStep);
    c.AvgWidth = bounded(store.readInteger("Chart", "AvgWidth", dc.AvgWidth), 1, 10);
    c.AvgHeight = bounded(store.readInteger("Chart", "AvgHeight", dc.AvgHeight), 1, 10);
    c.AvgLine = bounded(store.readInteger("Chart", "AvgLine", dc.AvgLine), 1, 10);
    c.AvgFrame = store.readBool("Chart", "AvgFrame", dc.AvgFrame);
    c.AvgAuto = store.readBool("Chart", "AvgAuto", dc.AvgAuto);
    c.AvgMax = store.readInteger("Chart", "AvgMax", dc.AvgMax);
    c.AvgMin = store.readInteger("Chart", "AvgMin", dc.AvgMin);
    c.AvgMonthly = store.readBool("Chart", "AvgMonthly", dc.AvgMonthly);
    c.Avg360Auto = store.readBool("Chart", "Avg360Auto", dc.Avg360Auto);
    c.Avg360Max = store.readInteger("Chart", "Avg360Max", dc.Avg360Max);
    if (c.Avg360Max < 12 || c.Avg360Max > 360) c.Avg360Max = 12;
    c.AvgCountsGame = store.readBool("Chart", "AvgCountsGame", dc.AvgCountsGame);
    c.AvgCountsWidthPercent = store.readInteger("Chart", "AvgCountsWidthPercent", dc.AvgCountsWidthPercent);
    c.AvgCountsFrame = store.readBool("Chart", "AvgCountsFrame", dc.AvgCountsFrame);
    c.AvgCountsColor = store.readColour("Chart", "AvgCountsColor", dc.AvgCountsColor);
    c.AvgCountsAuto = store.readBool("Chart", "AvgCountsAuto", dc.AvgCountsAuto);
    c.AvgCountsMax = store.readInteger("Chart", "AvgCountsMax", dc.AvgCountsMax);
    c.Avg3D = store.readInteger("Chart", "Avg3D", dc.Avg3D);
    if (c.Avg3D < 0 || c.Avg3D > 100) c.Avg3D = 100;
    c.ChartIndex = store.readInteger("Chart", "ChartIndex", dc.ChartIndex);
    if (c.ChartIndex < 0 || c.ChartIndex > 8) c.ChartIndex = 0;

    // A missing colour keeps the chart's current one.
    ChartColorSettings& k = s.ChartColor;
    k.PointGamesColor = store.readColour("ChartColor", "PointGamesColor", k.PointGamesColor);
    k.PointSeriesColor = store.readColour("ChartColor", "PointSeriesColor", k.PointSeriesColor);
    k.PointSeriesColor1 = store.readColour("ChartColor", "PointSeriesColor1", k.PointSeriesColor1);
    k.PointSeriesColor2 = store.readColour("ChartColor", "PointSeriesColor2", k.PointSeriesColor2);
    k.PointSeriesColor3 = store.readColour("ChartColor", "PointSeriesColor3", k.PointSeriesColor3);
    k.AvgGamesColor = store.readColour("ChartColor", "AvgGamesColor", k.AvgGamesColor);
    k.AvgSeriesColor = store.readColour("ChartColor", "AvgSeriesColor", k.AvgSeriesColor);
    k.AvgSeriesColor1 = store.readColour("ChartColor", "AvgSeriesColor1", k.AvgSeriesColor1);
    k.AvgSeriesColor2 = store.readColour("ChartColor", "AvgSeriesColor2", k.AvgSeriesColor2);
    k.AvgSeriesColor3 = store.readColour("ChartColor", "AvgSeriesColor3", k.AvgSeriesColor3);
    k.PointColor = store.readColour("ChartColor", "PointColor", k.PointColor);
    k.PointStartColor = store.readColour("ChartColor", "PointStartColor", k.PointStartColor);
    k.PointEndColor = store.readColour("ChartColor", "PointEndColor", k.PointEndColor);
    k.PointGradient = store.readBool("ChartColor", "PointGradient", k.PointGradient);
    k.PointDirection = gradientDirection(store.readInteger("ChartColor", "PointDirection", 0));
    // The average chart's background starts from the distribution chart's.
    k.AvgColor = store.readColour("ChartColor", "AvgColor", k.PointColor);
    k.AvgStartColor = store.readColour("ChartColor", "AvgStartColor", k.PointStartColor);
    k.AvgEndColor = store.readColour("ChartColor", "AvgEndColor", k.PointEndColor);
    k.AvgGradient = store.readBool("ChartColor", "AvgGradient", k.PointGradient);
    k.AvgDirection = gradientDirection(store.readInteger("ChartColor", "AvgDirection", 0));

    ColorSettings& o = s.Color;
    const ColorSettings& dO = d.Color;
    o.Score = store.readBool("Color", "Score", dO.Score);
    o.Series = store.readBool("Color", "Series", dO.Series);
    o.Total = store.readBool("Color", "Total", dO.Total);
    o.Avg = store.readBool("Color", "Avg", dO.Avg);
    o.HighScore = store.readInteger("Color", "HighScore", dO.HighScore);
    o.LowScore = store.readInteger("Color", "LowScore", dO.LowScore);
    o.HighSeries = store.readInteger("Color", "HighSeries", dO.HighSeries);
    o.LowSeries = store.readInteger("Color", "LowSeries", dO.LowSeries);
    o.HighTotal = store.readInteger("Color", "HighTotal", dO.HighTotal);
    o.LowTotal = store.readInteger("Color", "LowTotal", dO.LowTotal);
    o.HighAvg = store.readInteger("Color", "HighAvg", dO.HighAvg);
    o.LowAvg = store.readInteger("Color", "LowAvg", dO.LowAvg);
    o.ScoreLess = store.readBool("Color", "ScoreLess", dO.ScoreLess);
    o.SeriesLess = store.readBool("Color", "SeriesLess", dO.SeriesLess);
    o.TotalLess = store.readBool("Color", "TotalLess", dO.TotalLess);
    o.AvgLess = store.readBool("Color", "AvgLess", dO.AvgLess);
    o.High = store.readColour("Color", "High", dO.High);
    o.Low = store.readColour("Color", "Low", dO.Low);

    s.Target.TargetScore = store.readInteger("Target", "TargetScore", d.Target.TargetScore);
    s.Target.TrackBarPosition = store.readInteger("Target", "TrackBarPosition", d.Target.TrackBarPosition);
    s.Target.TrackBarMax = store.readInteger("Target", "TrackBarMax", d.Target.TrackBarMax);

    for (int i = 0; i < kDatabaseViews; ++i) {
        const std::string sec = databaseSection(layout, i);
        DatabaseViewSettings& v = s.DataBase[static_cast<std::size_t>(i)];
        v.Title = store.readString(sec, "Title", d.DataBase[static_cast<std::size_t>(i)].Title);
        v.Period = store.readInteger(sec, "Period", 0);
        v.Game = store.readInteger(sec, "Game", 0);
        v.Center1 = store.readString(sec, "Center1");
        v.Center2 = store.readString(sec, "Center2");
        v.Center3 = store.readString(sec, "Center3");
        v.Event1 = store.readString(sec, "Event1");
        v.Event2 = store.readString(sec, "Event2");
        v.Event3 = store.readString(sec, "Event3");
        v.CenterSelect = store.readInteger(sec, "CenterSelect", 0);
        v.CenterWord = store.readBool(sec, "CenterWord", false);
        v.EventSelect = store.readInteger(sec, "EventSelect", 0) != 0;
        v.EventWord = store.readBool(sec, "EventWord", false);
    }

    s.Entry.Name = store.readString("Entry", "Name");
    s.Entry.Team = store.readString("Entry", "Team");
    s.Entry.Sex = store.readInteger("Entry", "Sex", 0);
    s.Entry.Password = store.readString("Entry", "Password");
    s.Entry.YearComment = readTextList(store, "Entry", "YearComment", "YC");
    s.Entry.MonthComment = readTextList(store, "Entry", "MonthComment", "MC");

    s.Edit.M = readTextList(store, "Edit", "MCount", "M");

    s.Option.ClipCopy = store.readBool("Option", "ClipCopy", false);
    s.Option.H = readTextList(store, "Option", "HCount", "H");
    s.Option.F = readTextList(store, "Option", "FCount", "F");
    s.Option.Title = store.readBool("Option", "Title", false);
    s.Option.ClipVision = store.readBool("Option", "ClipVision", false);
}

bool writeScoreFileSettings(SettingsStore& store, StoreLayout layout, const ScoreFileSettings& s) {
    Writer w(store);
    const ChartSettings& c = s.Chart;
    w.integer("Chart", "CustomPage", c.CustomPage);
    w.integer("Chart", "PointBarCount", c.PointBarCount);
    w.integer("Chart", "PointWidthPercent", c.PointWidthPercent);
    w.integer("Chart", "Point3D", c.Point3D);
    w.boolean("Chart", "PointFrame", c.PointFrame);
    w.boolean("Chart", "PointAuto", c.PointAuto);
    w.integer("Chart", "PointStandard", c.PointStandard);
    w.boolean("Chart", "PointStep", c.PointStep);
    w.integer("Chart", "AvgWidth", c.AvgWidth);
    w.integer("Chart", "AvgHeight", c.AvgHeight);
    w.integer("Chart", "AvgLine", c.AvgLine);
    w.boolean("Chart", "AvgFrame", c.AvgFrame);
    w.boolean("Chart", "AvgAuto", c.AvgAuto);
    w.integer("Chart", "AvgMax", c.AvgMax);
    w.integer("Chart", "AvgMin", c.AvgMin);
    w.boolean("Chart", "AvgMonthly", c.AvgMonthly);
    w.boolean("Chart", "Avg360Auto", c.Avg360Auto);
    w.integer("Chart", "Avg360Max", c.Avg360Max);
    w.boolean("Chart", "AvgCountsGame", c.AvgCountsGame);
    w.integer("Chart", "AvgCountsWidthPercent", c.AvgCountsWidthPercent);
    w.boolean("Chart", "AvgCountsFrame", c.AvgCountsFrame);
    w.colour("Chart", "AvgCountsColor", c.AvgCountsColor);
    w.boolean("Chart", "AvgCountsAuto", c.AvgCountsAuto);
    w.integer("Chart", "AvgCountsMax", c.AvgCountsMax);
    w.integer("Chart", "Avg3D", c.Avg3D);
    w.integer("Chart", "ChartIndex", c.ChartIndex);

    const ChartColorSettings& k = s.ChartColor;
    w.colour("ChartColor", "PointGamesColor", k.PointGamesColor);
    w.colour("ChartColor", "PointSeriesColor", k.PointSeriesColor);
    w.colour("ChartColor", "PointSeriesColor1", k.PointSeriesColor1);
    w.colour("ChartColor", "PointSeriesColor2", k.PointSeriesColor2);
    w.colour("ChartColor", "PointSeriesColor3", k.PointSeriesColor3);
    w.colour("ChartColor", "AvgGamesColor", k.AvgGamesColor);
    w.colour("ChartColor", "AvgSeriesColor", k.AvgSeriesColor);
    w.colour("ChartColor", "AvgSeriesColor1", k.AvgSeriesColor1);
    w.colour("ChartColor", "AvgSeriesColor2", k.AvgSeriesColor2);
    w.colour("ChartColor", "AvgSeriesColor3", k.AvgSeriesColor3);
    w.colour("ChartColor", "PointColor", k.PointColor);
    w.colour("ChartColor", "PointStartColor", k.PointStartColor);
    w.colour("ChartColor", "PointEndColor", k.PointEndColor);
    w.boolean("ChartColor", "PointGradient", k.PointGradient);
    w.integer("ChartColor", "PointDirection", gradientDirection(k.PointDirection));
    w.colour("ChartColor", "AvgColor", k.AvgColor);
    w.colour("ChartColor", "AvgStartColor", k.AvgStartColor);
    w.colour("ChartColor", "AvgEndColor", k.AvgEndColor);
    w.boolean("ChartColor", "AvgGradient", k.AvgGradient);
    w.integer("ChartColor", "AvgDirection", gradientDirection(k.AvgDirection));

    const ColorSettings& o = s.Color;
    w.boolean("Color", "Score", o.Score);
    w.boolean("Color", "Series", o.Series);
    w.boolean("Color", "Total", o.Total);
    w.boolean("Color", "Avg", o.Avg);
    w.integer("Color", "HighScore", o.HighScore);
    w.integer("Color", "LowScore", o.LowScore);
    w.integer("Color", "HighSeries", o.HighSeries);
    w.integer("Color", "LowSeries", o.LowSeries);
    w.integer("Color", "HighTotal", o.HighTotal);
    w.integer("Color", "LowTotal", o.LowTotal);
    w.integer("Color", "HighAvg", o.HighAvg);
    w.integer("Color", "LowAvg", o.LowAvg);
    w.boolean("Color", "ScoreLess", o.ScoreLess);
    w.boolean("Color", "SeriesLess", o.SeriesLess);
    w.boolean("Color", "TotalLess", o.TotalLess);
    w.boolean("Color", "AvgLess", o.AvgLess);
    w.colour("Color", "High", o.High);
    w.colour("Color", "Low", o.Low);

    w.integer("Target", "TargetScore", s.Target.TargetScore);
    w.integer("Target", "TrackBarPosition", s.Target.TrackBarPosition);
    w.integer("Target", "TrackBarMax", s.Target.TrackBarMax);

    for (int i = 0; i < kDatabaseViews; ++i) {
        const std::string sec = databaseSection(layout, i);
        const DatabaseViewSettings& v = s.DataBase[static_cast<std::size_t>(i)];
        w.string(sec, "Title", v.Title);
        w.integer(sec, "Period", v.Period);
        w.integer(sec, "Game", v.Game);
        w.string(sec, "Center1", v.Center1);
        w.string(sec, "Center2", v.Center2);
        w.string(sec, "Center3", v.Center3);
        w.string(sec, "Event1", v.Event1);
        w.string(sec, "Event2", v.Event2);
        w.string(sec, "Event3", v.Event3);
        w.boolean(sec, "CenterSelect", v.CenterSelect != 0);
        w.boolean(sec, "CenterWord", v.CenterWord);
        w.boolean(sec, "EventSelect", v.EventSelect);
        w.boolean(sec, "EventWord", v.EventWord);
    }

    w.string("Entry", "Name", s.Entry.Name);
    w.string("Entry", "Team", s.Entry.Team);
    w.integer("Entry", "Sex", s.Entry.Sex);
    w.string("Entry", "Password", s.Entry.Password);
    w.list("Entry", "YearComment", "YC", s.Entry.YearComment);
    w.list("Entry", "MonthComment", "MC", s.Entry.MonthComment);

    w.list("Edit", "MCount", "M", s.Edit.M);

    w.boolean("Option", "ClipCopy", s.Option.ClipCopy);
    w.list("Option", "HCount", "H", s.Option.H);
    w.list("Option", "FCount", "F", s.Option.F);
    w.boolean("Option", "Title", s.Option.Title);
    w.boolean("Option", "ClipVision", s.Option.ClipVision);
    return w.ok();
}

}  // namespace pinzo
