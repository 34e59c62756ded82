// The period change handler (list pass, statistics pass, model reset) of the
// main window in the lifetime view: the largest book against an empty book,
// in one run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "app/score_list_model.h"
#include "bench/baseline.h"
#include "bench/book_generator.h"
#include "bench/window_support.h"
#include "chart/chart_widget.h"

namespace {

// The folder is a function-local static, so the file is written on the first call only and lasts
// until the program ends; later calls find it and return the same path, and both window benchmarks
// read identical bytes.
QString largestBookPath() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.txt"));
    if (!QFile::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        const std::string& bytes = pinzo::bench::largestBook();
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    return path;
}

// An empty file name gives MeasuredWindow's empty, unnamed book. FormCreate and the LifeAction
// trigger run before the timed loop, so each iteration times only PinzoTabControlChange. Reading
// rowCount afterwards keeps the model's result in use.
void runHandler(benchmark::State& state, const QString& file) {
    pinzo::bench::MeasuredWindow measured(file);
    pinzo::TMainBox& w = measured.window();
    w.FormCreate();
    w.action(pinzo::ActionId::LifeAction)->trigger();
    for (auto _ : state) {
        w.PinzoTabControlChange();
        benchmark::DoNotOptimize(w.scoreListModel()->rowCount());
    }
    // Reported after the last iteration, so the two runs can be told apart by their row counts as
    // well as by time.
    state.counters["rows"] = w.scoreListModel()->rowCount();
    // The window is marked unmodified before it is hidden, in the same closing order as the chart
    // benchmarks below.
    w.setModified(false);
    w.hide();
}

void BM_Baseline_EmptyBook(benchmark::State& state) { runHandler(state, QString()); }
BENCHMARK(BM_Baseline_EmptyBook)->Unit(benchmark::kMicrosecond);

void BM_LargestBook(benchmark::State& state) { runHandler(state, largestBookPath()); }
BENCHMARK(BM_LargestBook)->Unit(benchmark::kMicrosecond);

// Fill charts, draw charts and one paint of both charts, against one paint
// of the empty charts.
void paintCharts(pinzo::TMainBox& w) {
    // The image takes the point chart's size, and both charts draw over the same full rectangle,
    // the average chart on top. Passing the pixels to DoNotOptimize keeps the drawing from being
    // optimised away.
    QImage image(w.pointChart()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    w.pointChart()->draw(p, image.rect());
    w.avgChart()->draw(p, image.rect());
    benchmark::DoNotOptimize(image.bits());
}

void BM_Baseline_PaintEmptyCharts(benchmark::State& state) {
    // Braces rather than parentheses, so the empty QString argument cannot be read as a function
    // declaration.
    pinzo::bench::MeasuredWindow measured{QString()};
    pinzo::TMainBox& w = measured.window();
    w.FormCreate();
    // No LifeAction trigger here: only charts that were never filled are painted.
    for (auto _ : state) paintCharts(w);
    w.hide();
}
BENCHMARK(BM_Baseline_PaintEmptyCharts)->Unit(benchmark::kMicrosecond);

void BM_FillDrawAndPaintChartsLargestBook(benchmark::State& state) {
    pinzo::bench::MeasuredWindow measured(largestBookPath());
    pinzo::TMainBox& w = measured.window();
    w.FormCreate();
    w.action(pinzo::ActionId::LifeAction)->trigger();
    for (auto _ : state) {
        // Filling and drawing run inside the loop, so each iteration pays for all three steps
        // against the empty baseline's paint alone.
        w.fillCharts();
        w.drawCharts();
        paintCharts(w);
    }
    w.setModified(false);
    w.hide();
}
BENCHMARK(BM_FillDrawAndPaintChartsLargestBook)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
