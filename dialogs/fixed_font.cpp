#include "dialogs/fixed_font.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

namespace pinzo {

QFont fixedPitchFont() {
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    // IPA Gothic is the usual Japanese fixed-pitch font on Linux; its
    // full-width glyphs are two columns wide, like MS Gothic's.
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // An even size keeps both widths whole pixels.
    font.setPixelSize(12);
    return font;
}

int columnWidth(const QPlainTextEdit& box) { return QFontMetrics(box.font()).horizontalAdvance(QLatin1Char('0')); }

void fitColumns(QPlainTextEdit& box, int columns) {
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setWordWrapMode(QTextOption::WrapAnywhere);
    const int margin = 2;
    box.document()->setDocumentMargin(margin);
    const int scrollBar =
        box.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? box.verticalScrollBar()->sizeHint().width() : 0;
    box.setFixedWidth(columns * columnWidth(box) + 2 * margin + 2 * box.frameWidth() + scrollBar);
}

}  // namespace pinzo
