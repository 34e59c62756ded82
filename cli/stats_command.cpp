#include "cli/stats_command.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>

#include "cli/score_file_input.h"
#include "core/encoding.h"
#include "core/score_file.h"
#include "core/statistics.h"

namespace pinzo::cli {

namespace {

const char* const kUsage =
    "使い方: pinzo-cli stats FILE [--today YYYY-MM-DD] [--tab life|year|month|12m|6m|4m|3m] [--ref YYYY-MM]\n"
    "  [--prev-month] [--close-day 15|20|25|30] [--fiscal-year] [--short-period] [--week] [--remainder]\n"
    "  [--calc page|next|record] [--order latest|ascend|down] [--point-step 5|10] [--avg-rows]\n"
    "  [--center TEXT]... [--event TEXT]... [--center-exact] [--center-exclude] [--event-exact]\n"
    "  [--event-exclude] [--title TEXT] [--db 1..9] [--db-title] [--select N,N,...] [--rows] [--avg-months]\n"
    "  [--no-ini]\n";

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

struct Options {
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

Date realToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<int> number(const std::string& s) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<Date> parseDate(const std::string& s, bool withDay) {
    if (s.size() != (withDay ? 10u : 7u) || s[4] != '-' || (withDay && s[7] != '-')) return std::nullopt;
    const auto y = number(s.substr(0, 4)), m = number(s.substr(5, 2));
    const auto d = withDay ? number(s.substr(8, 2)) : std::optional<int>(1);
    if (!y || !m || !d || !isValidDate(*y, *m, *d)) return std::nullopt;
    return Date{*y, *m, *d};
}

// Parses the arguments; nullopt (after printing the usage) on any fault.
std::optional<Options> parse(const std::vector<std::string>& args) {
    Options o;
    o.today = realToday();
    bool dbTitle = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto sjis = [](const std::optional<std::string>& v) -> std::optional<std::string> {
            if (!v) return std::nullopt;
            return utf8ToCp932(*v);
        };
        bool ok = true;
        if (a.empty() || a[0] != '-') {
            ok = o.path.empty();
            o.path = a;
        } else if (a == "--today") {
            const auto v = value();
            const auto d = v ? parseDate(*v, true) : std::nullopt;
            ok = d.has_value();
            if (d) o.today = *d;
        } else if (a == "--tab") {
            static const std::map<std::string, PeriodKind> tabs{
                {"life", PeriodKind::Life},          {"year", PeriodKind::Year},     {"month", PeriodKind::Month},
                {"12m", PeriodKind::FullYear},       {"6m", PeriodKind::HalfYear},   {"4m", PeriodKind::ThirdYear},
                {"3m", PeriodKind::QuarterYear}};
            const auto v = value();
            ok = v && tabs.count(*v);
            if (ok) o.kind = tabs.at(*v);
        } else if (a == "--ref") {
            const auto v = value();
            o.reference = v ? parseDate(*v, false) : std::nullopt;
            ok = o.reference.has_value() && o.reference->year >= 1980 && o.reference->year <= 2079;
        } else if (a == "--prev-month") {
            o.previousMonth = true;
        } else if (a == "--close-day") {
            const auto v = value();
            ok = v && (*v == "15" || *v == "20" || *v == "25" || *v == "30");
            if (ok) o.view.closeDay = *v == "30" ? -1 : *number(*v);
        } else if (a == "--fiscal-year") {
            o.view.fiscalYear = true;
        } else if (a == "--short-period") {
            o.view.shortPeriod = true;
        } else if (a == "--week") {
            o.view.week = true;
        } else if (a == "--remainder") {
            o.view.decimalPoint = false;
        } else if (a == "--calc") {
            const auto v = value();
            ok = v && (*v == "page" || *v == "next" || *v == "record");
            if (ok) o.view.calc = *v == "page" ? CalcMode::Page : *v == "next" ? CalcMode::NextPage : CalcMode::Record;
        } else if (a == "--order") {
            const auto v = value();
            ok = v && (*v == "latest" || *v == "ascend" || *v == "down");
            if (ok) o.view.dateAscending = *v != "down";
        } else if (a == "--point-step") {
            const auto v = value();
            ok = v && (*v == "5" || *v == "10");
            if (ok) o.pointStep5 = *v == "5";
        } else if (a == "--avg-rows" || a == "--avg-months") {
            o.avgMonthly = a == "--avg-months";
        } else if (a == "--center" || a == "--event") {
            auto& words = a == "--center" ? o.database.centres : o.database.events;
            const auto v = sjis(value());
            ok = v && words.size() < 3;
            if (ok) words.push_back(*v);
        } else if (a == "--center-exact") {
            o.database.centreExact = true;
        } else if (a == "--center-exclude") {
            o.database.centreExclude = true;
        } else if (a == "--event-exact") {
            o.database.eventExact = true;
        } else if (a == "--event-exclude") {
            o.database.eventExclude = true;
        } else if (a == "--title") {
            o.database.title = sjis(value());
            ok = o.database.title.has_value();
        } else if (a == "--db") {
            const int n = number(value().value_or("")).value_or(0);
            ok = n >= 1 && n <= kDatabaseViews;
            if (ok) o.database.stored = n - 1;
        } else if (a == kNoIniOption) {
            o.readIni = false;
        } else if (a == "--db-title") {
            dbTitle = true;
        } else if (a == "--select") {
            const auto v = value();
            ok = v.has_value() && !v->empty() && v->back() != ',';
            std::stringstream list(v.value_or(""));
            for (std::string item; ok && std::getline(list, item, ',');) {
                const auto n = number(item);
                ok = n.has_value();
                if (ok) o.selected.push_back(*n);
            }
        } else if (a == "--rows") {
            o.rows = true;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fputs(kUsage, stderr);
            return std::nullopt;
        }
    }
    if (o.path.empty()) {
        std::fputs(kUsage, stderr);
        return std::nullopt;
    }
    o.view.dbTitle = dbTitle;
    return o;
}

std::string json(const std::string& cp932) {
    const std::string s = cp932ToUtf8(cp932);
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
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

// The stored view chosen, with the options laid over it.
DatabaseView databaseView(const DatabaseOptions& d, const ScoreFileSettings& settings) {
    DatabaseView v = d.stored ? settings.DataBase[static_cast<std::size_t>(*d.stored)] : DatabaseView{};
    if (!d.centres.empty()) {
        std::string* slots[3] = {&v.Center1, &v.Center2, &v.Center3};
        for (std::size_t i = 0; i < 3; ++i) *slots[i] = i < d.centres.size() ? d.centres[i] : std::string();
    }
    if (!d.events.empty()) {
        std::string* slots[3] = {&v.Event1, &v.Event2, &v.Event3};
        for (std::size_t i = 0; i < 3; ++i) *slots[i] = i < d.events.size() ? d.events[i] : std::string();
    }
    if (d.title) v.Title = *d.title;
    if (d.centreExact) v.CenterWord = true;
    if (d.centreExclude) v.CenterSelect = 1;
    if (d.eventExact) v.EventWord = true;
    if (d.eventExclude) v.EventSelect = true;
    return v;
}

}  // namespace

int statsCommand(const std::vector<std::string>& args) {
    auto parsed = parse(args);
    if (!parsed) return kExitUsage;
    Options& o = *parsed;

    const ScoreFileSettings settings = scoreFileSettings(o.path, o.readIni);
    ScoreBook book;
    if (const auto failed = loadBook(o.path, book)) return *failed;
    o.view.pointStep5 = o.pointStep5.value_or(settings.Chart.PointStep);
    o.view.avgMonthly = o.avgMonthly.value_or(settings.Chart.AvgMonthly);
    const DatabaseView database = databaseView(o.database, settings);
    // Choosing a stored view shows its period tab, unless --tab says otherwise.
    PeriodKind kind = o.kind.value_or(PeriodKind::Life);
    if (!o.kind && o.database.stored && database.Period >= 0 && database.Period <= static_cast<int>(PeriodKind::QuarterYear)) {
        kind = static_cast<PeriodKind>(database.Period);
    }

    // Start-up, then the reference-month dialog's OK if one was asked for;
    // each ends in the period change handler.
    ViewState state;
    state.kind = kind;
    state.today = o.today;
    state.currentYear = o.today.year;
    state.currentMonth = o.today.month;
    state.view = o.database.any() ? &database : nullptr;
    int shift = 0;
    state.reference = normaliseReferenceDate(startupReferenceDate(o.today, o.previousMonth, o.view.closeDay),
                                             o.view.closeDay, shift);
    if (o.reference) state.reference = normaliseReferenceDate(*o.reference, o.view.closeDay, shift);

    const ListResult list = listPass(book, state, o.view);
    for (int i : o.selected) {
        if (static_cast<std::size_t>(i) >= list.rows.size()) {
            std::fputs(kUsage, stderr);
            return kExitUsage;
        }
    }
    const Statistics st = statisticsPass(list, state, o.view, o.selected);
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
            for (std::size_t c = 0; c < kColumns; ++c) rows += (c ? "," : "") + json(list.rows[r].cellText(static_cast<int>(c)));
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
