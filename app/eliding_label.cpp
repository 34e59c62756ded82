/*
 * Paints the text cut to the contents width with a trailing "…", and shows the full text as a tool
 * tip only while it is cut.
 */
#include "app/eliding_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QStyle>

namespace pinzo {

QSize ElidingLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    // A width of -1 means "never measured". A font or DPI change measures again. The minimum width
    // is four ellipses, so the label can shrink far below its text.
    if (ellipsisWidth_ < 0 || ellipsisFont_ != font() || ellipsisDpi_ != logicalDpiX()) {
        ellipsisFont_ = font();
        ellipsisDpi_ = logicalDpiX();
        ellipsisWidth_ = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    }
    return {ellipsisWidth_ * 4, full.height()};
}

QString ElidingLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shownText(), foregroundRole());
}

bool ElidingLabel::event(QEvent* event) {
    // Applies only when no tool tip has been set. Returning true keeps QLabel from handling the
    // event itself.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // The whole text, only while it is cut.
        if (shownText() != text()) QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

}  // namespace pinzo
