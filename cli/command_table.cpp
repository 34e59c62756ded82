/*
 * Holds the single table of subcommands and derives four things from it: the span handed to the
 * dispatcher, the usage summary, the full help text and the version line. check is the one command
 * defined here; it loads a score file and prints its page count.
 */
#include "cli/command_table.h"

#include <cstdio>

#include "cli/browse_command.h"
#include "cli/csv_commands.h"
#include "cli/daytext_command.h"
#include "cli/entry_command.h"
#include "cli/holidays_command.h"
#include "cli/html_command.h"
#include "cli/score_file_input.h"
#include "cli/stats_command.h"
#include "cli/stats_options.h"
#include "cli/target_command.h"
#include "core/product_text.h"
#include "core/score_book.h"

namespace pinzo::cli {

namespace {

const char* const kCheckUsage = "使い方: pinzo-cli check FILE\n  読み込めればページ数を出力します。\n";

int checkCommand(const std::vector<std::string>& args) {
    // Any argument count other than one prints the whole usage summary rather than check's own
    // usage, and returns kExitUsage.
    if (args.size() != 1) {
        std::fputs(usageSummary().c_str(), stderr);
        return kExitUsage;
    }
    ScoreBook book;
    // loadBook returns an exit code when the file cannot be used, and that code becomes the
    // command's result.
    if (const auto failed = loadBook(args[0], book)) return *failed;
    std::printf("%d\n", book.pageCount());
    return 0;
}

// usage holds the address of each command's usage pointer, which lives in the command's own file,
// so the text is read only when helpText runs.
const CliCommand kCommands[] = {
    {"check", "check FILE", &kCheckUsage, checkCommand},
    {"stats", "stats FILE [options]", &kStatsUsage, statsCommand},
    {"browse", "browse FILE [options]", &kBrowseUsage, browseCommand},
    {"target", "target FILE [options] [--target A] [--games N]", &kTargetUsage, targetCommand},
    {"daytext", "daytext FILE --date YYYY-MM-DD [options]", &kDaytextUsage, daytextCommand},
    {"html", "html FILE [options]", &kHtmlUsage, htmlCommand},
    {"entry", "entry FILE [options] --name NAME --password PW", &kEntryUsage, entryCommand},
    {"export", "export FILE [options] [--output PATH]", &kExportUsage, exportCommand},
    {"import", "import FILE CSVFILE [--write]", &kImportUsage, importCommand},
    {"holidays", "holidays YEAR", &kHolidaysUsage, holidaysCommand},
};

}  // namespace

std::span<const CliCommand> cliCommands() { return kCommands; }

std::string usageSummary() {
    std::string text;
    for (const CliCommand& c : kCommands) {
        // The first synopsis gets the usage prefix and each later one gets spaces of the same
        // width, so all the synopses line up under "pinzo-cli".
        text += text.empty() ? "使い方: pinzo-cli " : "       pinzo-cli ";
        text.append(c.synopsis);
        text += '\n';
    }
    return text;
}

std::string helpText() {
    std::string text = usageSummary();
    text += "       pinzo-cli --help | --version\n";
    // Each command's own usage follows the summary, each one after a blank line.
    for (const CliCommand& c : kCommands) {
        text += '\n';
        text += *c.usage;
    }
    return text;
}

std::string versionText() { return std::string("pinzo-cli ") + product_text::kVersion + "\n"; }

}  // namespace pinzo::cli
