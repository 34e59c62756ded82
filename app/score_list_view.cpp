#include "app/score_list_view.h"

#include <algorithm>

#include <QFontMetrics>

#include <QEvent>
#include <QHash>
#include <QHeaderView>

#include "app/score_list_delegate.h"
#include "app/score_list_model.h"
#include "platform/japanese_fonts.h"

namespace pinzo {

QFont scoreListFont() {
    QFont font;
    font.setFamilies(proportionalJapaneseFonts());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}

namespace {

// Measuring a caption lays its text out again each time, and every new set
// of rows makes the header ask for all seventeen: the sizes are kept while
// the caption, the resolution and the states a style may size apart stay the
// same, and forgotten where the header forgets its own, at a change of font
// or style (a new style sheet may keep the style object).
class ScoreListHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        Measured now{model() ? model()->headerData(logicalIndex, orientation()).toString() : QString(), logicalDpiX(),
                     isSortIndicatorShown(), isEnabled()};
        const auto kept = sizes_.constFind(logicalIndex);
        if (kept != sizes_.constEnd() && kept->first == now) return kept->second;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        sizes_.insert(logicalIndex, {std::move(now), size});
        return size;
    }

    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) sizes_.clear();
        return QHeaderView::viewportEvent(event);
    }

private:
    struct Measured {
        QString caption;
        int dpi = 0;
        bool sortIndicator = false;
        bool enabled = true;  // a style sheet may size the two states apart
        bool operator==(const Measured&) const = default;
    };
    mutable QHash<int, std::pair<Measured, QSize>> sizes_;
};

}  // namespace

ScoreListView::ScoreListView(QWidget* parent) : QTableView(parent), delegate_(new ScoreListDelegate(this)) {
    setObjectName(QStringLiteral("ScoreListView"));
    setHorizontalHeader(new ScoreListHeader(Qt::Horizontal, this));
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(true);
    setSortingEnabled(false);  // the model sorts on header clicks itself
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    setFont(scoreListFont());
    setAccessibleName(QString::fromUtf8(kListName));
    QPalette p = palette();
    // Selected rows stay marked when the list loses the focus.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    setPalette(p);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setFont(font());
    // The model sorts; the header only shows by which column and which way.
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);

    widths_ = ScoreTableSettings{}.W;
}

void ScoreListView::setScoreModel(ScoreListModel* model) {
    if (model_) {
        disconnect(horizontalHeader(), &QHeaderView::sectionClicked, model_, nullptr);
        disconnect(model_, nullptr, this, nullptr);
    }
    model_ = model;
    setModel(model);
    if (model_) {
        model_->setColorSettings(delegate_->colorSettings());
        connect(horizontalHeader(), &QHeaderView::sectionClicked, model_, &ScoreListModel::sortByColumnClick);
        // A model reset brings the header back to its defaults: keep the
        // widths the user has given the columns by then.
        connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { widths_ = columnWidths(); });
        connect(model_, &QAbstractItemModel::modelReset, this, [this] {
            setColumnWidths(widths_);
            // New rows come in the list pass's order, by no column.
            horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        });
        connect(model_, &ScoreListModel::sortedBy, this, [this](int column, bool ascendingOrder) {
            horizontalHeader()->setSortIndicator(column, ascendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder);
        });
    }
    setColumnWidths(widths_);
}

void ScoreListView::setColorSettings(const ColorSettings& settings) {
    delegate_->setColorSettings(settings);
    if (model_) model_->setColorSettings(settings);
    viewport()->update();
}

void ScoreListView::setColumnWidths(const std::array<int, kScoreColumns>& widths) {
    widths_ = widths;
    if (!model()) return;
    // The stored widths were made for the old program's font; where this
    // font's figures are wider, the total and average columns grow just
    // enough that "1234" and "183.33" are not shortened.
    const QFontMetrics metrics(font());
    const int totalRoom = metrics.horizontalAdvance(QStringLiteral(" 0000")) + 13;
    const int averageRoom = metrics.horizontalAdvance(QStringLiteral("000.00")) + 13;
    int dateRoom = 0;
    if (weekdayShown_) {
        for (const char* day : {"日", "月", "火", "水", "木", "金", "土"})
            dateRoom = std::max(
                dateRoom, metrics.horizontalAdvance(QStringLiteral("0000/00/00(%1)").arg(QString::fromUtf8(day))) + 13);
    }
    for (int c = 0; c < kScoreColumns; ++c) {
        setColumnHidden(c, false);
        int width = widths[static_cast<std::size_t>(c)];
        if (c == ColTotal && width > 0) width = std::max(width, totalRoom);
        if (c == ColAverage && width > 0) width = std::max(width, averageRoom);
        if (c == ColDate && width > 0) width = std::max(width, dateRoom);
        applied_[static_cast<std::size_t>(c)] = width;
        setColumnWidth(c, width);
    }

}

std::array<int, kScoreColumns> ScoreListView::columnWidths() const {
    std::array<int, kScoreColumns> out = widths_;
    if (!model()) return out;
    // A width grown only for the font is not the user's: keep the stored one.
    for (int c = 0; c < kScoreColumns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (columnWidth(c) != applied_[i]) out[i] = columnWidth(c);
    }
    return out;
}

void ScoreListView::setWeekdayShown(bool shown) {
    if (shown == weekdayShown_) return;
    // Keep what the user has dragged; only the grown width follows the option.
    const std::array<int, kScoreColumns> widths = columnWidths();
    weekdayShown_ = shown;
    setColumnWidths(widths);
}

}  // namespace pinzo
