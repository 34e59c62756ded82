#pragma once
// Runs pinzo-cli as a user runs it and collects what it printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pinzo::test {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline CliRun runCli(const std::string& args) {
    // ctest runs the tests side by side: one pair of output files each.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    const auto dir = std::filesystem::temp_directory_path();
    const auto out = dir / ("pinzo-cli-" + name + ".out");
    const auto err = dir / ("pinzo-cli-" + name + ".err");
    const std::string cmd = std::string("'") + PINZO_CLI + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    return {WEXITSTATUS(status), slurp(out), slurp(err)};
}

}  // namespace pinzo::test
