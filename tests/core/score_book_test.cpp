/*
 * Tests the in-memory score book and its helpers: cutting Shift-JIS text to 72 bytes, formatting
 * and checking score lines, the twelve-line page record, the page limit, removing a day,
 * independent copies and the date index's sorted lookup. A book keeps its pages as lines, twelve
 * per page, beside a DateIndex of key lines, each a date followed by a page digit; removing pages
 * leaves the index to the caller. The copy tests compare snapshots made by held(), which copies
 * texts out so no change can reach a snapshot through a store the books share.
 */
#include "core/score_book.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::sjis;

struct CutCase {
    const char* what;
    std::string text;
    std::size_t expected;
};

TEST(CutBytes, KeepsWholeCharacters) {
    const CutCase cases[] = {
        {"80 ASCII bytes", std::string(80, 'a'), 72},
        {"short text untouched", "abc", 3},
        {"73 bytes, byte 72 starts a double-byte character", std::string(71, 'a') + sjis("山"), 71},
        {"72 bytes ending in a whole character", std::string(70, 'a') + sjis("山"), 72},
        // 字 is 0x8e 0x9a: its trail byte lies in the lead byte range.
        {"72 bytes ending in 字", std::string(70, 'a') + sjis("字"), 72},
        {"80 bytes of kanji cut at a boundary", sjis("山田太郎ボウル字山田太郎ボウル字山田太郎ボウル字山田太郎ボウル字山田太郎ボウル字"), 72},
        {"72 bytes, 71 of them before a kanji starting at 71", std::string(1, 'a') + sjis("山田太郎ボウル字山田太郎ボウル字山田太郎ボウル字山田太郎ボウル字山田太郎"), 71},
    };
    for (const auto& c : cases) {
        // When byte 72 would split a double-byte character the cut falls before it, so the result
        // is 71 or 72 bytes and never ends in a lead byte.
        const std::string cut = cutBytes(c.text, 72);
        EXPECT_EQ(cut.size(), c.expected) << c.what;
        EXPECT_EQ(cut, c.text.substr(0, c.expected)) << c.what;
    }
}

TEST(ThreeColumn, RightAlignsInThreeCharacters) {
    const std::pair<int, const char*> cases[] = {{0, "  0"}, {7, "  7"}, {95, " 95"}, {300, "300"}, {1234, "1234"}};
    // Values below 100 are padded with spaces to three columns; a four-digit value is written in
    // full, not cut.
    for (const auto& [value, text] : cases) EXPECT_EQ(threeColumn(value), text) << value;
}

TEST(ScoreLine, Shapes) {
    const std::pair<const char*, ScoreLineFault> cases[] = {
        {"189,201, 95", ScoreLineFault::None},
        {"  7", ScoreLineFault::None},
        {"", ScoreLineFault::BadShape},
        {"189,201,", ScoreLineFault::BadShape},
        {"189,201, 95,", ScoreLineFault::BadShape},
        {"100,100,100,100,100,100,100,100,100", ScoreLineFault::None},
        {"100,100,100,100,100,100,100,100,100,", ScoreLineFault::None},
        {"100,100,100,100,100,100,100,100,100,100", ScoreLineFault::BadShape},
        {"189;201", ScoreLineFault::BadSeparator},
        {"100,100,100,100,100,100,100,100,100;", ScoreLineFault::BadSeparator},
        {"301", ScoreLineFault::BadNumber},
        {"1a0", ScoreLineFault::BadNumber},
        {"95 ", ScoreLineFault::BadNumber},
        {"   ", ScoreLineFault::BadNumber},
        {"-10", ScoreLineFault::BadNumber},
        {"300,  0", ScoreLineFault::None},
        {"189,2x1", ScoreLineFault::BadNumber},
    };
    // One to nine games of three columns each, joined by commas; a trailing comma is accepted only
    // after the ninth. Each game is 0 to 300 right-aligned, so leading spaces pass but a trailing
    // space, a minus or a blank game is a bad number, and any other separator is reported as such.
    for (const auto& [line, fault] : cases) EXPECT_EQ(checkScoreLine(line), fault) << '"' << line << '"';
}

TEST(ScoreLine, GamesAndContinuesFlag) {
    const std::string full = "100,110,120,130,140,150,160,170,180,";
    EXPECT_EQ(scoreGameCount(full), 9);
    EXPECT_TRUE(scoreContinues(full));
    // Without its trailing comma the nine-game line no longer continues.
    EXPECT_FALSE(scoreContinues(full.substr(0, 35)));
    // Games count from 0, and a game past the end answers -1.
    EXPECT_EQ(scoreGame(full, 8), 180);
    EXPECT_EQ(scoreGame("189,201, 95", 2), 95);
    EXPECT_EQ(scoreGameCount("189,201, 95"), 3);
    EXPECT_EQ(scoreGame("189", 1), -1);
}

NewPage page(std::string date, int number, std::string score = "150") {
    // Centre and event are fixed, one memo line is given, and the score defaults to a single game.
    return NewPage{std::move(date), number, "C", "E", std::move(score), {"memo"}};
}

TEST(ScoreBook, AppendPadsTheRecordToTwelveLines) {
    ScoreBook book;
    ASSERT_TRUE(book.appendPage(page("20240105", 2, "189,201, 95")));
    // A page always takes twelve lines, key, centre, event, score and kMemoLines memos, so missing
    // memos are stored empty.
    ASSERT_EQ(book.lineCount(), 12);
    const PageRecord r = book.page(0);
    EXPECT_EQ(r.keyLine(), "202401052");
    EXPECT_EQ(r.date(), "20240105");
    EXPECT_EQ(r.pageNumber(), 2);
    EXPECT_EQ(r.scoreLine(), "189,201, 95");
    EXPECT_EQ(r.memo(0), "memo");
    for (int i = 1; i < kMemoLines; ++i) EXPECT_EQ(r.memo(i), "");
}

TEST(ScoreBook, HoldsAtMostFiveThousandPages) {
    ScoreBook book;
    for (int i = 0; i < kMaxPages; ++i) ASSERT_TRUE(book.appendPage(page("20240105", 1)));
    EXPECT_TRUE(book.isFull());
    // Once kMaxPages pages are held appendPage refuses and the count stays.
    EXPECT_FALSE(book.appendPage(page("20240106", 1)));
    EXPECT_EQ(book.pageCount(), kMaxPages);
}

TEST(ScoreBook, RemoveDayTakesScatteredPagesAndKeepsTheRest) {
    ScoreBook book;
    book.appendPage(page("20240105", 1, "101"));
    book.appendPage(page("20240106", 1, "102"));
    book.appendPage(page("20240107", 1, "103"));
    book.appendPage(page("20240105", 2, "104"));
    // An index entry for the second page is added by hand so the test can see that removeDay
    // leaves the index as it was.
    book.dateIndex().append("202401052");
    // The day's two pages are first and fourth, not adjacent; both go and the others keep their
    // order.
    EXPECT_EQ(book.removeDay("20240105"), 2);
    ASSERT_EQ(book.pageCount(), 2);
    EXPECT_EQ(book.page(0).scoreLine(), "102");
    EXPECT_EQ(book.page(1).scoreLine(), "103");
    EXPECT_EQ(book.dateIndex().size(), 1u) << "the index is the caller's business";
    // A day without pages removes nothing and answers 0.
    EXPECT_EQ(book.removeDay("20991231"), 0);
    EXPECT_EQ(book.pageCount(), 2);
}

// What a book holds, as texts of the test's own: a view into a store the
// two books share would show a change made through the other book.
struct Held {
    std::vector<std::string> lines;
    std::vector<std::string> index;
    bool operator==(const Held&) const = default;
};

Held held(const ScoreBook& book) {
    // The vectors belong to the snapshot, so a later change to either book cannot alter it.
    return {std::vector<std::string>(book.lines().begin(), book.lines().end()), book.dateIndex().entries()};
}

// Three days, the index as a read leaves it, the last day out of order.
ScoreBook threeDays() {
    ScoreBook book;
    book.appendPage(page("20240105", 1, "101"));
    book.appendPage(page("20240107", 1, "103"));
    book.appendPage(page("20240106", 1, "102"));
    // The index lists the third day last; a lookup sorts it, which is what makes the lookup case a
    // real change.
    for (const char* e : {"202401051", "202401071", "202401061"}) book.dateIndex().append(e);
    return book;
}

TEST(ScoreBook, ACopyAndItsBookChangeApart) {
    const ScoreBook other = threeDays();
    const std::pair<const char*, std::function<void(ScoreBook&)>> changes[] = {
        {"a day removed", [](ScoreBook& b) { b.removeDay("20240107"); }},
        {"the last day removed", [](ScoreBook& b) { b.removeDay("20240106"); }},
        {"a page appended", [](ScoreBook& b) { b.appendPage(page("20240108", 1, "300")); }},
        {"a day written anew",
         [](ScoreBook& b) {
             b.removeDay("20240105");
             b.appendPage(page("20240105", 1, "250"));
         }},
        {"an index entry inserted", [](ScoreBook& b) { b.dateIndex().insert("202401080"); }},
        {"an index entry appended", [](ScoreBook& b) { b.dateIndex().append("202401090"); }},
        {"an index entry erased", [](ScoreBook& b) { b.dateIndex().erase(1); }},
        {"an index entry set", [](ScoreBook& b) { b.dateIndex().set(0, "202401052"); }},
        {"the index sorted by a lookup", [](ScoreBook& b) { b.dateIndex().find("20240106"); }},
        {"the index cleared", [](ScoreBook& b) { b.dateIndex().clear(); }},
        {"cleared", [](ScoreBook& b) { b.clear(); }},
        {"lines assigned", [](ScoreBook& b) { b.assign(std::vector<std::string>(12, "x"), DateIndex()); }},
        {"pages of another book", [&](ScoreBook& b) { b.assignPages(other, std::vector<int>{2, 0}); }},
        {"the store handed over", [](ScoreBook& b) { b.releaseStore(); }},
    };
    // Each change is made once in the copy and once in the original: the other side must keep the
    // snapshot, the changed side must differ from it, and both must then take an append of their
    // own.
    for (const auto& [what, change] : changes) {
        for (const bool inCopy : {false, true}) {
            const std::string where = std::string(what) + (inCopy ? ", in the copy" : ", in the book");
            ScoreBook book = threeDays();
            // Copy construction here; the next test uses assignment.
            ScoreBook copy(book);
            ScoreBook& changed = inCopy ? copy : book;
            ScoreBook& unchanged = inCopy ? book : copy;
            const Held before = held(book);
            change(changed);
            EXPECT_EQ(held(unchanged), before) << where;
            // Without this check a change that did nothing would pass as independence.
            EXPECT_NE(held(changed), before) << where << ": the change itself did not take";
            // Each goes on with texts of its own.
            ASSERT_TRUE(changed.appendPage(page("20240110", 1, "110"))) << where;
            ASSERT_TRUE(unchanged.appendPage(page("20240111", 1, "111"))) << where;
            EXPECT_EQ(changed.page(changed.pageCount() - 1).scoreLine(), "110") << where;
            EXPECT_EQ(unchanged.page(unchanged.pageCount() - 1).scoreLine(), "111") << where;
            // The untouched book minus the twelve lines just appended must equal the snapshot, so
            // the other book's append did not reach it.
            EXPECT_EQ(std::vector<std::string>(unchanged.lines().begin(), unchanged.lines().end() - 12), before.lines)
                << where;
        }
    }
}

TEST(ScoreBook, ACopyOutlivesTheBookItWasMadeFrom) {
    auto book = std::make_unique<ScoreBook>(threeDays());
    ScoreBook copy;
    copy = *book;
    const Held before = held(*book);
    // Destroying the source must leave the assigned copy whole, and its later appends and copies
    // too.
    book.reset();
    EXPECT_EQ(held(copy), before);
    ASSERT_TRUE(copy.appendPage(page("20240108", 1, "104")));
    EXPECT_EQ(copy.page(3).scoreLine(), "104");
    EXPECT_EQ(copy.page(2).scoreLine(), "102");
    ScoreBook again(copy);
    // Clearing copy must not empty again, made from it before the clear.
    copy.clear();
    EXPECT_EQ(again.pageCount(), 4);
    EXPECT_EQ(again.page(0).scoreLine(), "101");
}

TEST(DateIndex, InsertKeepsTheOrderALookupSortsInto) {
    DateIndex index;
    for (const char* e : {"202405011", "202405101"}) index.append(e);
    // find answers the position of the entry whose date matches the eight-digit date given.
    ASSERT_EQ(index.find("20240510"), 1u);
    // insert puts the entry at its sorted place, between the two.
    index.insert("202405050");
    EXPECT_EQ(index.entries(), (std::vector<std::string>{"202405011", "202405050", "202405101"}));
    index.erase(0);
    EXPECT_EQ(index.find("20240505"), 0u);
    // After the erase no entry has that date, so find answers nullopt.
    EXPECT_FALSE(index.find("20240501"));
}

TEST(DateIndex, FindSortsAndFindsEntriesWithoutPages) {
    DateIndex index;
    index.append("202403012");
    index.append("202401051");
    index.append("202402100");  // shown by the edit dialog, no page records
    // find first sorts the entries by date, then searches; an entry with page digit 0 is found
    // like any other.
    EXPECT_EQ(index.find("20240210"), std::optional<std::size_t>(1));
    EXPECT_EQ(index.entries(), (std::vector<std::string>{"202401051", "202402100", "202403012"}));
    EXPECT_EQ(index.find("20240301"), std::optional<std::size_t>(2));
    EXPECT_EQ(index.find("20240105"), std::optional<std::size_t>(0));
    EXPECT_EQ(index.find("20240106"), std::nullopt);
    EXPECT_EQ(index.find("20000101"), std::nullopt);
    EXPECT_EQ(index.find("20991231"), std::nullopt);
    // The last of equal dates is the one found.
    index.append("202401050");
    // After sorting, the digit-0 entry comes before the digit-1 entry of the same date, and the
    // later one is returned.
    EXPECT_EQ(index.find("20240105"), std::optional<std::size_t>(1));
    EXPECT_EQ(index.entries()[1], "202401051");
}

}  // namespace
}  // namespace pinzo
