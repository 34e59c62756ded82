// Two versions of one score file merged by date against the loaded book.

#include "core/book_merge.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pinzo {
namespace {

using Days = std::vector<std::pair<std::string, std::string>>;  // date, first game

// One page per entry, all with centre C and event E, so pages differ only by date and first game;
// every append must succeed.
ScoreBook book(const Days& days) {
    ScoreBook b;
    for (const auto& [date, game] : days) {
        NewPage page;
        page.date = date;
        page.centre = "C";
        page.event = "E";
        page.scoreLine = game;
        EXPECT_TRUE(b.appendPage(page));
    }
    return b;
}

// Reads each page's date and score line in book order, the form the cases compare against.
Days daysIn(const ScoreBook& b) {
    Days days;
    for (int r = 0; r < b.pageCount(); ++r) days.emplace_back(b.page(r).date(), b.page(r).scoreLine());
    return days;
}

TEST(BookMerge, EachDayFromTheSideThatChangedIt) {
    // The common ancestor that both sides in every case are compared with.
    const Days base = {{"20260105", "100"}, {"20260110", "110"}};
    // Per case: both sides, the dates planMerge must report as conflicts, the conflicting dates to
    // take from ours, and the merged days in order. Worked example: in "both changed a day, theirs
    // picked", 20260105 was 100, ours has 103 and theirs 104, so it conflicts; oursFor is empty,
    // so the merged book holds 104. In the last case both sides added 20260120; ours, picked,
    // brings both of its pages.
    const struct {
        const char* name;
        Days ours, theirs;
        std::vector<std::string> conflicts;
        std::set<std::string> oursFor;
        Days merged;
    } cases[] = {
        {"each side added a day",
         {{"20260105", "100"}, {"20260110", "110"}, {"20260120", "120"}},
         {{"20260105", "100"}, {"20260110", "110"}, {"20260115", "115"}},
         {},
         {},
         {{"20260105", "100"}, {"20260110", "110"}, {"20260115", "115"}, {"20260120", "120"}}},
        {"we changed a day", {{"20260105", "101"}, {"20260110", "110"}}, base, {}, {},
         {{"20260105", "101"}, {"20260110", "110"}}},
        {"they changed a day", base, {{"20260105", "100"}, {"20260110", "111"}}, {}, {},
         {{"20260105", "100"}, {"20260110", "111"}}},
        {"both changed a day alike", {{"20260105", "102"}, {"20260110", "110"}},
         {{"20260105", "102"}, {"20260110", "110"}}, {}, {}, {{"20260105", "102"}, {"20260110", "110"}}},
        {"they removed a day", base, {{"20260110", "110"}}, {}, {}, {{"20260110", "110"}}},
        {"we removed a day", {{"20260110", "110"}}, base, {}, {}, {{"20260110", "110"}}},
        {"both changed a day, theirs picked", {{"20260105", "103"}, {"20260110", "110"}},
         {{"20260105", "104"}, {"20260110", "110"}}, {"20260105"}, {}, {{"20260105", "104"}, {"20260110", "110"}}},
        {"both changed a day, ours picked", {{"20260105", "103"}, {"20260110", "110"}},
         {{"20260105", "104"}, {"20260110", "110"}}, {"20260105"}, {"20260105"},
         {{"20260105", "103"}, {"20260110", "110"}}},
        {"we removed what they changed, ours picked", {{"20260110", "110"}},
         {{"20260105", "105"}, {"20260110", "110"}}, {"20260105"}, {"20260105"}, {{"20260110", "110"}}},
        {"both added the same date differently, with pages",
         {{"20260105", "100"}, {"20260110", "110"}, {"20260120", "120"}, {"20260120", "121"}},
         {{"20260105", "100"}, {"20260110", "110"}, {"20260120", "122"}}, {"20260120"}, {"20260120"},
         {{"20260105", "100"}, {"20260110", "110"}, {"20260120", "120"}, {"20260120", "121"}}},
    };
    for (const auto& c : cases) {
        // Fresh books for every case, built from the same base.
        const ScoreBook b = book(base), o = book(c.ours), t = book(c.theirs);
        EXPECT_EQ(planMerge(b, o, t).conflicts, c.conflicts) << c.name;
        const ScoreBook merged = mergeBooks(b, o, t, c.oursFor);
        EXPECT_EQ(daysIn(merged), c.merged) << c.name;
        std::set<std::string> dates;
        for (const auto& day : c.merged) dates.insert(day.first);
        // The index must hold one entry per distinct date: in the last case the two 20260120 pages
        // give one entry, three in all.
        EXPECT_EQ(merged.dateIndex().size(), dates.size()) << c.name << ": the index is read from the merged book";
    }
}

TEST(BookMerge, ADaysLinesForTheSideBySideView) {
    const ScoreBook b = book({{"20260105", "100"}, {"20260110", "110"}, {"20260105", "120"}});
    // Both pages dated 20260105 are returned, kLinesPerPage lines each, in book order; index 3 of
    // each record is its score line, after date, centre and event.
    const std::vector<std::string> lines = dayRecordLines(b, "20260105");
    ASSERT_EQ(lines.size(), 2u * kLinesPerPage);
    EXPECT_EQ(lines[3], "100");
    EXPECT_EQ(lines[kLinesPerPage + 3], "120");
}

}  // namespace
}  // namespace pinzo
