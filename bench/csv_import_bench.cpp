// Importing the largest book's own CSV, into an empty book and into the
// book itself, against loading the book from its score file. What matters
// is the ratio: an import should cost no more than a few loads.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/baseline.h"
#include "bench/book_generator.h"
#include "core/csv_export.h"
#include "core/csv_import.h"
#include "core/score_file.h"

namespace {

using pinzo::bench::largestBook;

// Built once on first use, so the load cost stays outside every timing loop.
const pinzo::ScoreBook& loadedBook() {
    static const pinzo::ScoreBook book = [] {
        pinzo::ScoreBook b;
        pinzo::readScoreBook(largestBook(), b);
        return b;
    }();
    return book;
}

// r * kLinesPerPage is the first line of page r, so the export covers every page in book order.
const std::string& largestCsv() {
    static const std::string csv = [] {
        std::vector<int> keys;
        for (int r = 0; r < loadedBook().pageCount(); ++r) keys.push_back(r * pinzo::kLinesPerPage);
        return pinzo::csvExport(loadedBook(), keys);
    }();
    return csv;
}

void BM_Baseline_ReadScoreBook(benchmark::State& state) {
    // One book is reused, so each iteration loads into storage left by the previous one.
    pinzo::ScoreBook book;
    for (auto _ : state) {
        const auto r = pinzo::readScoreBook(largestBook(), book);
        if (r.status != pinzo::LoadStatus::Loaded) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(book.lines().data());
    }
}
BENCHMARK(BM_Baseline_ReadScoreBook)->Unit(benchmark::kMillisecond);

void BM_ImportIntoEmptyBook(benchmark::State& state) {
    const pinzo::ScoreBook empty;
    for (auto _ : state) {
        const pinzo::CsvImport imported = pinzo::importCsv(largestCsv(), empty);
        // The check stops an import that drops pages from timing as a fast one.
        if (!imported.ok() || imported.book.pageCount() != loadedBook().pageCount()) state.SkipWithError("not imported");
        benchmark::DoNotOptimize(imported.book.lines().data());
    }
}
BENCHMARK(BM_ImportIntoEmptyBook)->Unit(benchmark::kMillisecond);

void BM_ImportIntoItself(benchmark::State& state) {
    for (auto _ : state) {
        const pinzo::CsvImport imported = pinzo::importCsv(largestCsv(), loadedBook());
        // The book's own CSV imported into itself must leave it unchanged; any change marks the
        // run as an error.
        if (!imported.ok() || imported.changesBook()) state.SkipWithError("the book changed");
        benchmark::DoNotOptimize(imported.days.data());
    }
}
BENCHMARK(BM_ImportIntoItself)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
