// CSV: quoting and reading, the export of a small book, and the import of
// days through the edit dialog's rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/csv_export.h"
#include "core/csv_import.h"
#include "core/csv_text.h"
#include "core/score_file.h"
#include "tests/core/test_support.h"
#include "tests/support/faulty_files.h"

namespace pinzo {
namespace {

using test::readBytes;
using Rows = std::vector<std::vector<std::string>>;

// The full layout: date, page, centre, event, nine games, the continue flag and eight memo
// columns, 22 fields in all.
const std::string kHeader =
    "日付,ページ,センター,イベント,1G,2G,3G,4G,5G,6G,7G,8G,9G,続き,メモ1,メモ2,メモ3,メモ4,メモ5,メモ6,メモ7,メモ8\r\n";

// The shared four-page fixture book; it must load without fault.
ScoreBook fixtureBook() {
    ScoreBook book;
    EXPECT_EQ(loadScoreFile(std::string(PINZO_FIXTURES) + "/csv_book.txt", book).status, LoadStatus::Loaded);
    return book;
}

// All page records of the book, in book order.
std::vector<int> allPositions(const ScoreBook& book) {
    // csvExport takes record starts as line offsets, so page r starts at r * kLinesPerPage.
    std::vector<int> positions;
    for (int r = 0; r < book.pageCount(); ++r) positions.push_back(r * kLinesPerPage);
    return positions;
}

TEST(CsvText, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        std::string text, field;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"全角のメモ", "全角のメモ"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"ends\r", "\"ends\r\""},
        {"\"", "\"\"\"\""},
        {"\xEF\xBB\xBFmark", "\"\xEF\xBB\xBFmark\""},
    };
    // A field is quoted only for a comma, a quote, a CR, an LF or a leading byte-order mark, and
    // inner quotes are doubled. An empty field stays empty.
    for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
    // A trailing empty field leaves a trailing comma, and every record ends with CR LF.
    EXPECT_EQ(csvRecord({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

TEST(CsvText, ReadsWhatSpreadsheetsWrite) {
    const struct {
        const char* name;
        std::string text;
        Rows rows;
        std::vector<int> lines;
    } cases[] = {
        {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"LF, no end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"lone CR", "a\rb\r", {{"a"}, {"b"}}, {1, 2}},
        {"byte-order mark", "\xEF\xBB\xBF日付,x\r\n", {{"日付", "x"}}, {1}},
        {"empty fields", ",,\r\n\r\nz", {{"", "", ""}, {""}, {"z"}}, {1, 2, 3}},
        {"quoted comma and quote", "\"x,y\",\"he said \"\"go\"\"\",\"\"\n", {{"x,y", "he said \"go\"", ""}}, {1}},
        {"line breaks in a memo", "\"l1\r\nl2\nl3\",m\r\nnext\r\n", {{"l1\r\nl2\nl3", "m"}, {"next"}}, {1, 4}},
        {"stray quote kept", "ab\"c,d\n", {{"ab\"c", "d"}}, {1}},
    };
    for (const auto& c : cases) {
        const CsvTable t = parseCsv(c.text);
        ASSERT_TRUE(t.ok()) << c.name << ": " << t.fault;
        Rows rows;
        std::vector<int> lines;
        for (const CsvRecord& r : t.records) {
            rows.emplace_back(r.fields.begin(), r.fields.end());
            lines.push_back(r.line);
        }
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(CsvText, FaultsNameTheirLine) {
    const struct {
        std::string text;
        int line;
        std::string fault;
    } cases[] = {
        {"a,b\r\nc,\"open\r\nmore\r\n", 2, "引用符 (\") が閉じていません。"},
        {"a\n\"ab\"c,d\n", 2, "引用符 (\") の後に区切りのカンマがありません。"},
        {"\"two\nlines\" x\n", 2, "引用符 (\") の後に区切りのカンマがありません。"},
    };
    for (const auto& c : cases) {
        const CsvTable t = parseCsv(c.text);
        EXPECT_EQ(t.faultLine, c.line) << c.text;
        EXPECT_EQ(t.fault, c.fault) << c.text;
    }
}

TEST(CsvText, WrittenRecordsReadBackUnchanged) {
    const std::vector<std::string> fields = {"", ",", "\"\"", "a\r\nb", "x\ny", "末尾 ", "\"q\",r"};
    const std::string text = csvRecord(fields) + csvRecord({"next"});
    const CsvTable t = parseCsv(text);
    ASSERT_TRUE(t.ok());
    ASSERT_EQ(t.records.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(t.records[0].fields.begin(), t.records[0].fields.end()), fields);
    EXPECT_EQ(t.records[1].line, 4);
}

TEST(CsvExport, SmallBookIsTheFixtureByteForByte) {
    const ScoreBook book = fixtureBook();
    ASSERT_EQ(book.pageCount(), 4);
    EXPECT_EQ(csvExport(book, allPositions(book)), readBytes(std::string(PINZO_FIXTURES) + "/csv_book_export.csv"));
}

TEST(CsvExport, RowsInTheGivenOrderAndNothingOutsideTheBook) {
    const ScoreBook book = fixtureBook();
    // Rows follow the order given: 36 and 0 give rows, while 5, 480 and -12 give none.
    const std::string csv = csvExport(book, {36, 5, 0, 480, -12});
    EXPECT_EQ(csv, kHeader + "2026/01/10,1,ABCボウル,練習,300,,,,,,,,,,,,,,,,,\r\n" +
                       "2026/01/05,1,ABCボウル,練習,180,201,95,,,,,,,,\"肩が重い, でも粘った\","
                       "\"\"\"ストライク\"\"が3回\",,最後の行　,,,,\r\n");
    // An empty book exports the header alone.
    EXPECT_EQ(csvExport(ScoreBook(), {}), kHeader);
}

// Every step of writing can fail; the old file then stays as it was and no
// temporary file is left beside it.
TEST(CsvExport, FileIsWrittenWholeOrNotAtAll) {
    test::TempDir dir;
    const auto file = dir / "out.csv";
    ASSERT_TRUE(writeWholeFile(file, "old\r\n"));
    using Step = test::FaultyFiles::Step;
    // FaultyFiles makes one step fail. After each failure the file still holds "old" and the
    // folder holds that one file, so no temporary file is left.
    for (const auto step : {Step::Create, Step::Write, Step::FinalRename}) {
        test::FaultyFiles files(step);
        EXPECT_FALSE(writeWholeFile(file, "new contents\r\n", files)) << static_cast<int>(step);
        EXPECT_EQ(readBytes(file), "old\r\n") << static_cast<int>(step);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << static_cast<int>(step);
    }
    EXPECT_TRUE(writeWholeFile(file, "new\r\n"));
    EXPECT_EQ(readBytes(file), "new\r\n");
    // A folder as the target is refused.
    EXPECT_FALSE(writeWholeFile(dir.path(), "x")) << "a folder";
#ifndef _WIN32
    // On other systems than Windows, a read-only target is refused and its contents kept.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(writeWholeFile(file, "again\r\n")) << "a read-only file";
    EXPECT_EQ(readBytes(file), "new\r\n");
#endif
}

TEST(CsvImport, RefusalsNameTheLineAndTheProgramsMessage) {
    const ScoreBook book = fixtureBook();
    const std::string page1 = "2026/02/01,1,A,B,100,,,,,,,,,,,,,,,,,\r\n";
    const struct {
        const char* name;
        std::string csv;
        std::vector<std::string> refusals;
    } cases[] = {
        {"no such date", kHeader + "2026/02/30,1,A,B,100\r\n", {"2行目: 日付が存在しません。"}},
        {"not a date", kHeader + "01/02/2026,1,A,B,100\r\n", {"2行目: 日付ではありません。"}},
        {"page 0", kHeader + "2026/02/01,0,A,B,100\r\n", {"2行目: ページは 1 から 5 までの数字で入力してください。"}},
        {"page twice", kHeader + page1 + page1, {"3行目: 同じ日付とページの行がほかにもあります。"}},
        {"page after a gap", kHeader + "2026/02/01,2,A,B,100\r\n", {"2行目: 前のページがありません。"}},
        {"no centre", kHeader + "2026/02/01,1,,B,100\r\n", {"2行目: センター名を入力してください。"}},
        {"no event", kHeader + "2026/02/01,1,A,,100\r\n", {"2行目: イベント名を入力してください。"}},
        {"no game", kHeader + "2026/02/01,1,A,B,,,,,,,,,,,memo\r\n", {"2行目: スコアを入力してください。"}},
        {"a day the book has, emptied", kHeader + "2026/01/10,1,,,\r\n", {"2行目: スコアを入力してください。"}},
        {"game out of range", kHeader + "2026/02/01,1,A,B,100,301\r\n",
         {"2行目: 正しい数値 ( 0 から 300 まで ) を入力してください。"}},
        {"game not a number", kHeader + "2026/02/01,1,A,B,1e2\r\n",
         {"2行目: 正しい数値 ( 0 から 300 まで ) を入力してください。"}},
        {"game after a blank", kHeader + "2026/02/01,1,A,B,100,,120\r\n", {"2行目: この位置にスコア入力できません。"}},
        {"continues without nine games", kHeader + "2026/02/01,1,A,B,100,,,,,,,,,1\r\n",
         {"2行目: 次頁につづくのは9ゲームを入力した1～4ページだけです。"}},
        {"continues not 0 or 1", kHeader + "2026/02/01,1,A,B,100,,,,,,,,,yes\r\n",
         {"2行目: 続きは 1 か空欄で入力してください。"}},
        {"nine memo lines", kHeader + "2026/02/01,1,A,B,100,,,,,,,,,,\"1\n2\",3,4,5,6,7,8,9\r\n",
         {"2行目: メモは8行までしか入力できません。"}},
        {"name longer than the file holds", kHeader + "2026/02/01,1," + std::string(73, 'x') + ",B,100\r\n",
         {"2行目: センター名とイベント名は半角72文字(全角36文字)までです。"}},
        {"no Shift-JIS form", kHeader + "2026/02/01,1,A\xF0\x9F\x8E\xB3,B,100\r\n",
         {"2行目: Shift-JISで表せない文字があります。"}},
        {"Ctrl-Z, which ends a file read as text", kHeader + "2026/02/01,1,A\x1a,B,100\r\n",
         {"2行目: 制御文字は入力できません。"}},
        {"Ctrl-Z in a memo", kHeader + "2026/02/01,1,A,B,100,,,,,,,,,,ok,end\x1a\r\n",
         {"2行目: 制御文字は入力できません。"}},
        {"a line break in a name", kHeader + "2026/02/01,1,\"A\nB\",B,100\r\n", {"2行目: 制御文字は入力できません。"}},
        {"the year 1979", kHeader + "1979/12/31,1,A,B,100\r\n",
         {"2行目: 日付は 1980/01/01 から 2079/12/31 までで入力してください。"}},
        {"the year 2080", kHeader + "2079/12/31,1,A,B,100\r\n2080/01/01,1,A,B,100\r\n",
         {"3行目: 日付は 1980/01/01 から 2079/12/31 までで入力してください。"}},
        {"simple: the year 9999", "9999/12/31,A,B,100\r\n",
         {"1行目: 日付は 1980/01/01 から 2079/12/31 までで入力してください。"}},
        {"neither UTF-8 nor Shift-JIS", kHeader + "2026/02/01,1,A\x80\xFF,B,100\r\n",
         {"文字コードが分かりません。UTF-8、UTF-16 (BOM付き) または Shift-JIS で保存してください。"}},
        {"UTF-16 cut short", "\xFF\xFE" "2\x00" "0",
         {"文字コードが分かりません。UTF-8、UTF-16 (BOM付き) または Shift-JIS で保存してください。"}},
        {"more fields than the header", kHeader + "2026/02/01,1,A,B,100,,,,,,,,,,,,,,,,,,extra\r\n",
         {"2行目: 列が多すぎます。"}},
        {"every bad row, in line order",
         kHeader + "2026/02/01,1,A,B,100\r\n2026/02/02,1,,B,1\r\n2026/02/03,1,A,B,999\r\n",
         {"3行目: センター名を入力してください。", "4行目: 正しい数値 ( 0 から 300 まで ) を入力してください。"}},
        {"unclosed quote", kHeader + "2026/02/01,1,\"A,B,100\r\n", {"2行目: 引用符 (\") が閉じていません。"}},
        {"nothing but a header", kHeader + ",,,\r\n", {"取り込むデータがありません。"}},
        {"simple: a day the book has", "2026/01/10,ABCボウル,練習,290\r\n",
         {"1行目: 2026年 01月 10日の スコアデータが存在しているので変更できません。"}},
        {"simple: 46 games", "2026/02/01,A,B" + [] {
             // Builds ",100" 46 times, one game more than five pages of nine hold.
             std::string games;
             for (int i = 0; i < 46; ++i) games += ",100";
             return games;
         }() + "\r\n",
         {"1行目: ページが多すぎます。"}},
        {"simple: six rows of one day", "日付\n2026/02/01,A,B,1\n2026/02/01,A,B,2\n2026/02/01,A,B,3\n"
                                        "2026/02/01,A,B,4\n2026/02/01,A,B,5\n2026/02/01,A,B,6\n",
         {"7行目: ページが多すぎます。"}},
        {"simple: a blank game among them", "2026/02/01,A,B,100,,120\r\n", {"1行目: この位置にスコア入力できません。"}},
    };
    for (const auto& c : cases) {
        const CsvImport result = importCsv(c.csv, book);
        EXPECT_EQ(result.refusals, c.refusals) << c.name;
        // A refusal leaves no days and no change to the book.
        EXPECT_TRUE(result.days.empty()) << c.name;
        EXPECT_FALSE(result.changesBook()) << c.name;
    }
}

// Exporting the fixture and importing it again must give only unchanged days and a book with
// identical file bytes; the header marks the full layout.
TEST(CsvImport, ExportedBookComesBackUnchanged) {
    const ScoreBook book = fixtureBook();
    const CsvImport result = importCsv(csvExport(book, allPositions(book)), book);
    ASSERT_TRUE(result.ok()) << result.refusals.front();
    EXPECT_TRUE(result.fullLayout);
    ASSERT_EQ(result.days.size(), 2u);
    for (const CsvDayChange& d : result.days) EXPECT_EQ(d.kind, CsvDayChange::Unchanged);
    EXPECT_FALSE(result.changesBook());
    EXPECT_EQ(scoreFileBytes(result.book), scoreFileBytes(book));
}

// A book's own export brings each day back through the edit dialog's
// save: a day the dialog writes as the book holds it is unchanged, one it
// would write otherwise is replaced by what it writes, one it refuses is
// refused.
TEST(CsvImport, OwnExportGoesThroughTheDialogsSave) {
    // Page records of 2030/01/01, twelve lines each, from their centre, event,
    // score line and first memo line.
    const auto day = [](std::vector<std::vector<std::string>> pages) {
        // Each inner list holds the centre, event, score line and first memo line of one page of a
        // fixed date; the remaining memo lines are empty.
        std::string bytes;
        for (const auto& p : pages) {
            bytes += "20300101\r\n" + p[0] + "\r\n" + p[1] + "\r\n" + p[2] + "\r\n" + p[3] + "\r\n";
            for (int m = 1; m < kMemoLines; ++m) bytes += "\r\n";
        }
        return bytes;
    };
    const std::string nine = "100,101,102,103,104,105,106,107,108";
    const struct {
        const char* name;
        std::string bytes;
        std::string outcome;  // the refusal, or the kind and the day's score lines and centres after
    } cases[] = {
        {"as the dialog writes it", day({{"A", "B", "  7,150", "m"}, {"A", "B", "  1", ""}}),
         "unchanged |  7,150|A|  1|A"},
        {"a chain with its names", day({{"A", "B", nine + ",", ""}, {"A", "B", "200", ""}}),
         "unchanged |" + nine + ",|A|200|A"},
        {"a game with a leading zero", day({{"A", "B", "007,150", ""}}), "replaced |  7,150|A"},
        {"a chain whose next page has other names", day({{"A", "B", nine + ",", ""}, {"C", "B", "200", ""}}),
         "replaced |" + nine + ",|A|200|A"},
        {"page 5 going on", day({{"A", "B", nine + ",", ""}, {"A", "B", nine + ",", ""}, {"A", "B", nine + ",", ""},
                                 {"A", "B", nine + ",", ""}, {"A", "B", nine + ",", ""}}),
         "replaced |" + nine + ",|A|" + nine + ",|A|" + nine + ",|A|" + nine + ",|A|" + nine + "|A"},
        {"a chain without its next page", day({{"A", "B", nine + ",", ""}}), "2行目: スコアを入力してください。"},
        {"a centre of blanks", day({{" ", "B", "150", ""}}), "2行目: センター名を入力してください。"},
    };
    // Worked examples: "007,150" is rewritten as "  7,150", with games right-aligned to three
    // places. The page after a chain takes the first page's centre. A fifth page loses its
    // trailing comma, since it cannot continue.
    for (const auto& c : cases) {
        ScoreBook book;
        ASSERT_EQ(readScoreBook(c.bytes, book).status, LoadStatus::Loaded) << c.name;
        const CsvImport result = importCsv(csvExport(book, allPositions(book)), book);
        std::string outcome;
        for (const std::string& r : result.refusals) outcome += r;
        if (result.ok()) {
            ASSERT_EQ(result.days.size(), 1u) << c.name;
            // The outcome is the kind, then "|score line|centre" for every page of the book after
            // the import, matched against the case text.
            outcome = result.days[0].kind == CsvDayChange::Unchanged  ? "unchanged "
                      : result.days[0].kind == CsvDayChange::Replaced ? "replaced "
                                                                      : "added ";
            for (int r = 0; r < result.book.pageCount(); ++r) {
                outcome += "|" + std::string(result.book.page(r).scoreLine()) + "|" +
                           std::string(result.book.page(r).centre());
            }
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
    }
}

// The UTF-8 text in UTF-16, little- or big-endian, with its byte-order mark.
std::string utf16(std::string_view utf8, bool bigEndian) {
    // After the mark, each code point's length is read from its lead byte (1 to 4), its payload
    // bits are gathered, and it is written as one or two 16-bit units. Worked example: U+1F3B3
    // less 0x10000 is 0xF3B3, giving 0xD800 + 0x3C = 0xD83C and 0xDC00 + 0x3B3 = 0xDFB3.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t v = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n; ++k) v = v << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(n);
        std::vector<char32_t> units{v};
        if (v >= 0x10000) units = {0xD800 + ((v - 0x10000) >> 10), 0xDC00 + ((v - 0x10000) & 0x3FF)};
        for (char32_t u : units) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
    }
    return out;
}

TEST(CsvImport, TheEncodingIsRecognisedAndNamed) {
    const ScoreBook book = fixtureBook();
    const std::string rows = kHeader + "2026/02/01,1,ゾーンボウル,月例会,100\r\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* encoding;
    } cases[] = {
        {"UTF-8", rows, "UTF-8"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + rows, "UTF-8 (BOM付き)"},
        {"UTF-16 little-endian", utf16(rows, false), "UTF-16"},
        {"UTF-16 big-endian", utf16(rows, true), "UTF-16"},
        {"Shift-JIS, as Japanese spreadsheets write", test::sjis(rows), "Shift-JIS"},
    };
    // Every encoding must import the same added row, and the book must hold its centre and event
    // in Shift-JIS.
    for (const auto& c : cases) {
        const CsvImport result = importCsv(c.bytes, book);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.refusals.front();
        EXPECT_EQ(result.encoding, c.encoding) << c.name;
        ASSERT_EQ(result.days.size(), 1u) << c.name;
        EXPECT_EQ(result.days[0].kind, CsvDayChange::Added) << c.name;
        const PageRecord page = result.book.page(result.book.pageCount() - 1);
        EXPECT_EQ(page.centre(), test::sjis("ゾーンボウル")) << c.name;
        EXPECT_EQ(page.event(), test::sjis("月例会")) << c.name;
    }
    // A character outside the basic plane comes through UTF-16 whole, to be
    // refused as it is refused in UTF-8.
    const CsvImport emoji = importCsv(utf16(kHeader + "2026/02/01,1,A\U0001F3B3,B,100\r\n", false), book);
    EXPECT_EQ(emoji.refusals, std::vector<std::string>{"2行目: Shift-JISで表せない文字があります。"});
}

// The export puts an apostrophe before a cell that starts like a formula (=, +, -, @, or an
// apostrophe followed by one of these). A sign followed by a plain number, a plain leading
// apostrophe and control characters pass unchanged. The import removes the added apostrophe, so
// every day comes back unchanged.
TEST(CsvImport, WhatTheExportWritesComesBackAndNoCellIsAFormula) {
    ScoreBook book;
    const struct {
        std::string name;  // UTF-8, as the book holds it in Shift-JIS
        std::string cell;  // what a spreadsheet reads in the export's cell
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "'=HYPERLINK(\"http://x\",\"y\")"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"'=already marked", "''=already marked"},
        {"-", "'-"},
        {"-2", "-2"},
        {"+3.5", "+3.5"},
        {"'plain", "'plain"},
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
        {"bell\x07 tab\t del\x7f", "bell\x07 tab\t del\x7f"},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        NewPage page;
        // Eleven days, 20260101 to 20260111; the day gets a leading zero only for 1 to 9.
        page.date = "202601" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        page.centre = test::sjis(cases[i].name);
        page.event = "E";
        page.scoreLine = "100";
        page.memos = {test::sjis(cases[i].name)};
        ASSERT_TRUE(book.appendPage(page));
    }
    const std::string csv = csvExport(book, allPositions(book));
    const CsvTable table = parseCsv(csv);
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table.records.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Field 2 is the centre; the same text is checked in the first memo column.
        EXPECT_EQ(table.records[i + 1].fields[2], cases[i].cell) << cases[i].name;
        EXPECT_EQ(table.records[i + 1].fields[kCsvMemoColumn], cases[i].cell) << cases[i].name;
    }
    const CsvImport back = importCsv(csv, book);
    ASSERT_TRUE(back.ok()) << back.refusals.front();
    ASSERT_EQ(back.days.size(), std::size(cases));
    for (const CsvDayChange& d : back.days) EXPECT_EQ(d.kind, CsvDayChange::Unchanged) << slashed(d.date);
    EXPECT_EQ(scoreFileBytes(back.book), scoreFileBytes(book));
}

TEST(CsvImport, RowsReplaceTheirPagesAndKeepTheOthers) {
    const ScoreBook book = fixtureBook();
    // Page 2 of the first day with other games; a new day with two pages.
    const CsvImport result = importCsv(kHeader +
                                           "2026/01/05,2,XYZレーン,リーグ,1,2,3,4,5,6,7,8,9,,\"新しい\nメモ\"\r\n"
                                           "2026/01/20,2,C,D,10\r\n"
                                           "2026/01/20,1,C,D,200,201,202,203,204,205,206,207,208,1\r\n",
                                       book);
    ASSERT_TRUE(result.ok()) << result.refusals.front();
    ASSERT_EQ(result.days.size(), 2u);
    EXPECT_EQ(result.days[0].kind, CsvDayChange::Replaced);
    EXPECT_EQ(result.days[0].date, (Date{2026, 1, 5}));
    EXPECT_EQ(result.days[0].pagesBefore, 3);
    EXPECT_EQ(result.days[0].pagesAfter, 3);
    EXPECT_EQ(result.days[1].kind, CsvDayChange::Added);
    EXPECT_EQ(result.days[1].pagesAfter, 2);
    // The untouched day stays in place; the changed days follow it.
    EXPECT_EQ(csvExport(result.book, allPositions(result.book)),
              kHeader + "2026/01/10,1,ABCボウル,練習,300,,,,,,,,,,,,,,,,,\r\n" +
                  "2026/01/05,1,ABCボウル,練習,180,201,95,,,,,,,,\"肩が重い, でも粘った\","
                  "\"\"\"ストライク\"\"が3回\",,最後の行　,,,,\r\n"
                  "2026/01/05,2,XYZレーン,リーグ,1,2,3,4,5,6,7,8,9,,新しい,メモ,,,,,,\r\n"
                  "2026/01/05,3,XYZレーン,リーグ,99,100,,,,,,,,,,2行目だけ,,,,,,\r\n"
                  "2026/01/20,1,C,D,200,201,202,203,204,205,206,207,208,1,,,,,,,,\r\n"
                  "2026/01/20,2,C,D,10,,,,,,,,,,,,,,,,,\r\n");
}

// The simple layout is date, centre, event and games, with or without a header. Its 20 games split
// into pages of nine, and each continued page's score line ends with a comma. The second row of
// 2026/03/01 becomes page 4. Both date forms are accepted, and trailing empty fields are ignored.
// The third row matches the book, so that day is unchanged. The key line is the date followed by
// the page number, and 8 pages are the fixture's four plus four new ones.
TEST(CsvImport, SimpleRowsSplitIntoContinuedPages) {
    const ScoreBook book = fixtureBook();
    std::string games;
    for (int i = 1; i <= 20; ++i) games += "," + std::to_string(100 + i);
    const std::string rows = "2026/3/1,C,D" + games + ",,\r\n2026-03-01, E , F ,150\r\n2026/01/10,ABCボウル,練習,300\r\n";
    for (const std::string& csv : {rows, "日付,センター,イベント,ゲーム\r\n" + rows}) {
        const CsvImport result = importCsv(csv, book);
        ASSERT_TRUE(result.ok()) << result.refusals.front();
        EXPECT_FALSE(result.fullLayout);
        ASSERT_EQ(result.days.size(), 2u);
        EXPECT_EQ(result.days[0].kind, CsvDayChange::Unchanged) << "the same day as the book holds";
        EXPECT_EQ(result.days[1].kind, CsvDayChange::Added);
        EXPECT_EQ(result.days[1].pagesAfter, 4);
        const ScoreBook& after = result.book;
        ASSERT_EQ(after.pageCount(), 8);
        EXPECT_EQ(after.page(4).keyLine(), "202603011");
        EXPECT_EQ(after.page(4).scoreLine(), "101,102,103,104,105,106,107,108,109,");
        EXPECT_EQ(after.page(5).scoreLine(), "110,111,112,113,114,115,116,117,118,");
        EXPECT_EQ(after.page(6).scoreLine(), "119,120");
        EXPECT_EQ(after.page(6).centre(), "C");
        EXPECT_EQ(after.page(7).keyLine(), "202603014");
        EXPECT_EQ(after.page(7).centre(), " E ") << "names are kept as typed";
        EXPECT_EQ(after.page(7).scoreLine(), "150");
    }
}

}  // namespace
}  // namespace pinzo
