#pragma once
// The score list as a spreadsheet file: UTF-8 CSV with a header row and one
// row per page record, in the order given.
//
// Columns: 日付 (yyyy/mm/dd), ページ (1..5), センター, イベント, 1G..9G (a
// blank game is an empty field), 続き ("1" when the page goes on on the next
// page, else empty), メモ1..メモ8.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_system.h"
#include "core/score_book.h"

namespace pinzo {

namespace csv_export_text {
inline constexpr const char* kFilter = "CSVファイル(*.csv)|*.csv";
inline constexpr const char* kSaved = "CSV形式でファイル出力しました。";
inline constexpr const char* kFailed = "CSV形式のファイルが出力できません。";
}  // namespace csv_export_text

inline constexpr int kCsvColumns = 22;
// The header row, UTF-8.
const std::array<const char*, kCsvColumns>& csvHeader();
inline constexpr int kCsvGameColumn = 4;        // 1G
inline constexpr int kCsvContinuesColumn = 13;  // 続き
inline constexpr int kCsvMemoColumn = 14;       // メモ1

// The header and the page records whose key lines stand at the given line
// positions (the list's ColPos), CR LF after every row. Positions outside
// the book are skipped.
std::string csvExport(const ScoreBook& book, const std::vector<int>& keyLinePositions);

// Whether a spreadsheet would take the text for a formula: it starts with
// "=", "+", "-" or "@" (after any apostrophes) and is no plain number.
bool looksLikeFormula(std::string_view text);
// The export's form of a name or memo: a leading apostrophe before what
// looksLikeFormula, so that a spreadsheet shows it as text.
std::string csvTextCell(std::string_view text);
// The import's way back from csvTextCell.
std::string_view fromCsvTextCell(std::string_view cell);

}  // namespace pinzo
