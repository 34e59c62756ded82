// Reading INI files of many keys against a baseline that only splits the
// same bytes into lines: the ratio stays flat as the key count grows when
// the reader is linear. Compare the pairs in one run.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/baseline.h"
#include "core/settings/ini_file.h"

namespace {

// n keys in two sections, every key written twice and the first section
// opened again, as a damaged or hand-made file may be.
std::string manyKeys(int n) {
    std::string bytes = "[Center]\r\n";
    for (int i = 0; i < n / 2; ++i) bytes += "C" + std::to_string(i) + "=name\r\n";
    bytes += "[Event]\r\nE0=x\r\n[center]\r\n";
    for (int i = 0; i < n / 2; ++i) bytes += "c" + std::to_string(i) + "=again\r\n";
    for (int i = n / 2; i < n; ++i) bytes += "C" + std::to_string(i) + "=name\r\n";
    return bytes;
}

void BM_Baseline_SplitIniLines(benchmark::State& state) {
    const std::string bytes = manyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto lines = pinzo::bench::splitLines(bytes);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_Baseline_SplitIniLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ParseIni(benchmark::State& state) {
    const std::string bytes = manyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const pinzo::IniDocument doc = pinzo::IniDocument::parse(bytes);
        benchmark::DoNotOptimize(doc.find("Center", "C0"));
    }
}
BENCHMARK(BM_ParseIni)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
