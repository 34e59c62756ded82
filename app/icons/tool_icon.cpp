#include "app/icons/tool_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#ifndef PINZO_TOOL_ICONS_PNG
#include <QSvgRenderer>
#endif

#include <algorithm>
#include <iterator>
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

// A picture drawn once for each size and mode asked, in device pixels, and
// kept: a tool button repaints on every hover and enabling. The pale
// disabled form is made here at every size rather than by the style.
class ToolIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QSize(16, 16).scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize side = actualSize(size, mode, state);
        if (side.isEmpty() || isNull()) return {};
        const auto key = std::tuple(side.width(), side.height(), static_cast<int>(mode));
        if (const auto hit = drawn_.find(key); hit != drawn_.end()) return hit->second;
        const QImage image = draw(side);
        return drawn_[key] = QPixmap::fromImage(mode == QIcon::Disabled ? pale(image) : image);
    }

protected:
    virtual QImage draw(QSize side) const = 0;

private:
    std::map<std::tuple<int, int, int>, QPixmap> drawn_;
};

#ifndef PINZO_TOOL_ICONS_PNG
// Draws the SVG afresh for every size: a picture drawn once at 16 pixels and
// stretched would be blurred at 150 and 200%. Rendering here rather than
// through Qt's SVG icon plugin needs no plugin at run time.
class SvgToolIconEngine final : public ToolIconEngine {
public:
    explicit SvgToolIconEngine(std::shared_ptr<QSvgRenderer> renderer) : renderer_(std::move(renderer)) {}

    QString key() const override { return QStringLiteral("pinzo-tool-svg"); }
    QIconEngine* clone() const override { return new SvgToolIconEngine(renderer_); }
    bool isNull() override { return !renderer_->isValid(); }

protected:
    QImage draw(QSize side) const override {
        QImage image(side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer_->render(&painter, QRectF(QPointF(0, 0), QSizeF(side)));
        return image;
    }

private:
    std::shared_ptr<QSvgRenderer> renderer_;
};
#else
// The same drawings rendered by the build host at 16, 20, 24 and 32 pixels
// (100 to 200%); another size scales the nearest larger one.
class PngToolIconEngine final : public ToolIconEngine {
public:
    explicit PngToolIconEngine(QString stem) : stem_(std::move(stem)) {}

    QString key() const override { return QStringLiteral("pinzo-tool-png"); }
    QIconEngine* clone() const override { return new PngToolIconEngine(stem_); }
    bool isNull() override { return QImage(file(16)).isNull(); }

protected:
    QImage draw(QSize side) const override {
        const int want = std::max(side.width(), side.height());
        int size = kSizes[std::size(kSizes) - 1];
        for (int s : kSizes) {
            if (s >= want) {
                size = s;
                break;
            }
        }
        const QImage image = QImage(file(size)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return image.size() == side ? image : image.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

private:
    static constexpr int kSizes[] = {16, 20, 24, 32};
    QString file(int size) const { return QStringLiteral(":/icons/%1-%2.png").arg(stem_).arg(size); }
    QString stem_;
};
#endif

}  // namespace

QIcon toolIcon(std::string_view actionName) {
    // A static library's resources are not registered on their own.
    static const bool loaded = (loadToolIconResources(), true);
    Q_UNUSED(loaded);
    for (const Picture& p : kPictures) {
        if (p.action != actionName) continue;
#ifndef PINZO_TOOL_ICONS_PNG
        auto renderer = std::make_shared<QSvgRenderer>(QStringLiteral(":/icons/") + QLatin1String(p.file));
        if (!renderer->isValid()) return {};
        return QIcon(new SvgToolIconEngine(std::move(renderer)));
#else
        QString stem = QLatin1String(p.file);
        stem.chop(4);  // ".svg"
        auto* engine = new PngToolIconEngine(std::move(stem));
        if (engine->isNull()) {
            delete engine;
            return {};
        }
        return QIcon(engine);
#endif
    }
    return {};
}

}  // namespace pinzo
