// Draws the program's SVG icon into a square PNG of the given size, so the
// hicolor sizes come from the one drawing at build time.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: pinzo-render-icon ICON.svg SIZE OUT.png\n", stderr);
        return 64;
    }
    // No window is shown: the off-screen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int size = QString::fromLocal8Bit(argv[2]).toInt();
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "pinzo-render-icon: bad size %s\n", argv[2]);
        return 64;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "pinzo-render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "pinzo-render-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
