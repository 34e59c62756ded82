#pragma once
// Every action of the main window, one a line, in menu order: the name,
// then its texts and behaviour as ActionEntry fields. The action table and
// the ActionId names are both made from this one list.
//
// Texts are UTF-8 literals; a caption carries its "&" accelerator, a hint is
// "tool tip|status text" (a hint without "|" serves for both).

// clang-format off
#define PINZO_ACTIONS(X) \
    X(NewFileAction, .caption = "新規作成(&N)...", .hint = "新規作成|スコアファイルを新規に作成します。", .shortcut = "Ctrl+N") \
    X(OpenFileAction, .caption = "開く(&O)...", .hint = "開く|既存のスコアファイルを開きます。", .shortcut = "Ctrl+O") \
    X(SaveFileAction, .caption = "上書き保存(&S)", .hint = "上書き保存|スコアファイルを上書き保存します。", .shortcut = "Ctrl+S") \
    X(SaveAsFileAction, .caption = "名前を付けて保存(&A)...", .hint = "スコアファイルに名前を付けて保存します。") \
    X(CenterEntryAction, .caption = "センター名の一括登録(&C)...", .hint = "センター名を一括して登録します。") \
    X(DelRegAction, .caption = "レジストリの削除(&R)", .hint = "レジストリを削除します。") \
    X(DelPositionAction, .caption = "フォームの位置(&P)", .hint = "フォームの位置に関する情報を削除します。") \
    X(DelScoreTableAction, .caption = "スコアの表示(&S)", .hint = "スコアの表示に関する情報を削除します。", .tag = 1) \
    X(DelChartAction, .caption = "チャートの表示(&C)", .hint = "チャートの表示に関する情報を削除します。", .tag = 2) \
    X(DelDataBaseAction, .caption = "データベースの設定(&D)", .hint = "データベースの設定に関する情報を削除します。", .tag = 3) \
    X(DelEntryAction, .caption = "エントリーの設定(&E)", .hint = "エントリーの設定に関する情報をします。", .tag = 4) \
    X(DelOptionAction, .caption = "オプションの設定(&O)", .hint = "オプションの設定に関する情報を削除します。", .tag = 5) \
    X(DelHistoryAction, .caption = "ファイルの履歴(&H)", .hint = "ファイルの履歴に関する情報を削除します。", .tag = 6) \
    X(DelOthersAction, .caption = "その他の設定(&T)", .hint = "その他の設定に関する情報を削除します。", .tag = 7) \
    X(DelAllAction, .caption = "すべての情報(&A)", .hint = "すべての情報を削除します。", .tag = 8) \
    X(HTMLAction, .caption = "HTML形式で出力する(&H)...", .hint = "HTML出力|スコアデータをHTML形式で出力します。") \
    X(CSVAction, .caption = "CSV形式で出力(&V)...", .hint = "CSV出力|スコアデータをCSV形式で出力します。") \
    X(HistoryAction1, .caption = "&1", .hint = "指定のスコアファイルを開きます。") \
    X(HistoryAction2, .caption = "&2", .hint = "指定のスコアファイルを開きます。", .tag = 1) \
    X(HistoryAction3, .caption = "&3", .hint = "指定のスコアファイルを開きます。", .tag = 2) \
    X(HistoryAction4, .caption = "&4", .hint = "指定のスコアファイルを開きます。", .tag = 3) \
    X(HistoryAction5, .caption = "&5", .hint = "指定のスコアファイルを開きます。", .tag = 4) \
    X(HistoryAction6, .caption = "&6", .hint = "指定のスコアファイルを開きます。", .tag = 5) \
    X(HistoryAction7, .caption = "&7", .hint = "指定のスコアファイルを開きます。", .tag = 6) \
    X(HistoryAction8, .caption = "&8", .hint = "指定のスコアファイルを開きます。", .tag = 7) \
    X(HistoryAction9, .caption = "&9", .hint = "指定のスコアファイルを開きます。", .tag = 8) \
    X(HistoryAction0, .caption = "&0", .hint = "指定のスコアファイルを開きます。", .tag = 9) \
    X(CloseAction, .caption = "終了(&X)", .hint = "ピンゾーを終了します。", .shortcut = "Ctrl+Q") \
    X(AddDataAction, .caption = "データの追加・修正(&A)...", .hint = "追加・修正|スコアデータを追加・修正します。", .shortcut = "Ctrl+E") \
    X(DeleteDataAction, .caption = "データの削除(&D)...", .hint = "削除|スコアデータを削除します。") \
    X(ModifyDateAction, .caption = "投球日の修正(&M)...", .hint = "入力済みのスコアデータの投球日を修正します。") \
    X(LifeAction, .caption = "生涯スコア(&L)", .hint = "生涯スコアを表示します。", .group = 1, .checked = true, .check = ActionCheck::Radio) \
    X(YearAction, .caption = "年間スコア(&Y)", .hint = "年間スコアを表示します。", .tag = 1, .group = 1, .check = ActionCheck::Radio) \
    X(MonthAction, .caption = "月間スコア(&M)", .hint = "月間スコアを表示します。", .tag = 2, .group = 1, .check = ActionCheck::Radio) \
    X(FullYearAction, .caption = "１ヵ年スコア(&F)", .hint = "１ヵ年スコアを表示します。", .tag = 3, .group = 1, .check = ActionCheck::Radio) \
    X(HalfYearAction, .caption = "６ヵ月スコア(&H)", .hint = "６ヵ月スコアを表示します。", .tag = 4, .group = 1, .check = ActionCheck::Radio) \
    X(ThirdYearAction, .caption = "４ヵ月スコア(&T)", .hint = "４ヵ月スコアを表示します。", .tag = 5, .group = 1, .check = ActionCheck::Radio) \
    X(QuaterYearAction, .caption = "３ヵ月スコア(&Q)", .hint = "３ヵ月スコアを表示します。", .tag = 6, .group = 1, .check = ActionCheck::Radio) \
    X(PrevYearAction, .caption = "前年(&P)", .hint = "前年|前年のスコアを表示します。", .tag = -12) \
    X(PrevMonthAction, .caption = "前月(&R)", .hint = "前月|前月のスコアを表示します。", .tag = -1) \
    X(AppointAction, .caption = "指定(&A)", .hint = "指定|指定した年月のスコアを表示します。") \
    X(NextMonthAction, .caption = "翌月(&E)", .hint = "翌月|翌月のスコアを表示します。", .tag = 1) \
    X(NextYearAction, .caption = "翌年(&X)", .hint = "翌年|翌年のスコアを表示します。", .tag = 12) \
    X(DataAction, .caption = "詳細データ(&S)...", .hint = "詳細データ|詳細データを一覧で表示します。") \
    X(MemoAction, .caption = "メモ一覧(&O)...", .hint = "メモ一覧|メモの一覧を表示します。") \
    X(DataBaseMainAction, .caption = "データベース表示(&D)", .hint = "データベースを表示します。") \
    X(DataBaseAction0, .caption = "標準表示(&0)", .hint = "標準表示|スコアデータを標準設定で表示します。", .group = 2, .checked = true, .check = ActionCheck::Radio) \
    X(DataBaseAction1, .caption = "DB1(&1)", .tag = 1, .group = 2, .check = ActionCheck::Radio) \
    X(DataBaseAction2, .caption = "DB2(&2)", .tag = 2, .group = 2, .check = ActionCheck::Radio) \
    X(DataBaseAction3, .caption = "DB3(&3)", .tag = 3, .group = 2, .check = ActionCheck::Radio) \
    X(DataBaseAction4, .caption = "DB4(&4)", .tag = 4, .group = 2, .check = ActionCheck::Radio) \
    X(DataBaseAction5, .caption = "DB5(&5)", .tag = 5, .group = 2, .check = ActionCheck::Radio) \
    X(DataBaseAction6, .caption = "DB6(&6)", .tag = 6, .group = 2, .check = ActionCheck::Radio) \
    X(DataBaseAction7, .caption = "DB7(&7)", .tag = 7, .group = 2, .check = ActionCheck::Radio) \
    X(DataBaseAction8, .caption = "DB8(&8)", .tag = 8, .group = 2, .check = ActionCheck::Radio) \
    X(DataBaseAction9, .caption = "DB9(&9)", .tag = 9, .group = 2, .check = ActionCheck::Radio) \
    X(ToolBarAction, .caption = "ツールバー(&B)", .hint = "ツールバーの表示/非表示を切り替えます。") \
    X(FileAction, .caption = "ファイル(&F)", .hint = "ファイル関連のツールバーの表示/非表示を切り替えます。", .tag = 1, .check = ActionCheck::Toggle) \
    X(EditAction, .caption = "編集(&E)", .hint = "編集関連のツールバーの表示/非表示を切り替えます。", .tag = 2, .check = ActionCheck::Toggle) \
    X(VisionAction, .caption = "表示(&V)", .hint = "表示関連のツールバーの表示/非表示を切り替えます。", .tag = 3, .check = ActionCheck::Toggle) \
    X(SetupAction, .caption = "設定(&S)", .hint = "設定関連のツールバーの表示/非表示を切り替えます。", .tag = 4, .check = ActionCheck::Toggle) \
    X(DBAction, .caption = "データベース(&D)", .hint = "データベース関連のツールバーの表示/非表示を切り替えます。", .tag = 5, .check = ActionCheck::Toggle) \
    X(HelpAction, .caption = "ヘルプ(&H)", .hint = "ヘルプのツールバーの表示/非表示を切り替えます。", .tag = 6, .check = ActionCheck::Toggle) \
    X(StatusBarAction, .caption = "ステータスバー(&C)", .hint = "ステータスバーの表示/非表示を切り替えます。", .checked = true, .check = ActionCheck::Toggle) \
    X(ChartAction, .caption = "チャート表示(&C)...", .hint = "チャート表示|チャート表示に関する設定をします。") \
    X(ColorAction, .caption = "カラー表示(&L)...", .hint = "カラー表示|カラー表示に関する設定をします。") \
    X(TargetAction, .caption = "目標アベレージ(&A)...", .hint = "目標アベレージ|目標アベレージに関する設定をします。") \
    X(DBSetupAction, .caption = "データベース(&D)...", .hint = "データベース|データベースに関する設定をします。") \
    X(EntryAction, .caption = "エントリー(&E)...", .hint = "エントリー|エントリーに関する設定をします。") \
    X(PrevMonthStandardAction, .caption = "前月を基準にする(&P)", .hint = "前月を基準にする/しないを切り替えます。", .check = ActionCheck::Toggle) \
    X(FiscalYearAction, .caption = "年度単位にする(&Y)", .hint = "年間スコアは年度単位に表示する/しないを切り替えます。", .check = ActionCheck::Toggle) \
    X(DBTitleAction, .caption = "データベースのタイトルを表示する(&B)", .hint = "データベースタイトルの表示する/しないを切り替えます。", .check = ActionCheck::Toggle) \
    X(ShortPeriodAction, .caption = "期間表示を短い形式にする(&N)", .hint = "期間表示を短い形式で表示する/しないを切り替えます。", .check = ActionCheck::Toggle) \
    X(WeekAction, .caption = "投球日に曜日を表示する(&W)", .hint = "投球日に曜日を表示する/しないを切り替えます。", .check = ActionCheck::Toggle) \
    X(DecimalPointAction, .caption = "Avg.を小数点形式する(&V)", .hint = "Avg.を小数点形式で表示する/しないを切り替えます。", .checked = true, .check = ActionCheck::Toggle) \
    X(OrderAction, .caption = "投球日の表示順(&O)", .hint = "投球日の表示順を設定します。") \
    X(LatestAction, .caption = "昇順＆最新(&N)", .hint = "投球日を昇順＆最新に設定します。", .group = 3, .check = ActionCheck::Radio) \
    X(AscendAction, .caption = "昇順(&A)", .hint = "投球日を昇順に設定します。", .group = 3, .check = ActionCheck::Radio) \
    X(DownAction, .caption = "降順(&D)", .hint = "投球日を降順に設定します。", .group = 3, .check = ActionCheck::Radio) \
    X(CulcAction, .caption = "合計とAvg.の計算方法(&U)", .hint = "合計とAvg.の計算方法を設定します。") \
    X(CulcPageAction, .caption = "ページ単位にする(&P)", .hint = "ページ単位で計算します。", .group = 4, .check = ActionCheck::Radio) \
    X(CulcNextAction, .caption = "次頁を有効にする(&N)", .hint = "次頁を有効にして計算します。", .group = 4, .check = ActionCheck::Radio) \
    X(CulcRecordAction, .caption = "レコード単位にする(&R)", .hint = "レコード単位で計算します。", .group = 4, .check = ActionCheck::Radio) \
    X(CloseDayAction, .caption = "締め日(&F)", .hint = "締め日を設定します。") \
    X(CloseDay30Action, .caption = "月末にする(&L)", .hint = "締め日を月末に設定します。", .group = 5, .check = ActionCheck::Radio) \
    X(CloseDay15Action, .caption = "15日にする(&1)", .hint = "締め日を15日に設定します。", .group = 5, .check = ActionCheck::Radio) \
    X(CloseDay20Action, .caption = "20日にする(&2)", .hint = "締め日を20日に設定します。", .group = 5, .check = ActionCheck::Radio) \
    X(CloseDay25Action, .caption = "25日にする(&3)", .hint = "締め日を25日に設定します。", .group = 5, .check = ActionCheck::Radio) \
    X(ScoreEditAction, .caption = "スコアデータの編集(&S)", .hint = "スコアデータの編集に関する設定をします。") \
    X(AddEditAction, .caption = "起動直後にデータを追加・修正する(&V)", .hint = "起動直後に「データの追加・修正」画面を表示する/しないを切り替えます。", .check = ActionCheck::Toggle) \
    X(DataModifyAction, .caption = "日付をダブルクリックして修正する(&K)", .hint = "日付をダブルクリックしてスコアを修正できる/できないを切り替えます。", .check = ActionCheck::Toggle) \
    X(FixedMemoAction, .caption = "メモ欄に定型文を挿入する(&X)...", .hint = "編集画面でメモ欄に定型文を挿入します。", .check = ActionCheck::Shown) \
    X(FullMemoAction, .caption = "メモ欄を大きく表示する(&M)", .hint = "編集画面でメモ欄を大きく表示する/しないを切り替えます。", .check = ActionCheck::Toggle) \
    X(HistoryFileAction, .caption = "ファイルの履歴を表示する(&H)", .hint = "ファイルの履歴を表示する/しないを切り替えます。", .checked = true, .check = ActionCheck::Toggle) \
    X(IniFileAction, .caption = "設定ファイル(*.ini) に保存する(&I)", .hint = "レジストリではなく設定ファイル(*.ini) に保存する/しないを切り替えます。", .check = ActionCheck::Toggle) \
    X(ClipBoardCopyAction, .caption = "クリップボードにコピーする(&C)", .hint = "クリップボードにコピーする/しないを切り替えます。", .check = ActionCheck::Toggle) \
    X(HeaderAction, .caption = "ヘッダを付ける(&H)...", .hint = "ヘッダを編集します。", .check = ActionCheck::Shown) \
    X(FooterAction, .caption = "フッタを付ける(&F)...", .hint = "フッタを編集します。", .check = ActionCheck::Shown) \
    X(TitleAction, .caption = "タイトルを付ける(&T)", .hint = "タイトルを付ける/付けないを切り替えます。", .check = ActionCheck::Toggle) \
    X(ClipBoardVisionAction, .caption = "クリップボードの内容を表示する(&V)", .hint = "クリップボードの内容の表示/非表示を切り替えます。", .check = ActionCheck::Toggle) \
    X(HelpF1Action, .caption = "F1でヘルプを表示する", .shortcut = "F1", .visible = false) \
    X(CBCopyAction, .caption = "表示データをクリップボードへコピーする", .shortcut = "Ctrl+C", .visible = false) \
    X(HelpTopicsAction, .caption = "目次(&C)...", .hint = "ヘルプ（読んでね！）|「目次」タブを開きます。") \
    X(AboutAction, .caption = "バージョン情報(&A)...", .hint = "バージョンや著作権情報を表示します。") \
    X(WebPageAction, .caption = "ピンゾーでコロコロ生活(&M)...", .hint = "ピンゾーの作者のウェブページを表示します。")
// clang-format on
