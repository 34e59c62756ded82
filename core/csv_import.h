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
// Dates are yyyy/mm/dd or yyyy-mm-dd, month and day with one or two digits,
// from 1980 to 2079 (the days the window can show). Rows whose fields are
// all empty are skipped. Nothing is ever deleted.
//
// The bytes may be UTF-8 (with or without a byte-order mark), UTF-16 with a
// byte-order mark, or else Shift-JIS, what Japanese spreadsheets write.
// A name or memo may hold any character the score file can hold: not Ctrl-Z
// (it ends a file read as text), nor a line break in a name. A cell that the
// export marked with a leading apostrophe, so that a spreadsheet shows it as
// text, comes back without it.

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
inline constexpr const char* kDateOutOfRange = "日付は 1980/01/01 から 2079/12/31 までで入力してください。";
inline constexpr const char* kUnknownEncoding =
    "文字コードが分かりません。UTF-8、UTF-16 (BOM付き) または Shift-JIS で保存してください。";
inline constexpr const char* kUtf8 = "UTF-8";
inline constexpr const char* kUtf8Bom = "UTF-8 (BOM付き)";
inline constexpr const char* kUtf16 = "UTF-16";
inline constexpr const char* kShiftJis = "Shift-JIS";
}  // namespace csv_import_text

struct CsvDayChange {
    enum Kind { Added, Replaced, Unchanged } kind = Added;
    Date date;
    int pagesBefore = 0;
    int pagesAfter = 0;
};

// The file's bytes as UTF-8 text, and the name of the encoding found; an
// empty name when the bytes are none of the four.
struct CsvTextBytes {
    std::string text;
    std::string encoding;
};
CsvTextBytes decodeCsvBytes(std::string_view bytes);

struct CsvImport {
    bool fullLayout = false;
    std::string encoding;  // as decodeCsvBytes named it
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

// The file's bytes into the book; one pass over the book whatever the
// number of days.
CsvImport importCsv(std::string_view bytes, const ScoreBook& book);

}  // namespace pinzo
