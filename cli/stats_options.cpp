/*
 * Parses the arguments shared by the view subcommands into StatsOptions and turns them, together
 * with the score file's settings, into the resolved view and the starting view state.
 * parseStatsOptions only reads text; resolveView lays its optional values over the INI settings,
 * and viewStateFor then builds a state that points into the resolved view, so the three run in
 * that order.
 */
#include "cli/stats_options.h"

#include <map>
#include <sstream>

#include "cli/score_file_input.h"
#include "core/encoding.h"

namespace pinzo::cli {

// The shared option list, appended after each subcommand's own usage line by literal concatenation
// and undefined once the four texts are built.
#define PINZO_VIEW_OPTIONS                                                                                       \
    "表示オプション: [--today YYYY-MM-DD] [--tab life|year|month|12m|6m|4m|3m] [--ref YYYY-MM]\n"         \
    "  [--prev-month] [--close-day 15|20|25|30] [--fiscal-year] [--short-period] [--week] [--remainder]\n"       \
    "  [--calc page|next|record] [--order latest|ascend|down] [--point-step 5|10] [--avg-rows] [--avg-months]\n" \
    "  [--center TEXT]... [--event TEXT]... [--center-exact] [--center-exclude] [--event-exact]\n"               \
    "  [--event-exclude] [--title TEXT] [--db 1..9] [--db-title] [--select N,N,...] [--no-ini]\n"

const char* const kStatsUsage = "使い方: pinzo-cli stats FILE [表示オプション] [--rows]\n" PINZO_VIEW_OPTIONS;
const char* const kBrowseUsage = "使い方: pinzo-cli browse FILE [表示オプション]\n" PINZO_VIEW_OPTIONS;
const char* const kTargetUsage =
    "使い方: pinzo-cli target FILE [表示オプション] [--target 0..300] [--games N]\n" PINZO_VIEW_OPTIONS;

const char* const kExportUsage = "使い方: pinzo-cli export FILE [表示オプション] [--output PATH]\n" PINZO_VIEW_OPTIONS;

#undef PINZO_VIEW_OPTIONS

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2079;

// Digits only, at most nine of them, so the value always fits in an int; an empty text, a sign or
// a space gives nothing.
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
    // The text must be exactly YYYY-MM-DD or, without a day, YYYY-MM, with the dashes in place; a
    // month-only date gets day 1, so 2024-07 becomes 2024-07-01.
    if (s.size() != (withDay ? 10u : 7u) || s[4] != '-' || (withDay && s[7] != '-')) return std::nullopt;
    const auto y = number(s.substr(0, 4)), m = number(s.substr(5, 2));
    const auto d = withDay ? number(s.substr(8, 2)) : std::optional<int>(1);
    if (!y || !m || !d || !isValidDate(*y, *m, *d)) return std::nullopt;
    // The tables behind the view start in 1980 and end in 2079.
    if (*y < kFirstYear || *y > kLastYear) return std::nullopt;
    return Date{*y, *m, *d};
}

// The stored view chosen, with the options laid over it.
DatabaseView databaseView(const DatabaseOptions& d, const ScoreFileSettings& settings) {
    // Without --db the starting point is a default DatabaseView; --db 3 has stored 2 and copies
    // the third stored view.
    DatabaseView v = d.stored ? settings.DataBase[static_cast<std::size_t>(*d.stored)] : DatabaseView{};
    if (!d.centres.empty()) {
        // Any --center replaces all three slots: with two words, Center1 and Center2 take them and
        // Center3 is cleared, whatever the stored view held. --event works the same way.
        std::string* slots[3] = {&v.Center1, &v.Center2, &v.Center3};
        for (std::size_t i = 0; i < 3; ++i) *slots[i] = i < d.centres.size() ? d.centres[i] : std::string();
    }
    if (!d.events.empty()) {
        std::string* slots[3] = {&v.Event1, &v.Event2, &v.Event3};
        for (std::size_t i = 0; i < 3; ++i) *slots[i] = i < d.events.size() ? d.events[i] : std::string();
    }
    if (d.title) v.Title = *d.title;
    // These flags only switch on; leaving one out keeps the stored view's value.
    if (d.centreExact) v.CenterWord = true;
    if (d.centreExclude) v.CenterSelect = 1;
    if (d.eventExact) v.EventWord = true;
    if (d.eventExclude) v.EventSelect = true;
    return v;
}

}  // namespace

std::optional<StatsOptions> parseStatsOptions(const std::vector<std::string>& args, Date today,
                                              const ExtraOption& extra) {
    StatsOptions o;
    o.today = today;
    bool dbTitle = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as this option's value and advances i past it; nothing at the
        // end of the list.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // Converts the UTF-8 command-line text to Shift-JIS before it is stored.
        auto sjis = [](const std::optional<std::string>& v) -> std::optional<std::string> {
            if (!v) return std::nullopt;
            return utf8ToCp932(*v);
        };
        bool ok = true;
        // The subcommand's handler sees each dash argument before the built-in options, so it can
        // claim a name; nothing from it means the option is not its own.
        const std::optional<bool> own = extra && !a.empty() && a[0] == '-' ? extra(a, value) : std::nullopt;
        if (own) {
            ok = *own;
        } else if (a.empty() || a[0] != '-') {
            // A non-option argument is the score file; a second one is an error.
            ok = o.path.empty();
            o.path = a;
        } else if (a == "--today") {
            const auto v = value();
            const auto d = v ? parseDate(*v, true) : std::nullopt;
            ok = d.has_value();
            if (d) o.today = *d;
        } else if (a == "--tab") {
            static const std::map<std::string, PeriodKind> tabs{
                {"life", PeriodKind::Life},     {"year", PeriodKind::Year},   {"month", PeriodKind::Month},
                {"12m", PeriodKind::FullYear},  {"6m", PeriodKind::HalfYear}, {"4m", PeriodKind::ThirdYear},
                {"3m", PeriodKind::QuarterYear}};
            const auto v = value();
            ok = v && tabs.count(*v);
            if (ok) o.kind = tabs.at(*v);
        } else if (a == "--ref") {
            const auto v = value();
            o.reference = v ? parseDate(*v, false) : std::nullopt;
            ok = o.reference.has_value();
        } else if (a == "--prev-month") {
            o.previousMonth = true;
        } else if (a == "--close-day") {
            const auto v = value();
            ok = v && (*v == "15" || *v == "20" || *v == "25" || *v == "30");
            // 30 is stored as -1; 15, 20 and 25 keep their own number.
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
            // latest and ascend both give ascending dates; only down turns it off.
            if (ok) o.view.dateAscending = *v != "down";
        } else if (a == "--point-step") {
            const auto v = value();
            ok = v && (*v == "5" || *v == "10");
            if (ok) o.pointStep5 = *v == "5";
        } else if (a == "--avg-rows" || a == "--avg-months") {
            // The two options set one value, so the later of them wins.
            o.avgMonthly = a == "--avg-months";
        } else if (a == "--center" || a == "--event") {
            auto& words = a == "--center" ? o.database.centres : o.database.events;
            const auto v = sjis(value());
            // Each list takes at most three words, matching the three slots of a database view; a
            // fourth is an error.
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
            // A missing or non-numeric value becomes 0 and fails the range check.
            const int n = number(value().value_or("")).value_or(0);
            ok = n >= 1 && n <= kDatabaseViews;
            if (ok) o.database.stored = n - 1;
        } else if (a == kNoIniOption) {
            o.readIni = false;
        } else if (a == "--db-title") {
            dbTitle = true;
        } else if (a == "--select") {
            const auto v = value();
            // An empty list or a trailing comma is rejected, as getline would drop an empty last
            // item without notice; an empty item inside, as in 1,,2, fails number.
            ok = v.has_value() && !v->empty() && v->back() != ',';
            std::stringstream list(v.value_or(""));
            for (std::string item; ok && std::getline(list, item, ',');) {
                const auto n = number(item);
                ok = n.has_value();
                // Indices keep their order and any duplicates; they are checked against the list's
                // rows only in showView.
                if (ok) o.selected.push_back(*n);
            }
        } else if (a == "--rows") {
            o.rows = true;
        } else {
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    if (o.path.empty()) return std::nullopt;
    o.view.dbTitle = dbTitle;
    return o;
}

ResolvedView resolveView(const StatsOptions& o, const ScoreFileSettings& settings) {
    ResolvedView r;
    r.view = o.view;
    // Unset chart options fall back to the score file's chart settings.
    r.view.pointStep5 = o.pointStep5.value_or(settings.Chart.PointStep);
    r.view.avgMonthly = o.avgMonthly.value_or(settings.Chart.AvgMonthly);
    r.database = databaseView(o.database, settings);
    r.hasDatabase = o.database.any();
    // chartGame comes from the stored view only when --db was given; --center or --title alone
    // keep the chart settings' choice.
    r.chartGame = o.database.stored ? r.database.Game : settings.Chart.ChartIndex;
    // Choosing a stored view shows its period tab, unless --tab says otherwise.
    r.kind = o.kind.value_or(PeriodKind::Life);
    // A stored Period outside Life to QuarterYear keeps the Life tab.
    if (!o.kind && o.database.stored && r.database.Period >= 0 &&
        r.database.Period <= static_cast<int>(PeriodKind::QuarterYear)) {
        r.kind = static_cast<PeriodKind>(r.database.Period);
    }
    return r;
}

ViewState viewStateFor(const StatsOptions& o, const ResolvedView& resolved) {
    ViewState state;
    state.kind = resolved.kind;
    state.today = o.today;
    state.currentYear = o.today.year;
    state.currentMonth = o.today.month;
    // Without any database option the state has no view.
    state.view = resolved.hasDatabase ? &resolved.database : nullptr;
    int shift = 0;
    // The start-up reference from today, --prev-month and the close day is always computed; --ref
    // then replaces it, normalised with the same close day. The shift that normalisation reports
    // is not used here.
    state.reference =
        normaliseReferenceDate(startupReferenceDate(o.today, o.previousMonth, o.view.closeDay), o.view.closeDay, shift);
    if (o.reference) state.reference = normaliseReferenceDate(*o.reference, o.view.closeDay, shift);
    return state;
}

}  // namespace pinzo::cli
