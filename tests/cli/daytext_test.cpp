// pinzo-cli daytext, and the score file's own settings file that every
// subcommand reads unless --no-ini is given.

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_run.h"
#include "tests/core/test_support.h"

namespace {

using pinzo::test::CliRun;
using pinzo::test::runCli;
using pinzo::test::sjis;

// Fixture directory and the sample score file that comes with the program, both given to the build
// as macros.
const std::string fixtures = PINZO_FIXTURES;
const std::string sampleFile = std::string(PINZO_DATA) + "/sample.txt";

// A day of two chained pages and a third page, with a memo.
const char* const kDay =
    "20240502\r\n桜ヶ丘レーンズ\r\nハウスリーグ\r\n200,180,160,140,120,100, 90, 80,  7,\r\n調子：◎\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "20240503\r\nC\r\nE\r\n150\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "20240502\r\n桜ヶ丘レーンズ\r\nハウスリーグ\r\n150,150,150,150,150,150,150,150,150\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

// The two 20240502 pages are joined into 18 games and the 20240503 page is left out. Worked
// numbers: 200+180+160=540, 140+120+100=360, 90+80+7=177, which gives 1077 for the first page and
// 1350 for the second, 2427 in all, and 2427/18 = 134.83. The " 7," with a space and a trailing
// comma in kDay still reads as 7.
const char* const kDayText =
    "桜ヶ丘レーンズ ハウスリーグ\n"
    " 1   2   3  小計  4   5   6  小計  7   8   9  小計\n"
    "200 180 160  540 140 120 100  360  90  80   7  177\n"
    "\n"
    "10  11  12  小計 13  14  15  小計 16  17  18  小計 合計 Avg.\n"
    "150 150 150  450 150 150 150  450 150 150 150  450 2427 134.83\n"
    "\n"
    "2024/05/02 18G合計 2427  Avg.134.83\n"
    "\n"
    "調子：◎\n";

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The score file's settings file is score.ini beside score.txt. HCount=2 gives two header lines,
// the second empty, so a blank line follows the header; FCount=1 adds the footer line.
TEST(CliDaytext, TheDayWithTheSettingsFilesHeaderAndFooter) {
    pinzo::test::TempDir dir;
    pinzo::test::writeBytes(dir / "score.txt", sjis(kDay));
    const std::string file = quoted(dir / "score.txt");

    CliRun r = runCli("daytext " + file + " --date 2024-05-02");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kDayText);

    pinzo::test::writeBytes(dir / "score.ini",
                            sjis("[Option]\r\nHCount=2\r\nH0=■ 今日のスコア\r\nH1=\r\nFCount=1\r\nF0=以上\r\n"));
    r = runCli("daytext " + file + " --date 2024-05-02");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, std::string("■ 今日のスコア\n\n") + kDayText + "以上\n");

    // --no-ini drops the stored header and footer.
    r = runCli("daytext " + file + " --date 2024-05-02 --no-ini");
    EXPECT_EQ(r.out, kDayText);

    // Lines on the command line take the place of the stored ones.
    r = runCli("daytext " + file + " --remainder --header-line 'ヘッダ' --header-line '' --date 2024-05-02");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("ヘッダ\n\n桜ヶ丘レーンズ ハウスリーグ\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("450 2427 134-15\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n調子：◎\n以上\n"), std::string::npos) << r.out;
}

// A date with no pages exits 1 with a two-line message. A load error names the file and the line,
// here 28. A missing file exits 2.
TEST(CliDaytext, ADateWithoutPagesAndLoadFailures) {
    CliRun r = runCli("daytext '" + sampleFile + "' --date 2022-01-13");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "2022年 01月 13日の\nスコアデータが存在しないので表示できません。\n");

    r = runCli("daytext '" + fixtures + "/bad_separator.txt' --date 2022-01-13");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, fixtures + "/bad_separator.txt の\n28行目で スコアの区切りが正しくありません。\n");

    r = runCli("daytext '" + fixtures + "/none.txt' --date 2022-01-13");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "スコアファイルを読み込みできません。\n");
}

TEST(CliDaytext, BadOptionsShowTheUsage) {
    // These are: no --date, a date that does not exist, slashes instead of dashes, --date without
    // a value, an unknown option, a second file, and --header-line without text. Each exits 64
    // with the daytext usage.
    const char* bad[] = {"",  "--date 2024-02-30", "--date 2024/05/02", "--date", "--date 2024-05-02 --unknown",
                         "--date 2024-05-02 other.txt", "--date 2024-05-02 --header-line"};
    for (const char* options : bad) {
        const CliRun r = runCli("daytext '" + sampleFile + "' " + options);
        EXPECT_EQ(r.exitCode, 64) << options;
        EXPECT_EQ(r.out, "") << options;
        EXPECT_EQ(r.err.rfind("使い方: pinzo-cli daytext FILE --date YYYY-MM-DD", 0), 0u) << options;
    }
}

// The settings file beside the sample: monthly averages off and a stored
// database view of one centre on the year tab.
class CliScoreFileSettings : public ::testing::Test {
protected:
    // Copies the sample into the temporary directory so that the settings file written beside it
    // is read as sample.ini.
    void SetUp() override {
        std::filesystem::copy_file(sampleFile, dir / "sample.txt");
        pinzo::test::writeBytes(dir / "sample.ini",
                                sjis("[Chart]\r\nAvgMonthly=0\r\n[DB1]\r\nTitle=北浜\r\nPeriod=1\r\nCenter1=北浜\r\n"));
        file = quoted(dir / "sample.txt");
    }
    pinzo::test::TempDir dir;
    std::string file;
};

// The stored AvgMonthly=0 changes month_slot_count from 12 to 62. Giving --avg-months on the
// command line gives the same output as ignoring the settings file.
TEST_F(CliScoreFileSettings, StatsReadsItUnlessToldNot) {
    const std::string year = " --today 2026-12-13 --tab year --ref 2025-06";
    const CliRun stored = runCli("stats " + file + year);
    EXPECT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_NE(stored.out.find("\"month_slot_count\":62,"), std::string::npos);
    const CliRun without = runCli("stats " + file + year + " --no-ini");
    EXPECT_NE(without.out.find("\"month_slot_count\":12,"), std::string::npos);
    EXPECT_EQ(runCli("stats " + file + year + " --avg-months").out, without.out);

    // The stored view with its period tab is the same as naming its centre.
    const CliRun db = runCli("stats " + file + " --today 2026-12-13 --ref 2025-06 --db 1 --avg-months");
    EXPECT_EQ(db.exitCode, 0) << db.err;
    EXPECT_EQ(db.out, runCli("stats " + file + year + " --center 北浜 --no-ini").out);
    EXPECT_EQ(db.out.find("\"games\":\"295\""), std::string::npos);
    // Without the settings file DB1 is an empty view: every page, lifetime.
    EXPECT_EQ(runCli("stats " + file + " --today 2026-12-13 --ref 2025-06 --db 1 --no-ini").out,
              runCli("stats " + file + " --today 2026-12-13 --ref 2025-06 --no-ini").out);
    // --db 10 is refused as a usage error.
    EXPECT_EQ(runCli("stats " + file + " --db 10").exitCode, 64);
}

}  // namespace
