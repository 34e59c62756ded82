/*
 * Writes the score book as UTF-8 CSV: the fixed header row, then one row for each page record
 * whose key line position is given, in the order given. Centre, event and memo texts are converted
 * from CP932 and passed through csvTextCell, which prefixes an apostrophe when a spreadsheet would
 * read the text as a formula; fromCsvTextCell, used on import, removes exactly that apostrophe
 * again.
 */
#include "core/csv_export.h"

#include <algorithm>
#include "core/csv_text.h"
#include "core/encoding.h"

namespace pinzo {

namespace fs = std::filesystem;

const std::array<const char*, kCsvColumns>& csvHeader() {
    static const std::array<const char*, kCsvColumns> header = {
        "日付", "ページ", "センター", "イベント", "1G",    "2G",    "3G",    "4G",    "5G",    "6G",    "7G",
        "8G",   "9G",     "続き",     "メモ1",    "メモ2", "メモ3", "メモ4", "メモ5", "メモ6", "メモ7", "メモ8",
    };
    return header;
}

bool looksLikeFormula(std::string_view text) {
    // Leading apostrophes are skipped, so "'=A1" also counts and is exported as "''=A1"; the
    // import strips one and gets "'=A1" back. A text of apostrophes only is no formula.
    const auto start = text.find_first_not_of('\'');
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    const char c = text.front();
    if (c == '=' || c == '@') return true;
    if (c != '+' && c != '-') return false;
    // A plain number: a sign, digits and at most one decimal point.
    bool digit = false, point = false;
    // Examples: "-12.5" and "-.5" are numbers; "+" alone (no digit), "-1-2" and "1.2.3" after a
    // sign count as formulas.
    for (char d : text.substr(1)) {
        if (d >= '0' && d <= '9') {
            digit = true;
        } else if (d == '.' && !point) {
            point = true;
        } else {
            return true;
        }
    }
    return !digit;
}

std::string csvTextCell(std::string_view text) {
    return looksLikeFormula(text) ? "'" + std::string(text) : std::string(text);
}

std::string_view fromCsvTextCell(std::string_view cell) {
    // The apostrophe is removed only when what follows looks like a formula, so a name such as
    // "'abc" comes back unchanged.
    if (!cell.empty() && cell.front() == '\'' && looksLikeFormula(cell.substr(1))) cell.remove_prefix(1);
    return cell;
}

std::string csvExport(const ScoreBook& book, const std::vector<int>& keyLinePositions) {
    const auto& header = csvHeader();
    std::string out = csvRecord({header.begin(), header.end()});
    std::vector<std::string> fields;
    for (int position : keyLinePositions) {
        // Only positions at the first line of a page inside the book are exported; a position
        // listed twice gives two rows.
        if (position < 0 || position % kLinesPerPage != 0 || position >= book.lineCount()) continue;
        const PageRecord record = book.page(position / kLinesPerPage);
        const std::string_view date = record.date();
        fields.clear();
        // The key's "yyyymmdd" becomes "yyyy/mm/dd".
        fields.push_back(std::string(date.substr(0, 4)) + "/" + std::string(date.substr(4, 2)) + "/" +
                         std::string(date.substr(6, 2)));
        const int page = record.pageNumber();
        // A page number of 0 or below leaves the field empty.
        fields.push_back(page > 0 ? std::to_string(page) : std::string());
        fields.push_back(csvTextCell(cp932ToUtf8(record.centre())));
        fields.push_back(csvTextCell(cp932ToUtf8(record.event())));
        const std::string_view line = record.scoreLine();
        // At most nine games are written; missing games and negative values give empty fields.
        const int games = std::min(scoreGameCount(line), 9);
        for (int i = 0; i < 9; ++i) {
            const int v = i < games ? scoreGame(line, i) : -1;
            fields.push_back(v >= 0 ? std::to_string(v) : std::string());
        }
        // The edit dialog reads no continuation on a fifth page.
        fields.push_back(scoreContinues(line) && page < kMaxPagesPerDay ? "1" : "");
        for (int m = 0; m < kMemoLines; ++m) fields.push_back(csvTextCell(cp932ToUtf8(record.memo(m))));
        out += csvRecord(fields);
    }
    return out;
}

}  // namespace pinzo
