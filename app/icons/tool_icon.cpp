#include "app/icons/tool_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <map>
#include <memory>
#include <tuple>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void loadToolIconResources() { Q_INIT_RESOURCE(tool_icons); }

namespace pinzo {

namespace {

struct Picture {
    std::string_view action;
    const char* file;
};

constexpr Picture kPictures[] = {
    {"NewFileAction", "new.svg"},
    {"OpenFileAction", "open.svg"},
    {"SaveFileAction", "save.svg"},
    {"PrevYearAction", "previous-year.svg"},
    {"PrevMonthAction", "previous-month.svg"},
    {"NextMonthAction", "next-month.svg"},
    {"NextYearAction", "next-year.svg"},
    {"DataAction", "data.svg"},
    {"AddDataAction", "add-day.svg"},
    {"DeleteDataAction", "delete-day.svg"},
    {"HelpTopicsAction", "help.svg"},
    {"HTMLAction", "html.svg"},
    {"AppointAction", "choose-month.svg"},
    {"MemoAction", "memo.svg"},
    {"ChartAction", "chart.svg"},
    {"ColorAction", "colours.svg"},
    {"TargetAction", "target.svg"},
    {"DBSetupAction", "database-setup.svg"},
    {"EntryAction", "ranking-entry.svg"},
};

// The style's own disabled picture keeps dark pictures nearly as dark as
// enabled ones; a pale grey one says plainly that the button does nothing.
QImage pale(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    return image;
}

// Draws the SVG afresh for every size asked, in device pixels: a picture
// drawn once at 16 pixels and stretched would be blurred at 150 and 200%.
// Rendering here rather than through Qt's SVG icon plugin keeps the pale
// disabled form at every size and needs no plugin at run time.
class SvgToolIconEngine final : public QIconEngine {
public:
    explicit SvgToolIconEngine(std::shared_ptr<QSvgRenderer> renderer) : renderer_(std::move(renderer)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return renderer_->defaultSize().scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize side = actualSize(size, mode, state);
        if (side.isEmpty() || !renderer_->isValid()) return {};
        // A tool button repaints on every hover and enabling: the SVG is
        // drawn once for each size and mode, not on every paint.
        const auto key = std::tuple(side.width(), side.height(), static_cast<int>(mode));
        if (const auto hit = drawn_.find(key); hit != drawn_.end()) return hit->second;
        QImage image(side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer_->render(&painter, QRectF(QPointF(0, 0), QSizeF(side)));
        }
        return drawn_[key] = QPixmap::fromImage(mode == QIcon::Disabled ? pale(image) : image);
    }

    QString key() const override { return QStringLiteral("pinzo-tool-svg"); }
    QIconEngine* clone() const override { return new SvgToolIconEngine(renderer_); }
    bool isNull() override { return !renderer_->isValid(); }

private:
    std::shared_ptr<QSvgRenderer> renderer_;
    std::map<std::tuple<int, int, int>, QPixmap> drawn_;
};

}  // namespace

QIcon toolIcon(std::string_view actionName) {
    // A static library's resources are not registered on their own.
    static const bool loaded = (loadToolIconResources(), true);
    Q_UNUSED(loaded);
    for (const Picture& p : kPictures) {
        if (p.action != actionName) continue;
        auto renderer = std::make_shared<QSvgRenderer>(QStringLiteral(":/icons/") + QLatin1String(p.file));
        if (!renderer->isValid()) return {};
        return QIcon(new SvgToolIconEngine(std::move(renderer)));
    }
    return {};
}

}  // namespace pinzo
