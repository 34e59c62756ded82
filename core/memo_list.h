#pragma once
// The memo list's text: for each listed page record its date, page, centre
// and event, then its eight memo lines. Shift-JIS bytes like the book.

#include <string>
#include <vector>

#include "core/score_book.h"

namespace pinzo {

// What the memo list takes from one row of the score list.
struct MemoRow {
    std::string date;  // the row's caption, "yyyy/mm/dd" and maybe the weekday
    std::string page;  // "1".."5"
    std::string centre;
    std::string event;
    int position = -1;  // the key line's index in the book; -1 when unknown
};

// Two lines per row, ten when the row's page record is found in the book:
// "date page" + "ページ", "centre event", then each memo line indented by
// two spaces, or an empty line for an empty memo line.
std::vector<std::string> memoListLines(const std::vector<MemoRow>& rows, const ScoreBook& book);

}  // namespace pinzo
