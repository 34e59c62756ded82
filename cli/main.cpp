// pinzo-cli: the score book core without windows, for scripts and checks.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/browse_command.h"
#include "cli/daytext_command.h"
#include "cli/entry_command.h"
#include "cli/holidays_command.h"
#include "cli/html_command.h"
#include "cli/stats_command.h"
#include "cli/target_command.h"
#include "core/score_book.h"
#include "core/score_file.h"

namespace {

constexpr int kExitContentError = 1;
constexpr int kExitCannotOpen = 2;
constexpr int kExitUsage = 64;

int usage() {
    std::fputs(
        "使い方: pinzo-cli check FILE\n       pinzo-cli stats FILE [options]\n"
        "       pinzo-cli browse FILE [options]\n"
        "       pinzo-cli target FILE [options] [--target A] [--games N]\n"
        "       pinzo-cli daytext FILE --date YYYY-MM-DD [options]\n"
        "       pinzo-cli html FILE [options]\n"
        "       pinzo-cli entry FILE [options] --name NAME --password PW\n"
        "       pinzo-cli holidays YEAR\n",
        stderr);
    return kExitUsage;
}

int check(const std::string& path) {
    pinzo::ScoreBook book;
    const pinzo::LoadResult r = pinzo::loadScoreFile(path, book);
    switch (r.status) {
        case pinzo::LoadStatus::Loaded:
            std::printf("%d\n", book.pageCount());
            return 0;
        case pinzo::LoadStatus::CannotOpen:
            std::fprintf(stderr, "%s\n", pinzo::score_file_text::kCannotRead);
            return kExitCannotOpen;
        case pinzo::LoadStatus::BadContent:
            std::fprintf(stderr, "%s\n", pinzo::loadErrorText(path, r.code, r.line).c_str());
            return kExitContentError;
    }
    return kExitContentError;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "check") return check(argv[2]);
    if (argc >= 2 && std::string_view(argv[1]) == "stats") return pinzo::cli::statsCommand({argv + 2, argv + argc});
    if (argc >= 2 && std::string_view(argv[1]) == "browse") return pinzo::cli::browseCommand({argv + 2, argv + argc});
    if (argc >= 2 && std::string_view(argv[1]) == "target") return pinzo::cli::targetCommand({argv + 2, argv + argc});
    if (argc >= 2 && std::string_view(argv[1]) == "daytext") return pinzo::cli::daytextCommand({argv + 2, argv + argc});
    if (argc >= 2 && std::string_view(argv[1]) == "html") return pinzo::cli::htmlCommand({argv + 2, argv + argc});
    if (argc >= 2 && std::string_view(argv[1]) == "entry") return pinzo::cli::entryCommand({argv + 2, argv + argc});
    if (argc >= 2 && std::string_view(argv[1]) == "holidays")
        return pinzo::cli::holidaysCommand({argv + 2, argv + argc});
    return usage();
}
