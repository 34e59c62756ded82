/*
 * Runs the browse subcommand. It parses the stats options, builds the shown view through showView,
 * and works out the chart settings and month slot count that the data browser reads. It then
 * prints the browser's distribution, averages and high/low tables as one JSON object on stdout.
 * The two helpers turn cell rows into JSON arrays of strings.
 */
#include "cli/browse_command.h"

#include <cstdio>

#include "cli/json_text.h"
#include "cli/score_file_input.h"
#include "cli/view_command.h"
#include "core/charts.h"
#include "core/data_browser.h"

namespace pinzo::cli {

namespace {

// Each cell goes through jsonString, and the cells are joined by bare commas; an empty row gives
// [].
std::string row(const DataRow& cells) {
    std::string out = "[";
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + jsonString(cells[i]);
    return out + "]";
}

// Every row, the first one included, starts on a new line indented three spaces, so two rows print
// as "[\n   [...],\n   [...]]"; no rows give [].
std::string rows(const std::vector<DataRow>& all) {
    std::string out = "[";
    for (std::size_t i = 0; i < all.size(); ++i) out += (i ? ",\n   " : "\n   ") + row(all[i]);
    return out + "]";
}

}  // namespace

int browseCommand(const std::vector<std::string>& args) {
    const auto parsed = parseStatsOptions(args, realToday());
    // A rows request is a usage error here, just like an option the parser rejects, because this
    // command prints tables and not the listed rows.
    if (!parsed || parsed->rows) {
        std::fputs(kBrowseUsage, stderr);
        return kExitUsage;
    }
    ShownView v;
    // A set optional carries the exit code of a failed load or view, and it is returned at once; v
    // is read only when it is empty.
    if (const auto failed = showView(*parsed, kBrowseUsage, v)) return *failed;

    // The browser reads the chart settings as the window holds them, with
    // the options' class width and slot kind.
    ChartSettings chart = v.settings.Chart;
    chart.PointStep = v.resolved.view.pointStep5;
    chart.AvgMonthly = v.resolved.view.avgMonthly;
    // Drawing the average chart may narrow the lifetime view's slots.
    int monthSlotCount = v.list.monthSlotCount;
    // shownMonthCount may lower monthSlotCount through its last argument, so the local copy, not
    // v.list.monthSlotCount, is what the tables get.
    shownMonthCount(v.stats, chart.AvgMonthly, v.state.kind == PeriodKind::Life, chart.Avg360Auto, chart.Avg360Max,
                    monthSlotCount);
    const DataBrowserTables t =
        dataBrowserTables({v.stats, monthSlotCount, chart, v.settings.Color, v.list.rows, parsed->selected});

    std::string out =
        "{\"distribution\": {\"rows\": " + rows(t.distribution.rows) + ",\n  \"total\": " + row(t.distribution.total) +
        ",\n  \"scroll_row\": " + std::to_string(t.distribution.scrollRow) +
        "},\n \"averages\": {\"rows\": " + rows(t.averages.rows) + ",\n  \"total\": " + row(t.averages.total) +
        ",\n  \"width\": " + std::to_string(t.averages.width) + "},\n \"high_low\": ";
    // high_low is printed as null when the tables have no high/low pair.
    if (const auto& h = t.highLow) {
        out += "{\"high_label\": " + jsonString(h->highLabel) + ", \"high_count\": " + jsonString(h->highCount) +
               ", \"high_percent\": " + jsonString(h->highPercent) + ",\n  \"low_label\": " + jsonString(h->lowLabel) +
               ", \"low_count\": " + jsonString(h->lowCount) + ", \"low_percent\": " + jsonString(h->lowPercent) + "}";
    } else {
        out += "null";
    }
    out += "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace pinzo::cli
