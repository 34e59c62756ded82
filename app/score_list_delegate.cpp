#include "app/score_list_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTableView>

#include "app/score_list_model.h"

namespace pinzo {

namespace {

QColor toQColor(Colour setting) {
    const Colour c = drawnColour(setting);
    return QColor(c.red(), c.green(), c.blue());
}

}  // namespace

FittedText fitText(const QString& text, int width, const std::function<int(const QString&)>& measure) {
    if (measure(text) < width + 1) return {text, false};
    const QString dots = QStringLiteral("...");
    QString head = text;
    // One character is one QChar, or two for a surrogate pair.
    auto lastCharSize = [](const QString& s) {
        const qsizetype n = s.size();
        return n >= 2 && s[n - 1].isLowSurrogate() && s[n - 2].isHighSurrogate() ? 2 : 1;
    };
    while (measure(head + dots) >= width + 1) {
        const int last = lastCharSize(head);
        if (head.size() - last < 1) break;
        head.chop(last);
    }
    return {head + dots, true};
}

Qt::Alignment drawnTextAlignment(int column, bool shortened) {
    const Qt::Alignment horizontal = shortened ? Qt::AlignLeft : scoreListAlignment(column) & Qt::AlignHorizontal_Mask;
    return horizontal | Qt::AlignVCenter;
}

ScoreListDelegate::ScoreListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ScoreListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ScoreListModel*>(index.model());
    const int column = index.column();
    if (!model || !colourSwitchesOn(settings_) || column == ColDate) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    if (column > ColAverage) return;  // hidden data, never drawn

    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background, selection and focus as the list draws them; the text is ours.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QColor pen(Qt::black);
    switch (colourClass(column, model->row(index.row()), settings_)) {
        case ColourClass::High:
            pen = toQColor(settings_.High);
            break;
        case ColourClass::Low:
            pen = toQColor(settings_.Low);
            break;
        case ColourClass::None:
            break;
    }

    // The room is the column's whole width less 6 pixels a side; the grid
    // line lies inside the right margin, not in the text's room.
    const auto* table = qobject_cast<const QTableView*>(option.widget);
    const int columnWidth = table ? table->columnWidth(column) : option.rect.width();
    const QRect area(option.rect.left() + 6, option.rect.top(), columnWidth - 12, option.rect.height());
    const QFontMetrics metrics(opt.font);
    const FittedText fitted =
        fitText(text, area.width(), [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });

    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(opt.font);
    painter->setPen(pen);
    painter->drawText(area, static_cast<int>(drawnTextAlignment(column, fitted.shortened) | Qt::TextSingleLine),
                      fitted.text);
    painter->restore();
}

}  // namespace pinzo
