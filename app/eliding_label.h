#pragma once
// A one-line label that gives way to its neighbours: when its text does not
// fit, it shows the text cut with "…" and the whole text as its tool tip.
// text() stays the whole text, for whoever reads the label.

#include <QLabel>

namespace pinzo {

class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;
    // The text as drawn at the present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Measuring "…" costs a font fallback on every call, and the layout asks
    // for the minimum each time the text changes.
    mutable QFont ellipsisFont_;
    mutable int ellipsisDpi_ = 0;
    mutable int ellipsisWidth_ = -1;
};

}  // namespace pinzo
