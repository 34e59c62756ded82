#pragma once
// What the subcommands that show a view share: the score file and its own
// settings, the options laid over them, and the two passes the main window
// runs for that view.

#include <optional>
#include <string>

#include "cli/stats_options.h"
#include "core/score_book.h"
#include "core/settings/settings_model.h"
#include "core/statistics.h"

namespace pinzo::cli {

// The day the program runs on, for --today's default.
Date realToday();

// Filled in place: the state points at the resolved database view.
struct ShownView {
    ScoreFileSettings settings;
    ScoreBook book;
    ResolvedView resolved;
    ViewState state;
    ListResult list;
    Statistics stats;
};

// Loads, lays the options over the settings and runs both passes (over the
// selected rows, if any). On failure prints the message, or usage for a
// selection beyond the rows, and returns the exit code.
std::optional<int> showView(const StatsOptions& options, const char* usage, ShownView& view);

}  // namespace pinzo::cli
