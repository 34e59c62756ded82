#include "app/action_table.h"

#include <algorithm>
#include <array>

namespace pinzo {

namespace {

// One action a line, as the table is read.
// clang-format off
constexpr ActionEntry kActions[] = {
    {.name = "NewFileAction", .caption = "新規作成(&N)...", .hint = "新規作成|スコアファイルを新規に作成します。", .shortcut = "Ctrl+N"},
    {.name = "OpenFileAction", .caption = "開く(&O)...", .hint = "開く|既存のスコアファイルを開きます。", .shortcut = "Ctrl+O"},
    {.name = "SaveFileAction", .caption = "上書き保存(&S)", .hint = "上書き保存|スコアファイルを上書き保存します。", .shortcut = "Ctrl+S"},
    {.name = "SaveAsFileAction", .caption = "名前を付けて保存(&A)...", .hint = "スコアファイルに名前を付けて保存します。"},
    {.name = "CenterEntryAction", .caption = "センター名の一括登録(&C)...", .hint = "センター名を一括して登録します。"},
    {.name = "DelRegAction", .caption = "レジストリの削除(&R)", .hint = "レジストリを削除します。"},
    {.name = "DelPositionAction", .caption = "フォームの位置(&P)", .hint = "フォームの位置に関する情報を削除します。"},
    {.name = "DelScoreTableAction", .caption = "スコアの表示(&S)", .hint = "スコアの表示に関する情報を削除します。", .tag = 1},
    {.name = "DelChartAction", .caption = "チャートの表示(&C)", .hint = "チャートの表示に関する情報を削除します。", .tag = 2},
    {.name = "DelDataBaseAction", .caption = "データベースの設定(&D)", .hint = "データベースの設定に関する情報を削除します。", .tag = 3},
    {.name = "DelEntryAction", .caption = "エントリーの設定(&E)", .hint = "エントリーの設定に関する情報をします。", .tag = 4},
    {.name = "DelOptionAction", .caption = "オプションの設定(&O)", .hint = "オプションの設定に関する情報を削除します。", .tag = 5},
    {.name = "DelHistoryAction", .caption = "ファイルの履歴(&H)", .hint = "ファイルの履歴に関する情報を削除します。", .tag = 6},
    {.name = "DelOthersAction", .caption = "その他の設定(&T)", .hint = "その他の設定に関する情報を削除します。", .tag = 7},
    {.name = "DelAllAction", .caption = "すべての情報(&A)", .hint = "すべての情報を削除します。", .tag = 8},
    {.name = "HTMLAction", .caption = "HTML形式で出力する(&H)...", .hint = "HTML出力|スコアデータをHTML形式で出力します。"},
    {.name = "CSVAction", .caption = "CSV形式で出力(&V)...", .hint = "CSV出力|スコアデータをCSV形式で出力します。"},
    {.name = "HistoryAction1", .caption = "&1", .hint = "指定のスコアファイルを開きます。"},
    {.name = "HistoryAction2", .caption = "&2", .hint = "指定のスコアファイルを開きます。", .tag = 1},
    {.name = "HistoryAction3", .caption = "&3", .hint = "指定のスコアファイルを開きます。", .tag = 2},
    {.name = "HistoryAction4", .caption = "&4", .hint = "指定のスコアファイルを開きます。", .tag = 3},
    {.name = "HistoryAction5", .caption = "&5", .hint = "指定のスコアファイルを開きます。", .tag = 4},
    {.name = "HistoryAction6", .caption = "&6", .hint = "指定のスコアファイルを開きます。", .tag = 5},
    {.name = "HistoryAction7", .caption = "&7", .hint = "指定のスコアファイルを開きます。", .tag = 6},
    {.name = "HistoryAction8", .caption = "&8", .hint = "指定のスコアファイルを開きます。", .tag = 7},
    {.name = "HistoryAction9", .caption = "&9", .hint = "指定のスコアファイルを開きます。", .tag = 8},
    {.name = "HistoryAction0", .caption = "&0", .hint = "指定のスコアファイルを開きます。", .tag = 9},
    {.name = "CloseAction", .caption = "終了(&X)", .hint = "ピンゾーを終了します。", .shortcut = "Ctrl+Q"},
    {.name = "AddDataAction", .caption = "データの追加・修正(&A)...", .hint = "追加・修正|スコアデータを追加・修正します。", .shortcut = "Ctrl+E"},
    {.name = "DeleteDataAction", .caption = "データの削除(&D)...", .hint = "削除|スコアデータを削除します。"},
    {.name = "ModifyDateAction", .caption = "投球日の修正(&M)...", .hint = "入力済みのスコアデータの投球日を修正します。"},
    {.name = "LifeAction", .caption = "生涯スコア(&L)", .hint = "生涯スコアを表示します。", .group = 1, .checked = true, .check = ActionCheck::Radio},
    {.name = "YearAction", .caption = "年間スコア(&Y)", .hint = "年間スコアを表示します。", .tag = 1, .group = 1, .check = ActionCheck::Radio},
    {.name = "MonthAction", .caption = "月間スコア(&M)", .hint = "月間スコアを表示します。", .tag = 2, .group = 1, .check = ActionCheck::Radio},
    {.name = "FullYearAction", .caption = "１ヵ年スコア(&F)", .hint = "１ヵ年スコアを表示します。", .tag = 3, .group = 1, .check = ActionCheck::Radio},
    {.name = "HalfYearAction", .caption = "６ヵ月スコア(&H)", .hint = "６ヵ月スコアを表示します。", .tag = 4, .group = 1, .check = ActionCheck::Radio},
    {.name = "ThirdYearAction", .caption = "４ヵ月スコア(&T)", .hint = "４ヵ月スコアを表示します。", .tag = 5, .group = 1, .check = ActionCheck::Radio},
    {.name = "QuaterYearAction", .caption = "３ヵ月スコア(&Q)", .hint = "３ヵ月スコアを表示します。", .tag = 6, .group = 1, .check = ActionCheck::Radio},
    {.name = "PrevYearAction", .caption = "前年(&P)", .hint = "前年|前年のスコアを表示します。", .tag = -12},
    {.name = "PrevMonthAction", .caption = "前月(&R)", .hint = "前月|前月のスコアを表示します。", .tag = -1},
    {.name = "AppointAction", .caption = "指定(&A)", .hint = "指定|指定した年月のスコアを表示します。"},
    {.name = "NextMonthAction", .caption = "翌月(&E)", .hint = "翌月|翌月のスコアを表示します。", .tag = 1},
    {.name = "NextYearAction", .caption = "翌年(&X)", .hint = "翌年|翌年のスコアを表示します。", .tag = 12},
    {.name = "DataAction", .caption = "詳細データ(&S)...", .hint = "詳細データ|詳細データを一覧で表示します。"},
    {.name = "MemoAction", .caption = "メモ一覧(&O)...", .hint = "メモ一覧|メモの一覧を表示します。"},
    {.name = "DataBaseMainAction", .caption = "データベース表示(&D)", .hint = "データベースを表示します。"},
    {.name = "DataBaseAction0", .caption = "標準表示(&0)", .hint = "標準表示|スコアデータを標準設定で表示します。", .group = 2, .checked = true, .check = ActionCheck::Radio},
    {.name = "DataBaseAction1", .caption = "DB1(&1)", .tag = 1, .group = 2, .check = ActionCheck::Radio},
    {.name = "DataBaseAction2", .caption = "DB2(&2)", .tag = 2, .group = 2, .check = ActionCheck::Radio},
    {.name = "DataBaseAction3", .caption = "DB3(&3)", .tag = 3, .group = 2, .check = ActionCheck::Radio},
    {.name = "DataBaseAction4", .caption = "DB4(&4)", .tag = 4, .group = 2, .check = ActionCheck::Radio},
    {.name = "DataBaseAction5", .caption = "DB5(&5)", .tag = 5, .group = 2, .check = ActionCheck::Radio},
    {.name = "DataBaseAction6", .caption = "DB6(&6)", .tag = 6, .group = 2, .check = ActionCheck::Radio},
    {.name = "DataBaseAction7", .caption = "DB7(&7)", .tag = 7, .group = 2, .check = ActionCheck::Radio},
    {.name = "DataBaseAction8", .caption = "DB8(&8)", .tag = 8, .group = 2, .check = ActionCheck::Radio},
    {.name = "DataBaseAction9", .caption = "DB9(&9)", .tag = 9, .group = 2, .check = ActionCheck::Radio},
    {.name = "ToolBarAction", .caption = "ツールバー(&B)", .hint = "ツールバーの表示/非表示を切り替えます。"},
    {.name = "FileAction", .caption = "ファイル(&F)", .hint = "ファイル関連のツールバーの表示/非表示を切り替えます。", .tag = 1, .check = ActionCheck::Toggle},
    {.name = "EditAction", .caption = "編集(&E)", .hint = "編集関連のツールバーの表示/非表示を切り替えます。", .tag = 2, .check = ActionCheck::Toggle},
    {.name = "VisionAction", .caption = "表示(&V)", .hint = "表示関連のツールバーの表示/非表示を切り替えます。", .tag = 3, .check = ActionCheck::Toggle},
    {.name = "SetupAction", .caption = "設定(&S)", .hint = "設定関連のツールバーの表示/非表示を切り替えます。", .tag = 4, .check = ActionCheck::Toggle},
    {.name = "DBAction", .caption = "データベース(&D)", .hint = "データベース関連のツールバーの表示/非表示を切り替えます。", .tag = 5, .check = ActionCheck::Toggle},
    {.name = "HelpAction", .caption = "ヘルプ(&H)", .hint = "ヘルプのツールバーの表示/非表示を切り替えます。", .tag = 6, .check = ActionCheck::Toggle},
    {.name = "StatusBarAction", .caption = "ステータスバー(&C)", .hint = "ステータスバーの表示/非表示を切り替えます。", .checked = true, .check = ActionCheck::Toggle},
    {.name = "ChartAction", .caption = "チャート表示(&C)...", .hint = "チャート表示|チャート表示に関する設定をします。"},
    {.name = "ColorAction", .caption = "カラー表示(&L)...", .hint = "カラー表示|カラー表示に関する設定をします。"},
    {.name = "TargetAction", .caption = "目標アベレージ(&A)...", .hint = "目標アベレージ|目標アベレージに関する設定をします。"},
    {.name = "DBSetupAction", .caption = "データベース(&D)...", .hint = "データベース|データベースに関する設定をします。"},
    {.name = "EntryAction", .caption = "エントリー(&E)...", .hint = "エントリー|エントリーに関する設定をします。"},
    {.name = "PrevMonthStandardAction", .caption = "前月を基準にする(&P)", .hint = "前月を基準にする/しないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "FiscalYearAction", .caption = "年度単位にする(&Y)", .hint = "年間スコアは年度単位に表示する/しないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "DBTitleAction", .caption = "データベースのタイトルを表示する(&B)", .hint = "データベースタイトルの表示する/しないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "ShortPeriodAction", .caption = "期間表示を短い形式にする(&N)", .hint = "期間表示を短い形式で表示する/しないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "WeekAction", .caption = "投球日に曜日を表示する(&W)", .hint = "投球日に曜日を表示する/しないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "DecimalPointAction", .caption = "Avg.を小数点形式する(&V)", .hint = "Avg.を小数点形式で表示する/しないを切り替えます。", .checked = true, .check = ActionCheck::Toggle},
    {.name = "OrderAction", .caption = "投球日の表示順(&O)", .hint = "投球日の表示順を設定します。"},
    {.name = "LatestAction", .caption = "昇順＆最新(&N)", .hint = "投球日を昇順＆最新に設定します。", .group = 3, .check = ActionCheck::Radio},
    {.name = "AscendAction", .caption = "昇順(&A)", .hint = "投球日を昇順に設定します。", .group = 3, .check = ActionCheck::Radio},
    {.name = "DownAction", .caption = "降順(&D)", .hint = "投球日を降順に設定します。", .group = 3, .check = ActionCheck::Radio},
    {.name = "CulcAction", .caption = "合計とAvg.の計算方法(&U)", .hint = "合計とAvg.の計算方法を設定します。"},
    {.name = "CulcPageAction", .caption = "ページ単位にする(&P)", .hint = "ページ単位で計算します。", .group = 4, .check = ActionCheck::Radio},
    {.name = "CulcNextAction", .caption = "次頁を有効にする(&N)", .hint = "次頁を有効にして計算します。", .group = 4, .check = ActionCheck::Radio},
    {.name = "CulcRecordAction", .caption = "レコード単位にする(&R)", .hint = "レコード単位で計算します。", .group = 4, .check = ActionCheck::Radio},
    {.name = "CloseDayAction", .caption = "締め日(&F)", .hint = "締め日を設定します。"},
    {.name = "CloseDay30Action", .caption = "月末にする(&L)", .hint = "締め日を月末に設定します。", .group = 5, .check = ActionCheck::Radio},
    {.name = "CloseDay15Action", .caption = "15日にする(&1)", .hint = "締め日を15日に設定します。", .group = 5, .check = ActionCheck::Radio},
    {.name = "CloseDay20Action", .caption = "20日にする(&2)", .hint = "締め日を20日に設定します。", .group = 5, .check = ActionCheck::Radio},
    {.name = "CloseDay25Action", .caption = "25日にする(&3)", .hint = "締め日を25日に設定します。", .group = 5, .check = ActionCheck::Radio},
    {.name = "ScoreEditAction", .caption = "スコアデータの編集(&S)", .hint = "スコアデータの編集に関する設定をします。"},
    {.name = "AddEditAction", .caption = "起動直後にデータを追加・修正する(&V)", .hint = "起動直後に「データの追加・修正」画面を表示する/しないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "DataModifyAction", .caption = "日付をダブルクリックして修正する(&K)", .hint = "日付をダブルクリックしてスコアを修正できる/できないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "FixedMemoAction", .caption = "メモ欄に定型文を挿入する(&X)...", .hint = "編集画面でメモ欄に定型文を挿入します。", .check = ActionCheck::Shown},
    {.name = "FullMemoAction", .caption = "メモ欄を大きく表示する(&M)", .hint = "編集画面でメモ欄を大きく表示する/しないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "HistoryFileAction", .caption = "ファイルの履歴を表示する(&H)", .hint = "ファイルの履歴を表示する/しないを切り替えます。", .checked = true, .check = ActionCheck::Toggle},
    {.name = "IniFileAction", .caption = "設定ファイル(*.ini) に保存する(&I)", .hint = "レジストリではなく設定ファイル(*.ini) に保存する/しないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "ClipBoardCopyAction", .caption = "クリップボードにコピーする(&C)", .hint = "クリップボードにコピーする/しないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "HeaderAction", .caption = "ヘッダを付ける(&H)...", .hint = "ヘッダを編集します。", .check = ActionCheck::Shown},
    {.name = "FooterAction", .caption = "フッタを付ける(&F)...", .hint = "フッタを編集します。", .check = ActionCheck::Shown},
    {.name = "TitleAction", .caption = "タイトルを付ける(&T)", .hint = "タイトルを付ける/付けないを切り替えます。", .check = ActionCheck::Toggle},
    {.name = "ClipBoardVisionAction", .caption = "クリップボードの内容を表示する(&V)", .hint = "クリップボードの内容の表示/非表示を切り替えます。", .check = ActionCheck::Toggle},
    {.name = "HelpF1Action", .caption = "F1でヘルプを表示する", .shortcut = "F1", .visible = false},
    {.name = "CBCopyAction", .caption = "表示データをクリップボードへコピーする", .shortcut = "Ctrl+C", .visible = false},
    {.name = "HelpTopicsAction", .caption = "目次(&C)...", .hint = "ヘルプ（読んでね！）|「目次」タブを開きます。"},
    {.name = "AboutAction", .caption = "バージョン情報(&A)...", .hint = "バージョンや著作権情報を表示します。"},
    {.name = "WebPageAction", .caption = "ピンゾーでコロコロ生活(&M)...", .hint = "ピンゾーの作者のウェブページを表示します。"},
};
// clang-format on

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

constexpr ToolBarDef kToolBars[] = {
    {"FileToolBar", 11, 2, "FileAction", kFileButtons},     {"VisionToolBar", 124, 2, "VisionAction", kVisionButtons},
    {"SetupToolBar", 306, 2, "SetupAction", kSetupButtons}, {"HelpToolBar", 434, 2, "HelpAction", kHelpButtons},
    {"EditToolBar", 11, 28, "EditAction", kEditButtons},    {"DBToolBar", 70, 28, "DBAction", kDBButtons},
};

}  // namespace

std::span<const ActionEntry> actionEntries() { return kActions; }

const ActionEntry* findActionEntry(std::string_view name) {
    const auto it =
        std::find_if(std::begin(kActions), std::end(kActions), [name](const ActionEntry& e) { return name == e.name; });
    return it == std::end(kActions) ? nullptr : &*it;
}

std::span<const MenuDef> mainMenus() { return kMenus; }

std::span<const char* const> editPopupItems() { return kEditPopup; }

std::span<const ToolBarDef> toolBars() { return kToolBars; }

std::string_view hintToolTip(std::string_view hint) {
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(0, bar);
}

std::string_view hintStatusText(std::string_view hint) {
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

}  // namespace pinzo
