#include "core/memo_list.h"

#include "core/encoding.h"

namespace pinzo {

std::vector<std::string> memoListLines(const std::vector<MemoRow>& rows, const ScoreBook& book) {
    static const std::string page = utf8ToCp932("ページ").value_or(std::string());
    std::vector<std::string> lines;
    lines.reserve(rows.size() * (2 + kMemoLines));
    for (const MemoRow& row : rows) {
        lines.push_back(row.date + " " + row.page + page);
        lines.push_back(row.centre + " " + row.event);
        // A position that is not a key line of this book shows no memo
        // rather than another record's lines.
        const int p = row.position;
        if (p < 0 || p % kLinesPerPage != 0 || p / kLinesPerPage >= book.pageCount()) continue;
        const PageRecord record = book.page(p / kLinesPerPage);
        for (int i = 0; i < kMemoLines; ++i) {
            const std::string_view memo = record.memo(i);
            lines.push_back(memo.empty() ? std::string() : "  " + std::string(memo));
        }
    }
    return lines;
}

}  // namespace pinzo
