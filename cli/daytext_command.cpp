/*
 * Implements daytext. It parses the path, a date and optional header and footer lines, loads the
 * score file's settings and the book, and opens that day in DayPages. It then prints the day's
 * text, converting each line from cp932 to UTF-8. Header or footer lines given on the command line
 * replace the settings' lines entirely, not line by line.
 */
#include "cli/daytext_command.h"

#include <cstdio>
#include <optional>

#include "cli/score_file_input.h"
#include "core/day_pages.h"
#include "core/encoding.h"

namespace pinzo::cli {

const char* const kDaytextUsage =
    "使い方: pinzo-cli daytext FILE --date YYYY-MM-DD [--remainder] [--header-line TEXT]...\n"
    "  [--footer-line TEXT]... [--no-ini]\n";

namespace {

struct Options {
    std::string path;
    std::optional<Date> date;
    bool remainder = false;
    bool readIni = true;
    std::optional<std::vector<std::string>> header;  // Shift-JIS; unset: the settings' lines
    std::optional<std::vector<std::string>> footer;
};

std::optional<Date> parseDay(const std::string& s) {
    // Accepts YYYY-MM-DD exactly: ten characters, dashes at positions 4 and 7 and digits
    // everywhere else, then isValidDate. A one-digit month fails on the length check, and a day
    // past the month's end fails isValidDate.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    int v[3] = {0, 0, 0};
    const std::size_t from[3] = {0, 5, 8}, length[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = from[k]; i < from[k] + length[k]; ++i) {
            if (s[i] < '0' || s[i] > '9') return std::nullopt;
            v[k] = v[k] * 10 + (s[i] - '0');
        }
    }
    if (!isValidDate(v[0], v[1], v[2])) return std::nullopt;
    return Date{v[0], v[1], v[2]};
}

std::optional<Options> parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a.empty() || a[0] != '-') {
            // A second path makes the parse fail, because ok requires that no path has been taken
            // yet.
            ok = o.path.empty();
            o.path = a;
        } else if (a == "--date") {
            // A missing or malformed value leaves date empty and fails the parse.
            o.date = hasValue ? parseDay(args[++i]) : std::nullopt;
            ok = o.date.has_value();
        } else if (a == "--remainder") {
            o.remainder = true;
        } else if (a == kNoIniOption) {
            o.readIni = false;
        } else if (a == "--header-line" || a == "--footer-line") {
            auto& lines = a == "--header-line" ? o.header : o.footer;
            // Each line is converted to cp932 as it is read, and a line that cannot be converted
            // fails the parse. The first line creates the list, so giving the option at all
            // replaces the settings' lines.
            const auto line = hasValue ? utf8ToCp932(args[++i]) : std::nullopt;
            ok = line.has_value();
            if (ok) {
                if (!lines) lines.emplace();
                lines->push_back(*line);
            }
        } else {
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    // Both a path and a date are required.
    if (o.path.empty() || !o.date) return std::nullopt;
    return o;
}

}  // namespace

int daytextCommand(const std::vector<std::string>& args) {
    const auto parsed = parse(args);
    if (!parsed) {
        std::fputs(kDaytextUsage, stderr);
        return kExitUsage;
    }
    const Options& o = *parsed;
    const ScoreFileSettings settings = scoreFileSettings(o.path, o.readIni);
    ScoreBook book;
    if (const auto failed = loadBook(o.path, book)) return *failed;

    DayPages pages(book);
    pages.setRemainderForm(o.remainder);
    pages.open(*o.date);
    // A date with no loaded pages prints the date followed by the no-data message, and returns
    // kExitBox.
    if (pages.loadedPages() == 0) {
        std::fprintf(stderr, "%s%s\n", dateText(*o.date).c_str(), day_pages_text::kNoDataToShow);
        return kExitBox;
    }
    // Unset header or footer options fall back to the settings' H and F lines.
    const auto lines = pages.dayText(o.header.value_or(settings.Option.H), o.footer.value_or(settings.Option.F));
    std::string out;
    for (const std::string& line : lines) out += cp932ToUtf8(line) + "\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace pinzo::cli
