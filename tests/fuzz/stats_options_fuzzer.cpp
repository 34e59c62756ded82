// Feeds arbitrary arguments (separated by NUL bytes) to pinzo-cli stats'
// option parser, and runs the view they ask for over a small book, as the
// command does: any options it accepts must give a defined view.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/stats_options.h"
#include "core/score_file.h"
#include "core/statistics.h"
#include "tests/fuzz/fuzz_support.h"

using pinzo::fuzz::check;

namespace {

// Five days each with one page: the first and last days of the accepted 1980 to 2079 range and a
// leap day, so views over any period meet rows.
const pinzo::ScoreBook& smallBook() {
    static const pinzo::ScoreBook book = [] {
        std::string bytes;
        const char* days[] = {"19800101", "19991231", "20240229", "20240301", "20791231"};
        for (const char* day : days) {
            // Each page is the date, two name lines and a score line, followed by the memo lines
            // left empty.
            bytes += std::string(day) + "\r\nC\r\nE\r\n189,201, 95\r\n";
            for (int i = 0; i < pinzo::kMemoLines; ++i) bytes += "\r\n";
        }
        pinzo::ScoreBook b;
        check(pinzo::readScoreBook(bytes, b).status == pinzo::LoadStatus::Loaded);
        return b;
    }();
    return book;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    // Using <= lets an empty input give one empty argument and a trailing NUL give a trailing
    // empty one; find returns npos when no NUL is left, and min clamps it to the end.
    for (std::size_t at = 0; at <= input.size();) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        args.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    // A fixed today keeps every run independent of the clock.
    const auto options = pinzo::cli::parseStatsOptions(args, pinzo::Date{2024, 6, 15});
    if (!options) return 0;
    check(!options->path.empty());
    check(options->today.year >= 1980 && options->today.year <= 2079);
    const pinzo::cli::ResolvedView resolved = pinzo::cli::resolveView(*options, pinzo::ScoreFileSettings{});
    const pinzo::ViewState state = pinzo::cli::viewStateFor(*options, resolved);
    const pinzo::ListResult list = pinzo::listPass(smallBook(), state, resolved.view);
    std::vector<int> selected;
    // Selected indexes past the listed rows are dropped; a negative index cast to size_t becomes
    // huge and is dropped too.
    for (int i : options->selected) {
        if (static_cast<std::size_t>(i) < list.rows.size()) selected.push_back(i);
    }
    const pinzo::Statistics st = pinzo::statisticsPass(list, state, resolved.view, selected);
    check(list.monthSlotCount >= 0 && list.monthSlotCount <= pinzo::kMonthSlots);
    return 0;
}
