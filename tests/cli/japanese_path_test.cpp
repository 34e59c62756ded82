// pinzo-cli on a score file in a folder with a Japanese name: every system
// prints the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file_system.h"
#include "tests/cli/cli_run.h"
#include "tests/core/test_support.h"

namespace {

namespace fs = std::filesystem;
using pinzo::pathFromUtf8;
using pinzo::utf8FromPath;
using pinzo::test::CliRun;
using pinzo::test::runCli;

// Each test gets a folder with a Japanese name holding a good score file and one with a bad
// separator, both under Japanese file names.
class CliJapaneseNames : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(folder);
        // pathFromUtf8 turns the UTF-8 literal into a platform path, so the same names reach the
        // file system on every system.
        fs::copy_file(fs::path(PINZO_DATA) / "sample.txt", folder / pathFromUtf8("記録.txt"));
        fs::copy_file(fs::path(PINZO_FIXTURES) / "bad_separator.txt", folder / pathFromUtf8("区切り.txt"));
    }
    // Gives the path back as quoted UTF-8, the form the command line carries.
    std::string arg(const char* name) const { return "'" + utf8FromPath(folder / pathFromUtf8(name)) + "'"; }

    pinzo::test::TempDir dir;
    // Declared after dir, so it is initialised after dir and can use dir.path().
    fs::path folder = dir.path() / pathFromUtf8("スコア");
};

TEST_F(CliJapaneseNames, CheckAndStatsPrintWhatLinuxPrints) {
    const CliRun check = runCli("check " + arg("記録.txt"));
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.err, "");
    // Output for the Japanese path must equal output for the plain data path.
    EXPECT_EQ(check.out, runCli(std::string("check '") + PINZO_DATA + "/sample.txt'").out);

    // Written by the Linux build; the centre names pass through CP932.
    const CliRun stats = runCli("stats " + arg("記録.txt") + " --today 2026-12-13 --tab month --ref 2026-11 --rows");
    EXPECT_EQ(stats.exitCode, 0) << stats.err;
    EXPECT_EQ(stats.err, "");
    EXPECT_EQ(stats.out, pinzo::test::readBytes(fs::path(PINZO_FIXTURES) / "sample_2026_11_stats.json"));
}

TEST_F(CliJapaneseNames, TheErrorNamesThePathAsGiven) {
    const std::string path = utf8FromPath(folder / pathFromUtf8("区切り.txt"));
    const CliRun r = runCli("check '" + path + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // The message repeats the path exactly as given, Japanese names included, then the faulty
    // line's number.
    EXPECT_EQ(r.err, path + " の\n28行目で スコアの区切りが正しくありません。\n");

    const CliRun missing = runCli("check " + arg("ない.txt"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "スコアファイルを読み込みできません。\n");
}

}  // namespace
