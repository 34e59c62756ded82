#pragma once
// Days from a spreadsheet into the score book, each through the edit
// dialog's own rules (DayPages): a CSV is taken whole or not at all.
//
// Two layouts are read:
// - the one the export writes, recognised by its header row: one row per
//   page record. A row replaces the page of its date and number; pages of
//   that date the CSV does not list are kept, and a new number must follow
//   the day's last page.
// - a simpler one: date, centre, event, then the day's games, as many as
//   there are (more than nine go on on continued pages, up to five pages a
//   day). A first row whose first field is "日付" is a header. Each row adds
//   its pages after the pages of earlier rows of the same date; a date that
//   already has data in the book is refused unless the rows give exactly
//   the day the book holds.
// Dates are yyyy/mm/dd or yyyy-mm-dd, month and day with one or two digits.
// Rows whose fields are all empty are skipped. Nothing is ever deleted.

#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/score_book.h"

namespace pinzo {

namespace csv_import_text {
inline constexpr const char* kAtLine = "行目: ";
inline constexpr const char* kBadPage = "ページは 1 から 5 までの数字で入力してください。";
inline constexpr const char* kPageTwice = "同じ日付とページの行がほかにもあります。";
inline constexpr const char* kPageGap = "前のページがありません。";
inline constexpr const char* kBadContinues = "続きは 1 か空欄で入力してください。";
inline constexpr const char* kCannotContinue = "次頁につづくのは9ゲームを入力した1～4ページだけです。";
inline constexpr const char* kTooManyFields = "列が多すぎます。";
inline constexpr const char* kNotShiftJis = "Shift-JISで表せない文字があります。";
inline constexpr const char* kControlCharacter = "制御文字は入力できません。";
inline constexpr const char* kNameTooLong = "センター名とイベント名は半角72文字(全角36文字)までです。";
inline constexpr const char* kNoRows = "取り込むデータがありません。";
}  // namespace csv_import_text

struct CsvDayChange {
    enum Kind { Added, Replaced, Unchanged } kind = Added;
    Date date;
    int pagesBefore = 0;
    int pagesAfter = 0;
};

struct CsvImport {
    bool fullLayout = false;
    // "3行目: センター名を入力してください。", UTF-8, in line order; one
    // line of text each.
    std::vector<std::string> refusals;
    std::vector<CsvDayChange> days;  // in date order
    // The book with the added and replaced days; the unchanged ones stay
    // where they were. Meaningful only without refusals.
    ScoreBook book;
    bool ok() const { return refusals.empty(); }
    bool changesBook() const;
};

CsvImport importCsv(std::string_view csv, const ScoreBook& book);

}  // namespace pinzo
