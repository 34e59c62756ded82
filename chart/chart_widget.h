#pragma once
// A small chart on QPainter: bar and line series over a bottom axis and two
// value axes, an optional oblique 3D depth, a title, a plain or gradient
// background, horizontal panning by mouse drag or the arrow keys, and the
// same drawing into a QImage of any size. It knows nothing of what the numbers mean.
//
// Every setter compares with what is held and repaints only on a real
// change; between beginUpdate() and endUpdate() changes are gathered into
// one repaint.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "chart/chart_types.h"

namespace pinzo {

class ChartWidget : public QWidget {
    Q_OBJECT
public:
    // Drawing hooks get the painter and the front plotting rectangle of the
    // drawing in progress (the widget's or an image's).
    using DrawHook = std::function<void(QPainter& painter, const QRect& plot)>;
    // Gets the proposed bottom-axis range of a pan; false refuses it.
    using AllowScroll = std::function<bool(double minimum, double maximum)>;

    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    // Gathers changes into one repaint at the outermost endUpdate().
    void beginUpdate();
    void endUpdate();

    // Series, by the index addSeries returns.
    int addSeries(const ChartSeries& series);
    void clearSeries();
    int seriesCount() const { return static_cast<int>(series_.size()); }
    const ChartSeries& series(int index) const { return series_.at(static_cast<std::size_t>(index)); }
    void setSeries(int index, const ChartSeries& series);
    // Changes a copy of series index with edit, then sets it.
    template <typename Edit>
    void editSeries(int index, Edit edit) {
        ChartSeries copy = series(index);
        edit(copy);
        setSeries(index, copy);
    }
    void setSeriesActive(int index, bool active);
    void setSeriesColor(int index, const QColor& color);
    void setPoints(int index, const std::vector<ChartPoint>& points);
    void clearPoints(int index);
    void addPoint(int index, double x, double y, const QString& label = QString());
    void addNullPoint(int index, double x, const QString& label = QString());
    // Called just before series index draws its values, clipped to the
    // plotting area (with its depth in 3D). The stacked bar series of one
    // axis draw as one stack, after the hooks of all of them. An empty hook
    // removes it.
    void setBeforeDrawValues(int index, DrawHook hook);

    const ChartValueAxis& leftAxis() const { return left_; }
    void setLeftAxis(const ChartValueAxis& axis);
    const ChartValueAxis& rightAxis() const { return right_; }
    void setRightAxis(const ChartValueAxis& axis);
    const ChartBottomAxis& bottomAxis() const { return bottom_; }
    void setBottomAxis(const ChartBottomAxis& axis);
    // A manual bottom range, minimum..maximum in x units.
    void setBottomRange(double minimum, double maximum);
    // The range in effect: the manual one, or the one the points give.
    std::pair<double, double> bottomRange() const;

    const ChartTitle& title() const { return title_; }
    void setTitle(const ChartTitle& title);
    void setTitleLines(const QStringList& lines);

    const ChartBackground& background() const { return background_; }
    void setBackground(const ChartBackground& background);

    const ChartMargins& margins() const { return margins_; }
    void setMargins(const ChartMargins& margins);

    // Oblique depth: bars get top and side faces, lines become bands,
    // the plotting area gets walls.
    bool view3D() const { return view3D_; }
    void setView3D(bool on);
    int depthPercent() const { return depthPercent_; }
    void setDepthPercent(int percent);  // 1..100

    // Called after everything else has been drawn, with a thin dark pen.
    void setAfterDraw(DrawHook hook);

    // Horizontal panning by dragging with button; no zoom.
    bool panning() const { return panning_; }
    void setPanning(bool on) { panning_ = on; }
    void setPanButton(Qt::MouseButton button) { panButton_ = button; }
    void setAllowScroll(AllowScroll callback) { allowScroll_ = std::move(callback); }
    // Moves the view by pixels as a drag of that many pixels to the right
    // would (negative: to the left). False when the callback refuses.
    bool panByPixels(double pixels);
    // Sets the bottom range as a pan would, asking the callback first.
    bool panTo(double minimum, double maximum);

    // Geometry of the drawing in progress, or else of the widget at its
    // current size; the overloads with a size are for an image of that size.
    QRect plotRect() const;
    QRect plotRect(const QSize& size) const;
    // The 3D depth in pixels: dx to the right, dy upwards. Zero when flat.
    QPointF depthOffset() const;
    QPointF depthOffset(const QSize& size) const;
    // Where a point is drawn: a line point's centre, the middle of a bar's
    // top edge (the top of its part of a stack), on the front plane. A null
    // point lies on the base of its axis.
    QPointF pointPosition(int series, int index) const;
    QPointF pointPosition(int series, int index, const QSize& size) const;

    QImage toImage(const QSize& size) const;
    // Draws the whole chart into rect of painter's device.
    void draw(QPainter& painter, const QRect& rect) const;

    // What the chart shows, in words, for a screen reader: made only when
    // asked, by the owner, who knows what the numbers mean.
    void setDescriber(std::function<QString()> describer) { describer_ = std::move(describer); }
    QString description() const { return describer_ ? describer_() : QString(); }

    QSize sizeHint() const override { return {400, 250}; }
    QSize minimumSizeHint() const override { return {120, 80}; }

signals:
    // A pan moved the bottom range.
    void scrolled(double minimum, double maximum);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Left and right move the view one point, as a drag would.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Layout;

    void changed();
    Layout layoutFor(const QRect& rect) const;
    const Layout& currentLayout(Layout& scratch) const;
    double pointSlot() const;  // x distance between neighbouring points
    QPointF positionIn(const Layout& layout, int series, int index) const;

    std::vector<ChartSeries> series_;
    std::vector<DrawHook> beforeDrawValues_;
    ChartValueAxis left_;
    ChartValueAxis right_;
    ChartBottomAxis bottom_;
    ChartTitle title_;
    ChartBackground background_;
    ChartMargins margins_;
    bool view3D_ = false;
    int depthPercent_ = 15;
    DrawHook afterDraw_;

    bool panning_ = true;
    Qt::MouseButton panButton_ = Qt::LeftButton;
    AllowScroll allowScroll_;
    std::optional<QPointF> dragStart_;
    std::pair<double, double> dragRange_{0, 0};

    std::function<QString()> describer_;
    int updateDepth_ = 0;
    bool pending_ = false;
    // Set while draw() runs, so that hooks ask about the drawing at hand.
    mutable const Layout* drawing_ = nullptr;
    // The widest label of an axis in a font: measuring every label is most
    // of a layout, and a chart is laid out at each paint.
    struct LabelWidth {
        QString font;
        ChartValueAxis axis;
        double width = 0;
    };
    mutable std::vector<LabelWidth> labelWidths_;
    double widestLabel(const QFont& font, const ChartValueAxis& axis) const;
};

}  // namespace pinzo
