/*
 * Paints each score-list cell: the stock delegate handles cells when there is no score model, when
 * colours are switched off, and for the date column. Otherwise the style draws the background,
 * selection and focus with the text removed. The pen is the palette's text colour, or the high or
 * low colour blended until it reads on that cell's background. The text is shortened with fitText
 * to the column width less the margins, and widths are measured through a cache held per font.
 * drawnTextAlignment then places it.
 */
#include "app/score_list_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTableView>

#include <algorithm>
#include <cmath>

#include "app/score_list_model.h"

namespace pinzo {

namespace {

// Only red, green and blue are taken from the drawn colour, so the result is always opaque.
QColor toQColor(Colour setting) {
    const Colour c = drawnColour(setting);
    return QColor(c.red(), c.green(), c.blue());
}

// Each channel (0 to 1) is linearised from sRGB and then weighted, so black gives 0 and white
// gives 1, since the weights add up to 1.
double relativeLuminance(const QColor& c) {
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

constexpr double kReadableContrast = 4.5;

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The 0.05 keeps the ratio finite against black: black on white gives 1.05 / 0.05 = 21, and
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& colour, const QColor& background) {
    if (contrastRatio(colour, background) >= kReadableContrast) return colour;
    // Towards black on a light background, towards white on a dark one: the
    // hue stays, so that high and low are still told apart.
    const bool light = contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white);
    // Whichever of black and white contrasts more with the background is the blend target; the
    // last step (t = 1) is pure black or white.
    const double target = light ? 0.0 : 1.0;
    QColor mixed = colour;
    // Twenty steps of 5% each; the first blend reaching 4.5 is returned, and if none does the
    // fully blended colour is.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        mixed.setRgbF(static_cast<float>(colour.redF() * (1 - t) + target * t),
                      static_cast<float>(colour.greenF() * (1 - t) + target * t),
                      static_cast<float>(colour.blueF() * (1 - t) + target * t));
        if (contrastRatio(mixed, background) >= kReadableContrast) break;
    }
    return mixed;
}

FittedText fitText(const QString& text, int width, const std::function<int(const QString&)>& measure) {
    // Below width + 1 means the text is at most width pixels, so it fits and is returned
    // unshortened.
    if (measure(text) < width + 1) return {text, false};
    const QString dots = QStringLiteral("...");
    QString head = text;
    // One character is one QChar, or two for a surrogate pair.
    auto lastCharSize = [](const QString& s) {
        const qsizetype n = s.size();
        return n >= 2 && s[n - 1].isLowSurrogate() && s[n - 2].isHighSurrogate() ? 2 : 1;
    };
    // Whole characters are chopped from the end until head plus dots fits; the result may still be
    // too wide when even one character with the dots is.
    while (measure(head + dots) >= width + 1) {
        const int last = lastCharSize(head);
        // Chopping stops rather than leave the head empty, which also ends the loop when width is
        // zero or negative.
        if (head.size() - last < 1) break;
        head.chop(last);
    }
    return {head + dots, true};
}

Qt::Alignment drawnTextAlignment(int column, bool shortened) {
    // A shortened text is left-aligned so that its start and the dots stay visible; otherwise the
    // column's own alignment applies, with its vertical part masked off.
    const Qt::Alignment horizontal = shortened ? Qt::AlignLeft : scoreListAlignment(column) & Qt::AlignHorizontal_Mask;
    return horizontal | Qt::AlignVCenter;
}

ScoreListDelegate::ScoreListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

int ScoreListDelegate::textWidth(const QFont& font, const QString& text) const {
    constexpr qsizetype kKeptWidths = 4096;
    // The cache is keyed by text alone, so it is emptied whenever another font is passed, and also
    // emptied as a whole at 4096 entries to bound its size.
    if (font != widthFont_ || widths_.size() >= kKeptWidths) {
        widths_.clear();
        widthFont_ = font;
    }
    const auto kept = widths_.constFind(text);
    if (kept != widths_.constEnd()) return *kept;
    const int width = QFontMetrics(font).horizontalAdvance(text);
    widths_.insert(text, width);
    return width;
}

void ScoreListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ScoreListModel*>(index.model());
    const int column = index.column();
    if (!model || !colourSwitchesOn(settings_) || column == ColDate) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    if (column > ColAverage) return;  // hidden data, never drawn

    // The text is taken out before drawing so that the style paints everything but the text, which
    // is drawn below in its own colour.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background, selection and focus as the list draws them; the text is ours.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // The list's own text colour on its own background, so that a dark
    // desktop theme stays readable; the user's class colours made readable
    // on whichever background the cell has.
    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group = opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // The order is selection highlight, then the model's background brush, then the alternate row
    // colour, then the base colour.
    const QColor background = selected ? opt.palette.color(group, QPalette::Highlight)
                              : opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush.color()
                              : opt.features.testFlag(QStyleOptionViewItem::Alternate)
                                  ? opt.palette.color(group, QPalette::AlternateBase)
                                  : opt.palette.color(group, QPalette::Base);
    QColor pen = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // A None class keeps the palette pen chosen above.
    switch (colourClass(column, model->row(index.row()), settings_)) {
        case ColourClass::High:
            pen = readableOn(toQColor(settings_.High), background);
            break;
        case ColourClass::Low:
            pen = readableOn(toQColor(settings_.Low), background);
            break;
        case ColourClass::None:
            break;
    }

    // The room is the column's whole width less 6 pixels a side; the grid
    // line lies inside the right margin, not in the text's room.
    const auto* table = qobject_cast<const QTableView*>(option.widget);
    // Outside a QTableView the cell's own width is used; for example, an 80-pixel column gives
    // text room 68 pixels wide, starting 6 pixels in.
    const int columnWidth = table ? table->columnWidth(column) : option.rect.width();
    const QRect area(option.rect.left() + 6, option.rect.top(), columnWidth - 12, option.rect.height());
    const FittedText fitted =
        fitText(text, area.width(), [this, &opt](const QString& s) { return textWidth(opt.font, s); });

    // Saving and restoring keeps this cell's font, pen and clip from reaching the next cell's
    // painting.
    painter->save();
    // Clipping to the cell keeps text from spilling into the neighbouring cells.
    painter->setClipRect(option.rect);
    painter->setFont(opt.font);
    painter->setPen(pen);
    painter->drawText(area, static_cast<int>(drawnTextAlignment(column, fitted.shortened) | Qt::TextSingleLine),
                      fitted.text);
    painter->restore();
}

}  // namespace pinzo
