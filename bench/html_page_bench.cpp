// The HTML page of the lifetime view of the largest book, every colour
// switch on, against the baseline that only splits the file's bytes into
// lines and against the list and statistics passes the view has already
// run. Compare them in one run.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/baseline.h"
#include "bench/book_generator.h"
#include "core/html_page.h"
#include "core/score_file.h"
#include "core/statistics.h"

namespace {

using pinzo::bench::largestBook;

struct LifetimeView {
    pinzo::ScoreBook book;
    pinzo::ViewState state;
    pinzo::ListResult list;
    pinzo::Statistics stats;

    LifetimeView() {
        pinzo::readScoreBook(largestBook(), book);
        state.kind = pinzo::PeriodKind::Life;
        state.today = {2026, 12, 13};
        state.currentYear = 2026;
        state.currentMonth = 12;
        state.reference = {2026, 12, 1};
        list = pinzo::listPass(book, state, {});
        stats = pinzo::statisticsPass(list, state, {});
    }
    static const LifetimeView& get() {
        static const LifetimeView view;
        return view;
    }
};

void BM_Baseline_SplitLines(benchmark::State& state) {
    const std::string& bytes = largestBook();
    for (auto _ : state) {
        auto lines = pinzo::bench::splitLines(bytes);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_Baseline_SplitLines)->Unit(benchmark::kMicrosecond);

void BM_LifetimeListAndStatisticsPass(benchmark::State& state) {
    const LifetimeView& v = LifetimeView::get();
    for (auto _ : state) {
        const pinzo::ListResult list = pinzo::listPass(v.book, v.state, {});
        const pinzo::Statistics stats = pinzo::statisticsPass(list, v.state, {});
        benchmark::DoNotOptimize(stats.categorySums.data());
    }
}
BENCHMARK(BM_LifetimeListAndStatisticsPass)->Unit(benchmark::kMicrosecond);

void BM_LifetimeHtmlPage(benchmark::State& state) {
    const LifetimeView& v = LifetimeView::get();
    pinzo::HtmlPageSource source;
    source.title = pinzo::periodTitle(v.list, v.stats);
    source.summary = v.stats.summary;
    source.rows = &v.list.rows;
    source.colours.Total = source.colours.Avg = true;
    if (v.list.rows.size() < 4900) state.SkipWithError("rows missing");
    for (auto _ : state) {
        const std::string page = pinzo::htmlPage(source);
        benchmark::DoNotOptimize(page.data());
    }
}
BENCHMARK(BM_LifetimeHtmlPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
