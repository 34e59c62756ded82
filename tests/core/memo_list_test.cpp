// The memo list's text: ten lines per row whose page record is known.

#include "core/memo_list.h"

#include <gtest/gtest.h>

#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::sjis;

// The first page's memo has three lines with an empty middle one; the second page has no memo.
ScoreBook twoPages() {
    ScoreBook book;
    book.appendPage({"20080506", 1, sjis("中央ボウル"), sjis("練習"), "180,200", {sjis("調子良し"), "", "3rd line"}});
    book.appendPage({"20080507", 1, "A", "B", "150", {}});
    return book;
}

TEST(MemoList, TenLinesForEachRowWhoseRecordIsKnown) {
    const ScoreBook book = twoPages();
    // The last field is the line where the row's page record starts in the book. The two records
    // begin at 0 and 12, so 24 is just past the second.
    const std::vector<MemoRow> rows = {
        {sjis("2008/05/06(火)"), "1", sjis("中央ボウル"), sjis("練習"), 0},
        {"2008/05/07", "1", "A", "B", 12},
    };
    // Each known row gives exactly ten lines: heading, names, then memo lines indented by two
    // spaces. Empty memo lines stay empty, and blank lines pad the block to ten.
    const std::vector<std::string> expected = {
        sjis("2008/05/06(火) 1ページ"), sjis("中央ボウル 練習"), sjis("  調子良し"), "", "  3rd line", "", "", "", "", "",
        sjis("2008/05/07 1ページ"), "A B", "", "", "", "", "", "", "", "",
    };
    EXPECT_EQ(memoListLines(rows, book), expected);
}

TEST(MemoList, RowsWithoutAKeyLineOfTheBookShowOnlyTheirHeading) {
    const ScoreBook book = twoPages();
    struct Case {
        int position;
        const char* why;
    };
    // Any position that is not a record's first line yields only the heading and names.
    const Case cases[] = {
        {-1, "unknown"}, {24, "past the last record"}, {5, "not a key line"}, {1 << 30, "far out"},
    };
    for (const Case& c : cases) {
        const std::vector<MemoRow> rows = {{"2008/05/07", "2", "A", "B", c.position}};
        EXPECT_EQ(memoListLines(rows, book), (std::vector<std::string>{sjis("2008/05/07 2ページ"), "A B"})) << c.why;
    }
    // No rows produce no lines.
    EXPECT_TRUE(memoListLines({}, book).empty());
}

}  // namespace
}  // namespace pinzo
