#pragma once
// Everything the program remembers between runs, apart from the score file,
// as plain data. Field names are the stored key names. Texts are Shift-JIS
// bytes, like the score book.
//
// Two groups are read and written at different moments: the program
// settings (once at start, once at close) and the score-file settings (with
// every load and save of a score file, and at close).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/colour.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_text.h"

namespace pinzo {

// The key tree keeps the `Main` values at its top level and the database
// views below `DataBase`; the INI files have a `Main` section and flat `DB1`..
enum class StoreLayout { KeyTree, IniFile };

std::string mainSection(StoreLayout layout);
// n counted from 0: "DataBase\DB1" or "DB1".
std::string databaseSection(StoreLayout layout, int n);

inline constexpr int kDialogNotPlaced = 65535;
inline constexpr int kMaxCenters = 64;
inline constexpr int kMaxHistory = 10;
// The free-text lists carry no bound of their own; this one only keeps a
// damaged count from filling the memory.
inline constexpr int kMaxTextListLines = 10000;

// A width or height in pixels that no screen exceeds: a stored size above
// it would only make the window or an image eat the memory.
inline constexpr int kMaxPixels = 8192;

// A dialog's stored left and top; both kDialogNotPlaced until it was shown.
struct DialogPosition {
    int Left = kDialogNotPlaced;
    int Top = kDialogNotPlaced;
    bool placed() const { return !(Left == kDialogNotPlaced && Top == kDialogNotPlaced); }

    bool operator==(const DialogPosition&) const = default;
};

struct PositionSettings {
    int MainLeft = 0;
    int MainTop = 0;
    int MainHeight = 0;
    int MainWidth = 0;
    int MainState = 0;  // -1 minimised, 1 maximised, 0 normal
    DialogPosition Add, Calender, Clip, Color, Condition, Custom, Data, DataBase, Date, Edit, HTML, Memo, Target, Entry;

    bool operator==(const PositionSettings&) const = default;
};

struct ToolBarPlace {
    int Left = 0;
    int Top = 0;
    bool Visible = true;

    bool operator==(const ToolBarPlace&) const = default;
};

// The six tool bars; the defaults are their designed places.
struct ControlBarSettings {
    ToolBarPlace File{11, 2, true};
    ToolBarPlace Edit{11, 28, true};
    ToolBarPlace Vision{124, 2, true};
    ToolBarPlace Setup{306, 2, true};
    ToolBarPlace Help{434, 2, true};
    ToolBarPlace DataBase{70, 28, true};

    bool operator==(const ControlBarSettings&) const = default;
};

inline constexpr int kScoreColumns = 17;

struct ScoreTableSettings {
    std::array<int, kScoreColumns> W{72, 120, 144, 30, 30, 30, 40, 30, 30, 30, 40, 30, 30, 30, 40, 45, 45};
    int ChartHeight = 180;
    int ChartWidth = 254;

    bool operator==(const ScoreTableSettings&) const = default;
};

// Mostly the checked states of the main window's menu actions.
struct SetupSettings {
    bool PrevMonth = false;
    bool DecimalPoint = true;
    bool EditDecimalPoint = true;
    int Order = 0;      // 0 latest first, 1 ascending, 2 descending
    int Culc = 0;       // 0 page, 1 next page, 2 record
    int CloseDay = 30;  // 15, 20, 25, or 30 for the month end
    bool Week = false;
    bool FisicalYear = false;
    bool DBTitle = false;
    bool ShortPeriod = false;
    bool DataModify = false;
    bool HistoryFile = true;
    bool AddEdit = false;
    // FullMemoAction: stored twice, as `FullMeno` and as `Full`; `Full` decides.
    bool Full = false;
    bool StatusBar = true;

    bool operator==(const SetupSettings&) const = default;
};

struct HtmlSettings {
    int PointWidth = 200;
    int PointHeight = 160;
    int PointSize = 0;
    int AvgWidth = 200;
    int AvgHeight = 160;
    int AvgSize = 0;
    std::string HTMLInitDir;
    std::string PointChartLInitDir;
    std::string AvgChartInitDir;

    bool operator==(const HtmlSettings&) const = default;
};

struct ProgramSettings {
    // Main
    std::string ScoreFileName;
    std::string ScoreFileInitDir;  // both file dialogs start here
    std::string Version{settings_text::kFirstVersion};
    int Counter = 0;  // how often these settings were written
    int ScoreIndex = 0;
    // Center, Event, History: most recent first.
    std::vector<std::string> Center;
    std::vector<std::string> Event;
    std::vector<std::string> History;
    PositionSettings Position;
    ControlBarSettings ControlBar;
    ScoreTableSettings ScoreTable;
    SetupSettings Setup;
    HtmlSettings HTML;

    bool operator==(const ProgramSettings&) const = default;
};

// The defaults that depend on where the program runs: the program folder
// (Shift-JIS, with its trailing separator) and the main window centred on
// the screen with its designed size.
ProgramSettings programDefaults(std::string programFolder, int screenWidth, int screenHeight, int windowWidth,
                                int windowHeight);

// The 20 centre and 10 event names a first start offers, in Shift-JIS.
std::vector<std::string> defaultCenters();
std::vector<std::string> defaultEvents();

struct ChartSettings {
    int CustomPage = 0;
    int PointBarCount = 15;
    int PointWidthPercent = 100;
    int Point3D = 25;
    bool PointFrame = true;
    bool PointAuto = true;
    int PointStandard = 170;
    bool PointStep = false;
    int AvgWidth = 3;
    int AvgHeight = 3;
    int AvgLine = 1;
    bool AvgFrame = true;
    bool AvgAuto = true;
    int AvgMax = 200;
    int AvgMin = 140;
    bool AvgMonthly = true;
    bool Avg360Auto = false;
    int Avg360Max = 12;  // 12..360
    bool AvgCountsGame = true;
    int AvgCountsWidthPercent = 80;
    bool AvgCountsFrame = true;
    Colour AvgCountsColor = colours::Navy;
    bool AvgCountsAuto = true;
    int AvgCountsMax = 200;
    int Avg3D = 100;     // 0..100
    int ChartIndex = 0;  // 0..8

    bool operator==(const ChartSettings&) const = default;
};

// The chart layer's own choices where the charts take an automatic colour.
inline constexpr Colour kAutoSeriesColour = colours::Red;
inline constexpr Colour kGradientStartColour = colours::White;
inline constexpr Colour kGradientEndColour = colours::Yellow;

struct ChartColorSettings {
    Colour PointGamesColor = kAutoSeriesColour;
    Colour PointSeriesColor = colours::Fuchsia;
    Colour PointSeriesColor1 = colours::Lime;
    Colour PointSeriesColor2 = colours::Aqua;
    Colour PointSeriesColor3 = colours::Blue;
    Colour AvgGamesColor = kAutoSeriesColour;
    Colour AvgSeriesColor = colours::Fuchsia;
    Colour AvgSeriesColor1 = colours::Lime;
    Colour AvgSeriesColor2 = colours::Aqua;
    Colour AvgSeriesColor3 = colours::Blue;
    Colour PointColor = colours::Silver;
    Colour PointStartColor = kGradientStartColour;
    Colour PointEndColor = kGradientEndColour;
    bool PointGradient = true;
    int PointDirection = 0;  // 0 top to bottom, 1 bottom to top, 2 left to right, 3 right to left
    Colour AvgColor = colours::Silver;
    Colour AvgStartColor = kGradientStartColour;
    Colour AvgEndColor = kGradientEndColour;
    bool AvgGradient = true;
    int AvgDirection = 0;

    bool operator==(const ChartColorSettings&) const = default;
};

struct ColorSettings {
    bool Score = true;
    bool Series = true;
    bool Total = false;
    bool Avg = false;
    int HighScore = 240;
    int LowScore = 100;
    int HighSeries = 700;
    int LowSeries = 300;
    int HighTotal = 1800;
    int LowTotal = 0;
    int HighAvg = 220;
    int LowAvg = 120;
    bool ScoreLess = true;
    bool SeriesLess = true;
    bool TotalLess = true;
    bool AvgLess = true;
    Colour High = Colour{255};
    Colour Low = Colour{16711680};

    bool operator==(const ColorSettings&) const = default;
};

struct TargetSettings {
    int TargetScore = 170;
    int TrackBarPosition = 50;
    int TrackBarMax = 200;

    bool operator==(const TargetSettings&) const = default;
};

inline constexpr int kDatabaseViews = 9;

struct DatabaseViewSettings {
    std::string Title;
    int Period = 0;
    int Game = 0;
    std::string Center1, Center2, Center3;
    std::string Event1, Event2, Event3;
    int CenterSelect = 0;  // kept as read; written as a boolean
    bool CenterWord = false;
    bool EventSelect = false;
    bool EventWord = false;

    bool operator==(const DatabaseViewSettings&) const = default;
};

// Until the user names them, the views are called after their numbers,
// "DB1" to "DB9".
std::array<DatabaseViewSettings, kDatabaseViews> defaultDatabaseViews();

struct EntrySettings {
    std::string Name;
    std::string Team;
    int Sex = 0;
    std::string Password;                   // in its stored form, never decoded here
    std::vector<std::string> YearComment;   // YC0, YC1, ...
    std::vector<std::string> MonthComment;  // MC0, MC1, ...

    bool operator==(const EntrySettings&) const = default;
};

struct EditSettings {
    std::vector<std::string> M;  // the fixed memo template lines

    bool operator==(const EditSettings&) const = default;
};

struct OptionSettings {
    bool ClipCopy = false;
    std::vector<std::string> H;  // clipboard header lines
    std::vector<std::string> F;  // clipboard footer lines
    bool Title = false;
    bool ClipVision = false;

    bool operator==(const OptionSettings&) const = default;
};

struct ScoreFileSettings {
    ChartSettings Chart;
    ChartColorSettings ChartColor;
    ColorSettings Color;
    TargetSettings Target;
    std::array<DatabaseViewSettings, kDatabaseViews> DataBase = defaultDatabaseViews();
    EntrySettings Entry;
    EditSettings Edit;
    OptionSettings Option;

    bool operator==(const ScoreFileSettings&) const = default;
};

// Reads the program settings; every key that is missing takes its value
// from defaults, and out-of-range values are corrected.
ProgramSettings readProgramSettings(SettingsStore& store, StoreLayout layout, const ProgramSettings& defaults);

// Counts one more write, then writes every key. Stops at the first value
// the store refuses and returns false; nothing is committed here.
bool writeProgramSettings(SettingsStore& store, StoreLayout layout, ProgramSettings& settings);

// Reads the score-file settings into settings. The chart colours keep their
// current value when their key is missing; every other key falls back to
// its designed default.
void readScoreFileSettings(SettingsStore& store, StoreLayout layout, ScoreFileSettings& settings);

bool writeScoreFileSettings(SettingsStore& store, StoreLayout layout, const ScoreFileSettings& settings);

}  // namespace pinzo
