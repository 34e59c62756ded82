// The list pass and the statistics pass over the largest book in the
// lifetime view, against the baseline that only splits the file's bytes
// into lines, and (for view_cost.sh) against a read of the file that holds
// its lines; each also on an empty book. Compare them in one run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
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

// Writes the bytes under the given name in the system temporary folder, replacing any file already
// there. The callers keep the path in function-local statics, so each file is written once per
// process.
std::filesystem::path bookFile(const std::string& name, const std::string& bytes) {
    const auto p = std::filesystem::temp_directory_path() / name;
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return p;
}

// Each iteration opens the file, reads it in 64 KiB chunks and splits it. The lines vector lives
// to the end of the iteration, so its allocation and release are both counted.
void readAndHoldLines(benchmark::State& state, const std::filesystem::path& path) {
    for (auto _ : state) {
        std::string bytes;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        char buf[1 << 16];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
        std::fclose(f);
        auto lines = pinzo::bench::splitLines(bytes);
        benchmark::DoNotOptimize(lines.data());
    }
}

void BM_Baseline_ReadAndHoldLinesEmptyBook(benchmark::State& state) {
    // A zero-byte file, so this measures only opening, reading nothing and closing.
    static const auto path = bookFile("pinzo-bench-empty.txt", std::string());
    readAndHoldLines(state, path);
}
BENCHMARK(BM_Baseline_ReadAndHoldLinesEmptyBook)->Unit(benchmark::kMicrosecond);

void BM_Baseline_ReadAndHoldLinesLargestBook(benchmark::State& state) {
    static const auto path = bookFile("pinzo-bench-largest-lines.txt", largestBook());
    readAndHoldLines(state, path);
}
BENCHMARK(BM_Baseline_ReadAndHoldLinesLargestBook)->Unit(benchmark::kMicrosecond);

// Every date field of the view is fixed, so the rows and sums do not depend on the machine's
// clock. minimumRows is the fewest list rows a correct run must give: 4900 for the largest book
// and 0 for the empty one, where the check cannot fail.
void lifetimeView(benchmark::State& state, const std::string& bytes, std::size_t minimumRows) {
    pinzo::ScoreBook book;
    pinzo::readScoreBook(bytes, book);
    pinzo::ViewState view;
    view.kind = pinzo::PeriodKind::Life;
    view.today = {2026, 12, 13};
    view.currentYear = 2026;
    view.currentMonth = 12;
    view.reference = {2026, 12, 1};
    const pinzo::ViewOptions options;
    for (auto _ : state) {
        // Both passes run in every iteration. The statistics pass takes the list pass's result, so
        // this order is required.
        const pinzo::ListResult list = pinzo::listPass(book, view, options);
        const pinzo::Statistics stats = pinzo::statisticsPass(list, view, options);
        // Only the row count is checked, and only categorySums is handed to DoNotOptimize to keep
        // the work in use.
        if (list.rows.size() < minimumRows) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(stats.categorySums.data());
    }
}

void BM_EmptyBookListAndStatisticsPass(benchmark::State& state) { lifetimeView(state, std::string(), 0); }
BENCHMARK(BM_EmptyBookListAndStatisticsPass)->Unit(benchmark::kMicrosecond);

void BM_LifetimeListAndStatisticsPass(benchmark::State& state) { lifetimeView(state, largestBook(), 4900); }
BENCHMARK(BM_LifetimeListAndStatisticsPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
