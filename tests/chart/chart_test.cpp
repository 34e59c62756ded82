// The chart widget drawn into images: sizes, bar heights, stacks, null
// points, inversion, 3D depth, gradients, hooks, panning and repaints.

#include "chart/chart_widget.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace pinzo {
namespace {

// A grey background makes bars, labels and axis lines each distinct from it; comparisons with
// tolerance 0 rely on bar fills being drawn in their exact colour.
const QColor kBackground(200, 200, 200);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kBlue(0, 0, 255);

// Flooring picks the pixel that contains a fractional position from pointPosition; 12.7 reads
// pixel 12.
QRgb at(const QImage& image, double x, double y) {
    return image.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

// Sum of the absolute channel differences, ignoring alpha: (250,10,5) against pure red is 5+10+5 =
// 20, within the default 40.
bool near(QRgb pixel, const QColor& color, int tolerance = 40) {
    return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
               std::abs(qBlue(pixel) - color.blue()) <=
           tolerance;
}

// A flat chart on a plain background, no title, left axis 0..40 and
// bottom axis -0.5..4.5, so that every pixel has a known meaning.
void plainSetUp(ChartWidget& chart) {
    // Grid lines are off and the right axis is hidden, so nothing but the bars crosses the plot.
    ChartBackground bg;
    bg.color = kBackground;
    chart.setBackground(bg);
    ChartValueAxis left;
    left.minimum = 0;
    left.maximum = 40;
    left.increment = 10;
    left.grid = false;
    chart.setLeftAxis(left);
    ChartValueAxis right;
    right.visible = false;
    chart.setRightAxis(right);
    // With -0.5..4.5 the five points 0..4 each get a one-unit slot, centred on the point.
    chart.setBottomRange(-0.5, 4.5);
}

// Point i lies at x = i and is labelled with its index; without an outline a bar column is one
// colour from edge to edge.
ChartSeries bars(const QColor& color, std::vector<double> values, bool stacked = false) {
    ChartSeries s;
    s.color = color;
    s.stacked = stacked;
    s.barOutline = false;
    for (std::size_t i = 0; i < values.size(); ++i)
        s.points.push_back({static_cast<double>(i), values[i], QString::number(i)});
    return s;
}

// Rows of colour in one pixel column, from the plot's bottom edge upwards.
int rowsOf(const QImage& image, const QRect& plot, double x, const QColor& color) {
    // Every matching row of the plot in that column counts, whether or not the rows are
    // contiguous.
    int n = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        if (near(at(image, x, y), color, 0))
            ++n;
    return n;
}

TEST(ChartImage, HasTheAskedSizeAndShowsTheChart) {
    ChartWidget chart;
    plainSetUp(chart);
    chart.setTitleLines({QStringLiteral("得点分布表"), QStringLiteral("second line")});
    chart.addSeries(bars(kBlue, {10, 20, 30, 5, 15}));
    // Wide, narrow and tall sizes check that the drawing fills the asked image, not the widget's
    // own size.
    for (const QSize size : {QSize(640, 400), QSize(200, 120), QSize(1500, 300), QSize(300, 900)}) {
        SCOPED_TRACE(size.width());
        const QImage image = chart.toImage(size);
        ASSERT_EQ(image.size(), size);
        int background = 0;
        int bar = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                background += near(image.pixel(x, y), kBackground, 0);
                bar += near(image.pixel(x, y), kBlue, 0);
            }
        // At 640x400, 256000 pixels, the background must cover more than 64000 and the bars more
        // than 12800.
        const int all = size.width() * size.height();
        EXPECT_GT(background, all / 4);
        EXPECT_GT(bar, all / 20);
        EXPECT_GT(all - background - bar, 0) << "axis labels and lines";
    }
}

// Two bar series at the same x: stacked they pile up, plain the later one
// stands in front of the earlier.
struct BarCase {
    bool stacked;
    int redBottom, redTop;  // in axis units
    int blueBottom, blueTop;
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << (c.stacked ? "stacked" : "plain");
}

class ChartBars : public ::testing::TestWithParam<BarCase> {};

TEST_P(ChartBars, LandAtTheirValuesPixelHeights) {
    const BarCase c = GetParam();
    ChartWidget chart;
    plainSetUp(chart);
    chart.addSeries(bars(kRed, {0, 20, 0, 0, 0}, c.stacked));
    chart.addSeries(bars(kBlue, {0, 10, 0, 0, 0}, c.stacked));
    const QSize size(400, 300);
    const QImage image = chart.toImage(size);
    const QRect plot = chart.plotRect(size);
    // Pixels per axis unit: a plot 240 pixels high gives 6, so a 20-unit bar is about 120 rows.
    const double perUnit = plot.height() / 40.0;
    const double x = chart.pointPosition(0, 1, size).x();

    // Two rows of slack allow for rounding at the bar's top and bottom edges.
    EXPECT_NEAR(rowsOf(image, plot, x, kRed), (c.redTop - c.redBottom) * perUnit, 2);
    EXPECT_NEAR(rowsOf(image, plot, x, kBlue), (c.blueTop - c.blueBottom) * perUnit, 2);
    const double bottom = plot.top() + plot.height();
    // Sampling mid-piece: stacked, red spans 0..20 (middle 10) and blue 20..30 (middle 25).
    const double inRed = bottom - (c.redBottom + c.redTop) / 2.0 * perUnit;
    const double inBlue = bottom - (c.blueBottom + c.blueTop) / 2.0 * perUnit;
    EXPECT_TRUE(near(at(image, x, inRed), kRed, 0));
    EXPECT_TRUE(near(at(image, x, inBlue), kBlue, 0));
    // Three pixels above the tallest top must be background, so no bar reaches past its value.
    EXPECT_TRUE(near(at(image, x, bottom - std::max(c.redTop, c.blueTop) * perUnit - 3), kBackground, 0));
    // The reported position is the top of the series' own piece.
    EXPECT_NEAR(chart.pointPosition(1, 1, size).y(), bottom - c.blueTop * perUnit, 1);
    EXPECT_NEAR(chart.pointPosition(0, 1, size).y(), bottom - c.redTop * perUnit, 1);
}

// Stacked, blue sits on red's 20 units; plain, blue 0..10 stands in front of red, so red shows
// only from 10 to 20.
INSTANTIATE_TEST_SUITE_P(StackedOrPlain, ChartBars,
                         ::testing::Values(BarCase{true, 0, 20, 20, 30}, BarCase{false, 10, 20, 0, 10}));

// A line at 20 through five points; with point 2 null the line stops at
// points 1 and 3 and nothing crosses the gap.
TEST(ChartLine, NullPointLeavesAGap) {
    for (const bool withNull : {false, true}) {
        SCOPED_TRACE(withNull);
        ChartWidget chart;
        plainSetUp(chart);
        ChartSeries line;
        line.kind = ChartSeriesKind::Line;
        line.color = kRed;
        line.lineWidth = 3;
        line.markersVisible = false;
        for (int i = 0; i < 5; ++i)
            line.points.push_back({static_cast<double>(i), 20.0, {}});
        if (withNull)
            line.points[2].y.reset();
        chart.addSeries(line);
        const QSize size(400, 300);
        const QImage image = chart.toImage(size);
        const QPointF p0 = chart.pointPosition(0, 0, size);
        const QPointF p1 = chart.pointPosition(0, 1, size);
        const QPointF p2 = chart.pointPosition(0, 2, size);
        const QPointF p3 = chart.pointPosition(0, 3, size);
        EXPECT_TRUE(near(at(image, (p0.x() + p1.x()) / 2, p0.y()), kRed));
        // Both midpoints next to point 2 and point 2 itself lie on the line only when it has no
        // gap.
        for (const double x : {(p1.x() + p2.x()) / 2, p2.x(), (p2.x() + p3.x()) / 2})
            EXPECT_EQ(near(at(image, x, p0.y()), kRed), !withNull) << x;
        // Nowhere between the neighbours of the null point, not even
        // dropping to the axis.
        const QRect plot = chart.plotRect(size);
        int red = 0;
        // Three pixels inside the neighbours keep the line's own ends, 3 wide, out of the count;
        // the loose tolerance of 200 also catches antialiased pixels anywhere in the column.
        for (int x = static_cast<int>(p1.x()) + 3; x < static_cast<int>(p3.x()) - 3; ++x)
            for (int y = plot.top(); y <= plot.bottom(); ++y)
                red += near(image.pixel(x, y), kRed, 200);
        EXPECT_EQ(red > 0, !withNull);
    }
}

TEST(ChartBottomAxis, InversionPutsPointZeroAtTheRight) {
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        ChartWidget chart;
        plainSetUp(chart);
        ChartBottomAxis axis = chart.bottomAxis();
        axis.inverted = inverted;
        chart.setBottomAxis(axis);
        chart.addSeries(bars(kRed, {30, 0, 0, 0, 0}));
        chart.addSeries(bars(kBlue, {0, 0, 0, 0, 30}));
        const QSize size(400, 300);
        const QImage image = chart.toImage(size);
        const QRect plot = chart.plotRect(size);
        // Five pixels above the plot bottom lies inside both 30-unit bars; 10% and 90% of the
        // width are the centres of the first and last of five slots.
        const double y = plot.bottom() - 5;
        const double leftX = plot.left() + plot.width() * 0.1;
        const double rightX = plot.left() + plot.width() * 0.9;
        EXPECT_EQ(chart.pointPosition(0, 0, size).x() > plot.center().x(), inverted);
        EXPECT_TRUE(near(at(image, inverted ? rightX : leftX, y), kRed, 0));
        EXPECT_TRUE(near(at(image, inverted ? leftX : rightX, y), kBlue, 0));
    }
}

// Without a manual range the axis shows all points, or the first page of
// them; points per page also give each point its share of the axis.
TEST(ChartBottomAxis, AutomaticRangeAndPointsPerPage) {
    struct Case {
        int pointsPerPage;
        double minimum, maximum;
        double shares;  // points that share the plot's width
    };
    // pointsPerPage 0 shows all ten points (-0.5..9.5); 4 shows only the first four (-0.5..3.5).
    for (const Case c : {Case{0, -0.5, 9.5, 10}, Case{4, -0.5, 3.5, 4}, Case{5, -0.5, 4.5, 5}}) {
        SCOPED_TRACE(c.pointsPerPage);
        ChartWidget chart;
        plainSetUp(chart);
        ChartBottomAxis axis;
        axis.pointsPerPage = c.pointsPerPage;
        chart.setBottomAxis(axis);
        ChartSeries series = bars(kBlue, std::vector<double>(10, 20));
        // A bar half its slot wide: with 10 shares of a 540-pixel plot, a slot is 54 pixels and
        // the bar 27.
        series.barWidthPercent = 50;
        chart.addSeries(series);
        EXPECT_EQ(chart.bottomRange(), std::make_pair(c.minimum, c.maximum));
        const QSize size(600, 300);
        const QImage image = chart.toImage(size);
        const QRect plot = chart.plotRect(size);
        const QPointF top = chart.pointPosition(0, 0, size);
        int width = 0;
        // Blue pixels just below point 0's top, counted only up to its slot's right edge, so the
        // next bar is never included.
        for (int x = plot.left(); x <= plot.right(); ++x)
            width += near(at(image, x, top.y() + 2), kBlue, 0) && x < top.x() + plot.width() / c.shares / 2;
        EXPECT_NEAR(width, plot.width() / c.shares / 2, 2);
    }
}

TEST(Chart3D, DepthOffsetsAndFaces) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        ChartWidget chart;
        plainSetUp(chart);
        chart.addSeries(bars(kBlue, {0, 0, 20, 0, 0}));
        chart.setDepthPercent(50);
        chart.setView3D(on);
        const QSize size(500, 400);
        // The offset is the shift of the back face; flat, it must be zero.
        const QPointF d = chart.depthOffset(size);
        if (on) {
            EXPECT_GT(d.x(), 2);
            EXPECT_GT(d.y(), 2);
        } else {
            EXPECT_EQ(d, QPointF(0, 0));
        }
        // Above the front of the bar lies its top face, in 3D only.
        const QImage image = chart.toImage(size);
        const QPointF top = chart.pointPosition(0, 2, size);
        // Three pixels right of and above the front top corner lies the top face in 3D and
        // background when flat; tolerance 30 allows for the face's shading.
        const QRgb above = at(image, top.x() + 3, top.y() - 3);
        EXPECT_EQ(!near(above, kBackground, 30), on);
        EXPECT_TRUE(near(at(image, top.x(), top.y() + 3), kBlue, 0));
    }
    // A deeper depth draws a deeper chart.
    ChartWidget chart;
    chart.setView3D(true);
    chart.setDepthPercent(20);
    // Only the horizontal offset is compared: depth 80 must give more than depth 20 on the same
    // size.
    const double shallow = chart.depthOffset(QSize(500, 400)).x();
    chart.setDepthPercent(80);
    EXPECT_GT(chart.depthOffset(QSize(500, 400)).x(), shallow);
}

// Red at the start, blue at the end: which corners come out red.
struct GradientCase {
    ChartGradientDirection direction;
    bool topLeft, topRight, bottomLeft, bottomRight;
};

void PrintTo(const GradientCase& c, std::ostream* os) {
    *os << "direction " << static_cast<int>(c.direction);
}

class ChartBackgroundTest : public ::testing::TestWithParam<GradientCase> {};

TEST_P(ChartBackgroundTest, GradientRunsFromStartToEnd) {
    const GradientCase c = GetParam();
    ChartWidget chart;
    ChartBackground bg;
    bg.gradient = true;
    bg.startColor = kRed;
    bg.endColor = kBlue;
    bg.direction = c.direction;
    chart.setBackground(bg);
    const QImage image = chart.toImage(QSize(300, 200));
    // A pixel counts as red when its red channel exceeds its blue one; corners are read one pixel
    // inside the edge.
    auto red = [&image](int x, int y) { return qRed(image.pixel(x, y)) > qBlue(image.pixel(x, y)); };
    EXPECT_EQ(red(1, 1), c.topLeft);
    EXPECT_EQ(red(298, 1), c.topRight);
    EXPECT_EQ(red(1, 198), c.bottomLeft);
    EXPECT_EQ(red(298, 198), c.bottomRight);
}

INSTANTIATE_TEST_SUITE_P(Directions, ChartBackgroundTest,
                         ::testing::Values(GradientCase{ChartGradientDirection::TopToBottom, true, true, false, false},
                                           GradientCase{ChartGradientDirection::BottomToTop, false, false, true, true},
                                           GradientCase{ChartGradientDirection::LeftToRight, true, false, true, false},
                                           GradientCase{ChartGradientDirection::RightToLeft, false, true, false,
                                                        true}));

TEST(ChartBackgroundPlain, FillsWithOneColour) {
    ChartWidget chart;
    ChartBackground bg;
    bg.color = kGreen;
    bg.startColor = kRed;
    // The gradient is left off, so the start colour set here must not show; only color fills the
    // background.
    chart.setBackground(bg);
    const QImage image = chart.toImage(QSize(300, 200));
    for (const QPoint p : {QPoint(1, 1), QPoint(298, 1), QPoint(1, 198), QPoint(298, 198)})
        EXPECT_TRUE(near(image.pixel(p), kGreen, 0));
}

// The hooks see the drawing in progress: an image of another size than the
// widget's gets its own plot rectangle and point positions.
TEST(ChartHooks, CalledInOrderWithTheDrawingsGeometry) {
    ChartWidget chart;
    // The widget's size differs from the 640x480 image, so the hooks can be told apart from the
    // widget's own geometry.
    chart.resize(200, 150);
    plainSetUp(chart);
    ChartSeries line;
    line.kind = ChartSeriesKind::Line;
    line.points = {{0, 10.0, {}}, {1, 30.0, {}}};
    chart.addSeries(line);
    chart.addSeries(bars(kGreen, {5, 5}));
    // Series 1 is inactive, so its before-hook is not called, which is why "before 1" is missing
    // from the calls.
    chart.setSeriesActive(1, false);
    chart.addSeries(bars(kBlue, {5, 5}));
    const QSize size(640, 480);

    QStringList calls;
    QPointF seen;
    for (int i = 0; i < 3; ++i)
        chart.setBeforeDrawValues(i, [&, i](QPainter&, const QRect& plot) {
            calls << QStringLiteral("before %1").arg(i);
            EXPECT_EQ(plot, chart.plotRect(size));
            // Inside a hook, pointPosition without a size answers for the drawing in progress.
            seen = chart.pointPosition(0, 1);
        });
    chart.setAfterDraw([&](QPainter& painter, const QRect& plot) {
        calls << QStringLiteral("after");
        EXPECT_EQ(plot, chart.plotRect(size));
        EXPECT_EQ(chart.plotRect(), plot);
        // The hook's painter draws onto the image, so this magenta square must appear in it.
        painter.fillRect(QRect(plot.left(), plot.top(), 10, 10), Qt::magenta);
    });
    const QImage image = chart.toImage(size);

    EXPECT_EQ(calls, QStringList({"before 0", "before 2", "after"}));
    EXPECT_EQ(seen, chart.pointPosition(0, 1, size));
    // Outside the drawing, the same call answers for the widget's own 200x150 size.
    EXPECT_NE(seen, chart.pointPosition(0, 1)) << "the widget's own size gives another place";
    const QRect plot = chart.plotRect(size);
    EXPECT_TRUE(near(image.pixel(plot.left() + 2, plot.top() + 2), QColor(Qt::magenta), 0));
}

// The value axis leaves room for its widest label, whichever of up to a
// thousand it is: a comma makes "1,500" wider than any three-digit label.
TEST(ChartLayout, TheLeftAxisMakesRoomForItsWidestLabel) {
    const auto plotLeft = [](double maximum) {
        // A fresh chart for each maximum, so one measurement does not carry over into another.
        ChartWidget chart;
        chart.resize(400, 300);
        plainSetUp(chart);
        ChartValueAxis left = chart.leftAxis();
        left.maximum = maximum;
        left.increment = 0;  // every step that fits a thousand pixels
        left.labelFormat = QStringLiteral("#,##0");
        chart.setLeftAxis(left);
        return chart.plotRect().left();
    };
    // The default chart font is the font the labels are measured in.
    const QFontMetricsF fm(ChartWidget().font());
    const int threeDigits = plotLeft(990);
    const int withComma = plotLeft(1500);
    // The plot's left edge moves by the width difference of the two widest labels, within one
    // pixel.
    EXPECT_NEAR(withComma - threeDigits, fm.horizontalAdvance(QStringLiteral("1,500")) - fm.horizontalAdvance("990"), 1.0);
    EXPECT_EQ(plotLeft(1500), withComma) << "measured once, the same room the second time";
}

// Dragging by mouse asks the callback with the proposed range; a refusal
// keeps the range.
struct PanCase {
    bool inverted;
    bool allow;
    int drag;          // pixels to the right
    double direction;  // sign of the proposed range's move
};

void PrintTo(const PanCase& c, std::ostream* os) {
    *os << (c.inverted ? "inverted, " : "") << (c.allow ? "allowed, " : "refused, ") << c.drag << " px";
}

class ChartPanning : public ::testing::TestWithParam<PanCase> {};

// On a move the event's button is NoButton while buttons holds those still down; on release
// buttons is empty.
void sendMouse(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
    QMouseEvent e(type, pos, w.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

TEST_P(ChartPanning, DragAsksTheCallback) {
    const PanCase c = GetParam();
    ChartWidget chart;
    chart.resize(400, 300);
    plainSetUp(chart);
    // A 0..10 range makes the shift in units the dragged fraction of the plot width times 10.
    chart.setBottomRange(0, 10);
    ChartBottomAxis axis = chart.bottomAxis();
    axis.inverted = c.inverted;
    chart.setBottomAxis(axis);
    std::vector<std::pair<double, double>> asked;
    // Every proposed range is recorded; the answer decides whether the range moves.
    chart.setAllowScroll([&](double lo, double hi) {
        asked.emplace_back(lo, hi);
        return c.allow;
    });
    int scrolled = 0;
    QObject::connect(&chart, &ChartWidget::scrolled, [&scrolled] { ++scrolled; });

    const QPointF start(200, 150);
    // Two moves give two proposals: one for half the drag and one for the whole.
    sendMouse(chart, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(chart, QEvent::MouseMove, start + QPointF(c.drag / 2.0, 0), Qt::LeftButton);
    sendMouse(chart, QEvent::MouseMove, start + QPointF(c.drag, 0), Qt::LeftButton);
    sendMouse(chart, QEvent::MouseButtonRelease, start + QPointF(c.drag, 0), Qt::NoButton);

    ASSERT_EQ(asked.size(), 2u);
    // With a 300-pixel plot and an 80-pixel drag, the shift is 80/300*10 = 2.667 units; not
    // inverted, dragging right proposes -2.667..7.333.
    const double shift = std::abs(c.drag) / static_cast<double>(chart.plotRect().width()) * 10 * c.direction;
    EXPECT_NEAR(asked.back().first, shift, 1e-9);
    EXPECT_NEAR(asked.back().second, 10 + shift, 1e-9);
    EXPECT_NEAR(asked.back().second - asked.back().first, 10, 1e-9) << "no zoom";
    const auto range = chart.bottomRange();
    if (c.allow) {
        EXPECT_NEAR(range.first, shift, 1e-9);
        // One scrolled signal for each allowed move.
        EXPECT_EQ(scrolled, 2);
    } else {
        // Refused proposals leave the range and the signal untouched, while the last proposal
        // still carries the whole drag.
        EXPECT_EQ(range, std::make_pair(0.0, 10.0));
        EXPECT_EQ(scrolled, 0);
    }
    // panByPixels reports whether the callback allowed the same drag.
    EXPECT_EQ(chart.panByPixels(c.drag), c.allow);
}

// Inverting the axis flips the sign of the range's move for the same drag.
INSTANTIATE_TEST_SUITE_P(Drags, ChartPanning,
                         ::testing::Values(PanCase{false, true, 80, -1}, PanCase{false, false, 80, -1},
                                           PanCase{false, true, -80, 1}, PanCase{true, true, 80, 1},
                                           PanCase{true, false, -80, -1}));

// Counts the paints that reach the widget.
class CountingChart : public ChartWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        ChartWidget::paintEvent(event);
    }
};

// Pending paints are flushed first, so only those caused by change are counted; repeated update
// requests collapse into one paint.
int paintsAfter(CountingChart& chart, const std::function<void()>& change) {
    QCoreApplication::processEvents();
    chart.paints = 0;
    change();
    QCoreApplication::processEvents();
    return chart.paints;
}

TEST(ChartRepaint, OnlyForRealChangesAndOncePerBatch) {
    CountingChart chart;
    chart.resize(300, 200);
    plainSetUp(chart);
    const int s = chart.addSeries(bars(kRed, {1, 2, 3}));
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));

    // A real colour change costs exactly one paint.
    EXPECT_EQ(paintsAfter(chart, [&] { chart.setSeriesColor(s, kBlue); }), 1);
    const ChartValueAxis left = chart.leftAxis();
    const ChartSeries series = chart.series(s);
    // Each setter gets its current value back, so none of them may repaint.
    EXPECT_EQ(paintsAfter(chart,
                          [&] {
                              chart.setSeriesColor(s, kBlue);
                              chart.setLeftAxis(left);
                              chart.setSeries(s, series);
                              chart.setBottomRange(-0.5, 4.5);
                              chart.setView3D(false);
                              chart.setDepthPercent(40);  // no drawing change while flat
                          }),
              0);
    EXPECT_EQ(paintsAfter(chart,
                          [&] {
                              // Fifty-two changes between beginUpdate and endUpdate give a single
                              // paint.
                              chart.beginUpdate();
                              chart.clearPoints(s);
                              for (int i = 0; i < 50; ++i)
                                  chart.addPoint(s, i, i % 7);
                              chart.setTitleLines({QStringLiteral("t")});
                              chart.endUpdate();
                          }),
              1);
}

TEST(ChartValueFormat, PicturesAsInTheAxisSettings) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // "#,##0" groups thousands, "0.00" rounds to two places (182.333 gives 182.33), "0.0#" drops
    // an unneeded second place, and -0.001 comes out as "0.00" with no sign.
    const Case cases[] = {
        {1234567, "#,##0", "1,234,567"}, {999, "#,##0", "999"},      {0, "#,##0", "0"},
        {1234, "###0", "1234"},          {-1500, "#,##0", "-1,500"}, {182.333, "0.00", "182.33"},
        {182.6, "###0", "183"},          {2.5, "0.0#", "2.5"},       {-0.001, "0.00", "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatChartValue(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.text))
            << c.value << " " << c.format;
}

}  // namespace
}  // namespace pinzo
