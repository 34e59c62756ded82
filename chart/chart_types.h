#pragma once
// The values a ChartWidget draws: series and their points, axes, title and
// background. Plain data with equality, so that the widget can tell a real
// change from a repeated setting and repaint only for the former.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pinzo {

// One point of a series. Without a value it is a null point: it keeps its
// place and label but is not drawn, and no line runs through it.
struct ChartPoint {
    double x = 0;  // in bottom-axis units
    std::optional<double> y;
    QString label;

    bool isNull() const { return !y.has_value(); }
    bool operator==(const ChartPoint&) const = default;
};

enum class ChartSeriesKind { Bar, Line };
enum class ChartAxisSide { Left, Right };

struct ChartSeries {
    ChartSeriesKind kind = ChartSeriesKind::Bar;
    ChartAxisSide axis = ChartAxisSide::Left;
    bool active = true;  // inactive series are neither drawn nor hooked
    QColor color = QColor(255, 0, 0);
    std::vector<ChartPoint> points;

    // Bars. Stacked bars of one axis pile up at equal x in series order;
    // plain bars all stand on the axis base and overlap.
    bool stacked = false;
    int barWidthPercent = 100;  // of the slot one point owns on the bottom axis
    bool barOutline = true;

    // Lines.
    int lineWidth = 1;
    bool markersVisible = true;
    int markerWidth = 3;  // circle markers, pixels
    int markerHeight = 3;
    bool markerOutline = true;
    QColor markerColor;  // invalid: the series colour

    bool operator==(const ChartSeries&) const = default;
};

// A vertical value axis with a manual range.
struct ChartValueAxis {
    bool visible = true;
    double minimum = 0;
    double maximum = 100;
    double increment = 0;  // distance of labels; 0 or less: chosen to fit
    QString labelFormat = QStringLiteral("###0");
    bool grid = true;
    bool axisLine = true;

    bool operator==(const ChartValueAxis&) const = default;
};

enum class ChartBottomLabels {
    Automatic,  // the points' labels when any point has one, else values
    PointLabels,
    Values,
};

struct ChartBottomAxis {
    bool visible = true;
    // Automatic: the range covers all points, or the first page of them
    // when pointsPerPage is set. Otherwise minimum..maximum, fractions
    // allowed. Panning makes the range manual.
    bool automatic = true;
    double minimum = 0;
    double maximum = 1;
    bool inverted = false;  // x grows to the left
    // Above 0: each point owns 1/pointsPerPage of the axis length, which
    // sets the bar width; 0: a point owns the distance to its neighbour.
    int pointsPerPage = 0;
    ChartBottomLabels labels = ChartBottomLabels::Automatic;
    double increment = 0;  // distance of value labels; 0: chosen to fit
    QString labelFormat = QStringLiteral("#,##0");
    bool grid = false;
    bool axisLine = true;

    bool operator==(const ChartBottomAxis&) const = default;
};

struct ChartTitle {
    bool visible = true;
    QStringList lines;  // centred, top to bottom
    QColor color = QColor(0, 0, 0);
    std::optional<QFont> font;  // none: the widget's font

    bool operator==(const ChartTitle&) const = default;
};

enum class ChartGradientDirection { TopToBottom, BottomToTop, LeftToRight, RightToLeft };

// Plain colour, or a gradient that starts with startColor on the side the
// direction names first and ends with endColor on the opposite side.
struct ChartBackground {
    QColor color = QColor(192, 192, 192);
    bool gradient = false;
    QColor startColor = QColor(255, 255, 255);
    QColor endColor = QColor(192, 192, 192);
    ChartGradientDirection direction = ChartGradientDirection::TopToBottom;

    bool operator==(const ChartBackground&) const = default;
};

// Space kept free around the chart, in percent of the chart's width (left,
// right) or height (top, bottom).
struct ChartMargins {
    double left = 3;
    double top = 4;
    double right = 3;
    double bottom = 4;

    bool operator==(const ChartMargins&) const = default;
};

// An axis value as text. The format is the usual picture: '0' a digit that
// is always shown, '#' one shown when needed, ',' thousands separators, '.'
// followed by the decimals; "#,##0" gives "1,234", "###0" gives "1234",
// "0.00" gives "182.33". An empty format gives the shortest exact text.
QString formatChartValue(double value, const QString& format);

}  // namespace pinzo
