/*
 * Checks DayPages, the editor for the pages of one date in a ScoreBook, through its public calls:
 * loading a date's pages, stepping through the date index, chain totals and averages, cell and
 * memo rules with their messages, saving, deleting, moving a day to another date and the day's
 * text. Books come either from readScoreBook over bytes built by fileBytes, with names in code
 * page 932 through sjis, or from rawBook, which hands lines straight to ScoreBook::assign. Each
 * test builds a DayPages over a book it owns and calls open on a date before anything else. In
 * these tests cell edits reach the book only through save, while deleteDay and changeDate change
 * it at once.
 */
#include "core/day_pages.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/score_file.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::sjis;

// Nine three-digit games with commas between them make 35 characters. The trailing comma of
// kNineOn makes 36, which loads as a page that continues on the next one.
const std::string kNine = "100,100,100,100,100,100,100,100,100";        // 35 characters
const std::string kNineOn = "100,100,100,100,100,100,100,100,100,";      // 36: continues

// One record as the tests write it. Centre and event default to A and B, and memo lines beyond
// those given are written empty.
struct Record {
    std::string date;  // yyyymmdd
    std::string centre = "A";
    std::string event = "B";
    std::string score;
    std::vector<std::string> memo = {};
};

// A score file of the records (UTF-8 names), in the program's own form.
std::string fileBytes(const std::vector<Record>& records) {
    // Each record is date, centre, event and score, then exactly kMemoLines memo lines, each ended
    // by CR LF. Only names and memo lines pass through sjis.
    std::string out;
    for (const Record& r : records) {
        out += r.date + "\r\n" + sjis(r.centre) + "\r\n" + sjis(r.event) + "\r\n" + r.score + "\r\n";
        for (int i = 0; i < kMemoLines; ++i) {
            out += (i < static_cast<int>(r.memo.size()) ? sjis(r.memo[static_cast<std::size_t>(i)]) : "") + "\r\n";
        }
    }
    return out;
}

ScoreBook bookOf(const std::vector<Record>& records) {
    ScoreBook book;
    const LoadResult r = readScoreBook(fileBytes(records), book);
    // r.line is printed with a failure.
    EXPECT_EQ(r.status, LoadStatus::Loaded) << r.line;
    return book;
}

// Lines the reader would refuse, straight into the book.
ScoreBook rawBook(const std::vector<Record>& records) {
    // Every key line is the date plus 1, and the index gets the date plus 1 once per distinct
    // date, found with index.find. No line is checked, so scores over 300, letters and six records
    // of one date all reach DayPages.
    std::vector<std::string> lines;
    DateIndex index;
    for (const Record& r : records) {
        lines.push_back(r.date + "1");
        lines.push_back(r.centre);
        lines.push_back(r.event);
        lines.push_back(r.score);
        for (int i = 0; i < kMemoLines; ++i) lines.push_back(i < static_cast<int>(r.memo.size()) ? r.memo[static_cast<std::size_t>(i)] : "");
        if (!index.find(r.date)) index.append(r.date + "1");
    }
    ScoreBook book;
    book.assign(std::move(lines), std::move(index));
    return book;
}

// Copies the page's game array so EXPECT_EQ can compare it with a vector.
std::vector<int> gamesOf(const DayPage& page) { return {page.games.begin(), page.games.end()}; }

std::vector<std::string> utf8(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // dayText lines are in code page 932; converting them back lets them be compared with UTF-8
    // literals.
    for (const auto& l : lines) out.push_back(cp932ToUtf8(l));
    return out;
}

// Shorthand for the value a game cell holds when empty.
constexpr int N = kNoGame;

TEST(DayPagesLoad, ScoreLinesMemosAndFlags) {
    const struct {
        const char* what;
        std::vector<Record> records;
        int page;
        std::vector<int> games;
        bool continues;
    } cases[] = {
        {"three games", {{"20240501", "A", "B", "189,201, 95"}}, 0, {189, 201, 95, N, N, N, N, N, N}, false},
        {"35 characters: nine games", {{"20240501", "A", "B", kNine}}, 0, {100, 100, 100, 100, 100, 100, 100, 100, 100}, false},
        {"36 characters on page 1 continue", {{"20240501", "A", "B", kNineOn}}, 0, {100, 100, 100, 100, 100, 100, 100, 100, 100}, true},
        {"36 characters on page 5 do not",
         {{"20240501", "A", "B", kNineOn}, {"20240501", "A", "B", kNineOn}, {"20240501", "A", "B", kNineOn},
          {"20240501", "A", "B", kNineOn}, {"20240501", "A", "B", kNineOn}},
         4, {100, 100, 100, 100, 100, 100, 100, 100, 100}, false},
        {"301 and a letter load as 0", {{"20240501", "A", "B", "301,1a0,007"}}, 0, {0, 0, 7, N, N, N, N, N, N}, false},
        {"empty score line: no game", {{"20240501", "A", "B", ""}}, 0, {N, N, N, N, N, N, N, N, N}, false},
        {"other dates between the pages",
         {{"20240501", "A", "B", "150"}, {"20240502", "A", "B", "99"}, {"20240501", "C", "D", " 80, 90"}}, 1,
         {80, 90, N, N, N, N, N, N, N}, false},
    };
    for (const auto& c : cases) {
        // The raw book lets through what the reader refuses: 301 and the letter in 1a0 load as 0,
        // and 007 as 7. The fifth page's trailing comma does not mark it continuing, since page 5
        // never continues.
        ScoreBook book = rawBook(c.records);
        DayPages pages(book);
        pages.open({2024, 5, 1});
        // page takes a 0-based index. In the last case the two records of 1 May are pages 0 and 1,
        // although 2 May lies between them.
        EXPECT_EQ(gamesOf(pages.page(c.page)), c.games) << c.what;
        EXPECT_EQ(pages.page(c.page).continues, c.continues) << c.what;
    }
}

TEST(DayPagesLoad, MemoLosesTrailingEmptyLinesAndASixthPageIsIgnored) {
    // Six records of one date, each with one game and the memo one, empty, three, empty, empty.
    std::vector<Record> records(6, Record{"20240501", "A", "B", "150", {"one", "", "three", "", ""}});
    records[5].score = "200";
    ScoreBook book = rawBook(records);
    DayPages pages(book);
    pages.open({2024, 5, 1});
    // Only five pages load; the sixth record, with 200, is ignored, so the day counts five games.
    EXPECT_EQ(pages.loadedPages(), 5);
    // Trailing empty memo lines are dropped, and the inner one is kept.
    EXPECT_EQ(pages.page(0).memo, (std::vector<std::string>{"one", "", "three"}));
    EXPECT_EQ(pages.dayGames(), 5);
}

TEST(DayPagesOpen, ADateWithoutDataGetsItsIndexEntryAndEmptyPages) {
    ScoreBook book = bookOf({{"20240501", "A", "B", "150"}, {"20240510", "A", "B", "160"}});
    const std::vector<std::string> before(book.lines().begin(), book.lines().end());
    DayPages pages(book);
    pages.open({2024, 5, 5});
    // Opening a date without data inserts an entry ending in 0, in date order, between the two
    // dates with data. position is that entry's place and recordCount the number of entries.
    EXPECT_EQ(book.dateIndex().entries(), (std::vector<std::string>{"202405011", "202405050", "202405101"}));
    EXPECT_EQ(pages.position(), 1u);
    EXPECT_EQ(pages.recordCount(), 3u);
    for (int p = 0; p < DayPages::kPages; ++p) {
        // On an empty page the tab caption is the full-width page number, ページ and two spaces.
        EXPECT_EQ(pages.tabCaption(p), std::string(p == 0 ? "１" : p == 1 ? "２" : p == 2 ? "３" : p == 3 ? "４" : "５") + "ページ  ");
    }
    // An empty page shows dashes for totals and averages and no hint, and its first field to fill
    // is the centre.
    EXPECT_EQ(pages.totalScoreText(0), "----");
    EXPECT_EQ(pages.averageText(0), "-----");
    EXPECT_EQ(pages.averageHint(0), "");
    EXPECT_EQ(pages.dayTotalText(), "----");
    EXPECT_EQ(pages.firstEmptyField(0).kind, FirstEmptyField::Centre);
    // The book's lines are untouched and changed() stays false: the new index entry alone is no
    // change.
    EXPECT_EQ(std::vector<std::string>(book.lines().begin(), book.lines().end()), before);
    EXPECT_FALSE(pages.changed());

    // Opening the same date again finds the entry instead of adding one.
    pages.open({2024, 5, 5});
    EXPECT_EQ(pages.recordCount(), 3u);
}

TEST(DayPagesOpen, NavigationStepsThroughTheIndex) {
    // The records are given newest first, but the index still runs in date order, so 1 May is the
    // first entry and 10 May the last.
    ScoreBook book = bookOf({{"20240510", "A", "B", "160"}, {"20240501", "A", "B", "150"}});
    DayPages pages(book);
    pages.open({2024, 5, 1});
    EXPECT_FALSE(pages.canGo(Navigation::Previous));
    EXPECT_TRUE(pages.canGo(Navigation::Next));
    // go returns true when it moves, and false at the end of the index.
    EXPECT_TRUE(pages.go(Navigation::Last));
    EXPECT_EQ(pages.date(), (Date{2024, 5, 10}));
    EXPECT_EQ(pages.page(0).gameText(0), "160");
    EXPECT_FALSE(pages.go(Navigation::Next));
    EXPECT_TRUE(pages.go(Navigation::Top));
    EXPECT_EQ(pages.date(), (Date{2024, 5, 1}));

    ScoreBook single = bookOf({{"20240501", "A", "B", "150"}});
    DayPages one(single);
    one.open({2024, 5, 1});
    // With one date, Last is already reached, so go returns false.
    EXPECT_FALSE(one.go(Navigation::Last));
    EXPECT_FALSE(one.canGo(Navigation::Next));
}

TEST(DayPagesRecalculation, ChainOfTwoPages) {
    // Page 0 holds nine games and continues, page 1 carries two more, 200 and 200, and page 2 is
    // empty.
    ScoreBook book = bookOf({{"20240501", "A", "B", kNineOn}, {"20240501", "X", "Y", "200,200"}});
    DayPages pages(book);
    pages.open({2024, 5, 1});
    // Game numbers run on across a chain, so page 1 starts at 10. Page 2 starts a new chain at 1
    // and takes no names from page 1.
    EXPECT_EQ(pages.firstGameNumber(0), 1);
    EXPECT_EQ(pages.firstGameNumber(1), 10);
    EXPECT_EQ(pages.firstGameNumber(2), 1);
    EXPECT_TRUE(pages.inheritsNames(1));
    EXPECT_FALSE(pages.inheritsNames(2));
    EXPECT_EQ(pages.page(0).chainTotalText(), "0");
    EXPECT_EQ(pages.totalScoreText(0), "");  // hidden on a page that continues
    // The chain's total lands on its last page: 900 + 400 = 1300 over 11 games, 118.18. The hint
    // shows the other form: 1300 = 118 × 11 + 2, shown as 118-2.
    EXPECT_EQ(pages.totalScoreText(1), "1300");
    EXPECT_EQ(pages.page(1).chainGames, 11);
    EXPECT_EQ(pages.averageText(1), "118.18");
    EXPECT_EQ(pages.averageHint(1), "118-2");
    // subtotalText covers the page's groups of three games: 200 + 200 = 400, and the empty second
    // group shows ---.
    EXPECT_EQ(pages.page(1).subtotalText(0), "400");
    EXPECT_EQ(pages.page(1).subtotalText(1), "---");
    EXPECT_EQ(pages.tabCaption(0), "１ページ *");
    EXPECT_EQ(pages.tabCaption(2), "３ページ  ");
    // Continues can be set only on a page holding nine games, so page 1, with two, can't; page 5
    // never shows the box.
    EXPECT_TRUE(pages.continuesEnabled(0));
    EXPECT_FALSE(pages.continuesEnabled(1));
    EXPECT_FALSE(pages.continuesVisible(4));
    EXPECT_EQ(pages.dayGames(), 11);
    EXPECT_EQ(pages.dayTotalText(), "1300");
}

TEST(DayPagesRecalculation, AveragesAndTotalsInBothForms) {
    const struct {
        std::string score;
        const char* total;
        const char* decimal;
        const char* remainder;
    } cases[] = {
        {"200,200,200,200,200,200,200,200,222", "1822", "202.44", "202-4"},
        {"180,180,180,180,180,180,180,180,182", "1622", "180.22", "180-2"},
        {"180,180,180", " 540", "180.00", "180"},
        {"  0", " 0", "0.00", "0"},
    };
    // Remainder form is quotient-remainder: 1822 = 202 × 9 + 4 gives 202-4 and 1622 = 180 × 9 + 2
    // gives 180-2, while the exact 540 / 3 drops the remainder, giving 180. Totals below 1000
    // start with a space.
    for (const auto& c : cases) {
        ScoreBook book = bookOf({{"20240501", "A", "B", c.score}});
        DayPages pages(book);
        pages.open({2024, 5, 1});
        EXPECT_EQ(pages.totalScoreText(0), c.total) << c.score;
        EXPECT_EQ(pages.averageText(0), c.decimal) << c.score;
        EXPECT_EQ(pages.averageHint(0), c.remainder) << c.score;
        // toggleAverageForm switches to remainder form and returns true. Page and day texts follow
        // it, and each hint shows the form not chosen.
        EXPECT_TRUE(pages.toggleAverageForm(0));
        EXPECT_EQ(pages.averageText(0), c.remainder) << c.score;
        EXPECT_EQ(pages.dayAverageText(), c.remainder) << c.score;
        EXPECT_EQ(pages.dayAverageHint(), c.decimal) << c.score;
    }
    // With no games there is nothing to toggle, so it returns false and the decimal form stays.
    ScoreBook empty;
    DayPages pages(empty);
    pages.open({2024, 5, 1});
    EXPECT_FALSE(pages.toggleAverageForm(0));
    EXPECT_FALSE(pages.remainderForm());
}

TEST(DayPagesCells, FillAndEmptyRules) {
    const std::string range = "正しい数値 ( 0 から 300 まで ) を入力してください。";
    const struct {
        const char* what;
        int page, game;
        const char* text;
        std::string message;
        const char* shown;  // the buffer's game afterwards
    } steps[] = {
        {"game 3 before game 2", 0, 2, "150", "この位置にスコア入力できません。", ""},
        {"page 2 before page 1", 1, 0, "150", "この位置にスコア入力できません。", ""},
        {"07 becomes 7", 0, 0, "07", "", "7"},
        {"301 out of range", 0, 1, "301", range, ""},
        {"a letter is no number", 0, 1, "1a", range, ""},
        {"300 is the highest", 0, 1, "300", "", "300"},
        {"page 2 after page 1", 1, 0, "0", "", "0"},
        {"game 1 while page 2 has one", 0, 0, "", "スコアを空白にできません。", "7"},
        {"game 1 while game 2 is filled", 1, 0, "", "", ""},
        {"now game 1 of page 1 can't go: game 2", 0, 0, "", "スコアを空白にできません。", "7"},
        {"the last game can go", 0, 1, "", "", ""},
        {"then the first", 0, 0, "", "", ""},
    };
    // The steps share one buffer and run in order, each on the state the earlier ones left. A game
    // can be filled only right after the last filled one, and a page only once the page before it
    // holds a game. A game can be emptied only when no later game on its page, and no game on a
    // later page, is filled.
    ScoreBook book;
    DayPages pages(book);
    pages.open({2024, 5, 1});
    for (const auto& s : steps) {
        // Refusal carries the message, empty when the entry is taken, and it tests false when the
        // entry is taken.
        const Refusal r = pages.setGame(s.page, s.game, s.text);
        EXPECT_EQ(r.message, s.message) << s.what;
        // The buffer shows the value as stored: 07 becomes 7, and a refused entry leaves the cell
        // as it was.
        EXPECT_EQ(pages.page(s.page).gameText(s.game), s.shown) << s.what;
    }
    EXPECT_EQ(pages.dayGames(), 0);
}

TEST(DayPagesCells, TheLastGameStaysWhileThePageContinues) {
    ScoreBook book = bookOf({{"20240501", "A", "B", kNine}});
    DayPages pages(book);
    pages.open({2024, 5, 1});
    // While page 0 continues, its ninth game can't be emptied. Once continues is off it can, and
    // with eight games continues can no longer be set.
    ASSERT_TRUE(pages.setContinues(0, true));
    EXPECT_EQ(pages.setGame(0, 8, "").message, "スコアを空白にできません。");
    ASSERT_TRUE(pages.setContinues(0, false));
    EXPECT_FALSE(pages.setGame(0, 8, ""));
    EXPECT_FALSE(pages.continuesEnabled(0));
    EXPECT_FALSE(pages.setContinues(0, true));  // eight games
    EXPECT_FALSE(pages.setContinues(4, true));  // page 5 never continues
}

TEST(DayPagesContinues, CopiesNamesAndTakesThemBack) {
    ScoreBook book = bookOf({{"20240501", "Centre", "League", kNine}});
    DayPages pages(book);
    pages.open({2024, 5, 1});
    // Setting continues copies page 0's centre and event to page 1, which then numbers its first
    // game 10. Page 0 hides its total, and page 1, holding no game yet, shows ----.
    ASSERT_TRUE(pages.setContinues(0, true));
    EXPECT_EQ(pages.page(1).centre, "Centre");
    EXPECT_EQ(pages.page(1).event, "League");
    EXPECT_EQ(pages.firstGameNumber(1), 10);
    EXPECT_EQ(pages.totalScoreText(0), "");
    EXPECT_EQ(pages.totalScoreText(1), "----");  // the chain's end holds no game yet
    // Clearing continues takes the copied names back.
    ASSERT_TRUE(pages.setContinues(0, false));
    EXPECT_EQ(pages.page(1).centre, "");

    // A memo on the next page keeps its names.
    ASSERT_TRUE(pages.setContinues(0, true));
    ASSERT_FALSE(pages.setMemo(1, {"note"}));
    ASSERT_TRUE(pages.setContinues(0, false));
    EXPECT_EQ(pages.page(1).centre, "Centre");
}

TEST(DayPagesInput, MemoAndNames) {
    ScoreBook book;
    DayPages pages(book);
    pages.open({2024, 5, 1});
    // Nine lines are refused outright.
    EXPECT_EQ(pages.setMemo(0, std::vector<std::string>(9, "x")).message, "メモは8行までしか入力できません。");
    // CR is stripped from lines and trailing empty lines are dropped, so a, empty, b stays.
    EXPECT_FALSE(pages.setMemo(0, {"a\r", "", "b", "", ""}));
    EXPECT_EQ(pages.page(0).memo, (std::vector<std::string>{"a", "", "b"}));
    // A line wider than the file keeps goes on on the next line.
    ASSERT_FALSE(pages.setMemo(0, {std::string(71, 'x') + sjis("山田")}));
    // 71 single bytes plus a double-byte character would pass 72 bytes, so the character is not
    // split but moves whole to the next line.
    EXPECT_EQ(pages.page(0).memo, (std::vector<std::string>{std::string(71, 'x'), sjis("山田")}));
    // 8 × 72 + 1 bytes need nine lines, so the memo is refused and the two lines set before stay.
    EXPECT_EQ(pages.setMemo(0, {std::string(8 * 72 + 1, 'x')}).message, "メモは8行までしか入力できません。");
    EXPECT_EQ(pages.page(0).memo.size(), 2u);

    // Line breaks are removed from names, a name of spaces becomes empty, and one of 80 bytes is
    // cut to 72.
    pages.setCentre(0, "North\r\nBowl");
    EXPECT_EQ(pages.page(0).centre, "NorthBowl");
    pages.setEvent(0, "   ");
    EXPECT_EQ(pages.page(0).event, "");
    pages.setEvent(0, std::string(80, 'e'));
    EXPECT_EQ(pages.page(0).event.size(), 72u);
    // Centre and event are both filled, so the first empty field is now a game.
    EXPECT_EQ(pages.firstEmptyField(0).kind, FirstEmptyField::Game);
}

TEST(DayPagesSave, ChecksWithTheirMessages) {
    // Two lines set as the fixed memo. open puts them on the empty pages, as the check on page 3
    // shows.
    const std::vector<std::string> fixed = {sjis("レーン："), sjis("ボール：")};
    const struct {
        const char* what;
        std::function<void(DayPages&)> enter;
        SaveResult::Status status;
        int page;
        std::string message;
    } cases[] = {
        {"five blank pages", [](DayPages&) {}, SaveResult::Blank, 0, ""},
        {"no centre",
         [](DayPages& d) {
             d.setEvent(0, "E");
             d.setGame(0, 0, "150");
         },
         SaveResult::Refused, 0, "センター名を入力してください。"},
        {"no event",
         [](DayPages& d) {
             d.setCentre(0, "C");
             d.setGame(0, 0, "150");
         },
         SaveResult::Refused, 0, "イベント名を入力してください。"},
        {"no score",
         [](DayPages& d) {
             d.setCentre(0, "C");
             d.setEvent(0, "E");
         },
         SaveResult::Refused, 0, "スコアを入力してください。"},
        {"a memo of its own on an empty page 2",
         [](DayPages& d) {
             d.setCentre(0, "C");
             d.setEvent(0, "E");
             d.setGame(0, 0, "150");
             // A memo other than the fixed one makes page 1 a page to save, so it needs its own
             // centre.
             d.setMemo(1, {"lane 3"});
         },
         SaveResult::Refused, 1, "センター名を入力してください。"},
        {"a continuing page without games",
         [](DayPages& d) {
             d.setCentre(0, "C");
             d.setEvent(0, "E");
             for (int i = 0; i < 9; ++i) d.setGame(0, i, "150");
             // Continuing copies the names to page 1, which then fails for having no game.
             d.setContinues(0, true);
         },
         SaveResult::Refused, 1, "スコアを入力してください。"},
        {"pages holding only the fixed memo are blank",
         [](DayPages& d) {
             d.setCentre(0, "C");
             d.setEvent(0, "E");
             // Pages 1 to 4 keep only the fixed memo and count as blank, so one page is saved.
             d.setGame(0, 0, "150");
         },
         SaveResult::Saved, 0, ""},
    };
    // Each case gets a fresh book, and save reports the page it refuses, 0-based, with its
    // message.
    for (const auto& c : cases) {
        ScoreBook book;
        DayPages pages(book);
        pages.setFixedMemo(fixed);
        pages.open({2024, 5, 1});
        EXPECT_EQ(pages.page(3).memo, fixed) << c.what;
        c.enter(pages);
        const SaveResult r = pages.save();
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.page, c.page) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        // The book gets one page exactly when save reports Saved.
        EXPECT_EQ(book.pageCount(), c.status == SaveResult::Saved ? 1 : 0) << c.what;
        // Nothing saved is no change: the book is not marked modified.
        EXPECT_EQ(pages.changed(), c.status == SaveResult::Saved) << c.what;
    }
}

TEST(DayPagesSave, AShownDayEmptiedIsNoBlankPage) {
    ScoreBook book = bookOf({{"20240501", "A", "B", "150,160"}});
    const std::string before = scoreFileBytes(book);
    DayPages pages(book);
    pages.open({2024, 5, 1});
    // Games are emptied last first, the only order setGame allows. With the names gone, the day
    // holds nothing.
    pages.setCentre(0, "");
    pages.setEvent(0, "");
    ASSERT_FALSE(pages.setGame(0, 1, ""));
    ASSERT_FALSE(pages.setGame(0, 0, ""));
    // Saving a day that had data and is now empty returns Emptied and leaves the file bytes as
    // they were.
    EXPECT_EQ(pages.save().status, SaveResult::Emptied);
    EXPECT_EQ(scoreFileBytes(book), before);
    EXPECT_FALSE(pages.changed());
}

TEST(DayPagesSave, AMiddleDayMovesToTheEndByteForByte) {
    const std::vector<Record> records = {
        {"20240501", "北浜ボウル", "練習", "150,160"},
        {"20240502", "桜ヶ丘レーンズ", "リーグ", kNineOn, {"一行目", "", "三行目"}},
        {"20240503", "C", "E", "  7"},
        {"20240502", "桜ヶ丘レーンズ", "リーグ", "200,  0, 95"},
    };
    ScoreBook book = bookOf(records);
    DayPages pages(book);
    // The records of 2 May sit second and fourth, around 3 May.
    pages.open({2024, 5, 2});
    const SaveResult r = pages.save();
    ASSERT_EQ(r.status, SaveResult::Saved);
    // Saving, even unedited, writes 2 May's two pages at the end in the same bytes, with key lines
    // ending 1 and 2. The book counts as changed.
    EXPECT_EQ(scoreFileBytes(book), fileBytes({records[0], records[2], records[1], records[3]}));
    EXPECT_EQ(book.page(2).keyLine(), "202405021");
    EXPECT_EQ(book.page(3).keyLine(), "202405022");
    EXPECT_TRUE(pages.changed());

    // A page of the chain takes the names of the page before it.
    pages.setCentre(1, "Elsewhere");
    ASSERT_EQ(pages.save().status, SaveResult::Saved);
    // Page 1's own centre is not saved; its record takes page 0's.
    EXPECT_EQ(book.page(3).centre(), sjis("桜ヶ丘レーンズ"));
}

TEST(DayPagesSave, TheBookHoldsAtMost59999LinesBeforeAPage) {
    std::vector<Record> records;
    // Months run 01 to 12, zero-padded, on the first of each month in 2000, so dates repeat.
    for (int i = 0; i < kMaxPages - 1; ++i) {
        records.push_back({"2000" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "01", "A", "B", "150"});
    }
    // The raw book skips the five-pages-a-date rule, which is no concern here.
    ScoreBook book = rawBook(records);
    // 59988 lines leave room for exactly one record before kMaxLines, as the later lineCount
    // checks show.
    ASSERT_EQ(book.lineCount(), 59988);
    DayPages pages(book);
    pages.open({2024, 5, 1});
    pages.setCentre(0, "C");
    pages.setEvent(0, "E");
    for (int i = 0; i < 9; ++i) pages.setGame(0, i, "150");
    // Page 0, with nine games, continues into page 1, so 1 May needs two records.
    pages.setContinues(0, true);
    pages.setGame(1, 0, "200");
    SaveResult r = pages.save();
    // Only page 0 fits, so save reports Truncated at page index 1, with a message naming the date
    // and the first page left out. The book stops at kMaxLines but counts as changed.
    EXPECT_EQ(r.status, SaveResult::Truncated);
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(r.message, "2024年 05月 01日の\n2ページ以降のスコアは保存できません。");
    EXPECT_EQ(book.lineCount(), kMaxLines);
    EXPECT_TRUE(pages.changed());
    // The buffer keeps what was typed, saved or not.
    EXPECT_EQ(pages.page(1).gameText(0), "200");
    EXPECT_TRUE(pages.page(0).continues);

    // Full: a new date saves nothing at all.
    pages.open({2024, 5, 2});
    pages.setCentre(0, "C");
    pages.setEvent(0, "E");
    pages.setGame(0, 0, "99");
    // With the book full, page 0 of the new date already fails, so the message names page 1.
    r = pages.save();
    EXPECT_EQ(r.status, SaveResult::Truncated);
    EXPECT_EQ(r.message, "2024年 05月 02日の\n1ページ以降のスコアは保存できません。");
    EXPECT_EQ(book.lineCount(), kMaxLines);

    // Saving a day of a full book again fits: its own pages make room.
    pages.open({2024, 5, 1});
    // Dropping the second page leaves one record, which replaces the record 1 May already has, so
    // the count stays at kMaxLines.
    ASSERT_TRUE(pages.setContinues(0, false));
    EXPECT_EQ(pages.save().status, SaveResult::Saved);
    EXPECT_EQ(book.lineCount(), kMaxLines);
}

TEST(DayPagesDelete, BothMethods) {
    const std::vector<Record> records = {
        {"20240501", "A", "B", "150"}, {"20240502", "A", "B", "160"}, {"20240503", "A", "B", "170"},
        {"20240502", "A", "B", "165"}};
    const struct {
        const char* what;
        Date shown;
        DeleteMethod method;
        Date after;
        std::vector<std::string> index;
        int pagesLeft;
    } cases[] = {
        {"a middle date shows the next", {2024, 5, 2}, DeleteMethod::WithDate, {2024, 5, 3}, {"202405011", "202405031"}, 2},
        {"the last date shows the one before", {2024, 5, 3}, DeleteMethod::WithDate, {2024, 5, 2}, {"202405011", "202405022"}, 3},
        {"data only keeps the date", {2024, 5, 2}, DeleteMethod::DataOnly, {2024, 5, 2}, {"202405011", "202405020", "202405031"}, 2},
    };
    // Each case starts from the same four records, where 2 May has two pages. WithDate removes the
    // entry and its pages and shows the next date, or the one before when the last date goes.
    // DataOnly removes the pages, keeps the date shown and leaves its entry ending in 0.
    for (const auto& c : cases) {
        ScoreBook book = bookOf(records);
        DayPages pages(book);
        pages.open(c.shown);
        ASSERT_TRUE(pages.deleteDay(c.method)) << c.what;
        EXPECT_EQ(pages.date(), c.after) << c.what;
        EXPECT_EQ(book.dateIndex().entries(), c.index) << c.what;
        EXPECT_EQ(book.pageCount(), c.pagesLeft) << c.what;
        // position() points at the entry of the date now shown.
        EXPECT_EQ(book.dateIndex().entries()[pages.position()].substr(0, 8),
                  std::to_string(c.after.number())) << c.what;
        EXPECT_TRUE(pages.changed()) << c.what;
    }

    ScoreBook single = bookOf({records[0]});
    DayPages pages(single);
    pages.open({2024, 5, 1});
    // The only date can't be removed with its entry, but its data can, leaving one entry ending in
    // 0 and a caption without the asterisk.
    EXPECT_FALSE(pages.canDeleteWithDate());
    EXPECT_FALSE(pages.deleteDay(DeleteMethod::WithDate));
    EXPECT_EQ(single.pageCount(), 1);
    ASSERT_TRUE(pages.deleteDay(DeleteMethod::DataOnly));
    EXPECT_EQ(single.pageCount(), 0);
    EXPECT_EQ(single.dateIndex().entries(), (std::vector<std::string>{"202405010"}));
    EXPECT_EQ(pages.tabCaption(0), "１ページ  ");
}

TEST(DayPagesChangeDate, RefusedOntoADateWithDataAndDoneOtherwise) {
    const std::vector<Record> records = {
        {"20240502", "A", "B", kNineOn, {"memo"}}, {"20240503", "C", "D", "170"}, {"20240502", "A", "B", "165"}};
    // 2 May has two pages, the first continuing and holding a memo; 3 May has one page.
    ScoreBook book = bookOf(records);
    const std::vector<std::string> before(book.lines().begin(), book.lines().end());
    DayPages pages(book);
    pages.open({2024, 5, 2});

    // Changing to the shown date does nothing. Changing onto a date with data is refused with a
    // message naming that date, and book, date and changed() stay as they were.
    EXPECT_EQ(pages.changeDate({2024, 5, 2}).status, DateChangeResult::Unchanged);
    const DateChangeResult refused = pages.changeDate({2024, 5, 3});
    EXPECT_EQ(refused.status, DateChangeResult::Refused);
    EXPECT_EQ(refused.message, "すでに 2024年 05月 03日の\nスコアデータが存在しているので変更できません。");
    EXPECT_EQ(std::vector<std::string>(book.lines().begin(), book.lines().end()), before);
    EXPECT_EQ(pages.date(), (Date{2024, 5, 2}));
    EXPECT_FALSE(pages.changed());

    // A free date takes the pages: the old entry goes, and the new one, ending in 0, is inserted
    // in date order at position 0. The records move to the file's end under the new date, with
    // continues and memo kept.
    EXPECT_EQ(pages.changeDate({2023, 12, 31}).status, DateChangeResult::Changed);
    EXPECT_EQ(pages.date(), (Date{2023, 12, 31}));
    EXPECT_EQ(book.dateIndex().entries(), (std::vector<std::string>{"202312310", "202405031"}));
    EXPECT_EQ(pages.position(), 0u);
    EXPECT_EQ(scoreFileBytes(book),
              fileBytes({records[1], {"20231231", "A", "B", kNineOn, {"memo"}}, {"20231231", "A", "B", "165"}}));
    EXPECT_TRUE(pages.page(0).continues);
    EXPECT_EQ(pages.page(0).memo, (std::vector<std::string>{"memo"}));
    EXPECT_TRUE(pages.changed());
}

TEST(DayPagesChangeDate, ADateOnlyShownBeforeIsFree) {
    ScoreBook book = bookOf({{"20240502", "A", "B", "170"}, {"20240503", "C", "D", "180"}});
    DayPages pages(book);
    pages.open({2024, 5, 20});  // shown once, nothing typed: in the index now
    pages.open({2024, 5, 2});
    // An entry made only by opening holds no data, so changeDate may move 2 May onto it. 2 May's
    // entry is removed, and 20 May's sits at position 1.
    ASSERT_TRUE(pages.inIndex({2024, 5, 20}));
    EXPECT_EQ(pages.changeDate({2024, 5, 20}).status, DateChangeResult::Changed);
    EXPECT_EQ(book.dateIndex().entries(), (std::vector<std::string>{"202405031", "202405200"}));
    EXPECT_EQ(pages.position(), 1u);
    EXPECT_EQ(scoreFileBytes(book), fileBytes({{"20240503", "C", "D", "180"}, {"20240520", "A", "B", "170"}}));
}

TEST(DayPagesDayText, TwoPageChainWithHeaderFooterAndMemos) {
    // Page 0 ends in a comma and continues into page 1; page 2 starts a new chain with two games.
    ScoreBook book = bookOf({
        {"20240502", "桜ヶ丘レーンズ", "ハウスリーグ", "200,180,160,140,120,100, 90, 80,  7,", {"調子：◎"}},
        {"20240502", "桜ヶ丘レーンズ", "ハウスリーグ", "150,150,150,150,150,150,150,150,150"},
        {"20240502", "北浜", "練習", "300,250"},
    });
    DayPages pages(book);
    pages.open({2024, 5, 2});
    // Expected text: the header lines, then per chain a name line, and per page a game-number row
    // and a score row in groups of three with subtotals. The chain's last page adds total and
    // average, and a blank line follows each page. After that come the day line, the memos and the
    // footer. Chain: 1077 + 1350 = 2427 over 18 games, 134.83; day: 2977 over 20, 148.85.
    const std::vector<std::string> expected = {
        "ヘッダ1",
        "ヘッダ2",
        "桜ヶ丘レーンズ ハウスリーグ",
        " 1   2   3  小計  4   5   6  小計  7   8   9  小計",
        "200 180 160  540 140 120 100  360  90  80   7  177",
        "",
        "10  11  12  小計 13  14  15  小計 16  17  18  小計 合計 Avg.",
        "150 150 150  450 150 150 150  450 150 150 150  450 2427 134.83",
        "",
        "北浜 練習",
        " 1   2   3  小計  4   5   6  小計  7   8   9  小計 合計 Avg.",
        "300 250 ---  550 --- --- ---  --- --- --- ---  ---  550 275.00",
        "",
        "2024/05/02 20G合計 2977  Avg.148.85",
        "",
        "調子：◎",
        "フッタ",
    };
    EXPECT_EQ(utf8(pages.dayText({sjis("ヘッダ1"), sjis("ヘッダ2")}, {sjis("フッタ")})), expected);

    // In remainder form 2427 = 134 × 18 + 15 and 2977 = 148 × 20 + 17. Without header or footer,
    // the lines sit two places earlier.
    pages.setRemainderForm(true);
    const auto text = utf8(pages.dayText({}, {}));
    EXPECT_EQ(text[5], "150 150 150  450 150 150 150  450 150 150 150  450 2427 134-15");
    EXPECT_EQ(text[11], "2024/05/02 20G合計 2977  Avg.148-17");
}

TEST(DayPagesDayText, CutsTheNameLineTo72Bytes) {
    // 40 centre bytes, a space and the event's 32 bytes in code page 932 make 73. Cutting to 72
    // would split a double-byte character, so the line keeps 71.
    const std::string centre(40, 'c');
    const std::string event = "山田太郎ボウル字山田太郎ボウル字";  // 32 bytes
    ScoreBook book = bookOf({{"20240502", centre, event, "150"}});
    DayPages pages(book);
    pages.open({2024, 5, 2});
    const auto text = pages.dayText({}, {});
    EXPECT_EQ(text[0], cutBytes(centre + " " + sjis(event), 72));
    EXPECT_EQ(text[0].size(), 71u);
}

}  // namespace
}  // namespace pinzo
