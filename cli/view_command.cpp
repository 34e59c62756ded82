/*
 * Supplies today's local date and the shared pipeline of the view subcommands: settings, book,
 * resolved options, view state, list pass and statistics pass, each step reading what the previous
 * ones filled into the ShownView.
 */
#include "cli/view_command.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "cli/score_file_input.h"

namespace pinzo::cli {

Date realToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<int> showView(const StatsOptions& o, const char* usage, ShownView& v) {
    // The INI is read before the book loads, so it is read even when loading fails.
    v.settings = scoreFileSettings(o.path, o.readIni);
    if (const auto failed = loadBook(o.path, v.book)) return failed;
    v.resolved = resolveView(o, v.settings);
    // Start-up, then the reference-month dialog's OK if one was asked for;
    // each ends in the period change handler.
    v.state = viewStateFor(o, v.resolved);
    v.list = listPass(v.book, v.state, v.resolved.view);
    for (int i : o.selected) {
        if (static_cast<std::size_t>(i) >= v.list.rows.size()) {
            std::fputs(usage, stderr);
            return kExitUsage;
        }
    }
    v.stats = statisticsPass(v.list, v.state, v.resolved.view, o.selected);
    return std::nullopt;
}

}  // namespace pinzo::cli
