/*
 * Runs the target-average dialog's computation for the shown view and prints its four labels as
 * JSON. --target and --games are taken by an extra handler passed to parseStatsOptions; values
 * left out come from the score file's target settings, clamped into the dialog's ranges.
 */
#include "cli/target_command.h"

#include <algorithm>
#include <cstdio>

#include "cli/json_text.h"
#include "cli/score_file_input.h"
#include "cli/view_command.h"
#include "core/target_average.h"

namespace pinzo::cli {

namespace {

constexpr int kHighestTarget = 300;  // the spin button's range

std::optional<int> wholeNumber(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto v = labelNumber(*text);
    // Values above one billion are refused before the cast to int, so the result fits.
    if (!v || *v > 1'000'000'000) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

int targetCommand(const std::vector<std::string>& args) {
    std::optional<int> target, games;
    const auto own = [&](const std::string& option, const ValueReader& value) -> std::optional<bool> {
        if (option != "--target" && option != "--games") return std::nullopt;
        std::optional<int>& slot = option == "--target" ? target : games;
        slot = wholeNumber(value());
        // A missing or unreadable value fails either option; --target also fails above 300.
        return slot && (option != "--target" || *slot <= kHighestTarget);
    };
    const auto parsed = parseStatsOptions(args, realToday(), own);
    // --rows has no meaning here and counts as a usage error.
    if (!parsed || parsed->rows) {
        std::fputs(kTargetUsage, stderr);
        return kExitUsage;
    }
    ShownView v;
    if (const auto failed = showView(*parsed, kTargetUsage, v)) return *failed;

    // The dialog's spin button and track bar hold the stored values within
    // their ranges; more games than the track bar reaches is a bad value.
    const TargetSettings& stored = v.settings.Target;
    // A negative TrackBarMax counts as 0, so any --games above 0 is then refused.
    const int most = std::max(stored.TrackBarMax, 0);
    if (games && *games > most) {
        std::fputs(kTargetUsage, stderr);
        return kExitUsage;
    }
    TargetAverage t(v.stats.summary.games, v.stats.summary.total);
    // E.g. with TrackBarMax 20 and a stored position of 35, games defaults to 20.
    t.compute(games.value_or(std::clamp(stored.TrackBarPosition, 0, most)),
              target.value_or(std::clamp(stored.TargetScore, 0, kHighestTarget)));
    const TargetTexts& texts = t.texts();
    // The labels go through jsonString, without the Shift-JIS conversion that stats applies.
    const std::string out = "{\"games\": " + jsonString(texts.games) + ", \"average\": " + jsonString(texts.average) +
                            ",\n \"new_games\": " + jsonString(texts.newGames) +
                            ", \"result\": " + jsonString(texts.result) + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace pinzo::cli
