#pragma once
// Two versions of one score file brought together by date: the book as it
// was loaded (the base), the window's book (ours) and the file as another
// program left it (theirs). A day only one side changed comes from that
// side; a day both changed alike is taken once; a day both changed
// differently is the user's choice.

#include <set>
#include <string>
#include <vector>

#include "core/score_book.h"

namespace pinzo {

struct MergePlan {
    // "yyyymmdd" of the days both sides changed differently, in date order.
    std::vector<std::string> conflicts;
};

MergePlan planMerge(const ScoreBook& base, const ScoreBook& ours, const ScoreBook& theirs);

// The merged book in the file's order (theirs), days only we have after
// them in our order. oursFor: the conflicting days for which our version
// is kept; theirs is kept for the others.
ScoreBook mergeBooks(const ScoreBook& base, const ScoreBook& ours, const ScoreBook& theirs,
                     const std::set<std::string>& oursFor);

// The day's lines (every page record of the date, in book order) as the
// score file holds them, for showing the two versions side by side.
std::vector<std::string> dayRecordLines(const ScoreBook& book, const std::string& date);

}  // namespace pinzo
