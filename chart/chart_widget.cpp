/*
 * A widget that paints bar and line charts from series, value axes, a bottom axis, a title and a
 * background, all held as plain values. Most setters store a value only when it differs and call
 * changed(), which repaints at once or, between beginUpdate and endUpdate, once at the end. draw()
 * builds a Layout for the target rectangle and publishes it in drawing_ while painting, so hooks
 * that ask for positions see the same geometry. Keys, mouse drags and panTo make the bottom range
 * manual, subject to allowScroll_, and emit scrolled when the range actually moves.
 */
#include "chart/chart_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pinzo {

namespace {

constexpr double kTick = 4;  // axis tick length, pixels
constexpr double kGap = 3;   // between a tick and its label
constexpr double kEpsilon = 1e-9;

// Rounds up to 1, 2, 5 or 10 times a power of ten: 0.37 has power 0.1 and f 3.7, giving 5 × 0.1 =
// 0.5. Zero, a negative value or NaN gives 1.
double niceStep(double raw) {
    if (!(raw > 0)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

// Label values from minimum to maximum: multiples of increment (or of a
// round step), widened by 2, 5, 10, 20 ... until neighbours are at least
// minSpacing pixels apart on an axis of length pixels.
std::vector<double> axisTicks(double minimum, double maximum, double increment, double length, double minSpacing) {
    std::vector<double> ticks;
    const double span = maximum - minimum;
    if (!(span > 0) || !(length > 0)) return ticks;
    // Example: a span of 100 on 300 pixels with 15 pixels of spacing asks for 5 units, niceStep
    // gives 5, and 5/100 × 300 = 15 pixels is already enough, so the loop below does not widen it.
    const double base = increment > 0 ? increment : niceStep(span * minSpacing / length);
    static constexpr double kFactors[] = {1, 2, 5};
    double step = base;
    // k % 3 picks 1, 2 or 5 and k / 3 the power of ten, so steps grow as base × 2, 5, 10, 20, 50,
    // 100 and so on. The k < 60 bound stops the widening on very short axes.
    for (int k = 1; step / span * length < minSpacing && k < 60; ++k)
        step = base * kFactors[k % 3] * std::pow(10.0, k / 3);
    // The smallest multiple of step at or above minimum. The epsilon keeps a quotient such as
    // 3.0000000004 from rounding up to 4 and dropping a label that sits on the minimum.
    const double first = std::ceil(minimum / step - kEpsilon) * step;
    for (int i = 0;; ++i) {
        const double v = first + i * step;
        if (v > maximum + step * kEpsilon || i > 10000) break;
        // Values within a rounding error of zero become exactly 0, so an empty format prints "0"
        // instead of a tiny leftover such as 1e-17.
        ticks.push_back(std::abs(v) < step * kEpsilon ? 0.0 : v);
    }
    return ticks;
}

// The tolerance is absolute for magnitudes up to 1 and relative above, so large x values still
// compare equal after rounding.
bool sameX(double a, double b) { return std::abs(a - b) <= kEpsilon * std::max(1.0, std::abs(a)); }

// Side and top faces of 3D bars are shaded from the bar's colour.
QColor sideColor(const QColor& c) { return c.darker(150); }
QColor topColor(const QColor& c) { return c.lighter(130); }

}  // namespace

// The geometry of one draw. The back wall is the front rectangle moved dx right and dy up, and
// slot is the pixel width that one point owns.
struct ChartWidget::Layout {
    QRect outer;
    QRectF title;
    QRectF front;  // the front plotting rectangle
    double dx = 0;
    double dy = 0;
    double xMin = 0;
    double xMax = 1;
    double slot = 0;  // pixels one point owns on the bottom axis
    bool inverted = false;
    QFont labelFont;
    QFont titleFont;

    QRectF back() const { return front.translated(dx, -dy); }
    double xPixel(double x) const {
        // Linear in x: with xMin 0, xMax 10, left 50 and width 200, x = 5 maps to 150; when
        // inverted it maps to right minus 100.
        const double t = (x - xMin) / (xMax - xMin);
        return inverted ? front.right() - t * front.width() : front.left() + t * front.width();
    }
    static double yPixel(const QRectF& r, const ChartValueAxis& axis, double v) {
        const double span = axis.maximum - axis.minimum;
        // A range with no positive span puts every value on the bottom edge.
        if (!(span > 0)) return r.bottom();
        return r.bottom() - (v - axis.minimum) / span * r.height();
    }
    // The plotting area with its depth, where series may draw.
    QPainterPath clip() const {
        // Without depth this is just the front rectangle. With depth it is the outline of the
        // front and back walls together, so bars and lines may reach into the 3D area.
        QPainterPath path;
        if (dx == 0 && dy == 0) {
            path.addRect(front);
            return path;
        }
        const QRectF b = back();
        path.moveTo(front.bottomLeft());
        path.lineTo(front.topLeft());
        path.lineTo(b.topLeft());
        path.lineTo(b.topRight());
        path.lineTo(b.bottomRight());
        path.lineTo(front.bottomRight());
        path.closeSubpath();
        return path;
    }
};

namespace {

// A screen reader hears a chart as a chart, with the name and description
// the owner gives it, instead of an unknown object.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(ChartWidget* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
    QString text(QAccessible::Text t) const override {
        const auto* chart = static_cast<const ChartWidget*>(widget());
        // The owner's accessibleDescription wins. Only when it is empty does the chart's own
        // description() answer.
        if (t == QAccessible::Description && chart->accessibleDescription().isEmpty()) return chart->description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* chartAccessible(const QString& className, QObject* object) {
    // Returning nullptr for any other class lets Qt go on to its other accessibility factories.
    if (className != QLatin1String("pinzo::ChartWidget") || !object) return nullptr;
    auto* chart = qobject_cast<ChartWidget*>(object);
    return chart ? new ChartAccessible(chart) : nullptr;
}

}  // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    // A function-local static, so the factory is installed once per process however many charts
    // are made.
    static const bool installed = (QAccessible::installFactory(chartAccessible), true);
    (void)installed;
    // draw() fills the whole rectangle with the background, so Qt need not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::beginUpdate() { ++updateDepth_; }

void ChartWidget::endUpdate() {
    // Only the outermost endUpdate repaints, and only if a change arrived while updates were held.
    // An unmatched call at depth 0 is ignored.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && pending_) {
        pending_ = false;
        update();
    }
}

void ChartWidget::changed() {
    if (updateDepth_ > 0)
        pending_ = true;
    else
        update();
}

int ChartWidget::addSeries(const ChartSeries& series) {
    // beforeDrawValues_ is kept parallel to series_, one hook slot per series. The returned index
    // is the new series' position.
    series_.push_back(series);
    beforeDrawValues_.emplace_back();
    changed();
    return seriesCount() - 1;
}

void ChartWidget::clearSeries() {
    if (series_.empty()) return;
    series_.clear();
    beforeDrawValues_.clear();
    changed();
}

void ChartWidget::setSeries(int index, const ChartSeries& series) {
    // at() throws std::out_of_range on a bad index, as in the other per-series setters.
    ChartSeries& held = series_.at(static_cast<std::size_t>(index));
    if (held == series) return;
    held = series;
    changed();
}

void ChartWidget::setSeriesActive(int index, bool active) {
    editSeries(index, [active](ChartSeries& s) { s.active = active; });
}

void ChartWidget::setSeriesColor(int index, const QColor& color) {
    editSeries(index, [&color](ChartSeries& s) { s.color = color; });
}

void ChartWidget::setPoints(int index, const std::vector<ChartPoint>& points) {
    auto& held = series_.at(static_cast<std::size_t>(index)).points;
    // Equal points return without a repaint. addPoint and addNullPoint below always repaint.
    if (held == points) return;
    held = points;
    changed();
}

void ChartWidget::clearPoints(int index) { setPoints(index, {}); }

void ChartWidget::addPoint(int index, double x, double y, const QString& label) {
    series_.at(static_cast<std::size_t>(index)).points.push_back({x, y, label});
    changed();
}

void ChartWidget::addNullPoint(int index, double x, const QString& label) {
    series_.at(static_cast<std::size_t>(index)).points.push_back({x, std::nullopt, label});
    changed();
}

void ChartWidget::setBeforeDrawValues(int index, DrawHook hook) {
    beforeDrawValues_.at(static_cast<std::size_t>(index)) = std::move(hook);
    changed();
}

void ChartWidget::setLeftAxis(const ChartValueAxis& axis) {
    if (left_ == axis) return;
    left_ = axis;
    changed();
}

void ChartWidget::setRightAxis(const ChartValueAxis& axis) {
    if (right_ == axis) return;
    right_ = axis;
    changed();
}

void ChartWidget::setBottomAxis(const ChartBottomAxis& axis) {
    if (bottom_ == axis) return;
    bottom_ = axis;
    changed();
}

void ChartWidget::setBottomRange(double minimum, double maximum) {
    ChartBottomAxis axis = bottom_;
    // Any explicit range turns the axis manual, so it stops following the points.
    axis.automatic = false;
    axis.minimum = minimum;
    axis.maximum = maximum;
    setBottomAxis(axis);
}

double ChartWidget::pointSlot() const {
    // The smallest positive gap between the sorted x values of all series together; gaps within
    // kEpsilon count as the same x. For xs {0, 2, 3, 3} the gaps are 2, 1 and 0, giving 1. Fewer
    // than two distinct x values give 1.
    std::vector<double> xs;
    for (const ChartSeries& s : series_)
        for (const ChartPoint& p : s.points) xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    double slot = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double d = xs[i] - xs[i - 1];
        if (d > kEpsilon && (slot == 0 || d < slot)) slot = d;
    }
    return slot > 0 ? slot : 1;
}

std::pair<double, double> ChartWidget::bottomRange() const {
    if (!bottom_.automatic) return {bottom_.minimum, bottom_.maximum};
    double lo = 0;
    double hi = 0;
    bool any = false;
    for (const ChartSeries& s : series_)
        for (const ChartPoint& p : s.points) {
            lo = any ? std::min(lo, p.x) : p.x;
            hi = any ? std::max(hi, p.x) : p.x;
            any = true;
        }
    const double slot = pointSlot();
    if (!any) return {-0.5, 0.5};
    lo -= slot / 2;
    hi = bottom_.pointsPerPage > 0 ? lo + bottom_.pointsPerPage * slot : hi + slot / 2;
    return {lo, hi};
}

void ChartWidget::setTitle(const ChartTitle& title) {
    if (title_ == title) return;
    title_ = title;
    changed();
}

void ChartWidget::setTitleLines(const QStringList& lines) {
    ChartTitle t = title_;
    t.lines = lines;
    setTitle(t);
}

void ChartWidget::setBackground(const ChartBackground& background) {
    if (background_ == background) return;
    background_ = background;
    changed();
}

void ChartWidget::setMargins(const ChartMargins& margins) {
    if (margins_ == margins) return;
    margins_ = margins;
    changed();
}

void ChartWidget::setView3D(bool on) {
    if (view3D_ == on) return;
    view3D_ = on;
    changed();
}

void ChartWidget::setDepthPercent(int percent) {
    // Clamped to 1..100. The repaint happens only in 3D, because depth has no effect otherwise.
    percent = std::clamp(percent, 1, 100);
    if (depthPercent_ == percent) return;
    depthPercent_ = percent;
    if (view3D_) changed();
}

void ChartWidget::setAfterDraw(DrawHook hook) {
    afterDraw_ = std::move(hook);
    changed();
}

// --- geometry ---------------------------------------------------------------

ChartWidget::Layout ChartWidget::layoutFor(const QRect& rect) const {
    Layout l;
    l.outer = rect;
    l.labelFont = font();
    l.titleFont = title_.font.value_or(font());
    const QFontMetricsF fm(l.labelFont);
    const double w = rect.width();
    const double h = rect.height();
    // Margins are percentages of the whole rectangle: on a width of 400, left and right margins of
    // 3 place the inner area 12 pixels from each side, 376 wide.
    QRectF inner(rect.x() + w * margins_.left / 100, rect.y() + h * margins_.top / 100,
                 w * (1 - (margins_.left + margins_.right) / 100), h * (1 - (margins_.top + margins_.bottom) / 100));

    double top = inner.top();
    if (title_.visible && !title_.lines.isEmpty()) {
        const QFontMetricsF tm(l.titleFont);
        l.title = QRectF(inner.left(), inner.top(), inner.width(),
                         tm.lineSpacing() * static_cast<double>(title_.lines.size()));
        // A gap of 0.4 of a line height separates the title from the plot.
        top = l.title.bottom() + tm.height() * 0.4;
    }
    // The top label of a value axis is centred on the top edge.
    if (left_.visible || right_.visible) top += fm.height() / 2;

    // A hidden axis takes no width. A visible one takes its widest label, the tick, the gap and 2
    // more pixels.
    auto labelWidth = [this, &l](const ChartValueAxis& axis) {
        if (!axis.visible) return 0.0;
        return widestLabel(l.labelFont, axis) + kTick + kGap + 2;
    };
    const double leftWidth = labelWidth(left_);
    const double rightWidth = labelWidth(right_);
    const double bottomHeight = bottom_.visible ? fm.height() + kTick + kGap : 0;

    QRectF area(inner.left() + leftWidth, top, inner.width() - leftWidth - rightWidth,
                inner.bottom() - top - bottomHeight);
    if (view3D_) {
        // Depth is depthPercent of 20% of the shorter side of the area: 300 × 200 at 50% gives
        // round(0.5 × 0.2 × 200) = 20 pixels for both dx and dy.
        const double depth =
            std::round(depthPercent_ / 100.0 * 0.2 * std::max(0.0, std::min(area.width(), area.height())));
        l.dx = depth;
        l.dy = depth;
    }
    // Whole pixels keep edges and bars crisp; right and bottom are the
    // edges after the last pixel.
    const double x0 = std::round(area.left());
    // The front is lowered by dy and narrowed by dx, leaving room for the back wall above and to
    // the right. Width and height are kept at least 1.
    const double y0 = std::round(area.top() + l.dy);
    l.front = QRectF(x0, y0, std::max(1.0, std::round(area.right() - l.dx) - x0),
                     std::max(1.0, std::round(area.bottom()) - y0));

    const auto [lo, hi] = bottomRange();
    l.xMin = lo;
    // A range with no span is widened to one unit, so xPixel never divides by zero.
    l.xMax = hi > lo ? hi : lo + 1;
    l.inverted = bottom_.inverted;
    // With pointsPerPage the slot is the front's width divided by it. Otherwise pointSlot is
    // converted to pixels: a slot of 1 over a range of 10 on 200 pixels gives 20.
    l.slot = bottom_.pointsPerPage > 0 ? l.front.width() / bottom_.pointsPerPage
                                       : pointSlot() / (l.xMax - l.xMin) * l.front.width();
    return l;
}

double ChartWidget::widestLabel(const QFont& font, const ChartValueAxis& axis) const {
    const QString key = font.key();
    // Up to eight remembered results, keyed by the font and by the range, increment and format
    // that decide which labels exist. Visibility, grid and line settings do not change the width.
    for (const LabelWidth& known : labelWidths_) {
        if (known.font == key && known.axis.minimum == axis.minimum && known.axis.maximum == axis.maximum &&
            known.axis.increment == axis.increment && known.axis.labelFormat == axis.labelFormat) {
            return known.width;
        }
    }
    const QFontMetricsF fm(font);
    // A label's width in a font never changes, and the charts of a window
    // and their ranges share most labels: each text is shaped once. Where
    // the font's digits are all of one width, as figures for tables are,
    // labels that differ only in their digits are as wide as each other and
    // one of them stands for all: an axis of counts has up to a thousand.
    static QHash<QString, QHash<QString, double>> measured;
    // Caps on the shared cache: above 16 fonts it is emptied, and above 20000 texts only that
    // font's entries are dropped.
    if (measured.size() > 16) measured.clear();
    QHash<QString, double>& widths = measured[key];
    if (widths.size() > 20000) widths.clear();
    const auto measure = [&](const QString& text) {
        auto it = widths.constFind(text);
        if (it == widths.cend()) it = widths.insert(text, fm.horizontalAdvance(text));
        return it.value();
    };
    bool evenDigits = true;
    // Digits 1 to 9 are each measured against 0. A single different width turns off the shape
    // shortcut below.
    for (char d = '1'; d <= '9' && evenDigits; ++d)
        evenDigits = measure(QString(QLatin1Char(d))) == measure(QStringLiteral("0"));
    QSet<QString> shapes;
    const auto width = [&](double v) {
        const QString text = formatChartValue(v, axis.labelFormat);
        if (!evenDigits) return measure(text);
        QString shape = text;
        for (QChar& c : shape)
            if (c.isDigit()) c = QLatin1Char('0');
        // For example, "1,234" and "9,876" share the shape "0,000". The later one returns 0, which
        // cannot exceed the width already counted for the first.
        if (shapes.contains(shape)) return 0.0;
        shapes.insert(shape);
        return measure(text);
    };
    double widest = 0;
    // Ticks are taken for a nominal 1000-pixel axis at 1-pixel spacing, so the label set, and the
    // cached width, do not depend on the widget's size. The two ends are added in case they fall
    // between ticks.
    for (double v : axisTicks(axis.minimum, axis.maximum, axis.increment, 1000, 1)) widest = std::max(widest, width(v));
    widest = std::max({widest, width(axis.minimum), width(axis.maximum)});
    // Two axes in a font or two: a handful of entries, never a growing list.
    if (labelWidths_.size() >= 8) labelWidths_.erase(labelWidths_.begin());
    labelWidths_.push_back({key, axis, widest});
    return widest;
}

const ChartWidget::Layout& ChartWidget::currentLayout(Layout& scratch) const {
    // While draw() runs, drawing_ points at its Layout, so a hook asking for positions gets the
    // geometry being painted. Otherwise a new layout is built for the widget's current rectangle.
    if (drawing_) return *drawing_;
    scratch = layoutFor(rect());
    return scratch;
}

QRect ChartWidget::plotRect() const {
    Layout scratch;
    return currentLayout(scratch).front.toRect();
}

// The size overloads lay out a rectangle at the origin, independent of the widget's current size.
QRect ChartWidget::plotRect(const QSize& size) const { return layoutFor(QRect(QPoint(0, 0), size)).front.toRect(); }

QPointF ChartWidget::depthOffset() const {
    Layout scratch;
    const Layout& l = currentLayout(scratch);
    return {l.dx, l.dy};
}

QPointF ChartWidget::depthOffset(const QSize& size) const {
    const Layout l = layoutFor(QRect(QPoint(0, 0), size));
    return {l.dx, l.dy};
}

QPointF ChartWidget::pointPosition(int series, int index) const {
    Layout scratch;
    return positionIn(currentLayout(scratch), series, index);
}

QPointF ChartWidget::pointPosition(int series, int index, const QSize& size) const {
    return positionIn(layoutFor(QRect(QPoint(0, 0), size)), series, index);
}

namespace {

double axisBase(const ChartValueAxis& axis) {
    // Bars stand on zero clamped into the axis range: 20..100 gives 20 and -50..50 gives 0. When
    // maximum is below minimum, the result is minimum.
    return std::clamp(0.0, axis.minimum, std::max(axis.minimum, axis.maximum));
}

// What the active stacked bar series before series index on the same axis
// pile up at x.
double stackBelow(const std::vector<ChartSeries>& all, std::size_t index, std::size_t point, double x) {
    // Non-stacked bars and lines start from nothing. A null point below adds 0.
    const ChartSeries& own = all[index];
    if (own.kind != ChartSeriesKind::Bar || !own.stacked) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const ChartSeries& s = all[i];
        if (!s.active || s.kind != ChartSeriesKind::Bar || !s.stacked || s.axis != own.axis) continue;
        // Stacked series normally share their x by index.
        if (point < s.points.size() && sameX(s.points[point].x, x)) {
            sum += s.points[point].y.value_or(0);
            continue;
        }
        for (const ChartPoint& p : s.points)
            if (sameX(p.x, x)) sum += p.y.value_or(0);
    }
    return sum;
}

}  // namespace

QPointF ChartWidget::positionIn(const Layout& l, int series, int index) const {
    const auto si = static_cast<std::size_t>(series);
    const auto pi = static_cast<std::size_t>(index);
    const ChartSeries& s = series_.at(si);
    const ChartPoint& p = s.points.at(pi);
    const ChartValueAxis& axis = s.axis == ChartAxisSide::Left ? left_ : right_;
    const double x = l.xPixel(p.x);
    // Null points sit on the axis base, so the hooks get a position even where nothing is drawn.
    if (p.isNull()) return {x, Layout::yPixel(l.front, axis, axisBase(axis))};
    double value = *p.y;
    // For bars the position is the top of the bar: its value raised by the base and by whatever
    // stacks below it. Line values are placed as they are.
    if (s.kind == ChartSeriesKind::Bar) value += axisBase(axis) + (s.stacked ? stackBelow(series_, si, pi, p.x) : 0);
    return {x, Layout::yPixel(l.front, axis, value)};
}

// --- drawing ----------------------------------------------------------------

namespace {

struct BarPiece {
    // screenX orders the pieces for drawing.
    double screenX;
    QRect front;
    QColor color;
    bool outline;
};

void drawBarDepth(QPainter& p, const BarPiece& b, double dx, double dy) {
    const QPointF tl = b.front.topLeft();
    // QRect's right and bottom are the last pixels inside it, so 1 is added to reach the outer
    // edge. The side and top faces are parallelograms reaching (dx, -dy) towards the back.
    const QPointF tr(b.front.right() + 1, b.front.top());
    const QPointF br(b.front.right() + 1, b.front.bottom() + 1);
    const QPointF d(dx, -dy);
    p.setPen(b.outline ? QPen(Qt::black, 0) : Qt::NoPen);
    p.setBrush(sideColor(b.color));
    p.drawPolygon(QPolygonF({tr, br, br + d, tr + d}));
    p.setBrush(topColor(b.color));
    p.drawPolygon(QPolygonF({tl, tr, tr + d, tl + d}));
}

void drawBarFront(QPainter& p, const BarPiece& b) {
    p.fillRect(b.front, b.color);
    if (b.outline) {
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        // Shrunk by one so the cosmetic outline lies on the fill's own last pixels.
        p.drawRect(b.front.adjusted(0, 0, -1, -1));
    }
}

}  // namespace

void ChartWidget::draw(QPainter& painter, const QRect& rect) const {
    const Layout l = layoutFor(rect);
    // The guard clears drawing_ on every exit, including an exception thrown from a hook, so no
    // dangling Layout pointer is left behind.
    struct Guard {
        const Layout*& slot;
        ~Guard() { slot = nullptr; }
    } guard{drawing_};
    drawing_ = &l;

    painter.save();
    // Edges stay on whole pixels. Lines turn antialiasing on only while they draw.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(rect);

    // Background over the whole chart.
    if (background_.gradient) {
        QPointF from = rect.topLeft();
        QPointF to = rect.bottomLeft();
        // The default runs top to bottom along the left edge. Each direction sets from and to so
        // that startColor lies on the side the direction names first.
        switch (background_.direction) {
            case ChartGradientDirection::TopToBottom:
                break;
            case ChartGradientDirection::BottomToTop:
                std::swap(from, to);
                break;
            case ChartGradientDirection::LeftToRight:
                to = rect.topRight();
                break;
            case ChartGradientDirection::RightToLeft:
                from = rect.topRight();
                to = rect.topLeft();
                break;
        }
        QLinearGradient g(from, to);
        g.setColorAt(0, background_.startColor);
        g.setColorAt(1, background_.endColor);
        painter.fillRect(rect, g);
    } else {
        painter.fillRect(rect, background_.color);
    }

    // Title.
    if (!l.title.isEmpty()) {
        painter.setFont(l.titleFont);
        painter.setPen(title_.color);
        const double line = QFontMetricsF(l.titleFont).lineSpacing();
        // One row of lineSpacing per title line, centred horizontally and not clipped.
        for (qsizetype i = 0; i < title_.lines.size(); ++i)
            painter.drawText(
                QRectF(l.title.left(), l.title.top() + line * static_cast<double>(i), l.title.width(), line),
                Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, title_.lines.at(i));
    }

    const QFontMetricsF fm(l.labelFont);
    const QRectF& f = l.front;
    const QRectF b = l.back();
    const bool depth = l.dx != 0 || l.dy != 0;

    // Walls.
    if (depth) {
        // A translucent back wall, with a darker left wall and floor, all with a thin grey
        // outline.
        painter.setPen(QPen(QColor(96, 96, 96), 0));
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawRect(b);
        painter.setBrush(QColor(0, 0, 0, 28));
        painter.drawPolygon(QPolygonF({f.bottomLeft(), f.topLeft(), b.topLeft(), b.bottomLeft()}));
        painter.setBrush(QColor(0, 0, 0, 18));
        painter.drawPolygon(QPolygonF({f.bottomLeft(), f.bottomRight(), b.bottomRight(), b.bottomLeft()}));
    }

    // Grid lines, on the back wall in 3D.
    const double minLabelSpacing = fm.height() + 2;
    const auto leftTicks = left_.visible
                               ? axisTicks(left_.minimum, left_.maximum, left_.increment, f.height(), minLabelSpacing)
                               : std::vector<double>();
    const auto rightTicks =
        right_.visible ? axisTicks(right_.minimum, right_.maximum, right_.increment, f.height(), minLabelSpacing)
                       : std::vector<double>();
    QPen gridPen(QColor(112, 112, 112), 0, Qt::DotLine);
    painter.setPen(gridPen);
    painter.setBrush(Qt::NoBrush);
    auto horizontalGrid = [&](const ChartValueAxis& axis, const std::vector<double>& ticks) {
        if (!axis.grid) return;
        for (double v : ticks) {
            const double y = std::round(Layout::yPixel(f, axis, v));
            // Grid lines lie on the back wall. In 3D a diagonal on the left wall joins each one to
            // the front edge at the same value.
            painter.drawLine(QPointF(b.left(), y - l.dy), QPointF(b.right(), y - l.dy));
            if (depth) painter.drawLine(QPointF(f.left(), y), QPointF(b.left(), y - l.dy));
        }
    };
    horizontalGrid(left_, leftTicks);
    horizontalGrid(right_, rightTicks);

    // Bottom labels: the points' own, or values.
    struct BottomLabel {
        double x;
        QString text;
    };
    std::vector<BottomLabel> bottomLabels;
    // Labels are also worked out when only the grid shows, because vertical grid lines stand at
    // the label positions.
    if (bottom_.visible || bottom_.grid) {
        const ChartSeries* labelled = nullptr;
        for (const ChartSeries& s : series_) {
            const bool has =
                std::any_of(s.points.begin(), s.points.end(), [](const ChartPoint& p) { return !p.label.isEmpty(); });
            // The first series with any label is taken, and a later one replaces it only when it
            // is active and the current choice is not.
            if (has && (!labelled || (s.active && !labelled->active))) labelled = &s;
        }
        // PointLabels with no labelled series matches neither branch below, so no bottom labels
        // and no vertical grid are drawn.
        const bool usePoints = bottom_.labels == ChartBottomLabels::PointLabels ||
                               (bottom_.labels == ChartBottomLabels::Automatic && labelled);
        const double lo = std::min(l.xMin, l.xMax);
        const double hi = std::max(l.xMin, l.xMax);
        if (usePoints && labelled) {
            // In point order, leaving out what would overlap a label already placed.
            std::vector<QRectF> placed;
            for (const ChartPoint& p : labelled->points) {
                if (p.label.isEmpty() || p.x < lo - kEpsilon || p.x > hi + kEpsilon) continue;
                const double w = fm.horizontalAdvance(p.label) + 4;
                // The overlap test is horizontal only: each rectangle is one unit high at the same
                // y, with 4 pixels of padding.
                const QRectF r(l.xPixel(p.x) - w / 2, 0, w, 1);
                if (std::none_of(placed.begin(), placed.end(), [&r](const QRectF& o) { return o.intersects(r); })) {
                    placed.push_back(r);
                    bottomLabels.push_back({p.x, p.label});
                }
            }
        } else if (!usePoints) {
            // Spacing is based on the wider of the two end labels plus 6 pixels, so value labels
            // do not crowd.
            const double widest = std::max(fm.horizontalAdvance(formatChartValue(lo, bottom_.labelFormat)),
                                           fm.horizontalAdvance(formatChartValue(hi, bottom_.labelFormat)));
            for (double v : axisTicks(lo, hi, bottom_.increment, f.width(), widest + 6))
                bottomLabels.push_back({v, formatChartValue(v, bottom_.labelFormat)});
        }
    }
    if (bottom_.grid) {
        painter.setPen(gridPen);
        for (const BottomLabel& bl : bottomLabels) {
            const double x = std::round(l.xPixel(bl.x));
            painter.drawLine(QPointF(x + l.dx, b.top()), QPointF(x + l.dx, b.bottom()));
            if (depth) painter.drawLine(QPointF(x, f.bottom()), QPointF(x + l.dx, b.bottom()));
        }
    }

    // Series.
    painter.save();
    painter.setClipPath(l.clip(), Qt::IntersectClip);
    // Marks series already drawn as part of an earlier stack, so each is drawn once.
    std::vector<bool> done(series_.size(), false);
    for (std::size_t si = 0; si < series_.size(); ++si) {
        const ChartSeries& s = series_[si];
        if (!s.active || done[si]) continue;
        const ChartValueAxis& axis = s.axis == ChartAxisSide::Left ? left_ : right_;

        if (s.kind == ChartSeriesKind::Bar) {
            // A stack is drawn as one: in 3D the faces of every column must
            // go down before any front, whichever series they belong to.
            std::vector<std::size_t> group{si};
            // Later active stacked bar series on the same axis join this stack. Inactive ones are
            // left out of both the group and stackBelow.
            if (s.stacked)
                for (std::size_t j = si + 1; j < series_.size(); ++j)
                    if (series_[j].active && series_[j].kind == ChartSeriesKind::Bar && series_[j].stacked &&
                        series_[j].axis == s.axis)
                        group.push_back(j);
            std::vector<BarPiece> pieces;
            for (std::size_t gi : group) {
                done[gi] = true;
                if (const DrawHook& hook = beforeDrawValues_[gi]) {
                    painter.save();
                    hook(painter, f.toRect());
                    painter.restore();
                }
                const ChartSeries& gs = series_[gi];
                // Slot times percent, at least 1 pixel: a slot of 20 pixels at 60% gives bars 12
                // pixels wide.
                const double width = std::max(1.0, l.slot * std::clamp(gs.barWidthPercent, 1, 100) / 100.0);
                for (std::size_t pi = 0; pi < gs.points.size(); ++pi) {
                    const ChartPoint& p = gs.points[pi];
                    // Null and zero points make no piece, so nothing is drawn for them, not even
                    // an outline.
                    if (p.isNull() || *p.y == 0) continue;
                    const double x = l.xPixel(p.x);
                    const double below = gs.stacked ? stackBelow(series_, gi, pi, p.x) : 0;
                    const double base = axisBase(axis) + below;
                    const int y0 = static_cast<int>(std::round(Layout::yPixel(f, axis, base)));
                    const int y1 = static_cast<int>(std::round(Layout::yPixel(f, axis, base + *p.y)));
                    const int left = static_cast<int>(std::round(x - width / 2));
                    // Every bar is at least one pixel wide.
                    const int right = std::max(left + 1, static_cast<int>(std::round(x + width / 2)));
                    const QRect front(left, std::min(y0, y1), right - left, std::abs(y0 - y1));
                    // A value too small to cover a whole pixel after rounding leaves no piece.
                    if (front.height() == 0) continue;
                    pieces.push_back({x, front, gs.color, gs.barOutline});
                }
            }
            // Left to right on screen, bottom to top within a column
            // (series order, which is the order pieces were made in).
            std::stable_sort(pieces.begin(), pieces.end(),
                             [](const BarPiece& a, const BarPiece& c) { return a.screenX < c.screenX - kEpsilon; });
            // All depth faces go down before any front, so a neighbouring column's front covers
            // the faces behind it.
            if (depth)
                for (const BarPiece& piece : pieces) drawBarDepth(painter, piece, l.dx, l.dy);
            for (const BarPiece& piece : pieces) drawBarFront(painter, piece);
            continue;
        }

        done[si] = true;
        if (const DrawHook& hook = beforeDrawValues_[si]) {
            painter.save();
            hook(painter, f.toRect());
            painter.restore();
        }
        // Lines join neighbouring points that both have a value.
        painter.setRenderHint(QPainter::Antialiasing, true);
        std::vector<std::pair<QPointF, QPointF>> segments;
        for (std::size_t pi = 1; pi < s.points.size(); ++pi)
            if (!s.points[pi - 1].isNull() && !s.points[pi].isNull())
                segments.emplace_back(positionIn(l, static_cast<int>(si), static_cast<int>(pi - 1)),
                                      positionIn(l, static_cast<int>(si), static_cast<int>(pi)));
        const int lineWidth = std::max(1, s.lineWidth);
        if (depth) {
            // In 3D each segment becomes a ribbon towards the back wall. Segments are turned to
            // run left to right and sorted by their left end, so those further right paint over
            // those on their left.
            for (auto& [a, c] : segments)
                if (c.x() < a.x()) std::swap(a, c);
            std::sort(segments.begin(), segments.end(),
                      [](const auto& a, const auto& c) { return a.first.x() < c.first.x(); });
            const QPointF d(l.dx, -l.dy);
            painter.setPen(QPen(Qt::black, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(s.color);
            for (const auto& [a, c] : segments) painter.drawPolygon(QPolygonF({a, c, c + d, a + d}));
        } else {
            painter.setPen(QPen(s.color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            for (const auto& [a, c] : segments) painter.drawLine(a, c);
        }
        if (s.markersVisible) {
            painter.setPen(s.markerOutline ? QPen(Qt::black, 1) : Qt::NoPen);
            painter.setBrush(s.markerColor.isValid() ? s.markerColor : s.color);
            // Sizes are half sizes: a 3 × 3 marker is 7 pixels across.
            const double rx = std::max(1, s.markerWidth);
            const double ry = std::max(1, s.markerHeight);
            for (std::size_t pi = 0; pi < s.points.size(); ++pi)
                if (!s.points[pi].isNull())
                    painter.drawEllipse(positionIn(l, static_cast<int>(si), static_cast<int>(pi)), rx, ry);
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.restore();

    // Axes and their labels.
    painter.setFont(l.labelFont);
    const QPen axisPen(Qt::black, 0);
    auto valueAxis = [&](const ChartValueAxis& axis, const std::vector<double>& ticks, bool leftSide) {
        if (!axis.visible) return;
        // The left axis sits one pixel left of the front. The right axis stands on the back wall's
        // right edge, so its line and labels move up by dy.
        const double x = leftSide ? f.left() - 1 : b.right();
        const double shift = leftSide ? 0 : -l.dy;
        painter.setPen(axisPen);
        if (axis.axisLine) painter.drawLine(QPointF(x, f.top() + shift), QPointF(x, f.bottom() + shift));
        for (double v : ticks) {
            const double y = std::round(Layout::yPixel(f, axis, v)) + shift;
            if (axis.axisLine)
                painter.drawLine(QPointF(leftSide ? x - kTick : x, y), QPointF(leftSide ? x : x + kTick, y));
            // A wide fixed box aligned towards the axis, so the text need not be measured first.
            const double labelWidth = 400;
            const QRectF r(leftSide ? x - kTick - kGap - labelWidth : x + kTick + kGap, y - fm.height() / 2, labelWidth,
                           fm.height());
            painter.drawText(r, (leftSide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             formatChartValue(v, axis.labelFormat));
        }
    };
    valueAxis(left_, leftTicks, true);
    valueAxis(right_, rightTicks, false);
    if (bottom_.visible) {
        painter.setPen(axisPen);
        if (bottom_.axisLine) painter.drawLine(QPointF(f.left() - 1, f.bottom()), QPointF(f.right(), f.bottom()));
        for (const BottomLabel& bl : bottomLabels) {
            const double x = std::round(l.xPixel(bl.x));
            // Labels more than half a pixel outside the front are skipped, such as point labels of
            // a series scrolled off the page.
            if (x < f.left() - 0.5 || x > f.right() + 0.5) continue;
            if (bottom_.axisLine) painter.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom() + kTick));
            const double w = fm.horizontalAdvance(bl.text) + 2;
            painter.drawText(QRectF(x - w / 2, f.bottom() + kTick + kGap / 2, w, fm.height()),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, bl.text);
        }
    }

    // Restoring drops the chart's own clip, so afterDraw paints in the caller's state with only
    // its own pen and brush.
    painter.restore();
    if (afterDraw_) {
        painter.save();
        painter.setPen(QPen(QColor(32, 32, 32), 1));
        painter.setBrush(Qt::NoBrush);
        afterDraw_(painter, f.toRect());
        painter.restore();
    }
}

QImage ChartWidget::toImage(const QSize& size) const {
    // The image starts white. An empty size is returned without drawing.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (size.isEmpty()) return image;
    QPainter painter(&image);
    draw(painter, QRect(QPoint(0, 0), size));
    return image;
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    draw(painter, rect());
    // The focus frame is drawn one pixel inside the chart, over the painted content.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ChartWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Arrow keys pan only when panning is on. Other keys go to the base class.
    if (!panning_ || (key != Qt::Key_Left && key != Qt::Key_Right)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // One point a press, towards what lies on that side of the chart.
    double shift = key == Qt::Key_Right ? pointSlot() : -pointSlot();
    if (bottom_.inverted) shift = -shift;
    const auto [lo, hi] = bottomRange();
    panTo(lo + shift, hi + shift);
    event->accept();
}

void ChartWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints so the focus frame appears or goes away.
    update();
}

void ChartWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void ChartWidget::changeEvent(QEvent* event) {
    // The layout depends on the font, so a font change repaints.
    if (event->type() == QEvent::FontChange) update();
    QWidget::changeEvent(event);
}

// --- panning ----------------------------------------------------------------

bool ChartWidget::panTo(double minimum, double maximum) {
    // A refusal from allowScroll_ leaves the range unchanged and returns false. scrolled is
    // emitted only when the range actually changes, so setting the current manual range again
    // emits nothing.
    if (allowScroll_ && !allowScroll_(minimum, maximum)) return false;
    const auto before = bottomRange();
    setBottomRange(minimum, maximum);
    if (before != bottomRange()) emit scrolled(minimum, maximum);
    return true;
}

bool ChartWidget::panByPixels(double pixels) {
    Layout scratch;
    const Layout& l = currentLayout(scratch);
    const auto [lo, hi] = bottomRange();
    // The content follows the mouse: dragging right shows smaller x,
    // unless x grows to the left.
    double shift = -pixels / l.front.width() * (hi - lo);
    if (bottom_.inverted) shift = -shift;
    return panTo(lo + shift, hi + shift);
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    if (panning_ && event->button() == panButton_) {
        dragStart_ = event->position();
        // The range at the press is kept, and every move is measured against it.
        dragRange_ = bottomRange();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragStart_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Measured from where the drag began, so that a refused step is made
    // up for once the mouse comes back into the allowed range.
    Layout scratch;
    const Layout& l = currentLayout(scratch);
    const auto [lo, hi] = dragRange_;
    double shift = -(event->position().x() - dragStart_->x()) / l.front.width() * (hi - lo);
    if (bottom_.inverted) shift = -shift;
    panTo(lo + shift, hi + shift);
    event->accept();
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release of the pan button ends the drag; other buttons go to the base class.
    if (dragStart_ && event->button() == panButton_) {
        dragStart_.reset();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace pinzo
