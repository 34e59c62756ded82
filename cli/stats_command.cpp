/*
 * Prints the stats view as one JSON object: after showView fills the list and statistics passes,
 * each field is appended in a fixed order through the key helper, with book text converted from
 * Shift-JIS by jsonCp932 and integer arrays written by numbers.
 */
#include "cli/stats_command.h"

#include <cstdio>
#include <optional>

#include "cli/json_text.h"
#include "cli/score_file_input.h"
#include "cli/stats_options.h"
#include "cli/view_command.h"
#include "core/encoding.h"
#include "core/score_file.h"
#include "core/statistics.h"

namespace pinzo::cli {

namespace {

// Joins any indexable container of integers as a JSON array, e.g. {3, 5} gives [3,5] and an empty
// one gives [].
template <typename Array>
std::string numbers(const Array& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out + "]";
}

}  // namespace

int statsCommand(const std::vector<std::string>& args) {
    const auto parsed = parseStatsOptions(args, realToday());
    if (!parsed) {
        std::fputs(kStatsUsage, stderr);
        return kExitUsage;
    }
    const StatsOptions& o = *parsed;
    ShownView v;
    if (const auto failed = showView(o, kStatsUsage, v)) return *failed;
    const ViewState& state = v.state;
    const ListResult& list = v.list;
    const Statistics& st = v.stats;
    const bool life = state.kind == PeriodKind::Life;
    const Summary& s = st.summary;

    std::string out = "{";
    // out starts as "{", so a size above 1 means a key was already written and this one needs a
    // comma first.
    auto key = [&out](const char* name, const std::string& value) {
        if (out.size() > 1) out += ",\n ";
        out += std::string("\"") + name + "\":" + value;
    };
    // The life tab takes the lifetime caption and, when known, the lifetime start; every other tab
    // uses the list's own caption and start.
    key("caption", jsonCp932(life ? st.lifetimeCaption : list.caption));
    key("period_start", jsonCp932(slashed(life && st.lifetimeStart ? *st.lifetimeStart : list.start)));
    key("period_end", jsonCp932(slashed(list.end)));
    key("scope", jsonCp932(s.scope));
    key("games", jsonCp932(s.games));
    key("total", jsonCp932(s.total));
    key("average", jsonCp932(s.average));
    key("high_game", jsonCp932(s.highGame));
    key("high_game_date", jsonCp932(s.highGameDate));
    key("high_game_hint", jsonCp932(s.highGameHint));
    key("high_series", jsonCp932(s.highSeries));
    key("high_series_date", jsonCp932(s.highSeriesDate));
    key("high_series_hint", jsonCp932(s.highSeriesHint));
    // Only with --rows: one array per list row holding its kColumns cell texts.
    if (o.rows) {
        std::string rows = "[";
        for (std::size_t r = 0; r < list.rows.size(); ++r) {
            rows += r ? ",\n  [" : "\n  [";
            for (std::size_t c = 0; c < kColumns; ++c)
                rows += (c ? "," : "") + jsonCp932(list.rows[r].cellText(static_cast<int>(c)));
            rows += "]";
        }
        key("rows", rows + "]");
    }
    std::string distribution = "[";
    // One array per category, each on its own line.
    for (std::size_t k = 0; k < kCategories; ++k) distribution += (k ? ",\n  " : "\n  ") + numbers(st.distribution[k]);
    key("distribution", distribution + "]");
    key("category_sums", numbers(st.categorySums));
    key("month_slot_count", std::to_string(list.monthSlotCount));
    std::string slots = "[";
    bool firstSlot = true;
    // Slots with an empty label are left out; for the rest, the category-major slotCounts and
    // slotSums become one counts array and one sums array per slot, ordered by category.
    for (std::size_t slot = 0; slot < kMonthSlots; ++slot) {
        if (st.slotLabels[slot].empty()) continue;
        std::array<int, kCategories> counts{};
        std::array<long long, kCategories> sums{};
        for (std::size_t k = 0; k < kCategories; ++k) {
            counts[k] = st.slotCounts[k][slot];
            sums[k] = st.slotSums[k][slot];
        }
        slots += (firstSlot ? "\n  " : ",\n  ");
        firstSlot = false;
        slots += "{\"label\":" + jsonCp932(st.slotLabels[slot]) + ",\"counts\":" + numbers(counts) +
                 ",\"sums\":" + numbers(sums) + "}";
    }
    key("month_slots", slots + "]");
    key("chart_game", std::to_string(v.resolved.chartGame));
    out += "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace pinzo::cli
