/*
 * Tests reading a score file into a ScoreBook, writing it back and saving it to disk.
 * readScoreBook parses bytes in memory and reports the first fault with its code and line, leaving
 * the book empty; loadScoreFile reads a path, converts UTF-8 text when the bytes are not
 * Shift-JIS, and applies the same checks. scoreFileBytes and scoreFileCopy give a book's file
 * form, and saveScoreFile writes it through a FileSystem whose overrides here fail chosen steps or
 * record renames. Records are twelve CR LF lines built by record().
 */
#include "core/score_file.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/dates.h"
#include "core/encoding.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::readBytes;
using test::sjis;
using test::notRegularFiles;
using test::TempDir;
using test::writeBytes;

// One page record in the writer's own form.
std::string record(std::string date, std::string score = "189,201, 95", std::string centre = "C",
                   std::string event = "E", std::vector<std::string> memos = {}) {
    // The date line carries no page digit, and memo lines past those given are written empty, so
    // every record has exactly kMemoLines of them.
    std::string out = date + "\r\n" + centre + "\r\n" + event + "\r\n" + score + "\r\n";
    for (int i = 0; i < kMemoLines; ++i) {
        out += (i < static_cast<int>(memos.size()) ? memos[static_cast<std::size_t>(i)] : "") + "\r\n";
    }
    return out;
}

// Distinct dates for the d-th day, d < 3360.
std::string nthDate(int d) {
    char date[16];
    // 336 = 12 * 28, so d / 336 picks the year, d / 28 % 12 the month and d % 28 the day, giving a
    // different date for each d below 3360; d = 30 gives year offset 0, month 2, day 3.
    std::snprintf(date, sizeof date, "%04d%02d%02d", 1990 + d / 336, 1 + d / 28 % 12, 1 + d % 28);
    return date;
}

std::string records(int n, const std::string& firstDate = "20240105") {
    std::string out;
    // Only the first record takes firstDate and the rest share one date, so more than five records
    // overrun that date's page limit.
    for (int i = 0; i < n; ++i) out += record(i == 0 ? firstDate : "20240106");
    return out;
}

// One bad file: its bytes, and the code, line and message text readScoreBook must give for it.
struct ErrorCase {
    const char* what;
    std::string bytes;
    LoadCode code;
    int line;
    const char* text;  // what the box shows after the path line
};

TEST(ScoreFileReader, ReportsEveryFaultWithItsLineAndText) {
    const std::string two = record("20240101") + record("20240102");
    auto withLine = [&](int line, const std::string& text) {
        std::string bytes = two + record("20240103");
        std::size_t at = two.size();
        for (int i = 1; i < line; ++i) at = bytes.find("\r\n", at) + 2;
        bytes.replace(at, bytes.find("\r\n", at) - at, text);
        return bytes;
    };
    // Line numbers count from the file's start: the seventh record's date line is 6 * 12 + 1 = 73,
    // where a date's sixth page is refused whether its pages are adjacent or not.
    const ErrorCase cases[] = {
        {"slashed date on line 1", "2024/01/05\r\n" + record("20240106").substr(10), LoadCode::NotADate, 1,
         "ファイル形式が違います。"},
        {"any fault on line 1", "20240230\r\n", LoadCode::NoSuchDate, 1, "ファイル形式が違います。"},
        {"7-character date", withLine(1, "2024010"), LoadCode::NotADate, 25, "25行目で 日付ではありません。"},
        {"30 February", withLine(1, "20240230"), LoadCode::NoSuchDate, 25, "25行目で 日付が存在しません。"},
        {"29 February of a common year", withLine(1, "20230229"), LoadCode::NoSuchDate, 25,
         "25行目で 日付が存在しません。"},
        {"month 13", withLine(1, "20241301"), LoadCode::NoSuchDate, 25, "25行目で 日付が存在しません。"},
        {"letters in the date", withLine(1, "2024o105"), LoadCode::NoSuchDate, 25, "25行目で 日付が存在しません。"},
        {"empty centre", withLine(2, ""), LoadCode::NoCentre, 26, "26行目で センター名がありません。"},
        {"empty event", withLine(3, ""), LoadCode::NoEvent, 27, "27行目で イベント名がありません。"},
        {"game 301", withLine(4, "189,301"), LoadCode::BadGame, 28, "28行目で スコアが正しい数値ではありません。"},
        {"letter in a game", withLine(4, "1x9"), LoadCode::BadGame, 28,
         "28行目で スコアが正しい数値ではありません。"},
        {"semicolon separator", withLine(4, "189;201"), LoadCode::BadSeparator, 28,
         "28行目で スコアの区切りが正しくありません。"},
        {"empty score line", withLine(4, ""), LoadCode::BadScoreLine, 28, "28行目で スコアデータが正しくありません。"},
        {"two games and a comma", withLine(4, "189,201,"), LoadCode::BadScoreLine, 28,
         "28行目で スコアデータが正しくありません。"},
        {"three games and a comma", withLine(4, "189,201, 95,"), LoadCode::BadScoreLine, 28,
         "28行目で スコアデータが正しくありません。"},
        {"a sixth page of one day", records(5, "20240106") + record("20240107") + record("20240106"),
         LoadCode::TooManyPages, 73, "73行目で ページが多すぎます。"},
        {"six pages of one day in a row", record("20240105") + records(6, "20240106"), LoadCode::TooManyPages, 73,
         "73行目で ページが多すぎます。"},
    };
    for (const auto& c : cases) {
        ScoreBook book;
        // A page already in the book must be dropped by a failed read along with whatever the read
        // added.
        book.appendPage({"20000101", 1, "old", "old", "100", {}});
        const LoadResult r = readScoreBook(c.bytes, book);
        EXPECT_EQ(r.status, LoadStatus::BadContent) << c.what;
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what;
        EXPECT_EQ(loadErrorText("/home/u/スコア.txt", r.code, r.line), std::string("/home/u/スコア.txt の\n") + c.text)
            << c.what;
        EXPECT_TRUE(book.empty()) << c.what << ": pages read before the fault are dropped";
        EXPECT_EQ(book.dateIndex().size(), 0u) << c.what;
    }
}

TEST(ScoreFileReader, MoreThanFiveThousandRecordsIsTooLarge) {
    std::string bytes;
    // i / 5 gives each date five records, the most allowed, so kMaxPages records load with no
    // other fault.
    for (int i = 0; i < kMaxPages; ++i) bytes += record(nthDate(i / 5));
    ScoreBook book;
    LoadResult r = readScoreBook(bytes, book);
    ASSERT_EQ(r.status, LoadStatus::Loaded) << static_cast<int>(r.code) << " at " << r.line;
    EXPECT_EQ(book.pageCount(), kMaxPages);

    bytes += record("20300101");
    r = readScoreBook(bytes, book);
    // One record over the limit gives TooLarge, whose message names no line.
    EXPECT_EQ(r.code, LoadCode::TooLarge);
    EXPECT_EQ(loadErrorText("a.txt", r.code, r.line), "a.txt の\nスコアファイルが大きすぎます。");
}

TEST(ScoreFileReader, NumbersPagesOfADateInFileOrder) {
    const std::string bytes = record("20240105", "101") + record("20240106", "102") + record("20240105", "103") +
                              record("20240107", "104") + record("20240105", "105") + record("20240106", "106");
    ScoreBook book;
    ASSERT_EQ(readScoreBook(bytes, book).status, LoadStatus::Loaded);
    // Each page digit counts that date's records so far in file order.
    const std::vector<std::string> keys{"202401051", "202401061", "202401052", "202401071", "202401053", "202401062"};
    ASSERT_EQ(book.pageCount(), 6);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(book.page(r).keyLine(), keys[static_cast<std::size_t>(r)]);
    // One entry per date, its last page, sorted by date.
    EXPECT_EQ(book.dateIndex().entries(), (std::vector<std::string>{"202401053", "202401062", "202401071"}));
}

TEST(ScoreFileReader, KeepsTheDateIndexInDateOrderWhateverTheFileOrder) {
    const std::string bytes = record("20240107", "101") + record("20240105", "102") + record("20240106", "103") +
                              record("20240105", "104") + record("20231231", "105");
    ScoreBook book;
    ASSERT_EQ(readScoreBook(bytes, book).status, LoadStatus::Loaded);
    // The date seen twice is listed with its second page, and the earlier year comes first though
    // it is read last.
    EXPECT_EQ(book.dateIndex().entries(),
              (std::vector<std::string>{"202312311", "202401052", "202401061", "202401071"}));
}

TEST(ScoreFileReader, CutsLongNamesAndMemosTo72Bytes) {
    const std::string centre80 = std::string(80, 'c');
    const std::string event73 = std::string(71, 'e') + sjis("山");  // byte 72 starts a character
    const std::string memo = sjis("ボール") + std::string(300, 'm');  // longer than one old 255-byte read
    const std::string bytes = record("20240105", "150", centre80, event73, {memo, "", "last"}) + record("20240106");
    ScoreBook book;
    ASSERT_EQ(readScoreBook(bytes, book).status, LoadStatus::Loaded);
    // A memo over 255 bytes is one line, so the next record starts in the right place.
    ASSERT_EQ(book.pageCount(), 2) << "a long line is one line";
    EXPECT_EQ(book.page(0).centre(), std::string(72, 'c'));
    // Cut to 72 bytes without splitting a character: the event whose byte 72 begins a kanji keeps
    // 71.
    EXPECT_EQ(book.page(0).event(), std::string(71, 'e'));
    EXPECT_EQ(book.page(0).memo(0), memo.substr(0, 72));
    EXPECT_EQ(book.page(0).memo(2), "last");
    EXPECT_EQ(book.page(1).date(), "20240106");
}

TEST(ScoreFileReader, AcceptsOldFilesOddities) {
    struct Case {
        const char* what;
        std::string bytes;
        int pages;
        std::string lastMemo;  // memo 8 of the last page
    };
    std::string lf = record("20240105", "150", "C", "E", {"", "", "", "", "", "", "", "x"});
    // Turns every CR LF into a bare line feed; the loop ends when none remains.
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
    const std::string crlf = record("20240105", "150", "C", "E", {"", "", "", "", "", "", "", "x"});
    const Case cases[] = {
        {"empty file", "", 0, ""},
        {"bare line feeds", lf, 1, "x"},
        {"last line without a line feed", crlf.substr(0, crlf.size() - 2), 1, "x"},
        {"text ends at Ctrl-Z", crlf + "\x1a" + "garbage\r\n", 1, "x"},
    };
    // Each must load: an empty file gives an empty book, bare line feeds end lines, a last line
    // may lack its end, and a Ctrl-Z byte ends the text so what follows is never read.
    for (const auto& c : cases) {
        ScoreBook book;
        const LoadResult r = readScoreBook(c.bytes, book);
        ASSERT_EQ(r.status, LoadStatus::Loaded) << c.what << " code " << static_cast<int>(r.code);
        ASSERT_EQ(book.pageCount(), c.pages) << c.what;
        if (c.pages > 0) {
            EXPECT_EQ(book.page(c.pages - 1).memo(7), c.lastMemo) << c.what;
        }
    }
    // The old date conversion allowed blanks around the numbers.
    ScoreBook book;
    ASSERT_EQ(readScoreBook(record("2024 1 5"), book).status, LoadStatus::Loaded);
    EXPECT_EQ(book.page(0).keyLine(), "202401051") << "the date is kept in its plain form";
    // A line of another length, slashed or seven characters, is NotADate; an eight-byte line with
    // blanks or letters reaches the date check and fails as NoSuchDate.
    EXPECT_EQ(readScoreBook(record("  240105"), book).code, LoadCode::NoSuchDate) << "a two-digit year";
}

TEST(ScoreFileReader, FileEndingInsideARecord) {
    const std::string full = record("20240101") + record("20240102", "150", "C", "E", {"m1", "m2"});
    auto cutAfterLines = [&](int lines) {
        std::size_t at = 0;
        // Cuts after whole lines: 13 lines are the first record plus the second's date line.
        for (int i = 0; i < lines; ++i) at = full.find("\r\n", at) + 2;
        return full.substr(0, at);
    };
    struct Case {
        int lines;
        LoadCode code;
        int line;
    };
    // A cut before the centre, event or score line reports that missing line, 14 to 16.
    const Case failing[] = {{13, LoadCode::NoCentre, 14}, {14, LoadCode::NoEvent, 15}, {15, LoadCode::BadScoreLine, 16}};
    for (const auto& c : failing) {
        ScoreBook book;
        const LoadResult r = readScoreBook(cutAfterLines(c.lines), book);
        EXPECT_EQ(r.code, c.code) << c.lines;
        EXPECT_EQ(r.line, c.line) << c.lines;
    }
    for (int lines : {16, 17, 18, 23}) {
        ScoreBook book;
        ASSERT_EQ(readScoreBook(cutAfterLines(lines), book).status, LoadStatus::Loaded) << lines;
        // From 16 lines on the second record has its score, and the memo lines that never came are
        // padded to keep 24 lines.
        ASSERT_EQ(book.lineCount(), 24) << lines << ": missing memo lines are padded";
        EXPECT_EQ(book.page(1).memo(0), lines > 16 ? "m1" : "") << lines;
        EXPECT_EQ(book.page(1).memo(7), "") << lines;
    }
    ScoreBook book;
    EXPECT_EQ(readScoreBook("20240101", book).line, 2);
}

TEST(ScoreFileReader, ReportsProgressEvery16RecordsAndAtTheEnd) {
    // Every record has the same length, so the expected positions are multiples of one record.
    const auto one = static_cast<std::uint64_t>(record("20240106").size());
    const struct {
        int records;
        std::vector<std::uint64_t> positions;
    } cases[] = {
        {3, {3 * one}},
        {16, {16 * one}},
        {40, {16 * one, 32 * one, 40 * one}},
    };
    for (const auto& c : cases) {
        std::string bytes;  // one record a day from 2024-01-01 on
        for (int i = 0; i < c.records; ++i) {
            // Consecutive days keep every date distinct, so no date reaches its page limit.
            const Date d = addDays(Date{2024, 1, 1}, i);
            char date[9];
            std::snprintf(date, sizeof date, "%04d%02d%02d", d.year, d.month, d.day);
            bytes += record(date);
        }
        std::vector<std::uint64_t> positions;
        ScoreBook book;
        // The callback gets the bytes read so far and the total; it fires after every 16th record
        // and at the end, once only when the last record is itself a 16th.
        readScoreBook(bytes, book, [&](std::uint64_t pos, std::uint64_t size) {
            EXPECT_EQ(size, bytes.size());
            positions.push_back(pos);
        });
        EXPECT_EQ(positions, c.positions) << c.records << " records";
    }
}

TEST(ScoreFileReader, ProgressDivisorKeepsTheRangeBelow32000) {
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {0, 1}, {31999, 1}, {32000, 10}, {319999, 10}, {320000, 100}, {4'000'000, 1000}};
    // The divisor is the smallest power of ten that brings the size below 32000: 4,000,000 / 100
    // is 40,000, still too many, so it is 1000.
    for (const auto& [size, divisor] : cases) EXPECT_EQ(progressDivisor(size), divisor) << size;
}

TEST(ScoreFileReader, LoadsFromDiskAndTellsAMissingFile) {
    TempDir dir;
    ScoreBook book;
    EXPECT_EQ(loadScoreFile(dir / "none.txt", book).status, LoadStatus::CannotOpen);
    // A folder gives the same status as a missing file.
    EXPECT_EQ(loadScoreFile(dir.path(), book).status, LoadStatus::CannotOpen) << "a folder";
    // Bigger than one read chunk so that lines cross chunk borders.
    std::string bytes;
    // Memo lengths 0 to 89 vary the record sizes, so line ends fall at different places relative
    // to the read chunks.
    for (int i = 0; i < 500; ++i) bytes += record(nthDate(i), "100,200,300", "C", "E", {std::string(i % 90, 'm')});
    writeBytes(dir / "s.txt", bytes);
    ScoreBook fromMemory;
    ASSERT_EQ(readScoreBook(bytes, fromMemory).status, LoadStatus::Loaded);
    ASSERT_EQ(loadScoreFile(dir / "s.txt", book).status, LoadStatus::Loaded);
    // Reading from disk in chunks must give exactly the lines of reading all bytes at once.
    EXPECT_EQ(book.lines(), fromMemory.lines());
    EXPECT_EQ(book.pageCount(), 500);
}

TEST(ScoreFileReader, ReadsOnlyRegularFilesAndNeverWaits) {
    TempDir dir;
    ScoreBook book;
    for (const std::filesystem::path& p : notRegularFiles(dir.path())) {
        // Each path from notRegularFiles must be refused with CannotOpen.
        EXPECT_EQ(loadScoreFile(p, book).status, LoadStatus::CannotOpen) << p;
    }
}

TEST(ScoreFileReader, StopsReadingAFirstLineThatCannotBeADate) {
    TempDir dir;
    const auto path = dir / "huge.txt";
    // A terabyte without a line feed, sparse on the disk: reading it all
    // would take many minutes.
    writeBytes(path, "2024010512");
    std::error_code ec;
    // resize_file extends the file with a hole, so it takes no disk space where sparse files are
    // supported.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 40, ec);
    if (ec) GTEST_SKIP() << "this file system holds no sparse file of that size";
    ScoreBook book;
    const LoadResult r = loadScoreFile(path, book);
    EXPECT_EQ(r.status, LoadStatus::BadContent);
    EXPECT_EQ(r.code, LoadCode::NotADate);
    EXPECT_EQ(r.line, 1);
    // Nor is the file read to its end as UTF-8 when it begins like one.
    writeBytes(path, "\xef\xbb\xbf" "2024010512");
    std::filesystem::resize_file(path, std::uintmax_t{1} << 40, ec);
    ASSERT_FALSE(ec);
    const LoadResult u = loadScoreFile(path, book);
    EXPECT_EQ(u.status, LoadStatus::BadContent);
    EXPECT_EQ(u.code, LoadCode::NotADate);
    EXPECT_EQ(u.line, 1);

    // Up to its line end a date line may still come.
    writeBytes(path, record("20240105").replace(8, 2, "\r\r\n"));
    EXPECT_EQ(loadScoreFile(path, book).code, LoadCode::NotADate) << "nine bytes";
    writeBytes(path, record("20240105"));
    EXPECT_EQ(loadScoreFile(path, book).status, LoadStatus::Loaded);
}

// Fixture folder from the PINZO_FIXTURES definition.
const std::string fixtures = PINZO_FIXTURES;

// Files from today's editors: not Shift-JIS, but UTF-8 with or without a
// byte-order mark. They are read converted, and saved as Shift-JIS.
TEST(ScoreFileReader, ReadsAUtf8FileConvertedToShiftJis) {
    for (const char* name : {"utf8_with_bom.txt", "utf8_no_bom.txt"}) {
        const auto path = fixtures + "/" + name;
        // A fixture that passed as CP932 would be read unconverted and show nothing about
        // conversion.
        ASSERT_FALSE(isCp932Text(readBytes(path))) << name;
        ScoreBook book;
        const LoadResult r = loadScoreFile(path, book);
        ASSERT_EQ(r.status, LoadStatus::Loaded) << name;
        // fromUtf8 tells the caller the file was converted.
        EXPECT_TRUE(r.fromUtf8) << name;
        ASSERT_EQ(book.pageCount(), 2) << name;
        const auto& lines = book.lines();
        EXPECT_EQ(lines[0], "202401051") << name;
        EXPECT_EQ(lines[1], sjis("ラウンドワン梅田店")) << name;
        EXPECT_EQ(lines[2], sjis("練習")) << name;
        EXPECT_EQ(lines[3], "189,201, 95") << name;
        EXPECT_EQ(lines[4], sjis("調子よし、次は２００アップ")) << name;
        EXPECT_EQ(lines[14], sjis("リーグ戦")) << name;

        TempDir dir;
        ASSERT_EQ(saveScoreFile(dir / "saved.txt", book), SaveStatus::Saved);
        const std::string saved = readBytes(dir / "saved.txt");
        EXPECT_TRUE(isCp932Text(saved));
        // The saved file is the book's file form in Shift-JIS, and it loads again without
        // conversion to the same lines.
        EXPECT_EQ(saved, scoreFileBytes(book));
        ScoreBook again;
        const LoadResult reread = loadScoreFile(dir / "saved.txt", again);
        EXPECT_FALSE(reread.fromUtf8);
        EXPECT_EQ(again.lines(), book.lines());
    }
}

TEST(ScoreFileReader, AUtf8CharacterWithoutShiftJisFormNamesItsLine) {
    const auto path = fixtures + "/utf8_no_shift_jis_form.txt";
    ScoreBook book;
    const LoadResult r = loadScoreFile(path, book);
    EXPECT_EQ(r.status, LoadStatus::BadContent);
    EXPECT_EQ(r.code, LoadCode::NoShiftJisForm);
    // The character without a Shift-JIS form is named by its file line, and the book stays empty.
    EXPECT_EQ(r.line, 17);
    EXPECT_EQ(book.lineCount(), 0);
    EXPECT_EQ(loadErrorText("s.txt", r.code, r.line), "s.txt の\n17行目で Shift-JISで表せない文字があります。");
    // Even on the first line the line is named: the file is a score file.
    EXPECT_EQ(loadErrorText("s.txt", LoadCode::NoShiftJisForm, 1), "s.txt の\n1行目で Shift-JISで表せない文字があります。");

    TempDir dir;
    const struct {
        const char* what;
        std::string bytes;
        LoadCode code;
        int line;
    } cases[] = {
        // The first fault in the file wins, whichever kind it is.
        {"fault before the character", record("20240105", "189;201") + record("20240106", "189", "梅田🎳"),
         LoadCode::BadSeparator, 4},
        {"character before the fault", record("20240105", "189", "梅田🎳") + record("20240106", "189;201"),
         LoadCode::NoShiftJisForm, 2},
        {"fault in a converted line", record("20240105", "189", "梅田") + record("20240106", "301"),
         LoadCode::BadGame, 16},
        {"byte-order mark and no date", "\xef\xbb\xbf" + record("2024/01/05", "189", "梅田"), LoadCode::NotADate, 1},
    };
    for (const auto& c : cases) {
        writeBytes(dir / "u.txt", c.bytes);
        const LoadResult e = loadScoreFile(dir / "u.txt", book);
        EXPECT_EQ(e.status, LoadStatus::BadContent) << c.what;
        EXPECT_EQ(e.code, c.code) << c.what;
        EXPECT_EQ(e.line, c.line) << c.what;
    }
}

TEST(ScoreFileReader, AShiftJisFileIsNeverConverted) {
    // Bytes that are Shift-JIS and UTF-8 at once are read as Shift-JIS.
    const auto path = fixtures + "/shift_jis_also_utf8.txt";
    const std::string bytes = readBytes(path);
    ASSERT_TRUE(isUtf8Text(bytes));
    ScoreBook book;
    const LoadResult r = loadScoreFile(path, book);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_FALSE(r.fromUtf8);
    EXPECT_EQ(book.lines()[1], sjis("ﾅｶﾄｳ"));
    // Read as Shift-JIS, the bytes are kept as they were, so writing gives the file back
    // unchanged.
    EXPECT_EQ(scoreFileBytes(book), bytes);

    // Neither Shift-JIS nor UTF-8: read as it always was, bytes untouched.
    TempDir dir;
    const std::string broken = record("20240105", "189", "C\xff\xfe");
    writeBytes(dir / "b.txt", broken);
    const LoadResult b = loadScoreFile(dir / "b.txt", book);
    ASSERT_EQ(b.status, LoadStatus::Loaded);
    EXPECT_FALSE(b.fromUtf8);
    // Bytes that fit neither encoding go into the book unchanged.
    EXPECT_EQ(book.lines()[1], "C\xff\xfe");
    // So is its content error.
    writeBytes(dir / "b.txt", broken + record("20240106", "189;"));
    const LoadResult be = loadScoreFile(dir / "b.txt", book);
    EXPECT_EQ(be.code, LoadCode::BadScoreLine);
    // The fault is reported on the second record's score line, 16.
    EXPECT_EQ(be.line, 16);
}

// Characters cut by the reader's chunk ends, and a line longer than the
// splitter keeps, read the same as the Shift-JIS file they convert to.
TEST(ScoreFileReader, AUtf8FileLargerThanAChunkReadsAsItsShiftJisForm) {
    std::string utf8;
    for (int i = 0; i < 3000; ++i) {
        std::string memo;
        for (int k = 0; k < i % 40; ++k) memo += "梅";
        utf8 += record(nthDate(i % 3000), "100,200,300", i % 2 ? "梅田" : "C", "練習", {memo, std::string(i % 7, 'x')});
    }
    // One memo of over 14,000 bytes with a kanji in the middle is longer than a line the splitter
    // keeps; the other records vary centre, memo and filler lengths so characters fall across
    // chunk ends.
    utf8 += record("20240105", "189", "C", "E", {std::string(9000, 'a') + "梅" + std::string(5000, 'b')});
    TempDir dir;
    writeBytes(dir / "u.txt", utf8);
    ScoreBook fromUtf8;
    const LoadResult r = loadScoreFile(dir / "u.txt", fromUtf8);
    ASSERT_EQ(r.status, LoadStatus::Loaded) << static_cast<int>(r.code) << " at " << r.line;
    EXPECT_TRUE(r.fromUtf8);
    ScoreBook fromShiftJis;
    // The reference converts the whole text with sjis() and reads it from memory, so any chunking
    // error shows as different lines.
    ASSERT_EQ(readScoreBook(sjis(utf8), fromShiftJis).status, LoadStatus::Loaded);
    EXPECT_EQ(fromUtf8.lines(), fromShiftJis.lines());
}

TEST(ScoreFileWriter, WritesTheBookBackByteForByte) {
    const std::string bytes = record("20240105", "100,110,120,130,140,150,160,170,180,", sjis("ラウンドワン"), sjis("練習"),
                                     {sjis("メモ①"), "", "\x82"}) +  // a lone lead byte survives
                              record("20240105", "300") + record("20231231", " 95, 87") + record("20240105", "  7");
    ScoreBook book;
    ASSERT_EQ(readScoreBook(bytes, book).status, LoadStatus::Loaded);
    EXPECT_EQ(book.page(3).keyLine(), "202401053") << "page digits live in memory";
    // The key line in memory has the page digit; scoreFileBytes writes the date alone, so the
    // bytes match the input, lone lead byte included.
    EXPECT_EQ(scoreFileBytes(book), bytes);
    EXPECT_EQ(book.page(3).keyLine(), "202401053") << "writing does not touch the book";
}

TEST(ScoreFileWriter, CopiesChosenRecordsInFileForm) {
    const std::string bytes = record("20240105", "101") + record("20240106", "102") + record("20240105", "103");
    ScoreBook book;
    ASSERT_EQ(readScoreBook(bytes, book).status, LoadStatus::Loaded);
    // Positions are line numbers of record starts: 24 is the third record, and records come in the
    // order asked.
    EXPECT_EQ(scoreFileCopy(book, {24, 0}), record("20240105", "103") + record("20240105", "101"));
    // 36 lies past the three records' 36 lines and -12 before the first, so nothing is copied.
    EXPECT_EQ(scoreFileCopy(book, {36, -12}), "") << "positions outside the book";
}

TEST(ScoreFileWriter, SavesWithABackupOfThePreviousVersion) {
    TempDir dir;
    const auto path = dir / "score.txt";
    ScoreBook book;
    ASSERT_EQ(readScoreBook(records(2), book).status, LoadStatus::Loaded);

    EXPECT_EQ(saveScoreFile(path, book), SaveStatus::Saved);
    EXPECT_EQ(readBytes(path), records(2));
    EXPECT_FALSE(std::filesystem::exists(dir / "score.bak")) << "nothing to back up yet";

    writeBytes(dir / "score.bak", "older backup");
    writeBytes(path, "previous version");
    EXPECT_EQ(saveScoreFile(path, book), SaveStatus::Saved);
    EXPECT_EQ(readBytes(path), records(2));
    // The previous score file becomes the backup, replacing the older one.
    EXPECT_EQ(readBytes(dir / "score.bak"), "previous version");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary file left";
}

TEST(ScoreFileWriter, AFileNamedBakIsNotDeletedAsItsOwnBackup) {
    TempDir dir;
    const auto path = dir / "score.bak";
    writeBytes(path, "previous version");
    ScoreBook book;
    ASSERT_EQ(readScoreBook(records(1), book).status, LoadStatus::Loaded);
    // The backup path of a .bak file is the file itself; the save still leaves the new contents
    // there.
    EXPECT_EQ(saveScoreFile(path, book), SaveStatus::Saved);
    EXPECT_EQ(readBytes(path), records(1));
}

// Names that differ only in letter case name one file, as on Windows and
// macOS; records every rename.
class CaseBlindFileSystem : public FileSystem {
public:
    // Each rename as a pair of file names, from and to.
    std::vector<std::pair<std::string, std::string>> renames;

    static std::string folded(const std::filesystem::path& p) {
        std::string s = p.string();
        // Lower-cases byte by byte, which folds ASCII letters only.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    }
    bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) override {
        // Two names are one file when they fold alike and at least one of them exists.
        return folded(a) == folded(b) && (exists(a) || exists(b));
    }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        renames.emplace_back(from.filename().string(), to.filename().string());
        // The rename itself is left to the real file system.
        return FileSystem::rename(from, to);
    }
};

TEST(ScoreFileWriter, AFileNamedBakInCapitalsIsItsOwnBackupWhereCaseIsIgnored) {
    TempDir dir;
    const auto path = dir / "SCORE.BAK";
    writeBytes(path, "previous version");
    ScoreBook book;
    ASSERT_EQ(readScoreBook(records(1), book).status, LoadStatus::Loaded);
    CaseBlindFileSystem files;
    // This FileSystem's sameFile decides that the backup name and the score file's name collide.
    EXPECT_EQ(saveScoreFile(path, book, files), SaveStatus::Saved);
    EXPECT_EQ(readBytes(path), records(1));
    // Only the new version moves onto the name: a backup "SCORE.bak" would
    // have replaced the score file itself.
    ASSERT_EQ(files.renames.size(), 1u);
    EXPECT_EQ(files.renames[0].second, "SCORE.BAK");
}

TEST(FileSystem, WritesANewFileOnlyWhereNoneIs) {
    TempDir dir;
    const auto path = dir / "taken.txt";
    writeBytes(path, "kept");
    // writeNewFile refuses a path that exists and leaves its contents as they were.
    EXPECT_EQ(FileSystem::real().writeNewFile(path, "new"), WriteStatus::CannotCreate);
    EXPECT_EQ(readBytes(path), "kept");
    EXPECT_EQ(FileSystem::real().writeNewFile(dir / "free.txt", "new"), WriteStatus::Written);
    EXPECT_EQ(readBytes(dir / "free.txt"), "new");
}

TEST(ScoreFileWriter, SavesAndLoadsUnderAJapaneseName) {
    TempDir dir;
    // Names go in through pathFromUtf8 and come back through utf8FromPath, so they are compared as
    // UTF-8 text.
    const auto folder = dir.path() / pathFromUtf8("スコア");
    std::filesystem::create_directory(folder);
    const auto path = folder / pathFromUtf8("記録.txt");
    ScoreBook book, loaded;
    ASSERT_EQ(readScoreBook(records(2), book).status, LoadStatus::Loaded);
    ASSERT_EQ(saveScoreFile(path, book), SaveStatus::Saved);
    // The second save makes the backup; the first had no previous file.
    ASSERT_EQ(saveScoreFile(path, book), SaveStatus::Saved);
    ASSERT_EQ(loadScoreFile(path, loaded).status, LoadStatus::Loaded);
    EXPECT_EQ(loaded.lines(), book.lines());
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(utf8FromPath(e.path().filename()));
    std::sort(names.begin(), names.end());
    // The backup keeps the Japanese stem; only the extension changes.
    EXPECT_EQ(names, (std::vector<std::string>{"記録.bak", "記録.txt"}));
    EXPECT_EQ(utf8FromPath(path.parent_path().filename()), "スコア");
}

TEST(ScoreFileWriter, AReadOnlyBackupIsReplaced) {
    namespace fs = std::filesystem;
    TempDir dir;
    const auto path = dir / "score.txt";
    writeBytes(path, "previous version");
    writeBytes(dir / "score.bak", "older backup");
    // Only the owner may read the backup, yet the save must replace it.
    fs::permissions(dir / "score.bak", fs::perms::owner_read);
    ScoreBook book;
    ASSERT_EQ(readScoreBook(records(1), book).status, LoadStatus::Loaded);
    EXPECT_EQ(saveScoreFile(path, book), SaveStatus::Saved);
    EXPECT_EQ(readBytes(path), records(1));
    EXPECT_EQ(readBytes(dir / "score.bak"), "previous version");
}

// Fails one chosen step of a save.
class FaultyFileSystem : public FileSystem {
public:
    // The one step to fail; None lets every step through so the test can see the new file's
    // permissions.
    enum class Step { None, Create, Write, Link, Copy, LinkAndCopy, RenameBackup, FinalRename } step;
    explicit FaultyFileSystem(Step s) : step(s) {}
    // Permissions of the new file right after writing, unknown until a write succeeds.
    std::filesystem::perms createdWith = std::filesystem::perms::unknown;

    WriteStatus writeNewFile(const std::filesystem::path& p, std::string_view data,
                             std::filesystem::perms perms) override {
        if (step == Step::Create) return WriteStatus::CannotCreate;
        if (step == Step::Write) {
            // Writes half before reporting failure, so a partial file is left that the save must
            // remove.
            FileSystem::writeNewFile(p, data.substr(0, data.size() / 2), perms);
            return WriteStatus::WriteFailed;
        }
        const WriteStatus s = FileSystem::writeNewFile(p, data, perms);
        // What the file allows once its contents are complete, before it
        // takes the score file's place.
        createdWith = std::filesystem::status(p).permissions();
        return s;
    }
    bool hardLink(const std::filesystem::path& a, const std::filesystem::path& b) override {
        // FinalRename also refuses hard links, so its case takes the copy path before the final
        // move fails.
        return step == Step::Link || step == Step::LinkAndCopy || step == Step::FinalRename
                   ? false
                   : FileSystem::hardLink(a, b);
    }
    bool copyFile(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return step == Step::Copy || step == Step::LinkAndCopy ? false : FileSystem::copyFile(a, b);
    }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // Refuses any rename onto a .bak name, the step that gives the backup its name.
        if (step == Step::RenameBackup && to.extension() == ".bak") return false;
        // Refuses moving the .tmp file, the step that puts the new contents in place.
        if (step == Step::FinalRename && from.extension() == ".tmp") return false;
        return FileSystem::rename(from, to);
    }
};

// Sorted, so the expected list does not depend on directory order.
std::vector<std::string> folderNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ScoreFileWriter, AFailureAtAnyStepLeavesTheScoreFileAndABackup) {
    using Step = FaultyFileSystem::Step;
    struct Case {
        const char* what;
        Step step;
        SaveStatus status;
        const char* file;  // the score file afterwards
        const char* bak;   // the ".bak" file afterwards
    };
    // Three records, unlike both texts on disk, so a case with no file text can check the new
    // contents.
    const std::string saved = records(3);
    // Whatever fails, the folder must end with just the score file and its backup, and the score
    // file holds either the previous or the new contents, never half.
    const Case cases[] = {
        {"all goes well", Step::None, SaveStatus::Saved, nullptr, "previous version"},
        {"cannot create", Step::Create, SaveStatus::CannotCreate, "previous version", "older backup"},
        {"write fails half-way", Step::Write, SaveStatus::WriteFailed, "previous version", "older backup"},
        {"no hard links: a copy is the backup", Step::Link, SaveStatus::Saved, nullptr, "previous version"},
        {"no hard links and the final move fails", Step::FinalRename, SaveStatus::WriteFailed, "previous version",
         "previous version"},
        {"neither link nor copy", Step::LinkAndCopy, SaveStatus::SavedWithoutBackup, nullptr, "older backup"},
        {"the backup cannot take its name", Step::RenameBackup, SaveStatus::SavedWithoutBackup, nullptr,
         "older backup"},
    };
    ScoreBook book;
    ASSERT_EQ(readScoreBook(saved, book).status, LoadStatus::Loaded);
    // With no hard links the backup is a copy, so when the final move also fails both files hold
    // the previous version; when neither link nor copy works, or the backup rename fails, the new
    // contents are saved and the older backup stays.
    for (const auto& c : cases) {
        TempDir dir;
        const auto path = dir / "score.txt";
        writeBytes(path, "previous version");
        writeBytes(dir / "score.bak", "older backup");
        FaultyFileSystem files(c.step);
        EXPECT_EQ(saveScoreFile(path, book, files), c.status) << c.what;
        EXPECT_EQ(readBytes(path), c.file ? c.file : saved) << c.what;
        EXPECT_EQ(readBytes(dir / "score.bak"), c.bak) << c.what;
        EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"score.bak", "score.txt"}))
            << c.what << ": a temporary file was left";
    }
}

#ifndef _WIN32
// POSIX permission bits; Windows has only the read-only flag.
TEST(ScoreFileWriter, TheNewFileHasTheOldFilesPermissionsFromTheStart) {
    namespace fs = std::filesystem;
    ScoreBook book;
    ASSERT_EQ(readScoreBook(records(1), book).status, LoadStatus::Loaded);
    // Two permission sets, so the new file must take the old file's bits rather than a fixed
    // default.
    for (const fs::perms perms : {fs::perms::owner_read | fs::perms::owner_write,
                                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::group_write}) {
        TempDir dir;
        const auto path = dir / "score.txt";
        writeBytes(path, "previous version");
        fs::permissions(path, perms);
        FaultyFileSystem files(FaultyFileSystem::Step::None);
        ASSERT_EQ(saveScoreFile(path, book, files), SaveStatus::Saved);
        // The bits are the old file's already before the move into place, not set afterwards.
        EXPECT_EQ(files.createdWith, perms) << "while being written";
        EXPECT_EQ(fs::status(path).permissions(), perms) << "once in place";
    }
}
#endif

TEST(ScoreFileWriter, AReadOnlyFileOrAFolderIsNeverReplaced) {
    namespace fs = std::filesystem;
    ScoreBook book;
    ASSERT_EQ(readScoreBook(records(1), book).status, LoadStatus::Loaded);
    {
        TempDir dir;
        const auto path = dir / "score.txt";
        writeBytes(path, "previous version");
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        // A read-only score file stops the save with WriteFailed before anything is made: no
        // temporary file and no backup appear.
        EXPECT_EQ(saveScoreFile(path, book), SaveStatus::WriteFailed);
        EXPECT_EQ(readBytes(path), "previous version");
        EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"score.txt"});
    }
    {
        TempDir dir;
        const auto path = dir / "score.txt";
        fs::create_directory(path);
        writeBytes(path / "inside", "kept");
        // A folder at the path gives CannotCreate, and the folder and its contents stay.
        EXPECT_EQ(saveScoreFile(path, book), SaveStatus::CannotCreate);
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_EQ(readBytes(path / "inside"), "kept");
        EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"score.txt"}) << "never renamed to .bak";
    }
}

TEST(ScoreFileWriter, BackupPathReplacesTheExtension) {
    // The last extension is replaced by .bak, or .bak is added when there is none; earlier dots in
    // the stem stay.
    EXPECT_EQ(backupPathFor("/d/score.txt"), std::filesystem::path("/d/score.bak"));
    EXPECT_EQ(backupPathFor("/d/score"), std::filesystem::path("/d/score.bak"));
    EXPECT_EQ(backupPathFor("/d/my.score.txt"), std::filesystem::path("/d/my.score.bak"));
}

}  // namespace
}  // namespace pinzo

namespace pinzo {
namespace {

#ifndef _WIN32
TEST(ScoreFileWriter, ASaveRemovesWhatCrashedSavesLeftAndNothingElse) {
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path book = dir / "score.txt";
    writeBytes(book, "20260105\r\n");
    // This process's own naming: ".score.txt~pinzo-HOST-PID-N.tmp".
    const std::string mine = utf8FromPath(temporaryPathBeside(book, FileSystem::real()).filename());
    // The host part is the eight characters after ~pinzo-.
    const std::string host = mine.substr(mine.find("~pinzo-") + 7, 8);
    const std::string self = std::to_string(::getpid());
    const std::string dead = "2147483000";  // above every process number the system gives
    // A file of the current naming is removed only when it starts with a dot, ends in .tmp or
    // .old, names this host and a process number that is not running, whichever score file it
    // belongs to; the older naming with six digits is removed by age, the seven-digit form is
    // kept.
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".score.txt~pinzo-" + host + "-" + dead + "-3.tmp", true},
        {".score.txt~pinzo-" + host + "-" + dead + "-4.old", true},
        {".other.txt~pinzo-" + host + "-" + dead + "-0.tmp", true},
        {".score.txt~pinzo-" + host + "-1-0.tmp", false},  // a process that runs
        {".score.txt~pinzo-" + host + "-" + self + "-9.tmp", false},
        {".score.txt~pinzo-" + std::string(host == "00000000" ? "11111111" : "00000000") + "-" + dead + "-0.tmp",
         false},  // another computer's
        {".score.txt~pinzo-" + host + "-" + dead + "-3.txt", false},
        {"score.txt~pinzo-" + host + "-" + dead + "-3.tmp", false},
        {".score.txt~pinzo-" + host + "-" + dead + "x-3.tmp", false},
        {".score.txt.123456-7.tmp", true},  // an earlier version's, an hour old
        {".score.txt.1234567-7.tmp", false},
        {"notes.tmp", false},
        {".notes.old", false},
    };
    const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const auto& c : cases) {
        writeBytes(dir / c.name, "left");
        // Every case file is made two hours old, past the age at which the older naming counts as
        // left over.
        fs::last_write_time(dir / c.name, twoHoursAgo);
    }
    // An earlier version's file of a save that may still run; a folder and
    // a link of the program's naming.
    writeBytes(dir / ".score.txt.654321-1.tmp", "fresh");
    fs::create_directory(dir / (".score.txt~pinzo-" + host + "-" + dead + "-5.tmp"));
    fs::create_symlink(book, dir / (".score.txt~pinzo-" + host + "-" + dead + "-6.tmp"));

    ScoreBook empty;
    // Saving an empty book runs the clean-up; the book's contents do not matter here.
    ASSERT_EQ(saveScoreFile(book, empty), SaveStatus::Saved);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    // A fresh file of the older naming, a folder and a symbolic link are kept though their names
    // match.
    EXPECT_TRUE(fs::exists(dir / ".score.txt.654321-1.tmp"));
    EXPECT_TRUE(fs::is_directory(dir / (".score.txt~pinzo-" + host + "-" + dead + "-5.tmp")));
    EXPECT_TRUE(fs::is_symlink(dir / (".score.txt~pinzo-" + host + "-" + dead + "-6.tmp")));
    EXPECT_TRUE(fs::exists(book));
    // The save still makes its own backup of the old score file.
    EXPECT_TRUE(fs::exists(dir / "score.bak"));
}
#endif

}  // namespace
}  // namespace pinzo
