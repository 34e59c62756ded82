#pragma once
// Comma-separated values as spreadsheets write them (RFC 4180): fields that
// hold a comma, a quote, CR or LF are quoted with the quotes doubled, and
// records end with CR LF. The reader also takes LF or a lone CR as the end
// of a record and skips a UTF-8 byte-order mark.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_arena.h"

namespace pinzo {

namespace csv_text {
inline constexpr const char* kOpenQuote = "引用符 (\") が閉じていません。";
inline constexpr const char* kAfterQuote = "引用符 (\") の後に区切りのカンマがありません。";
}  // namespace csv_text

// One field as it stands in a record (quoted as well when it starts with
// a byte-order mark).
std::string csvField(std::string_view text);
// The fields joined by "," and ended by CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

struct CsvRecord {
    int line = 0;  // the line of the file where the record starts, from 1
    // Views of the text read, or of the table's own store for a field whose
    // doubled quotes were undone.
    std::span<const std::string_view> fields;
};

// Valid while the text it was read from lives. Moved, never copied: the
// records view the table's own stores.
struct CsvTable {
    std::vector<CsvRecord> records;
    std::vector<std::string_view> fields;  // every record's, one after another
    TextArena unquoted;
    // A fault stops the reading: the line where it lies and its text.
    int faultLine = 0;
    std::string fault;
    bool ok() const { return fault.empty(); }
};

// Every record of the text; a line that ends the text adds no empty record.
CsvTable parseCsv(std::string_view text);
// The table would outlive the text it views.
CsvTable parseCsv(std::string&& text) = delete;

}  // namespace pinzo
