// pinzo-cli --help, --version and the usage: what a user types first.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/cli/cli_run.h"

namespace {

using pinzo::test::CliRun;
using pinzo::test::runCli;
using pinzo::test::slurp;

// The first two lines of the summary usage, shared by --help and the usage errors.
const std::string kSummaryStart = "使い方: pinzo-cli check FILE\n       pinzo-cli stats FILE [options]\n";

// Help and version go to standard output and exit 0. Usage errors go to standard error and exit
// 64. In each case the other stream stays empty.
TEST(CliHelp, HelpAndVersionGoToStandardOutput) {
    const struct {
        const char* args;
        int exitCode;
        bool toStdout;
        const char* start;
    } cases[] = {
        {"--help", 0, true, "使い方: pinzo-cli check FILE\n"},
        {"-h", 0, true, "使い方: pinzo-cli check FILE\n"},
        {"--version", 0, true, "pinzo-cli 4.50\n"},
        {"stats --help", 0, true, "使い方: pinzo-cli stats FILE [表示オプション] [--rows]\n"},
        {"holidays --help", 0, true, "使い方: pinzo-cli holidays YEAR"},
        {"", 64, false, "使い方: pinzo-cli check FILE\n"},
        {"frobnicate x", 64, false, "使い方: pinzo-cli check FILE\n"},
        {"check", 64, false, "使い方: pinzo-cli check FILE\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
        // Chooses which stream must start with the expected text and which must stay empty.
        const std::string& shown = c.toStdout ? r.out : r.err;
        const std::string& quiet = c.toStdout ? r.err : r.out;
        EXPECT_EQ(shown.rfind(c.start, 0), 0u) << c.args << ": " << shown;
        EXPECT_EQ(quiet, "") << c.args;
    }
    EXPECT_EQ(runCli("--version").out, "pinzo-cli 4.50\n");
}

// The help lists every subcommand's own usage after the summary, so that a
// user finds every option without the manual.
TEST(CliHelp, HelpHoldsEverySubcommandsUsage) {
    // After the summary, --help must hold the whole usage of each subcommand, including
    // continuation lines of long option lists.
    const std::string help = runCli("--help").out;
    EXPECT_EQ(help.rfind(kSummaryStart, 0), 0u);
    for (const char* line : {"使い方: pinzo-cli import FILE CSVFILE [--write]\n",
                             "使い方: pinzo-cli daytext FILE --date YYYY-MM-DD [--remainder] [--header-line TEXT]...\n",
                             "  [--comment LINE]... [--rank point|avg|game] [--delete] [--now MINUTES] [--seed N]\n",
                             "[--point-step 5|10] [--avg-rows] [--avg-months]\n"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

// The manual page and the README are written by hand: each must name every
// subcommand and every option that --help shows.
TEST(CliHelp, ManualAndReadmeNameEverySubcommandAndOption) {
    const std::string help = runCli("--help").out;
    std::set<std::string> commands, options;
    // Subcommands are the lowercase words after "pinzo-cli "; options are any double-dash word in
    // the help.
    const std::regex command(R"(pinzo-cli ([a-z]+))"), option(R"(--[a-z][a-z-]*)");
    for (std::sregex_iterator i(help.begin(), help.end(), command), end; i != end; ++i) commands.insert((*i)[1]);
    for (std::sregex_iterator i(help.begin(), help.end(), option), end; i != end; ++i) options.insert((*i)[0]);
    // Exactly ten subcommands and more than twenty options, so a regex that matched nothing cannot
    // let the loops below pass empty.
    ASSERT_EQ(commands.size(), 10u);
    ASSERT_GT(options.size(), 20u);

    const std::string manual = slurp(std::string(PINZO_SOURCE) + "/packaging/pinzo-cli.1");
    const std::string readme = slurp(std::string(PINZO_SOURCE) + "/README.md");
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(readme.empty());
    const auto inManual = [&](std::string word) {
        // roff writes a hyphen as "\-".
        for (std::size_t at = 0; (at = word.find('-', at)) != std::string::npos; at += 2) word.insert(at, "\\");
        return manual.find(word) != std::string::npos;
    };
    for (const std::string& c : commands) {
        // In the manual each subcommand must appear after the bold macro ".B".
        EXPECT_NE(manual.find(".B pinzo-cli " + c), std::string::npos) << "manual page lacks the subcommand " << c;
        EXPECT_NE(readme.find("pinzo-cli " + c), std::string::npos) << "README lacks the subcommand " << c;
    }
    for (const std::string& o : options) {
        EXPECT_TRUE(inManual(o)) << "manual page lacks " << o;
        EXPECT_NE(readme.find(o), std::string::npos) << "README lacks " << o;
    }
}

}  // namespace
