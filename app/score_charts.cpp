/*
 * Builds and feeds the two charts beside the score list, a stacked bar chart of games per score
 * class and a line chart of monthly averages with optional game-count bars, plus a read-only memo
 * of monthly averages. The constructor and buildCharts set what never changes; applyColours, fill
 * and draw follow the settings and statistics. fill keeps the chart data that draw, the scroll
 * limits, the gap-bridging hook and the screen-reader descriptions read later, so fill must
 * precede draw. The memo swaps between two documents, each edited in place by changeText.
 */
#include "app/score_charts.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

#include "app/main_box_text.h"
#include "chart/chart_widget.h"
#include "platform/japanese_fonts.h"
#include "platform/qt_text.h"

namespace pinzo {

namespace {

// The counts series is added right after the category lines in buildCharts, and this index must
// stay its position there.
constexpr int kCountsSeries = 7;  // the game-count bars of the average chart

QColor qColor(Colour c) {
    // System colours (high byte set) have no fixed value here: black.
    if (c.value >> 24) return Qt::black;
    // Bits 0–7 are red, 8–15 green and 16–23 blue; 0x0000FF gives pure red.
    return QColor(static_cast<int>(c.value & 0xff), static_cast<int>((c.value >> 8) & 0xff),
                  static_cast<int>((c.value >> 16) & 0xff));
}

// Stored values 1 to 3 pick a direction; 0 and any other value fall back to top to bottom.
ChartGradientDirection direction(int stored) {
    switch (stored) {
        case 1:
            return ChartGradientDirection::BottomToTop;
        case 2:
            return ChartGradientDirection::LeftToRight;
        case 3:
            return ChartGradientDirection::RightToLeft;
        default:
            return ChartGradientDirection::TopToBottom;
    }
}

// The plain colour and the gradient are both filled in; the gradient flag decides which the chart
// uses.
ChartBackground background(Colour plain, bool gradient, Colour start, Colour end, int stored) {
    ChartBackground b;
    b.color = qColor(plain);
    b.gradient = gradient;
    b.startColor = qColor(start);
    b.endColor = qColor(end);
    b.direction = direction(stored);
    return b;
}

const QColor kMaroon(128, 0, 0);

// Chart titles are maroon at 12 pixels, otherwise in the given font.
ChartTitle chartTitle(const QString& line, const QFont& base) {
    ChartTitle t;
    t.lines = {line};
    t.color = kMaroon;
    QFont f = base;
    f.setPixelSize(12);
    t.font = f;
    return t;
}

// The frame of a flat chart's plotting area.
void frameFlatChart(const ChartWidget* chart, QPainter& p, const QRect& plot) {
    // A 3D chart is skipped; a flat one gets a closed rectangle whose bottom edge sits one pixel
    // above the plot's bottom.
    if (chart->view3D()) return;
    const QPoint corners[] = {{plot.left(), plot.bottom() - 1},
                              {plot.left(), plot.top()},
                              {plot.right(), plot.top()},
                              {plot.right(), plot.bottom() - 1},
                              {plot.left(), plot.bottom() - 1}};
    p.drawPolyline(corners, 5);
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// How much of a text's start and end another shares; the two never overlap.
struct SharedEnds {
    qsizetype head = 0;
    qsizetype tail = 0;
};

// The tail is capped at what the head left, so "aa" against "aaa" gives head 2 and tail 0, not
// tail 2.
SharedEnds sharedEnds(const QString& a, const QString& b) {
    const qsizetype limit = std::min(a.size(), b.size());
    SharedEnds s;
    while (s.head < limit && a[s.head] == b[s.head]) ++s.head;
    while (s.tail < limit - s.head && a[a.size() - 1 - s.tail] == b[b.size() - 1 - s.tail]) ++s.tail;
    return s;
}

}  // namespace

// shown must be the document's current text, since only the middle between the shared start and
// end is replaced.
void changeText(QTextDocument& document, const QString& shown, const QString& wanted) {
    const SharedEnds same = sharedEnds(shown, wanted);
    const qsizetype removed = shown.size() - same.head - same.tail;
    const qsizetype inserted = wanted.size() - same.head - same.tail;
    if (removed == 0 && inserted == 0) return;
    // Rewrites the whole text when the change is as large as the result; "abc" to "xyz" has no
    // shared ends, 3 + 3 >= 3, so it is set anew.
    if (removed + inserted >= wanted.size()) {
        document.setPlainText(wanted);
        return;
    }
    // Otherwise the differing span is selected and replaced: "abc" to "abXc" shares head 2 and
    // tail 1, removes nothing and inserts "X" at 2.
    QTextCursor cursor(&document);
    cursor.setPosition(static_cast<int>(same.head));
    cursor.setPosition(static_cast<int>(same.head + removed), QTextCursor::KeepAnchor);
    cursor.insertText(wanted.mid(same.head, inserted));
}

// Percentages outside 1 to 100 are reset to defaults, e.g. a depth of 0 becomes 25, so the charts
// never get a zero or oversized width or depth.
void keepChartSettingsDrawable(ChartSettings& c) {
    if (c.Point3D < 1 || c.Point3D > 100) c.Point3D = 25;
    if (c.PointWidthPercent < 1 || c.PointWidthPercent > 100) c.PointWidthPercent = 100;
    if (c.Avg3D < 1 || c.Avg3D > 100) c.Avg3D = 100;
    if (c.AvgCountsWidthPercent < 1 || c.AvgCountsWidthPercent > 100) c.AvgCountsWidthPercent = 80;
}

ScoreCharts::ScoreCharts(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChartPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    hSplitter_ = new QSplitter(Qt::Horizontal, this);
    hSplitter_->setObjectName(QStringLiteral("HSplitter"));
    buildCharts();
    hSplitter_->addWidget(pointChart_);
    hSplitter_->addWidget(avgChart_);
    // A wider window widens the average chart; the distribution keeps its width.
    hSplitter_->setStretchFactor(0, 0);
    hSplitter_->setStretchFactor(1, 1);
    layout->addWidget(hSplitter_, 1);

    auto* avgPanel = new QWidget(this);
    avgPanel->setObjectName(QStringLiteral("AvgPanel"));
    // The fixed width keeps the average memo out of the splitter, so only the two charts share the
    // resizable space.
    avgPanel->setFixedWidth(kAvgPanelWidth);
    auto* avgLayout = new QVBoxLayout(avgPanel);
    avgLayout->setContentsMargins(0, 0, 0, 0);
    commonGameLabel_ = label("CommonGameLabel", QString::fromUtf8(main_box_text::kAllGames), avgPanel);
    commonGameLabel_->setAlignment(Qt::AlignCenter);
    avgLayout->addWidget(commonGameLabel_);
    avgMemo_ = new QPlainTextEdit(avgPanel);
    avgMemo_->setObjectName(QStringLiteral("AvgMemo"));
    avgMemo_->setReadOnly(true);
    avgMemo_->setFocusPolicy(Qt::NoFocus);
    avgMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    avgMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A list of fixed-pitch Japanese fonts backs the named one, keeping the memo's columns aligned
    // where it is missing.
    QFont fixed(QStringLiteral("ＭＳ ゴシック"));
    fixed.setFamilies(fixedJapaneseFonts());
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPixelSize(12);
    avgMemo_->setFont(fixed);
    avgMemo_->setAccessibleName(QString::fromUtf8(main_box_text::kSpokenAverageList));
    // Two documents, one for the selection's list and one for the whole list; undo is off so
    // replaced text is not kept, and the memo's font is used so a swap doesn't change the layout.
    for (QTextDocument*& list : averageLists_) {
        list = new QTextDocument(this);
        list->setDocumentLayout(new QPlainTextDocumentLayout(list));
        list->setUndoRedoEnabled(false);
        list->setDefaultFont(avgMemo_->font());
    }
    avgMemo_->setDocument(averageLists_[0]);
    avgLayout->addWidget(avgMemo_, 1);
    layout->addWidget(avgPanel);
}

void ScoreCharts::buildCharts() {
    pointChart_ = new ChartWidget(hSplitter_);
    pointChart_->setObjectName(QStringLiteral("PointChart"));
    pointChart_->setMinimumWidth(160);
    avgChart_ = new ChartWidget(hSplitter_);
    avgChart_->setObjectName(QStringLiteral("AvgChart"));
    // Reached with Tab and moved with the arrow keys, heard as charts.
    for (ChartWidget* chart : {pointChart_, avgChart_}) chart->setFocusPolicy(Qt::StrongFocus);
    pointChart_->setAccessibleName(QString::fromUtf8(main_box_text::kPointChartTitle).trimmed());
    avgChart_->setAccessibleName(QString::fromUtf8(main_box_text::kAvgChartTitle).trimmed());
    // The describers build the text a screen reader hears from the data fill stored.
    pointChart_->setDescriber([this] { return pointDescription(); });
    avgChart_->setDescriber([this] { return averageDescription(); });

    pointChart_->beginUpdate();
    pointChart_->setTitle(chartTitle(QString::fromUtf8(main_box_text::kPointChartTitle), font()));
    ChartBottomAxis bottom;
    bottom.automatic = false;
    bottom.labels = ChartBottomLabels::Values;
    bottom.increment = 10;
    bottom.labelFormat = QStringLiteral("#,##0");
    bottom.grid = false;
    bottom.axisLine = false;
    pointChart_->setBottomAxis(bottom);
    ChartValueAxis left;
    left.minimum = 0;
    left.labelFormat = QStringLiteral("###0");
    left.axisLine = false;
    pointChart_->setLeftAxis(left);
    ChartValueAxis noRight;
    noRight.visible = false;
    pointChart_->setRightAxis(noRight);
    pointChart_->setView3D(true);
    pointChart_->setDepthPercent(25);
    // One stacked bar series per category; only the first is active until draw picks the
    // selection.
    for (int k = 0; k < kCategories; ++k) {
        ChartSeries bars;
        bars.kind = ChartSeriesKind::Bar;
        bars.stacked = true;
        bars.barWidthPercent = 100;
        bars.active = k == 0;
        pointChart_->addSeries(bars);
    }
    pointChart_->setAfterDraw([this](QPainter& p, const QRect& plot) { frameFlatChart(pointChart_, p, plot); });
    // Scrolling stays within half a class beyond 0 and 300; with classes 10 wide, from -5 to 305.
    pointChart_->setAllowScroll([this](double minimum, double maximum) {
        const double half = chartData_.classWidth / 2.0;
        return minimum >= -half && maximum <= 300 + half;
    });
    pointChart_->endUpdate();

    avgChart_->beginUpdate();
    avgChart_->setTitle(chartTitle(QString::fromUtf8(main_box_text::kAvgCountsChartTitle), font()));
    ChartBottomAxis months;
    months.automatic = false;
    months.inverted = true;
    months.labels = ChartBottomLabels::PointLabels;
    months.grid = false;
    avgChart_->setBottomAxis(months);
    ChartValueAxis averages;
    // These average and count ranges are starting values; draw replaces the minimum and maximum
    // from the settings.
    averages.minimum = 140;
    averages.maximum = 200;
    averages.increment = 5;
    avgChart_->setLeftAxis(averages);
    ChartValueAxis counts;
    counts.minimum = 0;
    counts.maximum = 100;
    counts.increment = 10;
    counts.grid = false;
    counts.axisLine = false;
    avgChart_->setRightAxis(counts);
    ChartMargins margins = avgChart_->margins();
    margins.left = 4;
    margins.right = 4;
    avgChart_->setMargins(margins);
    for (int k = 0; k < kCategories; ++k) {
        ChartSeries line;
        line.kind = ChartSeriesKind::Line;
        line.active = k == 0;
        line.markerWidth = 3;
        line.markerHeight = 3;
        avgChart_->addSeries(line);
        // The kit draws no line across empty months: bridge them underneath.
        avgChart_->setBeforeDrawValues(k, [this, k](QPainter& p, const QRect&) {
            // Only two drawn points with empty slots between them are joined: slots 2 and 5 with 3
            // and 4 empty give 5 - 2 > 1 and are bridged, while neighbouring slots are left to the
            // kit.
            const ChartSeries& series = avgChart_->series(k);
            const QPointF depth = avgChart_->depthOffset();
            const auto& values = chartData_.averages[static_cast<std::size_t>(k)];
            std::optional<QPointF> prev;
            int prevSlot = 0;
            for (int s = 0; s < static_cast<int>(values.size()); ++s) {
                if (!values[static_cast<std::size_t>(s)]) continue;
                const QPointF at = avgChart_->pointPosition(k, s);
                if (prev && s - prevSlot > 1) {
                    // Flat charts get a line in the series colour; 3D charts get a band from the
                    // gap's two ends to the same points shifted by the depth, outlined in black
                    // and filled with the series colour.
                    if (!avgChart_->view3D()) {
                        p.setPen(QPen(series.color, avgLine_));
                        p.drawLine(at, *prev);
                    } else {
                        p.setPen(QPen(Qt::black, avgLine_));
                        p.setBrush(series.color);
                        const QPointF band[] = {at, *prev, *prev + QPointF(depth.x(), -depth.y()),
                                                at + QPointF(depth.x(), -depth.y())};
                        p.drawPolygon(band, 4);
                    }
                }
                prev = at;
                prevSlot = s;
            }
        });
    }
    // Added after all category lines, so its index is kCountsSeries.
    ChartSeries gameCounts;
    gameCounts.kind = ChartSeriesKind::Bar;
    gameCounts.axis = ChartAxisSide::Right;
    gameCounts.barWidthPercent = 80;
    avgChart_->addSeries(gameCounts);
    avgChart_->setAfterDraw([this](QPainter& p, const QRect& plot) { frameFlatChart(avgChart_, p, plot); });
    // Half a slot of room at each end, from -0.5 to the last month slot plus 0.5.
    avgChart_->setAllowScroll(
        [this](double minimum, double maximum) { return minimum >= -0.5 && maximum <= (monthSlotCount_ - 1) + 0.5; });
    avgChart_->endUpdate();
}

void ScoreCharts::applyColours(const ChartColorSettings& c, Colour countsColour) {
    // The point and average arrays are indexed by category; categories 2 and 3 share one colour,
    // as do 4 and 5.
    const Colour point[] = {c.PointGamesColor,   c.PointSeriesColor,  c.PointSeriesColor1, c.PointSeriesColor1,
                            c.PointSeriesColor2, c.PointSeriesColor2, c.PointSeriesColor3};
    const Colour average[] = {c.AvgGamesColor,   c.AvgSeriesColor,  c.AvgSeriesColor1, c.AvgSeriesColor1,
                              c.AvgSeriesColor2, c.AvgSeriesColor2, c.AvgSeriesColor3};
    pointChart_->beginUpdate();
    avgChart_->beginUpdate();
    for (int k = 0; k < kCategories; ++k) {
        pointChart_->setSeriesColor(k, qColor(point[k]));
        avgChart_->setSeriesColor(k, qColor(average[k]));
    }
    avgChart_->setSeriesColor(kCountsSeries, qColor(countsColour));
    pointChart_->setBackground(
        background(c.PointColor, c.PointGradient, c.PointStartColor, c.PointEndColor, c.PointDirection));
    avgChart_->setBackground(background(c.AvgColor, c.AvgGradient, c.AvgStartColor, c.AvgEndColor, c.AvgDirection));
    pointChart_->endUpdate();
    avgChart_->endUpdate();
}

// Sums the shown categories per class and skips empty classes; class 3 with width 10 reads as 30
// to 39 points. With nothing shown, only the no-games sentence is spoken.
QString ScoreCharts::pointDescription() const {
    const ChartData& d = chartData_;
    QStringList classes;
    for (int b = 0; b < kDistributionClasses; ++b) {
        int games = 0;
        for (int k : shownCategories_) games += d.distribution[static_cast<std::size_t>(k)][static_cast<std::size_t>(b)];
        if (games == 0) continue;
        classes << QStringLiteral("%1～%2点 %3ゲーム").arg(b * d.classWidth).arg(b * d.classWidth + d.classWidth - 1).arg(games);
    }
    const QString what = pointChart_->accessibleName() + QStringLiteral("（") + shownLabel_ + QStringLiteral("）");
    return classes.isEmpty() ? what + QStringLiteral("：ゲームがありません") : what + QStringLiteral("：") + classes.join(QStringLiteral("、"));
}

// Each month lists the shown categories' averages to two decimals, joined by slashes, plus its
// game count; months without a shown average are left out.
QString ScoreCharts::averageDescription() const {
    const ChartData& d = chartData_;
    QStringList months;
    for (std::size_t s = 0; s < d.labels.size(); ++s) {
        QStringList values;
        for (int k : shownCategories_) {
            const auto& average = d.averages[static_cast<std::size_t>(k)];
            if (s < average.size() && average[s]) values << QString::number(static_cast<double>(*average[s]), 'f', 2);
        }
        if (values.isEmpty()) continue;
        QString month = fromCp932(d.labels[s]) + QLatin1Char(' ') + values.join(QStringLiteral(" / "));
        if (s < d.counts.size() && d.counts[s]) month += QStringLiteral("（%1ゲーム）").arg(*d.counts[s]);
        months << month;
    }
    const QString what = avgChart_->accessibleName() + QStringLiteral("（") + shownLabel_ + QStringLiteral("）");
    return months.isEmpty() ? what + QStringLiteral("：ゲームがありません") : what + QStringLiteral("：") + months.join(QStringLiteral("、"));
}

// The chart data are kept for later draws, describers, scroll limits and the bridging hook.
void ScoreCharts::fill(const Statistics& stats, bool pointStep, bool avgMonthly, Date today) {
    chartData_ = fillCharts(stats, pointStep, avgMonthly, today);
    const ChartData& d = chartData_;
    // Every line of the average chart names the same months.
    std::vector<QString> labels;
    labels.reserve(d.labels.size());
    for (const std::string& label : d.labels) labels.push_back(fromCp932(label));
    pointChart_->beginUpdate();
    avgChart_->beginUpdate();
    for (int k = 0; k < kCategories; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        std::vector<ChartPoint> bars;
        bars.reserve(kDistributionClasses);
        for (int b = 0; b < kDistributionClasses; ++b) {
            bars.push_back(
                {static_cast<double>(b * d.classWidth), d.distribution[kk][static_cast<std::size_t>(b)], {}});
        }
        pointChart_->setPoints(k, bars);
        std::vector<ChartPoint> line;
        line.reserve(d.labels.size());
        for (std::size_t s = 0; s < d.labels.size(); ++s) {
            // Line points sit at the slot index with the month label; an empty month keeps no y,
            // and the kit leaves a gap that the before-draw hook bridges.
            ChartPoint p{static_cast<double>(s), std::nullopt, labels[s]};
            if (d.averages[kk][s]) p.y = *d.averages[kk][s];
            line.push_back(p);
        }
        avgChart_->setPoints(k, line);
    }
    std::vector<ChartPoint> counts;
    for (std::size_t s = 0; s < d.counts.size(); ++s) {
        // Counts use the month labels by index, so they must be no more than the labels.
        ChartPoint p{static_cast<double>(s), std::nullopt, labels[s]};
        if (d.counts[s]) p.y = *d.counts[s];
        counts.push_back(p);
    }
    avgChart_->setPoints(kCountsSeries, counts);
    pointChart_->endUpdate();
    avgChart_->endUpdate();
}

void ScoreCharts::draw(const ChartSettings& c, int game, const Statistics& stats, bool lifetime) {
    // The line width is kept for the bridging hook, which draws after this returns.
    avgLine_ = c.AvgLine;
    pointChart_->beginUpdate();
    avgChart_->beginUpdate();
    ChartValueAxis right = avgChart_->rightAxis();
    right.visible = c.AvgCountsGame;

    const int g = game;
    // Every category is hidden first; only the selection's are shown again below.
    for (int k = 0; k < kCategories; ++k) {
        pointChart_->setSeriesActive(k, false);
        avgChart_->setSeriesActive(k, false);
    }

    // The distribution around the shown average.
    long long allGames = 0;
    int largest = 0;
    // The largest class and the game total come from the first category's row.
    for (int count : chartData_.distribution[0]) {
        allGames += count;
        largest = std::max(largest, count);
    }
    const bool noGames = allGames == 0;
    const int w = chartData_.classWidth;
    // The summary's total and games arrive as text; text that doesn't parse reads as 0.
    const DistributionRange range = distributionRange(c.PointAuto, c.PointStandard, c.PointBarCount, w, noGames,
                                                      QString::fromStdString(stats.summary.total).toLongLong(),
                                                      QString::fromStdString(stats.summary.games).toLongLong());
    ChartBottomAxis classes = pointChart_->bottomAxis();
    classes.automatic = false;
    classes.minimum = range.axisMinimum;
    classes.maximum = range.axisMaximum;
    classes.pointsPerPage = range.pointsPerPage;
    pointChart_->setBottomAxis(classes);
    ChartValueAxis counts = pointChart_->leftAxis();
    counts.maximum = distributionAxisMaximum(largest, w);
    counts.increment = counts.maximum <= 20 ? 1 : 0;  // label every count while they fit
    pointChart_->setLeftAxis(counts);
    // A depth of 100 percent means a flat chart; any other value draws in 3D at that depth.
    pointChart_->setView3D(c.Point3D != 100);
    pointChart_->setDepthPercent(c.Point3D);
    for (int k = 0; k < kCategories; ++k) {
        pointChart_->editSeries(k, [&c](ChartSeries& s) {
            s.barOutline = c.PointFrame;
            s.barWidthPercent = c.PointWidthPercent;
        });
    }

    // The averages of the shown categories.
    const auto selection = gameSelection(g);
    // With no selection, the average range is judged from the first category alone.
    const AverageRange avg = averageRange(c.AvgAuto, c.AvgMax, c.AvgMin, noGames, chartData_,
                                          selection ? selection->categories : std::vector<int>{0}, c.AvgCountsGame);
    const int m = shownMonthCount(stats, c.AvgMonthly, lifetime, c.Avg360Auto, c.Avg360Max, monthSlotCount_);
    ChartBottomAxis months = avgChart_->bottomAxis();
    months.minimum = -0.5;
    // The axis is centred on whole slots: 12 months span -0.5 to 11.5 with all 12 on one page.
    months.maximum = m - 0.5;
    months.pointsPerPage = m;
    avgChart_->setBottomAxis(months);
    ChartValueAxis averages = avgChart_->leftAxis();
    averages.minimum = avg.bottom;
    averages.maximum = avg.top;
    avgChart_->setLeftAxis(averages);
    avgChart_->setView3D(c.Avg3D != 100);
    avgChart_->setDepthPercent(c.Avg3D);
    for (int k = 0; k < kCategories; ++k) {
        avgChart_->editSeries(k, [&c](ChartSeries& s) {
            s.markerOutline = c.AvgFrame;
            s.markerWidth = c.AvgWidth;
            s.markerHeight = c.AvgHeight;
            s.lineWidth = c.AvgLine;
        });
    }

    // The game counts on the right axis.
    ChartMargins margins = avgChart_->margins();
    avgChart_->setSeriesActive(kCountsSeries, c.AvgCountsGame);
    if (c.AvgCountsGame) {
        avgChart_->setTitleLines({QString::fromUtf8(main_box_text::kAvgCountsChartTitle)});
        margins.bottom = 4;
        avgChart_->editSeries(kCountsSeries, [&c](ChartSeries& s) {
            s.barWidthPercent = c.AvgCountsWidthPercent;
            s.barOutline = c.AvgCountsFrame;
        });
        right.minimum = 0;
        right.maximum = countAxisMaximum(chartData_, c.AvgCountsAuto, c.AvgCountsMax);
    } else {
        avgChart_->setTitleLines({QString::fromUtf8(main_box_text::kAvgChartTitle)});
        margins.bottom = 8;
    }
    avgChart_->setMargins(margins);
    avgChart_->setRightAxis(right);

    // With no selection, nothing is described and the game label keeps its last text.
    shownCategories_ = selection ? selection->categories : std::vector<int>{};
    shownLabel_ = selection ? QString::fromUtf8(selection->label) : QString();
    if (selection) {
        for (int k : selection->categories) {
            pointChart_->setSeriesActive(k, true);
            avgChart_->setSeriesActive(k, true);
        }
        commonGameLabel_->setText(QString::fromUtf8(selection->label));
    }
    pointChart_->endUpdate();
    avgChart_->endUpdate();

    // The list of monthly averages, newest at the bottom and in view.
    QStringList lines;
    for (const std::string& line : averageListLines(stats, monthSlotCount_, c.AvgMonthly)) {
        lines << fromCp932(line);
    }
    // The selection's document is chosen when any rows are selected.
    showAverageList(lines.join(QLatin1Char('\n')), stats.selectedCount > 0);
    // Scrolled rather than moving the cursor there: the memo then lays out
    // only the lines it shows.
    QScrollBar* bar = avgMemo_->verticalScrollBar();
    // Scrolled to the end so the newest month shows.
    bar->setValue(bar->maximum());
}

void ScoreCharts::showAverageList(const QString& text, bool ofSelection) {
    // Index 1 holds lists of selected rows and 0 the whole list; each document keeps its last text
    // in averageTexts_, so changeText can change only what differs.
    const std::size_t use = ofSelection ? 1 : 0;
    QTextDocument* list = averageLists_[use];
    changeText(*list, averageTexts_[use], text);
    averageTexts_[use] = text;
    if (avgMemo_->document() == list) {
        // Text the user selected in the old list goes, as it did when the
        // whole text was set anew.
        if (QTextCursor cursor = avgMemo_->textCursor(); cursor.hasSelection()) {
            cursor.clearSelection();
            avgMemo_->setTextCursor(cursor);
        }
        return;
    }
    // The memo's font may have changed since the document was last shown.
    if (list->defaultFont() != avgMemo_->font()) list->setDefaultFont(avgMemo_->font());
    avgMemo_->setDocument(list);
    // The memo tells a screen reader only of changes within the document it
    // shows: the other one shown instead is told as the whole text replaced,
    // as a new text set in one document is.
    if (QAccessible::isActive()) {
        // The change is reported as the other document's text replaced by this one.
        QAccessibleTextUpdateEvent replaced(avgMemo_, 0, averageTexts_[1 - use], text);
        QAccessible::updateAccessibility(&replaced);
    }
}

}  // namespace pinzo
