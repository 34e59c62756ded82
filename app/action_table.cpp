/*
 * Holds the action table and the menu, pop-up and tool bar layouts as constexpr arrays, and hands
 * them out as spans over those static arrays, valid for the whole run. Layouts name actions by
 * their object name as text. A null name or an empty brace entry is a separator. The names are
 * matched only when PinzoActionManager builds the widgets, not at compile time.
 */
#include "app/action_table.h"

#include <algorithm>
#include <array>

namespace pinzo {

namespace {

// Stringizing the id makes each entry's name equal its ActionId name. __VA_OPT__ adds the comma
// only when fields follow. Fields must appear in ActionEntry's member order, or the designated
// initializer does not compile.
#define PINZO_ACTION_ENTRY(id, ...) {.name = #id __VA_OPT__(,) __VA_ARGS__},
constexpr ActionEntry kActions[] = {PINZO_ACTIONS(PINZO_ACTION_ENTRY)};
#undef PINZO_ACTION_ENTRY
// This array and ActionId expand the same list in the same order, so kActions[int(id)] is the
// entry for id. The assert checks that their lengths agree.
static_assert(std::size(kActions) == kActionCount);

constexpr const char* kDelRegItems[] = {
    "DelPositionAction", "DelScoreTableAction", "DelChartAction",  "DelDataBaseAction", "DelEntryAction",
    "DelOptionAction",   "DelHistoryAction",    "DelOthersAction", "DelAllAction",
};

constexpr const char* kDataBaseItems[] = {
    "DataBaseAction0", "DataBaseAction1", "DataBaseAction2", "DataBaseAction3", "DataBaseAction4",
    "DataBaseAction5", "DataBaseAction6", "DataBaseAction7", "DataBaseAction8", "DataBaseAction9",
};

constexpr const char* kToolBarItems[] = {
    "FileAction", "EditAction", "VisionAction", "SetupAction", "DBAction", "HelpAction",
};

constexpr const char* kOrderItems[] = {"LatestAction", "AscendAction", "DownAction"};
constexpr const char* kCulcItems[] = {"CulcPageAction", "CulcNextAction", "CulcRecordAction"};
constexpr const char* kCloseDayItems[] = {
    "CloseDay30Action",
    "CloseDay15Action",
    "CloseDay20Action",
    "CloseDay25Action",
};
constexpr const char* kScoreEditItems[] = {
    "AddEditAction", "DataModifyAction", nullptr, "FixedMemoAction", "FullMemoAction",
};

// An empty brace has a null action and becomes a separator. A second member makes the item the
// parent of that submenu.
constexpr MenuItem kFileMenu[] = {
    {"NewFileAction"},
    {"OpenFileAction"},
    {"SaveFileAction"},
    {"SaveAsFileAction"},
    {},
    {"CenterEntryAction"},
    {"DelRegAction", kDelRegItems},
    {},
    {"HTMLAction"},
    {"CSVAction"},
    {},
    {"HistoryAction1"},
    {"HistoryAction2"},
    {"HistoryAction3"},
    {"HistoryAction4"},
    {"HistoryAction5"},
    {"HistoryAction6"},
    {"HistoryAction7"},
    {"HistoryAction8"},
    {"HistoryAction9"},
    {"HistoryAction0"},
    {},
    {"CloseAction"},
};

constexpr MenuItem kEditMenu[] = {
    {"AddDataAction"},
    {"DeleteDataAction"},
    {},
    {"ModifyDateAction"},
};

constexpr MenuItem kViewMenu[] = {
    {"LifeAction"},
    {"YearAction"},
    {"MonthAction"},
    {"FullYearAction"},
    {"HalfYearAction"},
    {"ThirdYearAction"},
    {"QuaterYearAction"},
    {},
    {"PrevYearAction"},
    {"PrevMonthAction"},
    {"AppointAction"},
    {"NextMonthAction"},
    {"NextYearAction"},
    {},
    {"DataAction"},
    {"MemoAction"},
    {},
    {"DataBaseMainAction", kDataBaseItems},
    {},
    {"ToolBarAction", kToolBarItems},
    {"StatusBarAction"},
};

constexpr MenuItem kSetupMenu[] = {
    {"ChartAction"},
    {"ColorAction"},
    {"TargetAction"},
    {"DBSetupAction"},
    {"EntryAction"},
    {},
    {"PrevMonthStandardAction"},
    {"FiscalYearAction"},
    {"DBTitleAction"},
    {"ShortPeriodAction"},
    {"WeekAction"},
    {"DecimalPointAction"},
    {"OrderAction", kOrderItems},
    {"CulcAction", kCulcItems},
    {"CloseDayAction", kCloseDayItems},
    {"ScoreEditAction", kScoreEditItems},
    {},
    {"HistoryFileAction"},
    {"IniFileAction"},
};

constexpr MenuItem kOptionMenu[] = {
    {"ClipBoardCopyAction"}, {}, {"HeaderAction"}, {"FooterAction"}, {"TitleAction"}, {"ClipBoardVisionAction"},
};

// HelpF1Action and CBCopyAction have visible false, so they get no item here, only window-wide
// shortcuts.
constexpr MenuItem kHelpMenu[] = {
    {"HelpF1Action"}, {"CBCopyAction"}, {"HelpTopicsAction"}, {"AboutAction"}, {}, {"WebPageAction"},
};

constexpr MenuDef kMenus[] = {
    {"ファイル(&F)", kFileMenu}, {"編集(&E)", kEditMenu},         {"表示(&V)", kViewMenu},
    {"設定(&S)", kSetupMenu},    {"オプション(&O)", kOptionMenu}, {"ヘルプ(&H)", kHelpMenu},
};

constexpr const char* kEditPopup[] = {"AddDataAction", "DeleteDataAction", nullptr, "ModifyDateAction"};

constexpr ToolButtonDef kFileButtons[] = {
    {"NewFileAction"}, {"OpenFileAction"}, {"SaveFileAction"}, {}, {"HTMLAction"},
};
constexpr ToolButtonDef kVisionButtons[] = {
    {"PrevYearAction"}, {"PrevMonthAction"}, {"AppointAction"}, {"NextMonthAction"}, {"NextYearAction"}, {},
    {"DataAction"},     {"MemoAction"},
};
constexpr ToolButtonDef kSetupButtons[] = {
    {"ChartAction"}, {"ColorAction"}, {"TargetAction"}, {"DBSetupAction"}, {"EntryAction"},
};
constexpr ToolButtonDef kHelpButtons[] = {{"HelpTopicsAction"}};
constexpr ToolButtonDef kEditButtons[] = {{"AddDataAction"}, {"DeleteDataAction"}};
// The view buttons keep a fixed short text: their captions and tool tips take
// the database titles at run time.
constexpr ToolButtonDef kDBButtons[] = {
    {"DataBaseAction0", "標準"}, {},
    {"DataBaseAction1", "DB1"},  {"DataBaseAction2", "DB2"},
    {"DataBaseAction3", "DB3"},  {"DataBaseAction4", "DB4"},
    {"DataBaseAction5", "DB5"},  {"DataBaseAction6", "DB6"},
    {"DataBaseAction7", "DB7"},  {"DataBaseAction8", "DB8"},
    {"DataBaseAction9", "DB9"},
};

// Array order is layout order. The four bars with top 2 form the first row and the two with top 28
// form the second, because addToolBars breaks the row where top changes.
constexpr ToolBarDef kToolBars[] = {
    {"FileToolBar", 11, 2, "FileAction", kFileButtons},     {"VisionToolBar", 124, 2, "VisionAction", kVisionButtons},
    {"SetupToolBar", 306, 2, "SetupAction", kSetupButtons}, {"HelpToolBar", 434, 2, "HelpAction", kHelpButtons},
    {"EditToolBar", 11, 28, "EditAction", kEditButtons},    {"DBToolBar", 70, 28, "DBAction", kDBButtons},
};

}  // namespace

std::span<const ActionEntry> actionEntries() { return kActions; }

const ActionEntry& actionEntry(ActionId id) { return kActions[static_cast<std::size_t>(id)]; }

// Scans the table linearly, comparing by text. A found pointer points into the static array.
const ActionEntry* findActionEntry(std::string_view name) {
    const auto it =
        std::find_if(std::begin(kActions), std::end(kActions), [name](const ActionEntry& e) { return name == e.name; });
    return it == std::end(kActions) ? nullptr : &*it;
}

std::span<const MenuDef> mainMenus() { return kMenus; }

std::span<const char* const> editPopupItems() { return kEditPopup; }

std::span<const ToolBarDef> toolBars() { return kToolBars; }

// Splits at the first '|' only. "開く|既存のスコアファイルを開きます。" gives "開く". kMainMenuBarHint starts with
// '|', so its tool tip is empty.
std::string_view hintToolTip(std::string_view hint) {
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(0, bar);
}

// Returns the text after the first '|', including any later bars. Without a '|', it returns the
// whole hint, the same as the tool tip.
std::string_view hintStatusText(std::string_view hint) {
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

}  // namespace pinzo
