// pinzo-cli: the score book core without windows, for scripts and checks.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/browse_command.h"
#include "cli/csv_commands.h"
#include "cli/daytext_command.h"
#include "cli/entry_command.h"
#include "cli/holidays_command.h"
#include "cli/html_command.h"
#include "cli/process_io.h"
#include "cli/score_file_input.h"
#include "cli/stats_command.h"
#include "cli/target_command.h"
#include "core/score_book.h"

namespace {

int usage() {
    std::fputs(
        "使い方: pinzo-cli check FILE\n       pinzo-cli stats FILE [options]\n"
        "       pinzo-cli browse FILE [options]\n"
        "       pinzo-cli target FILE [options] [--target A] [--games N]\n"
        "       pinzo-cli daytext FILE --date YYYY-MM-DD [options]\n"
        "       pinzo-cli html FILE [options]\n"
        "       pinzo-cli entry FILE [options] --name NAME --password PW\n"
        "       pinzo-cli export FILE [options] [--output PATH]\n"
        "       pinzo-cli import FILE CSVFILE [--write]\n"
        "       pinzo-cli holidays YEAR\n",
        stderr);
    return pinzo::cli::kExitUsage;
}

int check(const std::string& path) {
    pinzo::ScoreBook book;
    if (const auto failed = pinzo::cli::loadBook(path, book)) return *failed;
    std::printf("%d\n", book.pageCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pinzo::cli::useByteOutput();
    const std::vector<std::string> args = pinzo::cli::utf8Arguments(argc, argv);
    if (args.empty()) return usage();
    const std::string_view command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "check" && rest.size() == 1) return check(rest[0]);
    if (command == "stats") return pinzo::cli::statsCommand(rest);
    if (command == "browse") return pinzo::cli::browseCommand(rest);
    if (command == "target") return pinzo::cli::targetCommand(rest);
    if (command == "daytext") return pinzo::cli::daytextCommand(rest);
    if (command == "html") return pinzo::cli::htmlCommand(rest);
    if (command == "entry") return pinzo::cli::entryCommand(rest);
    if (command == "export") return pinzo::cli::exportCommand(rest);
    if (command == "import") return pinzo::cli::importCommand(rest);
    if (command == "holidays") return pinzo::cli::holidaysCommand(rest);
    return usage();
}
