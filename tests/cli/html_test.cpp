// pinzo-cli html: the page's own bytes for a view, the score file's colour
// settings from its ".ini", the selection and the average form.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/cli/cli_run.h"
#include "tests/core/test_support.h"

namespace {

using pinzo::test::CliRun;
using pinzo::test::readBytes;
using pinzo::test::runCli;
using pinzo::test::sjis;

// The fixture folder, a path macro; each test copies from it into a temporary folder so a ".ini"
// written beside the score file never lands among the shared fixtures.
const std::string fixtures = PINZO_FIXTURES;
// Fixing both today and the reference month makes the page independent of the clock, which the
// byte-for-byte comparison needs.
const std::string kMonth = " --today 2026-12-13 --tab month --ref 2026-03";

// Wraps a path in single quotes so it stays one argument on the command line.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(CliHtml, TheMonthsPageByteForByte) {
    pinzo::test::TempDir dir;
    // The copy sits in an empty folder, so no ".ini" is beside it and the default colour settings
    // apply.
    std::filesystem::copy_file(fixtures + "/html_month.txt", dir / "score.txt");
    const CliRun r = runCli("html " + quoted(dir / "score.txt") + kMonth);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The whole page must match the stored .htm exactly, so any change to markup, colours or line
    // ends fails here.
    EXPECT_EQ(r.out, readBytes(fixtures + "/html_month.htm"));
}

TEST(CliHtml, ColourSettingsSelectionAndRemainder) {
    pinzo::test::TempDir dir;
    std::filesystem::copy_file(fixtures + "/html_month.txt", dir / "score.txt");
    const std::string file = quoted(dir / "score.txt");
    // All four colour switches are off, so no font tag may appear and a 240 game is printed plain.
    pinzo::test::writeBytes(dir / "score.ini", "[Color]\r\nScore=0\r\nSeries=0\r\nTotal=0\r\nAvg=0\r\n");

    CliRun r = runCli("html " + file + kMonth);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("<font color="), std::string::npos);
    EXPECT_NE(r.out.find("<td align=\"right\">240</td>\r\n"), std::string::npos);

    // With --no-ini the ".ini" is ignored and the defaults colour the same 240 game red.
    r = runCli("html " + file + kMonth + " --no-ini");
    EXPECT_NE(r.out.find("<td align=\"right\"><font color=\"#FF0000\">240</font></td>\r\n"), std::string::npos);

    // Only Total and the Low colour are given; the keys left out keep their defaults.
    pinzo::test::writeBytes(dir / "score.ini", "[Color]\r\nTotal=1\r\nLow=$00563412\r\n");
    // Selection indexes start at 0: with two rows, 1 picks the second row (2026/03/12), and 2 is
    // refused below.
    r = runCli("html " + file + kMonth + " --select 1 --remainder");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("2026/03/05"), std::string::npos) << "only the selected row";
    EXPECT_NE(r.out.find("<td>2026/03/12</td>\r\n"), std::string::npos);
    EXPECT_NE(r.out.find(sjis("<td nowrap>選択</td>\r\n")), std::string::npos) << "the summary of the selection";
    EXPECT_NE(r.out.find("<td align=\"right\">1440</td>\r\n"), std::string::npos) << "total 1440 below 1800";
    EXPECT_NE(r.out.find("<td align=\"right\"><font color=\"#123456\">100</font></td>\r\n"), std::string::npos)
        << "Total=1 leaves the game switch on; the colour is written red first";
    EXPECT_NE(r.out.find("<td nowrap>160   </td>\r\n"), std::string::npos) << "the remainder form as listed";
}

TEST(CliHtml, BadOptionsAndFiles) {
    CliRun r = runCli("html '" + fixtures + "/html_month.txt' --tab week");
    // Exit 64 marks a usage fault: nothing goes to stdout, and stderr starts with the usage line.
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("使い方: pinzo-cli html FILE", 0), 0u) << r.err;

    // An index equal to the row count is out of range.
    r = runCli("html '" + fixtures + "/html_month.txt'" + kMonth + " --select 2");
    EXPECT_EQ(r.exitCode, 64) << "there are two rows";

    // A score file that cannot be read gives exit 2 and a fixed message.
    r = runCli("html '" + fixtures + "/none.txt'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "スコアファイルを読み込みできません。\n");

#ifndef _WIN32
    // Output that cannot be written is no page (/dev/full is a Linux device).
    pinzo::test::TempDir dir;
    // Run through std::system rather than runCli so stdout can go to /dev/full, where every write
    // fails, while stderr is kept in a file to be read back.
    const std::string cmd = std::string("'") + PINZO_CLI + "' html '" + fixtures + "/html_month.txt'" + kMonth +
                            " >/dev/full 2>" + quoted(dir / "err");
    const int status = std::system(cmd.c_str());
    // A page that cannot be written gives exit 1.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readBytes(dir / "err"), "HTML形式のファイルが出力できません。\n");
#endif
}

}  // namespace
