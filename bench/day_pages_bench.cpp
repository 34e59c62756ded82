// The edit dialog's model on the largest book (5000 page records): opening
// it on a date, and saving one day (remove it, append its pages at the end),
// against loading the book in the same run. A save should cost well under a
// twentieth of a load.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/baseline.h"
#include "bench/book_generator.h"
#include "core/day_pages.h"
#include "core/score_file.h"

namespace {

using pinzo::bench::largestBook;

pinzo::Date firstDate(const pinzo::ScoreBook& book) {
    return pinzo::Date::fromNumber(std::stoi(std::string(book.page(0).date())));
}

void BM_Baseline_ReadScoreBook(benchmark::State& state) {
    const std::string& bytes = largestBook();
    pinzo::ScoreBook book;
    for (auto _ : state) {
        const auto r = pinzo::readScoreBook(bytes, book);
        if (r.status != pinzo::LoadStatus::Loaded || book.pageCount() != pinzo::kMaxPages)
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(book.lines().data());
    }
}
BENCHMARK(BM_Baseline_ReadScoreBook)->Unit(benchmark::kMicrosecond);

// The date of the book's first page record: the walk passes every record.
void BM_OpenDay(benchmark::State& state) {
    pinzo::ScoreBook book;
    pinzo::readScoreBook(largestBook(), book);
    const pinzo::Date date = firstDate(book);
    pinzo::DayPages pages(book);
    for (auto _ : state) {
        pages.open(date);
        if (pages.loadedPages() == 0) state.SkipWithError("no pages");
        benchmark::DoNotOptimize(pages.page(0).chainTotal);
    }
}
BENCHMARK(BM_OpenDay)->Unit(benchmark::kMicrosecond);

// Opening the book's first day and saving it unchanged: the day moves to the
// end and every other record moves up, the costliest place a day can have.
void BM_OpenAndSaveDay(benchmark::State& state) {
    pinzo::ScoreBook book;
    pinzo::readScoreBook(largestBook(), book);
    pinzo::DayPages pages(book);
    for (auto _ : state) {
        pages.open(firstDate(book));
        const pinzo::SaveResult r = pages.save();
        if (r.status != pinzo::SaveResult::Saved || book.pageCount() != pinzo::kMaxPages)
            state.SkipWithError("not saved");
        benchmark::DoNotOptimize(book.lines().data());
    }
}
BENCHMARK(BM_OpenAndSaveDay)->Unit(benchmark::kMicrosecond);

// A day from the middle of the book: half the book moves up.
void BM_OpenAndSaveMiddleDay(benchmark::State& state) {
    pinzo::ScoreBook book;
    pinzo::readScoreBook(largestBook(), book);
    pinzo::DayPages pages(book);
    for (auto _ : state) {
        pages.open(pinzo::Date::fromNumber(std::stoi(std::string(book.page(book.pageCount() / 2).date()))));
        if (pages.save().status != pinzo::SaveResult::Saved) state.SkipWithError("not saved");
        benchmark::DoNotOptimize(book.lines().data());
    }
}
BENCHMARK(BM_OpenAndSaveMiddleDay)->Unit(benchmark::kMicrosecond);

// The usual case: tonight's games under a date the book does not hold yet.
// The appended page is taken off again outside the measurement.
void BM_SaveNewDay(benchmark::State& state) {
    pinzo::ScoreBook book;
    pinzo::readScoreBook(largestBook(), book);
    book.removeDay(std::string(book.page(0).date()));
    pinzo::DayPages pages(book);
    for (auto _ : state) {
        pages.open({2027, 1, 15});
        pages.setCentre(0, "C");
        pages.setEvent(0, "E");
        for (int i = 0; i < 3; ++i) pages.setGame(0, i, "180");
        if (pages.save().status != pinzo::SaveResult::Saved) state.SkipWithError("not saved");
        state.PauseTiming();
        pages.deleteDay(pinzo::DeleteMethod::WithDate);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveNewDay)->Unit(benchmark::kMicrosecond);

// The same with the day text the clipboard gets after a save.
void BM_OpenSaveAndDayText(benchmark::State& state) {
    pinzo::ScoreBook book;
    pinzo::readScoreBook(largestBook(), book);
    pinzo::DayPages pages(book);
    for (auto _ : state) {
        pages.open(firstDate(book));
        if (pages.save().status != pinzo::SaveResult::Saved) state.SkipWithError("not saved");
        auto text = pages.dayText({}, {});
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_OpenSaveAndDayText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
