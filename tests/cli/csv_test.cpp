// pinzo-cli export and import: the CSV of a view, days back into the book
// with every refusal and its line, the dry run, the safe save, and the
// round trip through a spreadsheet.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "tests/cli/cli_run.h"
#include "tests/core/test_support.h"

namespace {

namespace fs = std::filesystem;
using pinzo::test::CliRun;
using pinzo::test::readBytes;
using pinzo::test::runCli;
using pinzo::test::writeBytes;

// Directory of the test fixtures, handed to the build as the macro PINZO_FIXTURES; every expected
// CSV and score book below is read from it.
const std::string fixtures = PINZO_FIXTURES;
// Options added to each export and stats call. The settings file is ignored and today is fixed, so
// results do not depend on the machine or the clock, and the life tab is chosen. The value starts
// with a space so it can follow a quoted path directly.
const std::string kView = " --no-ini --today 2026-12-13 --tab life";

// Wraps the path in single quotes so that a temporary path with spaces stays one argument in the
// command line given to runCli.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The "total" of pinzo-cli stats, as text.
std::string statsTotal(const fs::path& book) {
    // Runs stats on the whole life tab, so the total covers every page of the book. A nonzero exit
    // is recorded as a test failure with the error text, but the output is still searched.
    const CliRun r = runCli("stats " + quoted(book) + kView);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The total is looked up as the text between "total":" and the next double quote. For example,
    // output holding "total":"2685" yields 2685. Missing output yields an empty string, so the
    // caller's comparison fails and shows an empty value rather than throwing.
    const std::string key = "\"total\":\"";
    const auto at = r.out.find(key);
    if (at == std::string::npos) return {};
    // The length is the position of the closing quote minus the start of the value, so only the
    // digits between the quotes are kept.
    return r.out.substr(at + key.size(), r.out.find('"', at + key.size()) - at - key.size());
}

// Each test gets a fresh temporary directory with a copy of csv_book.txt named score.txt. Its
// backup score.bak is expected beside it.
struct CsvCommand : ::testing::Test {
    pinzo::test::TempDir dir;
    // Declared after dir because it is built from dir; reversing the two members would read dir
    // before it is constructed.
    fs::path book = dir / "score.txt";
    void SetUp() override { fs::copy_file(fixtures + "/csv_book.txt", book); }
};

// The full export must match the stored CSV byte for byte, CRLF line ends included, with nothing
// on standard error.
TEST_F(CsvCommand, ExportWritesTheListedRows) {
    CliRun r = runCli("export " + quoted(book) + kView);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, readBytes(fixtures + "/csv_book_export.csv"));

    // --select keeps only the chosen rows. The header is cut from the first output line, up to and
    // including its CRLF, so only the rows are spelled out. The expected rows show the quoting: a
    // field holding a comma is wrapped in quotes, and an inner quote is doubled.
    r = runCli("export " + quoted(book) + kView + " --select 3,0");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string header = r.out.substr(0, r.out.find("\r\n") + 2);
    EXPECT_EQ(r.out, header + "2026/01/05,1,ABCボウル,練習,180,201,95,,,,,,,,\"肩が重い, でも粘った\","
                              "\"\"\"ストライク\"\"が3回\",,最後の行　,,,,\r\n"
                              "2026/01/10,1,ABCボウル,練習,300,,,,,,,,,,,,,,,,,\r\n");

    // A month tab whose month has no games still writes the header line.
    r = runCli("export " + quoted(book) + kView + " --tab month --ref 2026-02");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, header) << "a month without games: the header alone";

    // With --output the CSV goes to the file and standard output stays empty; the file holds the
    // same bytes as the printed export.
    r = runCli("export " + quoted(book) + kView + " --output " + quoted(dir / "out.csv"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readBytes(dir / "out.csv"), readBytes(fixtures + "/csv_book_export.csv"));
}

#ifndef _WIN32
// Writing through a symbolic link must leave the link in place and replace the contents of its
// target.
TEST_F(CsvCommand, ExportThroughALinkWritesTheFileItNames) {
    fs::create_directory(dir / "kept");
    const fs::path target = dir / "kept" / "list.csv";
    writeBytes(target, "old\r\n");
    // An unusual mode (owner read and write, group read), so that keeping it can be told apart
    // from the default mode a new file would get.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, dir / "link.csv");

    const CliRun r = runCli("export " + quoted(book) + kView + " --output " + quoted(dir / "link.csv"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv")) << "the link is not replaced by a file";
    EXPECT_EQ(readBytes(target), readBytes(fixtures + "/csv_book_export.csv"));
    // Masked with perms::all so that only the permission bits are compared.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

// Exit codes: 1 when the CSV cannot be written, 2 when the score file cannot be read, 64 for bad
// usage. Every case leaves standard output empty.
TEST_F(CsvCommand, ExportFailuresAndTheirExitCodes) {
    const struct {
        const char* name;
        std::string args;
        int exitCode;
        std::string err;
    } cases[] = {
        {"unwritable output", "export " + quoted(book) + kView + " --output " + quoted(dir / "no" / "x.csv"), 1,
         "CSV形式のファイルが出力できません。\n"},
        {"no score file", "export " + quoted(dir / "none.txt") + kView, 2, "スコアファイルを読み込みできません。\n"},
        {"output without a path", "export " + quoted(book) + kView + " --output", 64, ""},
        {"rows option of stats", "export " + quoted(book) + kView + " --rows", 64, ""},
        {"selection beyond the rows", "export " + quoted(book) + kView + " --select 9", 64, ""},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.name;
        // For usage errors only the start of the usage text is checked, because the full usage is
        // long.
        if (c.exitCode == 64) {
            EXPECT_EQ(r.err.rfind("使い方: pinzo-cli export FILE", 0), 0u) << c.name << ": " << r.err;
        } else {
            EXPECT_EQ(r.err, c.err) << c.name;
        }
    }
    // The unwritable output names a missing directory, and the export must not create it.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

// A 300 lowered to 290 in the exported CSV should bring the book's total from 2685 to 2675 once
// imported with --write.
TEST_F(CsvCommand, EditedYearComesBackWithTheEdit) {
    const std::string original = readBytes(book);
    EXPECT_EQ(statsTotal(book), "2685");
    CliRun r = runCli("export " + quoted(book) + kView + " --output " + quoted(dir / "year.csv"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The spreadsheet: one score of 2026/01/10 lowered by 10.
    std::string csv = readBytes(dir / "year.csv");
    // The first score field of the 2026/01/10 row, matched together with its trailing comma so
    // that only this field is replaced.
    const std::string before = "2026/01/10,1,ABCボウル,練習,300,";
    const auto at = csv.find(before);
    ASSERT_NE(at, std::string::npos);
    csv.replace(at, before.size(), "2026/01/10,1,ABCボウル,練習,290,");
    writeBytes(dir / "year.csv", csv);

    // Without --write the import is a dry run. It reports the encoding it detected, the replaced
    // day with its page counts, and the number of unchanged days, and it leaves both the book and
    // the backup untouched.
    r = runCli("import " + quoted(book) + " " + quoted(dir / "year.csv"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "文字コード: UTF-8\n置き換え: 2026/01/10 (1ページ → 1ページ)\n変更なし: 1日\n"
              "スコアファイルは変更していません。書き込むには --write を付けてください。\n");
    EXPECT_EQ(readBytes(book), original) << "nothing written without --write";
    EXPECT_FALSE(fs::exists(dir / "score.bak"));

    r = runCli("import " + quoted(book) + " " + quoted(dir / "year.csv") + " --write");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "文字コード: UTF-8\n置き換え: 2026/01/10 (1ページ → 1ページ)\n変更なし: 1日\nスコアファイルを保存しました。\n");
    // The save keeps the previous bytes of the book in score.bak.
    EXPECT_EQ(readBytes(dir / "score.bak"), original);
    EXPECT_EQ(statsTotal(book), "2675");

    // The same CSV again changes nothing and writes nothing.
    const std::string saved = readBytes(book);
    // The backup is removed, so that a second save would show up as a new score.bak.
    fs::remove(dir / "score.bak");
    r = runCli("import " + quoted(book) + " " + quoted(dir / "year.csv") + " --write");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "文字コード: UTF-8\n変更なし: 2日\nスコアファイルに変更はありません。\n");
    EXPECT_EQ(readBytes(book), saved);
    EXPECT_FALSE(fs::exists(dir / "score.bak"));
}

// A book with LF line ends must stay byte for byte after an import that changes nothing; an import
// that saved anyway would rewrite the file.
TEST_F(CsvCommand, UnchangedExportLeavesTheFileByteForByte) {
    // A file with LF line ends would change if it were saved at all.
    std::string lf = readBytes(book);
    // Each "\r\n" loses its "\r". After the erase the search restarts at the same index, which now
    // holds the "\n", so no line is skipped.
    for (auto at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at)) lf.erase(at, 1);
    writeBytes(book, lf);
    CliRun r = runCli("export " + quoted(book) + kView + " --output " + quoted(dir / "all.csv"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = runCli("import " + quoted(book) + " " + quoted(dir / "all.csv") + " --write");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "文字コード: UTF-8\n変更なし: 2日\nスコアファイルに変更はありません。\n");
    EXPECT_EQ(readBytes(book), lf);
}

TEST_F(CsvCommand, ImportRefusalsWriteNothing) {
    const std::string original = readBytes(book);
    writeBytes(dir / "days.csv",
               "日付,センター,イベント,1G\n2026/02/01,A,B,100,110\n2026/02/02,A,,120\n2026/02/31,A,B,1\n");
    CliRun r = runCli("import " + quoted(book) + " " + quoted(dir / "days.csv") + " --write");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "3行目: イベント名を入力してください。\n4行目: 日付が存在しません。\n");
    EXPECT_EQ(readBytes(book), original);
    EXPECT_FALSE(fs::exists(dir / "score.bak"));

    // Exit 2 for an unreadable CSV or score file; 64, with the exact import usage, for a missing
    // CSV argument or an unknown option.
    const struct {
        const char* name;
        std::string args;
        int exitCode;
        std::string err;
    } cases[] = {
        {"no CSV file", "import " + quoted(book) + " " + quoted(dir / "none.csv"), 2, "CSVファイルを読み込みできません。\n"},
        {"no score file", "import " + quoted(dir / "none.txt") + " " + quoted(dir / "days.csv"), 2,
         "スコアファイルを読み込みできません。\n"},
        {"one file only", "import " + quoted(book), 64, "使い方: pinzo-cli import FILE CSVFILE [--write]\n"},
        {"unknown option", "import " + quoted(book) + " " + quoted(dir / "days.csv") + " --force", 64,
         "使い方: pinzo-cli import FILE CSVFILE [--write]\n"},
    };
    for (const auto& c : cases) {
        r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
    }
}

// A byte order mark is reported as such, and a date without zero padding is accepted. The ten
// scores of 2026/2/1 become two pages, and their sum of 1 through 10 (55) is added to the total
// along with the 150.
TEST_F(CsvCommand, ImportAddsDaysAndSaysSo) {
    // The UTF-8 byte order mark is kept as its own literal, so that the hex escape cannot run into
    // the date that follows.
    writeBytes(dir / "days.csv", "\xEF\xBB\xBF" "2026/2/1,C,D,1,2,3,4,5,6,7,8,9,10\r\n2026/02/02,C,D,150\r\n");
    const CliRun r = runCli("import " + quoted(book) + " " + quoted(dir / "days.csv") + " --write");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "文字コード: UTF-8 (BOM付き)\n追加: 2026/02/01 (2ページ)\n追加: 2026/02/02 (1ページ)\n"
                     "スコアファイルを保存しました。\n");
    EXPECT_EQ(statsTotal(book), std::to_string(2685 + 55 + 150));
}

// A CSV in Shift-JIS with a header is detected as Shift-JIS. The day is stored in the book as a
// page of date, centre, event and score lines with CRLF ends, also in Shift-JIS.
TEST_F(CsvCommand, AShiftJisSpreadsheetIsReadAsShiftJis) {
    writeBytes(dir / "days.csv", pinzo::test::sjis("日付,センター,イベント,1G\r\n2026/02/01,ゾーン,月例会,150\r\n"));
    const CliRun r = runCli("import " + quoted(book) + " " + quoted(dir / "days.csv") + " --write");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "文字コード: Shift-JIS\n追加: 2026/02/01 (1ページ)\nスコアファイルを保存しました。\n");
    EXPECT_NE(readBytes(book).find(pinzo::test::sjis("20260201\r\nゾーン\r\n月例会\r\n150\r\n")), std::string::npos);
}

#ifndef _WIN32
// A save that cannot complete must exit 1 with a single error, print no "added" lines, and leave
// the book as it was.
TEST_F(CsvCommand, AFailedWriteIsReportedWithoutTheDaysItDidNotAdd) {
    const std::string original = readBytes(book);
    writeBytes(dir / "days.csv", "2026/2/1,C,D,150\r\n2026/02/02,C,D,150\r\n");
    // A file-size limit below the book's size, as a full disk: the write
    // fails with an error instead of a signal.
    rlimit before{};
    // The current limit is saved so it can be restored.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Ignoring SIGXFSZ makes a write past the limit return an error instead of killing the
    // process; an ignored signal stays ignored in a child across exec.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // 300 bytes is the soft limit for the run. The limit is inherited by the process runCli
    // starts, so saving the larger book goes past it.
    small.rlim_cur = 300;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const CliRun r = runCli("import " + quoted(book) + " " + quoted(dir / "days.csv") + " --write");
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "スコアファイルを書き込みできません。\n");
    // The book must still hold its original bytes after the failed save.
    EXPECT_EQ(readBytes(book), original);
}
#endif

}  // namespace
