// Loading the largest book (5000 page records) against a baseline that only
// splits the same bytes into lines. Compare the pairs in one run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/baseline.h"
#include "bench/book_generator.h"
#include "core/encoding.h"
#include "core/score_file.h"

namespace {

using pinzo::bench::largestBook;

// A static lambda writes the largest book into the system temporary folder under a fixed name,
// once per process, overwriting any earlier file of that name. The read-and-split baseline and
// BM_LoadScoreFile share this path, so both read the same bytes from disk.
const std::filesystem::path& largestBookFile() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "pinzo-bench-largest.txt";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(largestBook().data(), 1, largestBook().size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

using pinzo::bench::splitLines;

// Splitting bytes already in memory is the floor for BM_ReadScoreBook. Setting bytes processed
// lets the report show throughput for both in the same units.
void BM_Baseline_SplitLines(benchmark::State& state) {
    const std::string& bytes = largestBook();
    for (auto _ : state) {
        auto lines = splitLines(bytes);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Baseline_SplitLines)->Unit(benchmark::kMicrosecond);

void BM_ReadScoreBook(benchmark::State& state) {
    const std::string& bytes = largestBook();
    // The book is declared outside the loop, so every iteration reads into the same ScoreBook.
    pinzo::ScoreBook book;
    for (auto _ : state) {
        const auto r = pinzo::readScoreBook(bytes, book);
        // A status other than Loaded, or a page count other than 5000, ends the run with an error,
        // so a failed or partial read is never reported as a timing.
        if (r.status != pinzo::LoadStatus::Loaded || book.pageCount() != 5000) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(book.lines().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadScoreBook)->Unit(benchmark::kMicrosecond);

void BM_Baseline_ReadFileAndSplitLines(benchmark::State& state) {
    const auto& path = largestBookFile();
    for (auto _ : state) {
        // A new string each iteration, filled in 64 KiB reads and then split, so the open, read
        // and close costs appear on both sides of the comparison with BM_LoadScoreFile.
        std::string bytes;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        char buf[1 << 16];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
        auto lines = splitLines(bytes);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_Baseline_ReadFileAndSplitLines)->Unit(benchmark::kMicrosecond);

void BM_LoadScoreFile(benchmark::State& state) {
    const auto& path = largestBookFile();
    pinzo::ScoreBook book;
    for (auto _ : state) {
        const auto r = pinzo::loadScoreFile(path, book);
        if (r.status != pinzo::LoadStatus::Loaded || book.pageCount() != 5000) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(book.lines().data());
    }
}
BENCHMARK(BM_LoadScoreFile)->Unit(benchmark::kMicrosecond);

// What telling Shift-JIS from UTF-8 adds to every load: the Shift-JIS
// check over the whole file, against BM_Baseline_SplitLines.
void BM_Cp932Check(benchmark::State& state) {
    const std::string& bytes = largestBook();
    for (auto _ : state) {
        // A fresh checker each iteration, fed the whole file in one call. The run fails unless it
        // judges the generated book valid.
        pinzo::Cp932Check check;
        check.feed(bytes);
        if (!check.valid()) state.SkipWithError("not Shift-JIS");
        benchmark::DoNotOptimize(check);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Cp932Check)->Unit(benchmark::kMicrosecond);

// The same book saved by a UTF-8 editor: read twice, the second time converted.
void BM_LoadUtf8ScoreFile(benchmark::State& state) {
    // The UTF-8 file is made once, by converting the largest book with cp932ToUtf8.
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "pinzo-bench-largest-utf8.txt";
        const std::string utf8 = pinzo::cp932ToUtf8(largestBook());
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(utf8.data(), 1, utf8.size(), f);
        std::fclose(f);
        return p;
    }();
    pinzo::ScoreBook book;
    for (auto _ : state) {
        const auto r = pinzo::loadScoreFile(path, book);
        // Requiring fromUtf8 makes the run fail if the load took the Shift-JIS path instead of
        // converting.
        if (r.status != pinzo::LoadStatus::Loaded || !r.fromUtf8 || book.pageCount() != 5000) {
            state.SkipWithError("not loaded converted");
        }
        benchmark::DoNotOptimize(book.lines().data());
    }
}
BENCHMARK(BM_LoadUtf8ScoreFile)->Unit(benchmark::kMicrosecond);

void BM_Baseline_ConcatenateLines(benchmark::State& state) {
    const auto lines = splitLines(largestBook());
    for (auto _ : state) {
        std::string out;
        // Each line is joined with CRLF through a temporary string per line. This is the baseline
        // for BM_ScoreFileBytes.
        for (const auto& l : lines) out += l + "\r\n";
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Baseline_ConcatenateLines)->Unit(benchmark::kMicrosecond);

void BM_ScoreFileBytes(benchmark::State& state) {
    pinzo::ScoreBook book;
    // The book is read once, before the loop, so only the writing of bytes is timed.
    pinzo::readScoreBook(largestBook(), book);
    for (auto _ : state) {
        auto out = pinzo::scoreFileBytes(book);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ScoreFileBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
