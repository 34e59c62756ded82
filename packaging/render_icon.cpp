// Draws the program's SVG icon into a square PNG of the given size, so the
// hicolor sizes come from the one drawing at build time; or, given several
// sizes and a ".ico" file, the Windows icon with one PNG picture per size.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QImage render(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    return image;
}

template <typename T>
void put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// An icon directory whose entries are PNG files, as Windows reads them.
QByteArray icoFile(const std::vector<QByteArray>& pngs, const std::vector<int>& sizes) {
    QByteArray out;
    put<quint16>(out, 0);
    put<quint16>(out, 1);
    put<quint16>(out, static_cast<quint16>(pngs.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        const auto side = static_cast<quint8>(sizes[i] >= 256 ? 0 : sizes[i]);  // 0 stands for 256
        put<quint8>(out, side);
        put<quint8>(out, side);
        put<quint8>(out, 0);
        put<quint8>(out, 0);
        put<quint16>(out, 1);
        put<quint16>(out, 32);
        put<quint32>(out, static_cast<quint32>(pngs[i].size()));
        put<quint32>(out, offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs) out.append(png);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: pinzo-render-icon ICON.svg SIZE OUT.png\n"
                   "       pinzo-render-icon ICON.svg SIZE,SIZE,... OUT.ico\n",
                   stderr);
        return 64;
    }
    const QString out = QString::fromLocal8Bit(argv[3]);
    const bool ico = out.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
    std::vector<int> sizes;
    for (const QString& text : QString::fromLocal8Bit(argv[2]).split(QLatin1Char(','))) {
        const int size = text.toInt();
        if (size < 1 || size > (ico ? 256 : 4096) || (!ico && !sizes.empty())) {
            std::fprintf(stderr, "pinzo-render-icon: bad size %s\n", argv[2]);
            return 64;
        }
        sizes.push_back(size);
    }
    // No window is shown: the off-screen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "pinzo-render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    bool written = false;
    if (ico) {
        std::vector<QByteArray> pngs;
        for (int size : sizes) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!render(svg, size).save(&buffer, "PNG")) break;
            pngs.push_back(png);
        }
        QFile file(out);
        written = pngs.size() == sizes.size() && file.open(QIODevice::WriteOnly) &&
                  file.write(icoFile(pngs, sizes)) >= 0 && file.flush();
    } else {
        written = render(svg, sizes.front()).save(out, "PNG");
    }
    if (!written) {
        std::fprintf(stderr, "pinzo-render-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
