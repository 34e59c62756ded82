#pragma once
// The main window's own words, in one place.

#include "dialogs/dialog_text.h"

namespace pinzo::main_box_text {
using product_text::kApplicationTitle;
inline constexpr const char* kNoHint = "F1でヘルプを表示します。";
inline constexpr const char* kQuit = "終了してもよろしいですか？";
inline constexpr const char* kChangedSuffix = " が変更されています...　保存しますか？　";
inline constexpr const char* kDiscard = "データを破棄して終了しますか？";
inline constexpr const char* kConfirmCaption = "確認";
inline constexpr const char* kSaveAsTitle = "名前を付けて保存";
inline constexpr const char* kOpenTitle = "開く";
inline constexpr const char* kNewQuestion = "新規作成してもよろしいですか？";
inline constexpr const char* kAlreadyOpen = "すでにファイルは開いています...";
inline constexpr const char* kFileNotFound = "ファイルが見つかりません...";
inline constexpr const char* kEmptyHistory = "こちらにファイル履歴が表示されます";
inline constexpr const char* kEmptyHistoryHint = "ファイル履歴が表示されます。";
inline constexpr const char* kOpenHistorySuffix = " を開きます。";
inline constexpr const char* kNoInternet = "インターネット接続に失敗しました。";
inline constexpr const char* kNoBrowser = "ブラウザが起動できませんでした。";
// The maker's web site; only addresses below it need the connection check.
inline constexpr const char* kMakerSite = "https://pinzo.example.org/";
// The help's start page in its folder; an older installation has the one
// page beside the program instead.
inline constexpr const char* kHelpFolder = "help";
inline constexpr const char* kHelpFile = "pinzo4.html";
inline constexpr const char* kLifetimeCaption = "生涯スコア";
inline constexpr const char* kWholeList = "全体";
inline constexpr const char* kGameTotal = "G 合計";
inline constexpr const char* kAverage = "Avg.";
inline constexpr const char* kHighGame = "H/G";
inline constexpr const char* kHighSeries = "H/S";
inline constexpr const char* kAllGames = "すべてのゲーム";
// What a screen reader hears before each figure of the summary.
inline constexpr const char* kSpokenScope = "集計の対象";
inline constexpr const char* kSpokenGames = "ゲーム数";
inline constexpr const char* kSpokenTotal = "合計";
inline constexpr const char* kSpokenDate = "の日付";
inline constexpr const char* kSpokenAverageList = "月別アベレージ";
// The list's pop-up menu entry that sorts by a column from the keyboard.
inline constexpr const char* kSortMenu = "並べ替え(&R)";
inline constexpr const char* kPointChartTitle = "    得点分布表";
inline constexpr const char* kAvgCountsChartTitle = "アベレージ表＋ゲーム数";
inline constexpr const char* kAvgChartTitle = "　　アベレージ表";
// Around a database view's title in its status text.
inline constexpr const char* kDatabaseHintOpen = "「";
inline constexpr const char* kDatabaseHintClose = "」のスコアデータを表示します。";
inline constexpr const char* kTabs[] = {"生涯", "年間", "月間", "１ヵ年", "６ヵ月", "４ヵ月", "３ヵ月"};
}  // namespace pinzo::main_box_text
