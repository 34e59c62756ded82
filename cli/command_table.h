#pragma once
// Every subcommand of pinzo-cli in one table: the dispatch, the usage
// summary and --help are made from it, so that none of them can miss one.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pinzo::cli {

struct CliCommand {
    std::string_view name;
    std::string_view synopsis;  // the summary line after "pinzo-cli "
    const char* const* usage;   // the command's own usage, with its options
    int (*run)(const std::vector<std::string>& args);
};

std::span<const CliCommand> cliCommands();

// "使い方: pinzo-cli check FILE" and the other synopses under it.
std::string usageSummary();

// What --help prints: the summary, then every command's own usage.
std::string helpText();

std::string versionText();

}  // namespace pinzo::cli
