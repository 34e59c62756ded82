#pragma once
// The options of pinzo-cli stats, apart from running the command, so that
// they can be tested and fuzzed on their own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/settings/settings_model.h"
#include "core/statistics.h"

namespace pinzo::cli {

// The usage texts of the subcommands that show a view.
extern const char* const kStatsUsage;
extern const char* const kBrowseUsage;
extern const char* const kTargetUsage;
extern const char* const kExportUsage;

// The database view as the options give it; what they leave out comes from
// the stored view chosen with --db.
struct DatabaseOptions {
    std::optional<int> stored;  // 0..8
    std::vector<std::string> centres, events;
    std::optional<std::string> title;
    bool centreExact = false, centreExclude = false, eventExact = false, eventExclude = false;

    bool any() const {
        return stored || !centres.empty() || !events.empty() || title || centreExact || centreExclude || eventExact ||
               eventExclude;
    }
};

struct StatsOptions {
    std::string path;
    Date today;
    std::optional<PeriodKind> kind;
    std::optional<Date> reference;
    bool previousMonth = false;
    ViewOptions view;
    // Unset: as the score file's settings say.
    std::optional<bool> pointStep5, avgMonthly;
    DatabaseOptions database;
    bool readIni = true;
    std::vector<int> selected;
    bool rows = false;
};

// An option of one subcommand beyond the view options. Given the option
// and a way to take its value: nothing when the option is not its own,
// else whether it and its value were good.
using ValueReader = std::function<std::optional<std::string>()>;
using ExtraOption = std::function<std::optional<bool>(const std::string& option, const ValueReader& value)>;

// The options from the arguments after the subcommand; nothing for an
// unknown option, a bad value or a missing file. today is the day when
// --today is not given. Dates outside 1980 to 2079, the years the program
// shows, are bad values.
std::optional<StatsOptions> parseStatsOptions(const std::vector<std::string>& args, Date today,
                                              const ExtraOption& extra = {});

// The options laid over the score file's settings: the view options, the
// database view and the period tab the window would show.
struct ResolvedView {
    ViewOptions view;
    DatabaseView database;
    bool hasDatabase = false;
    PeriodKind kind = PeriodKind::Life;
    // Which games the charts show: a stored view's own choice, else the
    // chart settings'.
    int chartGame = 0;
};
ResolvedView resolveView(const StatsOptions& o, const ScoreFileSettings& settings);

// Start-up, then the reference-month dialog's OK if --ref asked for one:
// the view state the period change handler then works on. The resolved view
// must outlive the state, which points at its database view.
ViewState viewStateFor(const StatsOptions& o, const ResolvedView& resolved);

}  // namespace pinzo::cli
