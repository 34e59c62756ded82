#include "cli/html_command.h"

#include <cstdio>

#include "cli/score_file_input.h"
#include "cli/stats_options.h"
#include "cli/view_command.h"
#include "core/html_page.h"
#include "core/statistics.h"

namespace pinzo::cli {

namespace {

const char* const kUsage = "使い方: pinzo-cli html FILE [stats の表示オプション] [--remainder]\n";
const char* const kWriteFailed = "HTML形式のファイルが出力できません。\n";

}  // namespace

int htmlCommand(const std::vector<std::string>& args) {
    const auto parsed = parseStatsOptions(args, realToday());
    if (!parsed) {
        std::fputs(kUsage, stderr);
        std::fputs(kStatsUsage, stderr);
        return kExitUsage;
    }
    const StatsOptions& o = *parsed;
    const ScoreFileSettings settings = scoreFileSettings(o.path, o.readIni);
    ScoreBook book;
    if (const auto failed = loadBook(o.path, book)) return *failed;
    const ResolvedView resolved = resolveView(o, settings);
    const ViewState state = viewStateFor(o, resolved);

    const ListResult list = listPass(book, state, resolved.view);
    for (int i : o.selected) {
        if (static_cast<std::size_t>(i) >= list.rows.size()) {
            std::fputs(kUsage, stderr);
            return kExitUsage;
        }
    }
    const Statistics stats = statisticsPass(list, state, resolved.view, o.selected);
    HtmlPageSource source;
    source.title = periodTitle(list, stats);
    source.summary = stats.summary;
    source.rows = &list.rows;
    source.selected = o.selected;
    source.decimalPoint = resolved.view.decimalPoint;
    source.colours = settings.Color;
    const std::string page = htmlPage(source);
    // The page's own bytes: no conversion, no line ends of ours.
    if (std::fwrite(page.data(), 1, page.size(), stdout) != page.size() || std::fflush(stdout) != 0) {
        std::fputs(kWriteFailed, stderr);
        return kExitBox;
    }
    return 0;
}

}  // namespace pinzo::cli
