#pragma once
// Draws the score list's cells in the high and low colours of the colour
// settings, with the list's own way of shortening texts that do not fit.

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

#include <array>
#include <functional>
#include <string>

#include "core/colour_class.h"
#include "core/settings/settings_model.h"
#include "core/statistics.h"

namespace pinzo {

struct FittedText {
    QString text;
    bool shortened = false;
};

// The text as it fits into width pixels: unchanged when it fits, else cut
// by whole characters and ended by "...", keeping at least one character.
FittedText fitText(const QString& text, int width, const std::function<int(const QString&)>& measure);

// The contrast of two colours as the web's accessibility guidelines count it
// (1 to 21); text wants at least 4.5.
double contrastRatio(const QColor& a, const QColor& b);
// The colour itself when it reads on the background, else the same hue made
// darker (on a light background) or lighter (on a dark one) until it does.
QColor readableOn(const QColor& colour, const QColor& background);

// Where a drawn text sits: a shortened text always starts at the left.
Qt::Alignment drawnTextAlignment(int column, bool shortened);

class ScoreListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ScoreListDelegate(QObject* parent = nullptr);

    void setColorSettings(const ColorSettings& settings) { settings_ = settings; }
    const ColorSettings& colorSettings() const { return settings_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int textWidth(const QFont& font, const QString& text) const;

    ColorSettings settings_;
    // Measuring a cell's text cost more than drawing it, and a list shows
    // the same few numbers over and over.
    mutable QFont widthFont_;
    mutable QHash<QString, int> widths_;
};

}  // namespace pinzo
