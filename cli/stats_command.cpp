#include "cli/stats_command.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "cli/score_file_input.h"
#include "cli/stats_options.h"
#include "core/encoding.h"
#include "core/score_file.h"
#include "core/statistics.h"

namespace pinzo::cli {

namespace {

Date realToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string json(const std::string& cp932) {
    const std::string s = cp932ToUtf8(cp932);
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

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

    const ScoreFileSettings settings = scoreFileSettings(o.path, o.readIni);
    ScoreBook book;
    if (const auto failed = loadBook(o.path, book)) return *failed;
    const ResolvedView resolved = resolveView(o, settings);
    // Start-up, then the reference-month dialog's OK if one was asked for;
    // each ends in the period change handler.
    const ViewState state = viewStateFor(o, resolved);

    const ListResult list = listPass(book, state, resolved.view);
    for (int i : o.selected) {
        if (static_cast<std::size_t>(i) >= list.rows.size()) {
            std::fputs(kStatsUsage, stderr);
            return kExitUsage;
        }
    }
    const Statistics st = statisticsPass(list, state, resolved.view, o.selected);
    const bool life = state.kind == PeriodKind::Life;
    const Summary& s = st.summary;

    std::string out = "{";
    auto key = [&out](const char* name, const std::string& value) {
        if (out.size() > 1) out += ",\n ";
        out += std::string("\"") + name + "\":" + value;
    };
    key("caption", json(life ? st.lifetimeCaption : list.caption));
    key("period_start", json(slashed(life && st.lifetimeStart ? *st.lifetimeStart : list.start)));
    key("period_end", json(slashed(list.end)));
    key("scope", json(s.scope));
    key("games", json(s.games));
    key("total", json(s.total));
    key("average", json(s.average));
    key("high_game", json(s.highGame));
    key("high_game_date", json(s.highGameDate));
    key("high_game_hint", json(s.highGameHint));
    key("high_series", json(s.highSeries));
    key("high_series_date", json(s.highSeriesDate));
    key("high_series_hint", json(s.highSeriesHint));
    if (o.rows) {
        std::string rows = "[";
        for (std::size_t r = 0; r < list.rows.size(); ++r) {
            rows += r ? ",\n  [" : "\n  [";
            for (std::size_t c = 0; c < kColumns; ++c)
                rows += (c ? "," : "") + json(list.rows[r].cellText(static_cast<int>(c)));
            rows += "]";
        }
        key("rows", rows + "]");
    }
    std::string distribution = "[";
    for (std::size_t k = 0; k < kCategories; ++k) distribution += (k ? ",\n  " : "\n  ") + numbers(st.distribution[k]);
    key("distribution", distribution + "]");
    key("category_sums", numbers(st.categorySums));
    key("month_slot_count", std::to_string(list.monthSlotCount));
    std::string slots = "[";
    bool firstSlot = true;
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
        slots += "{\"label\":" + json(st.slotLabels[slot]) + ",\"counts\":" + numbers(counts) +
                 ",\"sums\":" + numbers(sums) + "}";
    }
    key("month_slots", slots + "]");
    out += "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace pinzo::cli
