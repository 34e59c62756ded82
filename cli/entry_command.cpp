/*
 * Implements entry. It splits the arguments into entry options and view options, builds the view
 * as stats does, and runs the dialog's checks on the period, the form and, for registration, the
 * game count. It then prints the deletion or registration address. Team, sex and comment default
 * to the score file's settings, and the comment default depends on year or month mode. --now and
 * --seed fix the time and random start that go into the check code.
 */
#include "cli/entry_command.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <set>

#include "cli/score_file_input.h"
#include "cli/stats_options.h"
#include "cli/view_command.h"
#include "core/encoding.h"
#include "core/ranking_entry.h"

namespace pinzo::cli {

const char* const kEntryUsage =
    "使い方: pinzo-cli entry FILE [view options] --name NAME [--team TEAM] [--sex 0|1|2] --password PW\n"
    "  [--comment LINE]... [--rank point|avg|game] [--delete] [--now MINUTES] [--seed N]\n"
    "  view options: as for pinzo-cli stats, without --rows. Team, sex and comment default to the\n"
    "  score file's settings; --now is minutes since 1970-01-01 UTC; --seed fixes the\n"
    "  random character (--random is the same).\n";

namespace {

// Only the view options listed here take their next argument along with them into view; a valued
// view option missing from this set would have its value read as a separate argument.
const std::set<std::string> kViewOptionsWithValue{"--today", "--tab",   "--ref",        "--close-day",
                                                  "--calc",  "--order", "--point-step", "--center",
                                                  "--event", "--title", "--db",         "--select"};

struct Options {
    std::vector<std::string> view;  // for the stats options
    std::optional<std::string> name, team, password;
    std::optional<int> sex;
    std::optional<std::vector<std::string>> comment;
    EntryRank rank = EntryRank::Point;
    bool remove = false;
    std::optional<long long> now;
    std::optional<std::uint32_t> randomStart;
};

std::optional<unsigned long long> number(const std::string& s, unsigned long long max) {
    // Takes decimal digits only, at most 18 of them so that v * 10 cannot overflow, and no more
    // than max. "12a" and "" fail, and with max 0xFFFFFFFF "4294967296" fails.
    if (s.empty() || s.size() > 18) return std::nullopt;
    unsigned long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v > max) return std::nullopt;
    return v;
}

std::optional<Options> parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // value() consumes the next argument by advancing i, and gives nothing when the option is
        // last.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        bool ok = true;
        if (a == "--name" || a == "--team" || a == "--password") {
            // Repeating one of these options overwrites its earlier value.
            auto& field = a == "--name" ? o.name : a == "--team" ? o.team : o.password;
            field = value();
            ok = field.has_value();
        } else if (a == "--sex") {
            const auto v = value();
            ok = v && (*v == "0" || *v == "1" || *v == "2");
            if (ok) o.sex = (*v)[0] - '0';
        } else if (a == "--comment") {
            const auto v = value();
            ok = v.has_value();
            if (ok) {
                if (!o.comment) o.comment.emplace();
                o.comment->push_back(*v);
            }
        } else if (a == "--rank") {
            const auto v = value();
            ok = v && (*v == "point" || *v == "avg" || *v == "game");
            if (ok) o.rank = *v == "point" ? EntryRank::Point : *v == "avg" ? EntryRank::Avg : EntryRank::Game;
        } else if (a == "--delete") {
            o.remove = true;
        } else if (a == "--now") {
            // A missing value becomes "", which number rejects; the value is capped at 10^12
            // minutes.
            const auto n = number(value().value_or(""), 1'000'000'000'000ULL);
            ok = n.has_value();
            if (ok) o.now = static_cast<long long>(*n);
        } else if (a == "--seed" || a == "--random") {
            const auto n = number(value().value_or(""), 0xFFFFFFFFULL);
            ok = n.has_value();
            if (ok) o.randomStart = static_cast<std::uint32_t>(*n);
        } else if (a == "--rows") {
            ok = false;  // nothing here prints rows
        } else {
            o.view.push_back(a);
            // A view option's value goes with it, whatever it looks like.
            if (kViewOptionsWithValue.contains(a) && i + 1 < args.size()) o.view.push_back(args[++i]);
        }
        if (!ok) return std::nullopt;
    }
    // Only name and password are required; every other option has a default.
    if (!o.name || !o.password) return std::nullopt;
    return o;
}

long long realMinutes() {
    using namespace std::chrono;
    return duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
}

int refuse(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    return kExitBox;
}

std::vector<std::string> utf8Lines(const std::vector<std::string>& sjisLines) {
    std::vector<std::string> lines;
    for (const std::string& line : sjisLines) lines.push_back(cp932ToUtf8(line));
    return lines;
}

}  // namespace

int entryCommand(const std::vector<std::string>& args) {
    const auto entry = parse(args);
    // The entry options are parsed first, and the leftover view options then go to
    // parseStatsOptions; a failure in either step prints this command's usage.
    const auto parsed = entry ? parseStatsOptions(entry->view, realToday()) : std::nullopt;
    if (!parsed) {
        std::fputs(kEntryUsage, stderr);
        return kExitUsage;
    }
    const StatsOptions& o = *parsed;
    const Options& e = *entry;

    ShownView v;
    if (const auto failed = showView(o, kEntryUsage, v)) return *failed;
    const ScoreFileSettings& settings = v.settings;
    const ViewState& state = v.state;

    // The checks in front of the dialog.
    if (const char* refusal = entryPeriodRefusal(state.kind, v.list.start)) return refuse(refusal);
    const bool yearMode = state.kind == PeriodKind::Year;

    // The form as the dialog would show it, with the options typed over it.
    EntryForm form;
    form.name = *e.name;
    form.team = e.team.value_or(cp932ToUtf8(settings.Entry.Team));
    form.sex = e.sex.value_or(settings.Entry.Sex);
    form.password = *e.password;
    // The settings' comment lines are stored as cp932 and converted to UTF-8 for the form; a
    // --comment given on the command line replaces them whole.
    form.comment = e.comment.value_or(utf8Lines(yearMode ? settings.Entry.YearComment : settings.Entry.MonthComment));
    form.rank = e.rank;
    if (const auto refusal = validateEntry(form)) return refuse(refusal->message);

    const EntryPeriod period = entryPeriod(state.reference, yearMode);
    std::string address;
    // Deletion needs only the form and the period. Registration also checks the game count and
    // needs the figures and a check code.
    if (e.remove) {
        address = deletionAddress(form, period);
    } else {
        const EntryFigures figures = entryFigures(v.stats.summary);
        if (const char* refusal = entryGamesRefusal(figures.games, yearMode)) return refuse(refusal);
        const EntryRandom random = e.randomStart ? fixedEntryRandom(*e.randomStart) : systemEntryRandom();
        // No check code means the figures are missing, and the command refuses.
        const auto code = entryCheckCode(figures, period, e.now.value_or(realMinutes()), random);
        if (!code) return refuse(entry_text::kFiguresMissing);
        address = registrationAddress(form, period, figures, *code);
    }
    std::printf("%s\n", address.c_str());
    return 0;
}

}  // namespace pinzo::cli
