// The list pass and the statistics pass over the largest book in the
// lifetime view, against the baseline that only splits the file's bytes
// into lines. Compare the pair in one run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/baseline.h"
#include "bench/book_generator.h"
#include "core/score_file.h"
#include "core/statistics.h"

namespace {

using pinzo::bench::largestBook;

void BM_Baseline_SplitLines(benchmark::State& state) {
    const std::string& bytes = largestBook();
    for (auto _ : state) {
        auto lines = pinzo::bench::splitLines(bytes);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_Baseline_SplitLines)->Unit(benchmark::kMicrosecond);

void BM_LifetimeListAndStatisticsPass(benchmark::State& state) {
    pinzo::ScoreBook book;
    pinzo::readScoreBook(largestBook(), book);
    pinzo::ViewState view;
    view.kind = pinzo::PeriodKind::Life;
    view.today = {2026, 12, 13};
    view.currentYear = 2026;
    view.currentMonth = 12;
    view.reference = {2026, 12, 1};
    const pinzo::ViewOptions options;
    for (auto _ : state) {
        const pinzo::ListResult list = pinzo::listPass(book, view, options);
        const pinzo::Statistics stats = pinzo::statisticsPass(list, view, options);
        if (list.rows.size() < 4900) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(stats.categorySums.data());
    }
}
BENCHMARK(BM_LifetimeListAndStatisticsPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
