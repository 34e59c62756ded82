/*
 * Maps the program's settings structs to store keys and back. Most groups are described by
 * constant Key tables; each row gives a key, the field it fills, optional fits for reading and
 * writing, and a fallback field. readKeys and writeKeys walk a table with std::visit over the
 * field's pointer-to-member type, so one table drives both directions. Lists, dialog and toolbar
 * positions and score-table widths are handled by hand around the tables. Reads cannot fail, since
 * each missing key takes a default, while writes go through Writer, which reports whether the
 * store took every value.
 */
#include "core/settings/settings_model.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/encoding.h"
#include "core/score_book.h"
#include "core/settings/settings_text.h"

namespace pinzo {

namespace {

// numbered("C", 3) gives "C3". List items are stored under such keys, counting from 0.
std::string numbered(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }

// Writes until the store refuses one value; everything after that is skipped
// so that the group stops at the first failure.
class Writer {
public:
    explicit Writer(SettingsStore& store) : store_(store) {}
    bool ok() const { return ok_; }

    void string(std::string_view section, std::string_view key, std::string_view value) {
        // ok_ takes the result of each write. After a refusal, the remaining calls never reach the
        // store.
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
        // The count goes first, then the items as prefix0 to prefixN-1. Readers look only at the
        // first count items, so higher-numbered keys left by a longer earlier list are not read
        // back.
        integer(section, countKey, static_cast<int>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) string(section, numbered(prefix, static_cast<int>(i)), items[i]);
    }

private:
    SettingsStore& store_;
    bool ok_ = true;
};

std::vector<std::string> toCp932(const auto& utf8Texts) {
    std::vector<std::string> out;
    // A text that fails to convert becomes an empty string rather than being dropped, so the list
    // keeps its length.
    for (const char* text : utf8Texts) out.push_back(utf8ToCp932(text).value_or(std::string()));
    return out;
}

// The centre and event lists: a count of 0 brings the default names back.
std::vector<std::string> readNameList(SettingsStore& store, std::string_view section, std::string_view prefix,
                                      std::vector<std::string> defaults) {
    int count = store.readInteger(section, "Count", 0);
    // A missing Count reads as 0, so it also gives the defaults.
    if (count == 0) return defaults;
    if (count < 0 || count > kMaxCenters) count = kMaxCenters + 1;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string name = store.readString(section, numbered(prefix, i));
        // Empty names are skipped, so the list can come out shorter than the count. Each kept name
        // is cut to kNameBytes.
        if (!name.empty()) names.push_back(cutBytes(name, kNameBytes));
    }
    return names;
}

std::vector<std::string> readHistory(SettingsStore& store) {
    // Unlike the name lists there are no defaults: a missing count gives an empty history. Empty
    // paths are dropped, and paths are not cut.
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
    // The count is capped at kMaxTextListLines. A negative count runs the loop zero times and
    // gives an empty list.
    const int count = std::min(store.readInteger(section, countKey, 0), kMaxTextListLines);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(store.readString(section, numbered(prefix, i)));
    return lines;
}

// One stored value of a settings group: its key, the field that holds it
// and how a stored number is made valid. The tables below drive reading,
// writing and the defaults of missing keys alike, so a key is spelled once.
template <class G>
using Member = std::variant<std::monostate, bool G::*, int G::*, std::string G::*, Colour G::*,
                            std::vector<std::string> G::*>;

// Trailing fields have defaults, so a row may give only the name and member. Rows that need asFlag
// or prefix use designated initialisers.
template <class G>
struct Key {
    const char* name;  // for a list: the key of its count
    // monostate, the variant's default, is skipped by both walks.
    Member<G> member;
    int (*readFit)(int) = nullptr;   // a number as read made valid
    int (*writeFit)(int) = nullptr;  // a number made valid before it is written
    // A missing key takes the value this field was just given, not the default.
    Member<G> fallback = {};
    // A number written as a flag (0 or 1) but kept as read.
    bool asFlag = false;
    const char* prefix = nullptr;  // a list's items: prefix0, prefix1, ...
};

// The default is the same field of defaults, unless fallback names a field of g; then that field's
// current value is used. Table order therefore matters: AvgColor falls back to PointColor only
// because PointColor was read earlier in the same table.
template <class G, std::size_t N>
void readKeys(SettingsStore& store, std::string_view section, const Key<G> (&keys)[N], G& g, const G& defaults) {
    for (const Key<G>& k : keys) {
        std::visit(
            [&](auto m) {
                using M = decltype(m);
                if constexpr (!std::is_same_v<M, std::monostate>) {
                    auto def = defaults.*m;
                    // get_if succeeds only when the fallback has the member's exact pointer type.
                    // A fallback of another type leaves the ordinary default in place.
                    if (const M* from = std::get_if<M>(&k.fallback)) def = g.**from;
                    using T = std::remove_cvref_t<decltype(def)>;
                    if constexpr (std::is_same_v<T, bool>) {
                        g.*m = store.readBool(section, k.name, def);
                    } else if constexpr (std::is_same_v<T, int>) {
                        const int v = store.readInteger(section, k.name, def);
                        // readFit applies whether the value was read or defaulted, so a default
                        // outside the range is fitted too.
                        g.*m = k.readFit ? k.readFit(v) : v;
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        g.*m = store.readString(section, k.name, def);
                    } else if constexpr (std::is_same_v<T, Colour>) {
                        g.*m = store.readColour(section, k.name, def);
                    } else {
                        // This branch is the string-list case. Its default is not used; a missing
                        // count gives an empty list.
                        g.*m = readTextList(store, section, k.name, k.prefix);
                    }
                }
            },
            k.member);
    }
}

template <class G, std::size_t N>
void writeKeys(Writer& w, std::string_view section, const Key<G> (&keys)[N], const G& g) {
    for (const Key<G>& k : keys) {
        std::visit(
            [&](auto m) {
                using M = decltype(m);
                if constexpr (!std::is_same_v<M, std::monostate>) {
                    using T = std::remove_cvref_t<decltype(g.*m)>;
                    if constexpr (std::is_same_v<T, bool>) {
                        w.boolean(section, k.name, g.*m);
                    } else if constexpr (std::is_same_v<T, int>) {
                        // writeFit lets a value be written in another form than it is read in. For
                        // Order, 7 reads back as 0 through dateOrder, but is written as 2 through
                        // writtenOrder.
                        const int v = k.writeFit ? k.writeFit(g.*m) : g.*m;
                        if (k.asFlag) {
                            // asFlag writes any non-zero number through writeBool, so a
                            // CenterSelect of 3 is written as a flag, while reading keeps whatever
                            // integer is stored.
                            w.boolean(section, k.name, v != 0);
                        } else {
                            w.integer(section, k.name, v);
                        }
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        w.string(section, k.name, g.*m);
                    } else if constexpr (std::is_same_v<T, Colour>) {
                        w.colour(section, k.name, g.*m);
                    } else {
                        w.list(section, k.name, k.prefix, g.*m);
                    }
                }
            },
            k.member);
    }
}

// Each dialog stores name+"Left" and name+"Top" in the Position section.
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

// Each toolbar stores name+"Left", name+"Top" and name+"Visible" in the ControlBar section.
struct ToolBarKey {
    const char* name;
    ToolBarPlace ControlBarSettings::*member;
};

constexpr ToolBarKey kToolBars[] = {
    {"File", &ControlBarSettings::File},     {"Edit", &ControlBarSettings::Edit},
    {"Vision", &ControlBarSettings::Vision}, {"Setup", &ControlBarSettings::Setup},
    {"Help", &ControlBarSettings::Help},     {"DataBase", &ControlBarSettings::DataBase},
};

// Only -1 and 1 are kept. Anything else becomes 0, which writeProgramSettings treats as a normal
// window.
int windowState(int stored) { return stored == -1 || stored == 1 ? stored : 0; }
// 0 to 2 are kept; 5 becomes 0.
int dateOrder(int stored) { return stored >= 0 && stored <= 2 ? stored : 0; }
int writtenOrder(int order) { return order == 0 ? 0 : order == 1 ? 1 : 2; }
// 0 and 1 are kept; any other value becomes 2.
int calculationUnit(int stored) { return stored == 0 || stored == 1 ? stored : 2; }
// Only 15, 20 and 25 are kept; any other value, 17 for example, becomes 30.
int closeDay(int stored) { return stored == 15 || stored == 20 || stored == 25 ? stored : 30; }
// 1 to 3 are kept; anything else, 0 included, becomes 0.
int gradientDirection(int stored) { return stored >= 1 && stored <= 3 ? stored : 0; }
// Counts and sizes stay within what the program can show: the ranges of the
// dialogs that set them, or a screen's pixels.
int bounded(int stored, int low, int high) { return std::clamp(stored, low, high); }
constexpr int kMinImageWidth = 160, kMaxImageWidth = 1600;
constexpr int kMinImageHeight = 120, kMaxImageHeight = 1200;
// A negative width becomes 0, and one above kMaxPixels becomes kMaxPixels.
int pixels(int stored) { return bounded(stored, 0, kMaxPixels); }
int imageWidth(int stored) { return bounded(stored, kMinImageWidth, kMaxImageWidth); }
int imageHeight(int stored) { return bounded(stored, kMinImageHeight, kMaxImageHeight); }
// 0 becomes 1, and 12 becomes 10.
int oneToTen(int stored) { return bounded(stored, 1, 10); }

using P = ProgramSettings;
// Version is read as stored, but writeProgramSettings always writes kWrittenVersion in its place.
const Key<P> kMainKeys[] = {
    {"ScoreFileName", &P::ScoreFileName}, {"ScoreFileInitDir", &P::ScoreFileInitDir}, {"Version", &P::Version},
    {"Counter", &P::Counter},             {"ScoreIndex", &P::ScoreIndex},
};

using Pos = PositionSettings;
// A minimised or maximised window keeps the bounds of its last normal close.
const Key<Pos> kWindowBoundsKeys[] = {
    {"MainLeft", &Pos::MainLeft},
    {"MainTop", &Pos::MainTop},
    {"MainHeight", &Pos::MainHeight},
    {"MainWidth", &Pos::MainWidth},
};
// windowState fits the state both on reading and on writing.
const Key<Pos> kWindowStateKeys[] = {{"MainState", &Pos::MainState, windowState, windowState}};

using ST = ScoreTableSettings;
// Chart sizes are clamped only on reading.
const Key<ST> kScoreTableKeys[] = {
    {"ChartHeight", &ST::ChartHeight, pixels},
    {"ChartWidth", &ST::ChartWidth, pixels},
};

using U = SetupSettings;
// Order, Culc and CloseDay are fitted both ways. FullMeno and Full both hold U::Full: a write
// stores the same value under both keys, and on reading the later Full key decides.
const Key<U> kSetupKeys[] = {
    {"PrevMonth", &U::PrevMonth},
    {"DecimalPoint", &U::DecimalPoint},
    {"EditDecimalPoint", &U::EditDecimalPoint},
    {"Order", &U::Order, dateOrder, writtenOrder},
    {"Culc", &U::Culc, calculationUnit, calculationUnit},
    {"CloseDay", &U::CloseDay, closeDay, closeDay},
    {"Week", &U::Week},
    {"FisicalYear", &U::FisicalYear},
    {"DBTitle", &U::DBTitle},
    {"ShortPeriod", &U::ShortPeriod},
    {"FullMeno", &U::Full},
    {"DataModify", &U::DataModify},
    {"HistoryFile", &U::HistoryFile},
    {"AddEdit", &U::AddEdit},
    {"Full", &U::Full},  // read after FullMeno: it decides
    {"StatusBar", &U::StatusBar},
};

using H = HtmlSettings;
// Image widths and heights are clamped on reading, e.g. a PointWidth of 100 becomes 160. The sizes
// and folders are not fitted.
const Key<H> kHtmlKeys[] = {
    {"PointWidth", &H::PointWidth, imageWidth},
    {"PointHeight", &H::PointHeight, imageHeight},
    {"PointSize", &H::PointSize},
    {"AvgWidth", &H::AvgWidth, imageWidth},
    {"AvgHeight", &H::AvgHeight, imageHeight},
    {"AvgSize", &H::AvgSize},
    {"HTMLInitDir", &H::HTMLInitDir},
    {"PointChartLInitDir", &H::PointChartLInitDir},
    {"AvgChartInitDir", &H::AvgChartInitDir},
};

using C = ChartSettings;
// The fits apply only on reading. PointBarCount is clamped to 10 to 61. An Avg360Max outside 12 to
// 360 becomes 12, so 400 gives 12, not 360. An Avg3D outside 0 to 100 becomes 100, and a
// ChartIndex outside 0 to 8 becomes 0.
const Key<C> kChartKeys[] = {
    {"CustomPage", &C::CustomPage},
    {"PointBarCount", &C::PointBarCount, [](int v) { return bounded(v, 10, 61); }},
    {"PointWidthPercent", &C::PointWidthPercent},
    {"Point3D", &C::Point3D},
    {"PointFrame", &C::PointFrame},
    {"PointAuto", &C::PointAuto},
    {"PointStandard", &C::PointStandard},
    {"PointStep", &C::PointStep},
    {"AvgWidth", &C::AvgWidth, oneToTen},
    {"AvgHeight", &C::AvgHeight, oneToTen},
    {"AvgLine", &C::AvgLine, oneToTen},
    {"AvgFrame", &C::AvgFrame},
    {"AvgAuto", &C::AvgAuto},
    {"AvgMax", &C::AvgMax},
    {"AvgMin", &C::AvgMin},
    {"AvgMonthly", &C::AvgMonthly},
    {"Avg360Auto", &C::Avg360Auto},
    {"Avg360Max", &C::Avg360Max, [](int v) { return v < 12 || v > 360 ? 12 : v; }},
    {"AvgCountsGame", &C::AvgCountsGame},
    {"AvgCountsWidthPercent", &C::AvgCountsWidthPercent},
    {"AvgCountsFrame", &C::AvgCountsFrame},
    {"AvgCountsColor", &C::AvgCountsColor},
    {"AvgCountsAuto", &C::AvgCountsAuto},
    {"AvgCountsMax", &C::AvgCountsMax},
    {"Avg3D", &C::Avg3D, [](int v) { return v < 0 || v > 100 ? 100 : v; }},
    {"ChartIndex", &C::ChartIndex, [](int v) { return v < 0 || v > 8 ? 0 : v; }},
};

using K = ChartColorSettings;
// The average chart's background starts from the distribution chart's.
const Key<K> kChartColorKeys[] = {
    {"PointGamesColor", &K::PointGamesColor},
    {"PointSeriesColor", &K::PointSeriesColor},
    {"PointSeriesColor1", &K::PointSeriesColor1},
    {"PointSeriesColor2", &K::PointSeriesColor2},
    {"PointSeriesColor3", &K::PointSeriesColor3},
    {"AvgGamesColor", &K::AvgGamesColor},
    {"AvgSeriesColor", &K::AvgSeriesColor},
    {"AvgSeriesColor1", &K::AvgSeriesColor1},
    {"AvgSeriesColor2", &K::AvgSeriesColor2},
    {"AvgSeriesColor3", &K::AvgSeriesColor3},
    {"PointColor", &K::PointColor},
    {"PointStartColor", &K::PointStartColor},
    {"PointEndColor", &K::PointEndColor},
    {"PointGradient", &K::PointGradient},
    {"PointDirection", &K::PointDirection, gradientDirection, gradientDirection},
    {"AvgColor", &K::AvgColor, nullptr, nullptr, &K::PointColor},
    {"AvgStartColor", &K::AvgStartColor, nullptr, nullptr, &K::PointStartColor},
    {"AvgEndColor", &K::AvgEndColor, nullptr, nullptr, &K::PointEndColor},
    {"AvgGradient", &K::AvgGradient, nullptr, nullptr, &K::PointGradient},
    {"AvgDirection", &K::AvgDirection, gradientDirection, gradientDirection},
};

using O = ColorSettings;
// Each colour defaults to the same field of the default settings passed in.
const Key<O> kColorKeys[] = {
    {"Score", &O::Score},         {"Series", &O::Series},       {"Total", &O::Total},
    {"Avg", &O::Avg},             {"HighScore", &O::HighScore}, {"LowScore", &O::LowScore},
    {"HighSeries", &O::HighSeries}, {"LowSeries", &O::LowSeries}, {"HighTotal", &O::HighTotal},
    {"LowTotal", &O::LowTotal},   {"HighAvg", &O::HighAvg},     {"LowAvg", &O::LowAvg},
    {"ScoreLess", &O::ScoreLess}, {"SeriesLess", &O::SeriesLess}, {"TotalLess", &O::TotalLess},
    {"AvgLess", &O::AvgLess},     {"High", &O::High},           {"Low", &O::Low},
};

using T = TargetSettings;
const Key<T> kTargetKeys[] = {
    {"TargetScore", &T::TargetScore},
    {"TrackBarPosition", &T::TrackBarPosition},
    {"TrackBarMax", &T::TrackBarMax},
};

using DB = DatabaseViewSettings;
// CenterSelect is the only flag-written number here. The same table serves every view, with only
// the section name changing.
const Key<DB> kDatabaseKeys[] = {
    {"Title", &DB::Title},
    {"Period", &DB::Period},
    {"Game", &DB::Game},
    {"Center1", &DB::Center1},
    {"Center2", &DB::Center2},
    {"Center3", &DB::Center3},
    {"Event1", &DB::Event1},
    {"Event2", &DB::Event2},
    {"Event3", &DB::Event3},
    {.name = "CenterSelect", .member = &DB::CenterSelect, .asFlag = true},
    {"CenterWord", &DB::CenterWord},
    {"EventSelect", &DB::EventSelect},
    {"EventWord", &DB::EventWord},
};

using E = EntrySettings;
// YearComment and MonthComment hold their counts, and their lines sit under YC0... and MC0....
// When the store is an IniStore, a non-empty Password makes commit write the file owner-only.
const Key<E> kEntryKeys[] = {
    {"Name", &E::Name},
    {"Team", &E::Team},
    {"Sex", &E::Sex},
    {"Password", &E::Password},
    {.name = "YearComment", .member = &E::YearComment, .prefix = "YC"},
    {.name = "MonthComment", .member = &E::MonthComment, .prefix = "MC"},
};

// The count is stored under MCount and the lines under M0, M1 and so on.
const Key<EditSettings> kEditKeys[] = {{.name = "MCount", .member = &EditSettings::M, .prefix = "M"}};

using Opt = OptionSettings;
// Two lists share the section: HCount with H0... and FCount with F0....
const Key<Opt> kOptionKeys[] = {
    {"ClipCopy", &Opt::ClipCopy},
    {.name = "HCount", .member = &Opt::H, .prefix = "H"},
    {.name = "FCount", .member = &Opt::F, .prefix = "F"},
    {"Title", &Opt::Title},
    {"ClipVision", &Opt::ClipVision},
};

}  // namespace

// The KeyTree layout keeps the main keys at the top level (empty name); the other layouts use a
// Main section.
std::string mainSection(StoreLayout layout) { return layout == StoreLayout::KeyTree ? "" : "Main"; }

// Section names count views from 1, so n = 0 gives DB1. In the KeyTree layout sectionPath places
// it below DataBase; otherwise it is a plain "DB1" section.
std::string databaseSection(StoreLayout layout, int n) {
    const std::string name = "DB" + std::to_string(n + 1);
    return layout == StoreLayout::KeyTree ? sectionPath("DataBase", name) : name;
}

std::vector<std::string> defaultCenters() { return toCp932(settings_text::kDefaultCenters); }
std::vector<std::string> defaultEvents() { return toCp932(settings_text::kDefaultEvents); }

// Centres the main window: a 1920x1080 screen and an 800x600 window give left 560 and top 240. A
// window larger than the screen gives negative values, which are kept. programFolder is copied
// three times and moved only at its last use, so that move must stay last.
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

// s starts default-constructed, and every value read here falls back to the matching field of d.
ProgramSettings readProgramSettings(SettingsStore& store, StoreLayout layout, const ProgramSettings& d) {
    ProgramSettings s;
    readKeys(store, mainSection(layout), kMainKeys, s, d);

    s.Center = readNameList(store, "Center", "C", defaultCenters());
    s.Event = readNameList(store, "Event", "E", defaultEvents());
    s.History = readHistory(store);

    PositionSettings& p = s.Position;
    readKeys(store, "Position", kWindowBoundsKeys, p, d.Position);
    // The bounds are read before the state, though both come from the same section and neither
    // depends on the other.
    readKeys(store, "Position", kWindowStateKeys, p, d.Position);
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
        // Each column width is clamped with pixels. Its default is the same column of d.
        s.ScoreTable.W[c] = pixels(store.readInteger("ScoreTable", numbered("W", i), d.ScoreTable.W[c]));
    }
    readKeys(store, "ScoreTable", kScoreTableKeys, s.ScoreTable, d.ScoreTable);
    readKeys(store, "Setup", kSetupKeys, s.Setup, d.Setup);
    readKeys(store, "HTML", kHtmlKeys, s.HTML, d.HTML);
    return s;
}

// s is changed: the counter is raised on the caller's settings even when a later write fails.
bool writeProgramSettings(SettingsStore& store, StoreLayout layout, ProgramSettings& s) {
    // A 32-bit count that wraps as it always did, never undefined.
    s.Counter = static_cast<int>(static_cast<unsigned>(s.Counter) + 1u);
    Writer w(store);
    // The copy is what puts kWrittenVersion on disk while s keeps the version it was read with.
    ProgramSettings written = s;
    written.Version = settings_text::kWrittenVersion;
    writeKeys(w, mainSection(layout), kMainKeys, written);

    w.list("Center", "Count", "C", s.Center);
    w.list("Event", "Count", "E", s.Event);
    w.list("History", "Count", "H", s.History);

    const PositionSettings& p = s.Position;
    // Bounds are written only when windowState gives 0. A minimised or maximised close thus leaves
    // the stored bounds of the last normal one, while the state itself is always written.
    if (windowState(p.MainState) == 0) writeKeys(w, "Position", kWindowBoundsKeys, p);
    writeKeys(w, "Position", kWindowStateKeys, p);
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
        // Widths are written as held. Clamping happens only when they are read back.
        w.integer("ScoreTable", numbered("W", i), s.ScoreTable.W[static_cast<std::size_t>(i)]);
    }
    writeKeys(w, "ScoreTable", kScoreTableKeys, s.ScoreTable);
    writeKeys(w, "Setup", kSetupKeys, s.Setup);
    writeKeys(w, "HTML", kHtmlKeys, s.HTML);
    return w.ok();
}

std::array<DatabaseViewSettings, kDatabaseViews> defaultDatabaseViews() {
    std::array<DatabaseViewSettings, kDatabaseViews> views;
    // Titles count from 1: DB1, DB2 and so on.
    for (std::size_t i = 0; i < views.size(); ++i) views[i].Title = "DB" + std::to_string(i + 1);
    return views;
}

void readScoreFileSettings(SettingsStore& store, StoreLayout layout, ScoreFileSettings& s) {
    // Most groups take their defaults from a fresh ScoreFileSettings. The chart colours are the
    // exception and start from s's current values.
    const ScoreFileSettings d;
    readKeys(store, "Chart", kChartKeys, s.Chart, d.Chart);
    // A missing colour keeps the chart's current one; a missing direction is none.
    ChartColorSettings current = s.ChartColor;
    // A direction absent from the store reads as 0 rather than the chart's current one.
    current.PointDirection = current.AvgDirection = 0;
    // Fallbacks read s.ChartColor while it is being filled, so a missing AvgColor takes the
    // PointColor read just above.
    readKeys(store, "ChartColor", kChartColorKeys, s.ChartColor, current);
    readKeys(store, "Color", kColorKeys, s.Color, d.Color);
    readKeys(store, "Target", kTargetKeys, s.Target, d.Target);
    for (int i = 0; i < kDatabaseViews; ++i) {
        const auto v = static_cast<std::size_t>(i);
        readKeys(store, databaseSection(layout, i), kDatabaseKeys, s.DataBase[v], d.DataBase[v]);
    }
    readKeys(store, "Entry", kEntryKeys, s.Entry, d.Entry);
    readKeys(store, "Edit", kEditKeys, s.Edit, d.Edit);
    readKeys(store, "Option", kOptionKeys, s.Option, d.Option);
}

bool writeScoreFileSettings(SettingsStore& store, StoreLayout layout, const ScoreFileSettings& s) {
    // Groups are written in the same order they are read, and writing stops at the first value the
    // store refuses.
    Writer w(store);
    writeKeys(w, "Chart", kChartKeys, s.Chart);
    writeKeys(w, "ChartColor", kChartColorKeys, s.ChartColor);
    writeKeys(w, "Color", kColorKeys, s.Color);
    writeKeys(w, "Target", kTargetKeys, s.Target);
    for (int i = 0; i < kDatabaseViews; ++i) {
        writeKeys(w, databaseSection(layout, i), kDatabaseKeys, s.DataBase[static_cast<std::size_t>(i)]);
    }
    writeKeys(w, "Entry", kEntryKeys, s.Entry);
    writeKeys(w, "Edit", kEditKeys, s.Edit);
    writeKeys(w, "Option", kOptionKeys, s.Option);
    return w.ok();
}

}  // namespace pinzo
