// pinzo-cli check, run as a separate process.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CliRun runCli(const std::string& args) {
    // ctest runs the tests side by side: one pair of output files each.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto dir = std::filesystem::temp_directory_path();
    const auto out = dir / ("pinzo-cli-" + name + ".out");
    const auto err = dir / ("pinzo-cli-" + name + ".err");
    const std::string cmd = std::string("'") + PINZO_CLI + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    return {WEXITSTATUS(status), slurp(out), slurp(err)};
}

const std::string fixtures = PINZO_FIXTURES;

TEST(CliCheck, PrintsThePageCountOfTheSample) {
    const CliRun r = runCli(std::string("check '") + PINZO_DATA + "/sample.txt'");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_FALSE(r.out.empty());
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
    for (const auto& c : cases) {
        const std::string path = fixtures + "/" + c.file;
        const CliRun r = runCli("check '" + path + "'");
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.err, path + " の\n" + c.text + "\n") << c.file;
    }
}

TEST(CliCheck, ReportsAFileThatCannotBeOpened) {
    const CliRun r = runCli("check '" + fixtures + "/no such file.txt'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "スコアファイルを読み込みできません。\n");
    EXPECT_EQ(runCli("").exitCode, 64);
}

TEST(CliCheck, LoadsAPartialLastRecord) {
    const CliRun r = runCli("check '" + fixtures + "/ends_in_memos.txt'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "2\n");
}

}  // namespace
