// pinzo-cli check, run as a separate process.

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_run.h"
#include "tests/core/test_support.h"

namespace {

using pinzo::test::CliRun;
using pinzo::test::runCli;

// These macros name the fixture and data directories; each path built from them is wrapped in
// single quotes so runCli keeps it as one word.
const std::string fixtures = PINZO_FIXTURES;

TEST(CliCheck, PrintsThePageCountOfTheSample) {
    const CliRun r = runCli(std::string("check '") + PINZO_DATA + "/sample.txt'");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_FALSE(r.out.empty());
    // The sample holds more than 200 pages. The next check requires stdout to be exactly that
    // number and a newline, so a leading space, sign or zero, or any extra text, fails.
    EXPECT_GT(std::stoi(r.out), 200);
    EXPECT_EQ(r.out, std::to_string(std::stoi(r.out)) + "\n");
}

TEST(CliCheck, ReportsContentErrorsAsTheErrorBoxDoes) {
    const struct {
        const char* file;
        std::string text;
    } cases[] = {
        {"bad_separator.txt", "28行目で スコアの区切りが正しくありません。"},
        {"slashed_date.txt", "ファイル形式が違います。"},
        {"ends_before_score.txt", "16行目で スコアデータが正しくありません。"},
    };
    // Content errors exit 1 with stdout empty. Stderr gives the path, then " の" and a line break,
    // then the message, which carries a line number when it has one.
    for (const auto& c : cases) {
        const std::string path = fixtures + "/" + c.file;
        const CliRun r = runCli("check '" + path + "'");
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.err, path + " の\n" + c.text + "\n") << c.file;
    }
}

// A UTF-8 file is counted converted, and told so apart from the count.
TEST(CliCheck, ReadsUtf8FilesConvertedAndSaysSo) {
    const struct {
        const char* file;
        int exitCode;
        std::string out;
        std::string err;  // after the path for an error
    } cases[] = {
        {"utf8_with_bom.txt", 0, "2\n", "UTF-8のスコアファイルをShift-JISに変換して読み込みました。\n"},
        {"utf8_no_bom.txt", 0, "2\n", "UTF-8のスコアファイルをShift-JISに変換して読み込みました。\n"},
        {"shift_jis_also_utf8.txt", 0, "1\n", ""},
        {"utf8_no_shift_jis_form.txt", 1, "", " の\n17行目で Shift-JISで表せない文字があります。\n"},
    };
    // The conversion note goes to stderr, so stdout stays the bare count. A file that reads as
    // both Shift-JIS and UTF-8 gets no note, and a UTF-8 character with no Shift-JIS form is a
    // content error reported at its line.
    for (const auto& c : cases) {
        const std::string path = fixtures + "/" + c.file;
        const CliRun r = runCli("check '" + path + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.file;
        EXPECT_EQ(r.out, c.out) << c.file;
        // Only error messages carry the path in front, so it is prepended just for a nonzero exit
        // code.
        EXPECT_EQ(r.err, c.exitCode == 0 ? c.err : path + c.err) << c.file;
    }
}

TEST(CliCheck, ReportsAFileThatCannotBeOpened) {
    // The single quotes keep the spaces of the name inside one word.
    const CliRun r = runCli("check '" + fixtures + "/no such file.txt'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "スコアファイルを読み込みできません。\n");
    // An empty argument list is a usage error, 64, distinct from the 2 of an unreadable file.
    EXPECT_EQ(runCli("").exitCode, 64);
}

TEST(CliCheck, RefusesAnythingButARegularFileWithoutWaiting) {
    pinzo::test::TempDir dir;
    // Each path from notRegularFiles must end like a missing file: exit 2, empty stdout and the
    // same load message.
    for (const auto& p : pinzo::test::notRegularFiles(dir.path())) {
        const std::string path = p.string();
        const CliRun r = runCli("check '" + path + "'");
        EXPECT_EQ(r.exitCode, 2) << path;
        EXPECT_EQ(r.out, "") << path;
        EXPECT_EQ(r.err, "スコアファイルを読み込みできません。\n") << path;
    }
}

// The fixture stops part-way through its last record, and that record still loads, so the count is
// 2.
TEST(CliCheck, LoadsAPartialLastRecord) {
    const CliRun r = runCli("check '" + fixtures + "/ends_in_memos.txt'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "2\n");
}

}  // namespace

namespace {

using pinzo::test::CliRun;
using pinzo::test::runCli;

// Quoted for the same reason as the fixture paths, so a data directory with spaces stays one word.
const std::string sample = std::string("'") + PINZO_DATA + "/sample.txt'";

// Figures of the sample tallied by hand (an awk script over the file) for one
// year and one month.
TEST(CliStats, YearAndMonthOfTheSample) {
    // On the year tab, --ref 2025-06 selects all of 2025, and period_end is the first day after
    // the period.
    CliRun r = runCli("stats " + sample + " --today 2026-12-13 --tab year --ref 2025-06");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const char* year[] = {
        "{\"caption\":\"年間スコア [2025年01月01日～2025年12月31日]\",\n",
        " \"period_start\":\"2025/01/01\",\n \"period_end\":\"2026/01/01\",\n \"scope\":\"全体\",\n",
        " \"games\":\"295\",\n \"total\":\"51833\",\n \"average\":\"175.71\",\n",
        " \"high_game\":\"247\",\n \"high_game_date\":\"[ 2025/09/23 ]\",\n"
        " \"high_game_hint\":\"北浜ボウリングセンター  練習|\",\n",
        " \"high_series\":\"646\",\n \"high_series_date\":\"[ 2025/11/08 ]\",\n",
        " \"month_slot_count\":12,\n",
    };
    // Each fragment is searched for on its own, so neither their order nor the fields between them
    // are checked.
    for (const char* part : year) EXPECT_NE(r.out.find(part), std::string::npos) << part;

    // 4940 / 26 is exactly 190, and this run prints that average with no decimals.
    r = runCli("stats " + sample + " --today 2026-12-13 --tab month --ref 2026-11 --short-period --remainder");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const char* month[] = {
        "{\"caption\":\"月間スコア [2026年11月]\",\n",
        " \"games\":\"26\",\n \"total\":\"4940\",\n \"average\":\"190\",\n",
        " \"high_game\":\"245\",\n \"high_game_date\":\"[ 2026/11/09 ]\",\n",
        " \"high_series\":\"616\",\n \"high_series_date\":\"[ 2026/11/23 ]\",\n",
    };
    for (const char* part : month) EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST(CliStats, CloseDayTwentyOnThe25th) {
    // Past the close day the reference month is the next one; its accounting
    // month runs from the 21st to the 20th.
    const CliRun r = runCli("stats " + sample + " --today 2026-03-25 --close-day 20 --tab month --short-period");
    // period_end 2026/04/21 is the day after the accounting month's last day, 20 April.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"caption\":\"月間スコア [2026年04月度]\",\n \"period_start\":\"2026/03/21\",\n"
                          " \"period_end\":\"2026/04/21\",\n", 0),
              0u)
        << r.out.substr(0, 200);
}

TEST(CliStats, RowsSelectionAndBadOptions) {
    // --rows adds the dated game rows, and --select 0 switches the scope to 選択.
    const CliRun r = runCli("stats " + sample + " --today 2026-12-13 --tab month --ref 2026-11 --rows --select 0");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(" \"scope\":\"選択\",\n"), std::string::npos);
    EXPECT_NE(r.out.find(" \"rows\":[\n  [\"2026/11/"), std::string::npos);

    // Rejected here: an unknown tab, a close day of 10, a selection past the rows, a 30 February,
    // dates outside the years the tool accepts, an unknown flag and four centres.
    const char* bad[] = {"--tab week", "--close-day 10", "--select 999", "--today 2026-02-30", "--ref 1979-12",
                         "--today 0029-12-31", "--today 1979-12-31", "--today 2080-01-01",
                         "--unknown", "--center a --center b --center c --center d"};
    for (const char* options : bad) {
        const CliRun b = runCli("stats " + sample + " " + options);
        EXPECT_EQ(b.exitCode, 64) << options;
        EXPECT_EQ(b.out, "") << options;
        EXPECT_EQ(b.err.rfind("使い方: pinzo-cli stats FILE", 0), 0u) << options;
    }
    // fixtures comes from the first unnamed namespace of this file; both blocks belong to the same
    // namespace.
    const CliRun missing = runCli("stats '" + fixtures + "/none.txt'");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "スコアファイルを読み込みできません。\n");
}

}  // namespace
