// pinzo-cli browse and target, and what --db N does for every subcommand
// that shows a view.

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_run.h"
#include "tests/core/test_support.h"

namespace {

using pinzo::test::CliRun;
using pinzo::test::runCli;
using pinzo::test::sjis;

// Builds one record the way these tests lay out a score file: date, centre, event and score lines,
// then eight empty lines, so each record spans twelve CRLF-ended lines. Centre and event pass
// through sjis, while date and score are written as given.
std::string record(const std::string& date, const std::string& score, const char* centre = "C",
                   const char* event = "E") {
    std::string out = date + "\r\n" + sjis(centre) + "\r\n" + sjis(event) + "\r\n" + score + "\r\n";
    for (int i = 0; i < 8; ++i) out += "\r\n";
    return out;
}

// Single quotes keep a path that holds spaces as one word when runCli splits the command with
// shellWords.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Two days of May 2008 and one of March, with the settings file beside
// them when a test writes one.
class CliBrowse : public ::testing::Test {
protected:
    // March gets one series of 120, 130, 140. May gets five games: 200, 180, 160, 150 on the 2nd
    // and 95 on the 3rd. That is 785 pins, so May's average is 157.00.
    void SetUp() override {
        pinzo::test::writeBytes(dir / "book.txt",
                                record("20080305", "120,130,140", "北浜ボウル", "練習") +
                                    record("20080502", "200,180,160,150", "北浜ボウル", "リーグ戦") +
                                    record("20080503", " 95", "南レーン", "練習"));
        file = quoted(dir / "book.txt");
    }
    // Each call overwrites book.ini beside book.txt, so a later call replaces the earlier settings
    // rather than adding to them.
    void settings(const char* utf8) { pinzo::test::writeBytes(dir / "book.ini", sjis(utf8)); }
    // Every run pins --today to 2008-05-31 so results never depend on the real date.
    CliRun run(const std::string& command, const std::string& options) {
        return runCli(command + " " + file + " --today 2008-05-31 " + options);
    }
    pinzo::test::TempDir dir;
    std::string file;
};

TEST_F(CliBrowse, TheTablesOfAMonthExactly) {
    const CliRun r = run("browse", "--tab month --ref 2008-05 --no-ini");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The distribution has 31 rows: thirty ten-pin classes labelled with %3d-%3d, from 0-9 up to
    // 290-299, then a single 300 row.
    std::string expected = "{\"distribution\": {\"rows\": [";
    for (int i = 0; i < 31; ++i) {
        char label[16];
        if (i == 30) {
            std::snprintf(label, sizeof label, "300");
        } else {
            std::snprintf(label, sizeof label, "%3d-%3d", i * 10, i * 10 + 9);
        }
        const char* cells = "\"\",\"\",\"\",\"\"";
        // Column one holds 200, 150 and 95, so each is 1 of 3 there (33.3) and 1 of May's 5 games
        // (20.0). 180 and 160 are alone in columns two and three, hence 100.0.
        if (i == 9 || i == 15 || i == 20) cells = "\"1(33.3)\",\"\",\"\",\"1(20.0)\"";
        if (i == 16) cells = "\"\",\"\",\"1(100.0)\",\"1(20.0)\"";
        if (i == 18) cells = "\"\",\"1(100.0)\",\"\",\"1(20.0)\"";
        expected += std::string(i ? "," : "") + "\n   [\"" + label + "\"," + cells + "]";
    }
    expected +=
        "],\n  \"total\": [\" 合　計\",\"3(----)\",\"1(----)\",\"1(----)\",\"5(----)\"],\n  \"scroll_row\": 21},\n"
        " \"averages\": {\"rows\": [";
    // The averages list the twelve months ending at the reference month 2008-05. June 2007 to
    // April 2008 have no games and show dashes.
    const char* months[] = {"07/06", "07/07", "07/08", "07/09", "07/10", "07/11",
                            "07/12", "08/01", "08/02", "08/03", "08/04"};
    for (const char* m : months) {
        expected += std::string(m == months[0] ? "" : ",") + "\n   [\" " + m +
                    "\",\"------\",\"------\",\"------\",\"------\"]";
    }
    // May's first column averages (200 + 150 + 95) / 3 = 148.33, and all five games give 785 / 5 =
    // 157.00. Only 95 falls in the low band: 1 of 5 games, or 20.0 %.
    expected +=
        ",\n   [\" 08/05\",\"3-148.33\",\"1-180.00\",\"1-160.00\",\"5-157.00\"]],\n"
        "  \"total\": [\" 全　体\",\"3-148.33\",\"1-180.00\",\"1-160.00\",\"5-157.00\"],\n  \"width\": 379},\n"
        " \"high_low\": {\"high_label\": \"240 以上\", \"high_count\": \"0 G\", \"high_percent\": \"( 0.0 % )\",\n"
        "  \"low_label\": \"100 以下\", \"low_count\": \"1 G\", \"low_percent\": \"( 20.0 % )\"}}\n";
    EXPECT_EQ(r.out, expected);
}

TEST_F(CliBrowse, LifetimeRowsEndAtTheOldestMonthWithGames) {
    const CliRun r = run("browse", "--tab life --no-ini");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // On the lifetime tab the rows start at 08/03, the oldest month with games, whose series 120,
    // 130, 140 averages 130.00. The empty April stays between it and May.
    EXPECT_NE(r.out.find("\"averages\": {\"rows\": [\n   [\" 08/03\",\"1-120.00\",\"1-130.00\",\"1-140.00\",\"3-130.00\"],"
                         "\n   [\" 08/04\",\"------\",\"------\",\"------\",\"------\"],\n   [\" 08/05\","),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"width\": 379}"), std::string::npos);
}

TEST_F(CliBrowse, TheSettingsFileChoosesColumnsClassesAndColours) {
    // The chart settings' complete series, not the database view's games.
    settings(
        "[Chart]\r\nChartIndex=2\r\nPointStep=1\r\n[Color]\r\nScoreLess=0\r\n"
        "[DB1]\r\nTitle=北浜\r\nPeriod=2\r\nGame=0\r\nCenter1=北浜\r\n");
    CliRun r = run("browse", "--tab month --ref 2008-05");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"total\": [\" 合　計\",\"1(----)\",\"1(----)\",\"1(----)\",\"3(----)\"]"), std::string::npos)
        << r.out.substr(0, 200);
    // With PointStep=1 the classes step by five pins, so 0-4 through 295-299 make 60 classes, plus
    // the 300 row.
    EXPECT_NE(r.out.find("[\"295-299\",\"\",\"\",\"\",\"\"],\n   [\"300\","), std::string::npos) << "61 classes";
    // With ScoreLess=0 the low band's label reads 未満 instead of 以下, and 95 is still its one game.
    EXPECT_NE(r.out.find("\"low_label\": \"100 未満\", \"low_count\": \"1 G\""), std::string::npos);
    // Its Game 0 would show first games of all series: 200 and 150.
    EXPECT_NE(run("browse", "--ref 2008-05 --db 1").out.find("\"total\": [\" 合　計\",\"1(----)\","),
              std::string::npos);

    // This second file replaces the first, dropping [Chart] and [DB1]. With Score=0 under [Color],
    // high_low is expected to be null.
    settings("[Color]\r\nScore=0\r\n");
    r = run("browse", "--tab month --ref 2008-05");
    EXPECT_NE(r.out.find("\"width\": 379},\n \"high_low\": null}\n"), std::string::npos) << r.out;
}

TEST_F(CliBrowse, StoredViewGivesItsTabTitleAndChartGames) {
    // DB2 stores a month period, a title, chart game 8 and the centre 北浜, which matches the 北浜ボウル
    // records. ChartIndex 5 is what shows when no stored view is named.
    settings("[Chart]\r\nChartIndex=5\r\n[DB2]\r\nTitle=北浜リーグ\r\nPeriod=2\r\nGame=8\r\nCenter1=北浜\r\n");
    const std::string month = "--tab month --ref 2008-05 --center 北浜";
    // Its period tab unless --tab says otherwise, its title, its games.
    CliRun r = run("stats", "--ref 2008-05 --db 2 --db-title --short-period");
    EXPECT_EQ(r.out.rfind("{\"caption\":\"北浜リーグ [2008年05月]\"", 0), 0u) << r.out.substr(0, 80);
    // Only the four games of 2 May were bowled at 北浜ボウル, so the stored centre keeps 4 of May's 5.
    EXPECT_NE(r.out.find("\"games\":\"4\""), std::string::npos);
    EXPECT_NE(r.out.find("\"chart_game\":8}"), std::string::npos);
    // An explicit --tab overrides the stored period, so the caption spans the whole of 2008.
    EXPECT_NE(run("stats", "--ref 2008-05 --db 2 --tab year").out.find("\"caption\":\"年間スコア [2008年01月01日"),
              std::string::npos);
    EXPECT_NE(run("stats", month).out.find("\"chart_game\":5}"), std::string::npos) << "no stored view: the chart's";
    // browse and target show the same view as naming its tab and centre.
    for (const char* command : {"browse", "target"}) {
        const CliRun db = run(command, "--ref 2008-05 --db 2");
        EXPECT_EQ(db.exitCode, 0) << db.err;
        EXPECT_EQ(db.out, run(command, month).out) << command;
        // The unfiltered run must differ; otherwise the equality above would hold even if --db
        // applied no centre.
        EXPECT_NE(db.out, run(command, "--tab month --ref 2008-05").out) << command;
    }
}

TEST_F(CliBrowse, TargetSentences) {
    // TrackBarPosition=50 supplies the 50 new games used when --games is absent, and
    // TrackBarMax=100 bounds --games.
    settings("[Target]\r\nTargetScore=185\r\nTrackBarPosition=50\r\nTrackBarMax=100\r\n");
    struct Case {
        const char* options;
        const char* out;
    };
    // May: 5 games of 785 pins.
    const Case cases[] = {
        {"", "{\"games\": \"5 G\", \"average\": \"157.00\",\n \"new_games\": \"50 G\", \"result\": \"Avg.  187.80  で 目標達成です！\"}\n"},
        {"--target 130 --games 1", "{\"games\": \"5 G\", \"average\": \"157.00\",\n \"new_games\": \"1 G\", \"result\": \"目標Avg. を高く設定してください！\"}\n"},
        {"--target 300 --games 1", "{\"games\": \"5 G\", \"average\": \"157.00\",\n \"new_games\": \"1 G\", \"result\": \"目標Avg. を低く設定してください！\"}\n"},
        {"--games 0", "{\"games\": \"5 G\", \"average\": \"157.00\",\n \"new_games\": \"--- G\", \"result\": \"ここに、計算結果を表示します！\"}\n"},
        {"--games 100 --no-ini", "{\"games\": \"5 G\", \"average\": \"157.00\",\n \"new_games\": \"100 G\", \"result\": \"Avg.  170.65  で 目標達成です！\"}\n"},
    };
    // The needed average is (target × (5 + new games) − 785) / new games. For 185 over 50 games:
    // (185 × 55 − 785) / 50 = 187.80. A target of 130 over one game needs −5, so the output asks
    // for a higher target; 300 needs 1015, so it asks for a lower one. With --no-ini, 170.65 over
    // 100 games is what a target of 170 gives: (170 × 105 − 785) / 100.
    for (const auto& c : cases) {
        const CliRun r = run("target", std::string("--tab month --ref 2008-05 ") + c.options);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.options;
    }
    // A view without games: the form's average stays.
    EXPECT_EQ(run("target", "--tab month --ref 2008-04 --games 10").out,
              "{\"games\": \"0 G\", \"average\": \"------\",\n \"new_games\": \"10 G\", \"result\": \"Avg.  185.00  で 目標達成です！\"}\n");
}

TEST_F(CliBrowse, BadOptionsShowTheirUsage) {
    // TrackBarMax=100 makes --games 101 one over the limit.
    settings("[Target]\r\nTrackBarMax=100\r\n");
    const struct {
        const char* command;
        const char* options;
        const char* usage;
    } cases[] = {
        {"browse", "--rows", "使い方: pinzo-cli browse FILE"},
        {"browse", "--target 100", "使い方: pinzo-cli browse FILE"},
        {"browse", "--select 9", "使い方: pinzo-cli browse FILE"},
        {"target", "--target 301", "使い方: pinzo-cli target FILE"},
        {"target", "--target x", "使い方: pinzo-cli target FILE"},
        {"target", "--games", "使い方: pinzo-cli target FILE"},
        {"target", "--games 101", "使い方: pinzo-cli target FILE"},
        {"target", "--db 0", "使い方: pinzo-cli target FILE"},
        {"stats", "--games 10", "使い方: pinzo-cli stats FILE"},
    };
    // Every bad option exits 64, prints nothing on stdout, and starts stderr with that
    // subcommand's usage. --target and --games belong to target, so browse and stats refuse them.
    for (const auto& c : cases) {
        const CliRun r = run(c.command, c.options);
        EXPECT_EQ(r.exitCode, 64) << c.command << " " << c.options;
        EXPECT_EQ(r.out, "") << c.options;
        EXPECT_EQ(r.err.rfind(c.usage, 0), 0u) << c.options << ": " << r.err;
    }
    // A missing score file is not a usage error: it exits 2 with only the load message.
    const CliRun missing = runCli("browse '" + (dir / "none.txt").string() + "'");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "スコアファイルを読み込みできません。\n");
}

}  // namespace
