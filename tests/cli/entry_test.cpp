// pinzo-cli entry: the ranking address the entry dialog opens for a view,
// and every refusal with the dialog's own text.

#include <gtest/gtest.h>

#include <string>

#include "core/ranking_entry.h"
#include "tests/cli/cli_run.h"
#include "tests/core/test_support.h"

namespace {

using pinzo::test::CliRun;
using pinzo::test::runCli;
using pinzo::test::sjis;

// One page in the book's layout: date, centre C, event E, the score line, and eight empty lines.
std::string page(const char* date, const char* score) {
    std::string p = std::string(date) + "\r\nC\r\nE\r\n" + score + "\r\n";
    for (int i = 0; i < 8; ++i) p += "\r\n";
    return p;
}

// November 2026: 9 games, 1490 pins, H/G 250 on 11/10, H/S 590 on 11/10.
// October: five single games, so no series. September: four games.
// December 2007: one game.
std::string book() {
    // November: 200+180+160+140+120+100 = 900 and 250+150+190 = 590, so 9 games and 1490 pins. 590
    // is also the high series, from the three games of 11/10.
    std::string b = page("20071201", "150");
    b += page("20260901", "150,150,150,150");
    for (const char* day : {"20261001", "20261002", "20261003", "20261004", "20261005"}) b += page(day, "170");
    b += page("20261103", "200,180,160,140,120,100");
    b += page("20261110", "250,150,190");
    return b;
}

const std::string kBase = "https://pinzo.example.org/ranking/ranking.php?";

class CliEntry : public ::testing::Test {
protected:
    void SetUp() override {
        pinzo::test::writeBytes(dir / "score.txt", book());
        file = "'" + (dir / "score.txt").string() + "'";
    }
    // Every call fixes today, so the tab and month checks do not depend on the clock.
    CliRun entry(const std::string& options) { return runCli("entry " + file + " --today 2026-12-13 " + options); }

    pinzo::test::TempDir dir;
    std::string file;
};

// The check code the command should build: the same figures, minute and random start.
std::string checkCode(long long minute, std::uint32_t start) {
    // The same figures stats would give for November 2026, with dates in the "[ yyyy/mm/dd ]"
    // form. In the data field they appear as 1110, the month and day of 11/10.
    pinzo::Summary s;
    s.games = "9";
    s.total = "1490";
    s.highGame = "250";
    s.highGameDate = "[ 2026/11/10 ]";
    s.highSeries = "590";
    s.highSeriesDate = "[ 2026/11/10 ]";
    return *pinzo::entryCheckCode(pinzo::entryFigures(s), pinzo::entryPeriod({2026, 11, 1}, false), minute,
                                  pinzo::fixedEntryRandom(start));
}

TEST_F(CliEntry, RegistrationForAMonth) {
    // In the query a space becomes "+" and digits in the name and password are percent-escaped: "A
    // 1" becomes A+%31 and abc123 becomes abc%31%32%33. The check code depends on --now and
    // --seed.
    const CliRun r = entry("--tab month --ref 2026-11 --name 'A 1' --password abc123 --now 29952000 --seed 7");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kBase + "name=A+%31&sex=0&yy=26&mm=11&rank=point&mode=add&data=9,1490,250,1110,590,1110"
                             "&pw=abc%31%32%33&id=" + checkCode(29952000, 7) + "\n");

    // Every part the options set.
    const CliRun all = entry(
        "--tab month --ref 2026-11 --name 山田 --team 'T 1' --sex 2 --comment 一 --comment 'b c' --rank avg "
        "--password pw12 --now 29952000 --seed 7");
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out, kBase + "name=%E5%B1%B1%E7%94%B0&sex=2&team=T+%31&yy=26&mm=11&rank=avg&mode=add"
                               "&data=9,1490,250,1110,590,1110&memo1=%E4%B8%80&memo2=b+c&pw=pw%31%32&id=" +
                           checkCode(29952000, 7) + "\n");
}

TEST_F(CliEntry, AMinuteLaterOnlyTheCheckCodeDiffers) {
    const std::string options = "--tab month --ref 2026-11 --name A --password abcd --seed 3 --now ";
    // Two runs one minute apart, with the same seed.
    const CliRun first = entry(options + "29952000"), second = entry(options + "29952001");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto id = [](const std::string& out) { return out.substr(out.find("&id=")); };
    // "&id=" plus a 13-character code plus the trailing newline.
    EXPECT_EQ(id(first.out).size(), 4u + 13u + 1u);
    EXPECT_NE(id(first.out), id(second.out));
    EXPECT_EQ(first.out.substr(0, first.out.find("&id=")), second.out.substr(0, second.out.find("&id=")));
    EXPECT_EQ(first.out, entry(options + "29952000").out) << "fixed minute and seed, fixed code";
    const std::string older = "--tab month --ref 2026-11 --name A --password abcd --random 3 --now 29952000";
    EXPECT_EQ(entry(older).out, first.out) << "--random is the older name of --seed";
}

TEST_F(CliEntry, DeletionNeedsNoFiguresAndNoGames) {
    // Deletion sends only the name, the year and month (00 for the year tab), mode=del and the
    // password. Team, comment, figures and the check code are left out even when given.
    const CliRun r = entry("--tab year --ref 2026-11 --name A --team T --comment x --password abcd --delete");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kBase + "name=A&yy=26&mm=00&mode=del&pw=abcd\n");
}

TEST_F(CliEntry, TeamSexAndCommentComeFromTheSettingsUnlessGiven) {
    // The [Entry] section supplies team, sex and month comment. The month tab uses MC0 and skips
    // the empty MC1 and the year comment. The stored Name is not used, because --name is given.
    pinzo::test::writeBytes(dir / "score.ini",
                            sjis("[Entry]\r\nName=山田\r\nTeam=チーム\r\nSex=1\r\nMonthComment=2\r\nMC0=今月\r\n"
                                 "MC1=\r\nYearComment=1\r\nYC0=今年\r\n"));
    const std::string month = "--tab month --ref 2026-11 --name A --password abcd --now 0 --seed 1";
    const std::string tail = "&pw=abcd&id=" + checkCode(0, 1) + "\n";
    const std::string figures = "&yy=26&mm=11&rank=point&mode=add&data=9,1490,250,1110,590,1110";
    EXPECT_EQ(entry(month).out,
              kBase + "name=A&sex=1&team=%E3%83%81%E3%83%BC%E3%83%A0" + figures + "&memo1=%E4%BB%8A%E6%9C%88" + tail);
    EXPECT_EQ(entry(month + " --no-ini").out, kBase + "name=A&sex=0" + figures + tail);
    // Empty values on the command line override the stored team and comment; sex 0 overrides the
    // stored 1.
    EXPECT_EQ(entry(month + " --team '' --sex 0 --comment ''").out, kBase + "name=A&sex=0" + figures + tail);
}

// Each refusal prints the dialog's text and a newline to standard error and exits 1. The cases
// are: no tab (and the 12m tab) is neither month nor year, 2007 is too early, the name is empty,
// has a forbidden character or is 11 full-width characters long, the team has a forbidden
// character, the password is 3 characters or empty, there are three comments, September has 4
// games, the year has 9, and October's single games give no high game or series.
TEST_F(CliEntry, RefusalsPrintTheBoxesTextAndExit1) {
    const std::string who = " --name A --password abcd";
    const struct {
        std::string options;
        const char* message;
    } cases[] = {
        {"--ref 2026-11" + who, "「年間」または「月間」以外の送信できません..."},
        {"--tab 12m --ref 2026-11" + who, "「年間」または「月間」以外の送信できません..."},
        {"--tab month --ref 2007-12" + who, "2008年以前のデータは送信できません..."},
        {"--tab year --ref 2007-12 --delete" + who, "2008年以前のデータは送信できません..."},
        {"--tab month --ref 2026-11 --name '' --password abcd", "おなまえは空白にできません。"},
        {"--tab month --ref 2026-11 --name 'A&B' --password abcd", "おなまえに使用不可の文字が使われています。"},
        {"--tab month --ref 2026-11 --name 山田山田山田山田山田山 --password abcd",
         "おなまえは全角10文字(半角20文字)以内です。"},
        {"--tab month --ref 2026-11 --team 'x>' " + who, "所属に使用不可の文字が使われています。"},
        {"--tab month --ref 2026-11 --name A --password abc", "パスワードは半角英数字4～8文字を入力してください。"},
        {"--tab month --ref 2026-11 --name A --password ''", "パスワードは空白にできません。"},
        {"--tab month --ref 2026-11 --comment 1 --comment 2 --comment 3" + who, "メモは2行までしか入力できません。"},
        {"--tab month --ref 2026-09" + who, "月間スコアの登録は5ゲーム以上が必要です。"},
        {"--tab year --ref 2026-11" + who, "年間スコアの登録は30ゲーム以上が必要です。"},
        {"--tab month --ref 2026-10" + who, "H/G・H/Sが表示されていないため登録できません。"},
    };
    for (const auto& c : cases) {
        const CliRun r = entry(c.options);
        EXPECT_EQ(r.exitCode, 1) << c.options;
        EXPECT_EQ(r.out, "") << c.options;
        EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.options;
    }
    // A month without enough games can still be deleted.
    EXPECT_EQ(entry("--tab month --ref 2026-09 --delete" + who).exitCode, 0);
}

TEST_F(CliEntry, BadOptionsShowTheUsage) {
    // Each is a usage error with exit 64: a missing name or password, an out-of-range sex, an
    // unknown rank, an option of another command, a negative minute, a seed that is not a number
    // under either name, a tab entry refuses, and a selection of a row that does not exist.
    const char* bad[] = {"--tab month",
                         "--tab month --name A",
                         "--tab month --password abcd",
                         "--tab month --name A --password abcd --sex 3",
                         "--tab month --name A --password abcd --rank best",
                         "--tab month --name A --password abcd --rows",
                         "--tab month --name A --password abcd --now -1",
                         "--tab month --name A --password abcd --seed x",
                         "--tab month --name A --password abcd --random x",
                         "--tab month --name A --password abcd --tab week",
                         "--tab month --name A --password abcd --select 99"};
    for (const char* options : bad) {
        const CliRun r = entry(options);
        EXPECT_EQ(r.exitCode, 64) << options;
        EXPECT_EQ(r.err.rfind("使い方: pinzo-cli entry FILE", 0), 0u) << options;
    }
    // A missing score file exits 2 with the load message, even without --today.
    const CliRun missing = runCli("entry /nonexistent/score.txt --name A --password abcd --tab month");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "スコアファイルを読み込みできません。\n");
}

}  // namespace
