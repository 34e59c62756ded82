// pinzo-cli: the score book core without windows, for scripts and checks.

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_table.h"
#include "cli/process_io.h"
#include "cli/score_file_input.h"

int main(int argc, char** argv) {
    // Set before anything is printed, so every later write goes out as raw bytes.
    pinzo::cli::useByteOutput();
    const std::vector<std::string> args = pinzo::cli::utf8Arguments(argc, argv);
    // --help, -h and --version count only when they are the sole argument; with anything after
    // them they fall through to the command lookup.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(pinzo::cli::helpText().c_str(), stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::fputs(pinzo::cli::versionText().c_str(), stdout);
        return 0;
    }
    const auto commands = pinzo::cli::cliCommands();
    const auto command = args.empty() ? commands.end()
                                      : std::find_if(commands.begin(), commands.end(),
                                                     [&](const auto& c) { return c.name == args[0]; });
    if (command == commands.end()) {
        std::fputs(pinzo::cli::usageSummary().c_str(), stderr);
        return pinzo::cli::kExitUsage;
    }
    // Exactly two arguments such as "stats --help" print that command's usage on stdout with exit
    // 0; the command itself receives only the arguments after its name.
    if (args.size() == 2 && args[1] == "--help") {
        std::fputs(*command->usage, stdout);
        return 0;
    }
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
}
