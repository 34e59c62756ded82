/*
 * Turns the parsed view options into the HTML page of that view and writes it to standard output.
 * Parsing and showView run the same passes as stats; the page source then takes its title,
 * summary, rows, selection, decimal mode and colours from the filled ShownView.
 */
#include "cli/html_command.h"

#include <cstdio>

#include "cli/score_file_input.h"
#include "cli/stats_options.h"
#include "cli/view_command.h"
#include "core/html_page.h"
#include "core/statistics.h"

namespace pinzo::cli {

const char* const kHtmlUsage = "使い方: pinzo-cli html FILE [stats の表示オプション] [--remainder]\n";

namespace {

const char* const kWriteFailed = "HTML形式のファイルが出力できません。\n";

}  // namespace

int htmlCommand(const std::vector<std::string>& args) {
    // A parse failure prints this command's usage line and then the shared view options.
    const auto parsed = parseStatsOptions(args, realToday());
    if (!parsed) {
        std::fputs(kHtmlUsage, stderr);
        std::fputs(kStatsUsage, stderr);
        return kExitUsage;
    }
    const StatsOptions& o = *parsed;
    ShownView v;
    if (const auto failed = showView(o, kHtmlUsage, v)) return *failed;
    HtmlPageSource source;
    source.title = periodTitle(v.list, v.stats);
    source.summary = v.stats.summary;
    // source.rows points into v.list, so v must stay alive until htmlPage returns.
    source.rows = &v.list.rows;
    source.selected = o.selected;
    source.decimalPoint = v.resolved.view.decimalPoint;
    source.colours = v.settings.Color;
    const std::string page = htmlPage(source);
    // The page's own bytes: no conversion, no line ends of ours.
    if (std::fwrite(page.data(), 1, page.size(), stdout) != page.size() || std::fflush(stdout) != 0) {
        std::fputs(kWriteFailed, stderr);
        return kExitBox;
    }
    return 0;
}

}  // namespace pinzo::cli
