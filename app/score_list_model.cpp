/*
 * Serves a vector of ScoreRow as a table of kScoreColumns columns, holding a parallel vector of
 * cached display texts with one slot per row. A row's slot is filled on first use. setRows
 * replaces both vectors inside a model reset. sortBy reorders both vectors together and moves the
 * persistent indexes along with their rows. The per-column directions in ascending_ survive
 * setRows.
 */
#include "app/score_list_model.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace pinzo {

Qt::Alignment scoreListAlignment(int column) {
    // Only these three columns are left-aligned.
    const bool left = column == ColDate || column == ColCentre || column == ColEvent;
    return (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

// Every direction starts ascending, so the first header click sorts a column descending.
ScoreListModel::ScoreListModel(QObject* parent) : QAbstractTableModel(parent) { ascending_.fill(true); }

ScoreListModel::~ScoreListModel() = default;

void ScoreListModel::setRows(std::vector<ScoreRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // The cache is cleared and resized inside the reset, so every slot is empty and indexed like
    // rows_ before views read again.
    texts_.clear();
    texts_.resize(rows_.size());
    endResetModel();
}

int ScoreListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ScoreListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kScoreColumns; }

const ScoreListModel::RowTexts& ScoreListModel::texts(std::size_t row) const {
    auto& slot = texts_[row];
    // A row's first request converts all of its shown cells at once, not only the cell asked for.
    if (!slot) {
        slot = std::make_unique<RowTexts>();
        for (std::size_t c = 0; c < static_cast<std::size_t>(kScoreColumns); ++c)
            (*slot)[c] = fromCp932(rows_[row].cellText(static_cast<int>(c)));
    }
    return *slot;
}

QVariant ScoreListModel::data(const QModelIndex& index, int role) const {
    // Columns beyond kScoreColumns are rejected, so the rows' other cells never reach a view.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kScoreColumns) return {};
    switch (role) {
        case Qt::DisplayRole:
            return texts(static_cast<std::size_t>(index.row()))[static_cast<std::size_t>(index.column())];
        case Qt::AccessibleTextRole: {
            // High and low are told in words too, not by colour alone.
            const QString& text = texts(static_cast<std::size_t>(index.row()))[static_cast<std::size_t>(index.column())];
            // With colours off, the accessible text equals the displayed text.
            if (!colourSwitchesOn(colours_)) return text;
            switch (colourClass(index.column(), rows_[static_cast<std::size_t>(index.row())], colours_)) {
                case ColourClass::High:
                    // The cell's padding is trimmed before the word is appended; an unclassed cell
                    // keeps its text untouched.
                    return text.trimmed() + QString::fromUtf8(kHighWord);
                case ColourClass::Low:
                    return text.trimmed() + QString::fromUtf8(kLowWord);
                case ColourClass::None:
                    return text;
            }
            return text;
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(scoreListAlignment(index.column()));
        default:
            return {};
    }
}

QVariant ScoreListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal sections within the shown columns have captions or alignment.
    if (orientation != Qt::Horizontal || section < 0 || section >= kScoreColumns) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kScoreListCaptions[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(scoreListAlignment(section));
    return {};
}

Qt::ItemFlags ScoreListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ScoreListModel::sortByColumnClick(int column) {
    if (column < 0 || column >= kColumns) return;
    auto& flag = ascending_[static_cast<std::size_t>(column)];
    // The stored flag is flipped before sorting, so the direction sorted by and emitted always
    // equals the one stored.
    flag = !flag;
    sortBy(column, flag);
    emit sortedBy(column, flag);
}

void ScoreListModel::applyDateOrder(bool ascendingOrder) {
    // A click toggles the direction, so afterwards it already equals the chosen one: stored true
    // and chosen false gives a descending sort. When they already agree, nothing is sorted.
    if (ascending_[ColDate] != ascendingOrder) sortByColumnClick(ColDate);
    ascending_[ColDate] = ascendingOrder;
}

void ScoreListModel::sortBy(int column, bool ascendingOrder) {
    const std::size_t n = rows_.size();
    // With fewer than two rows there is nothing to reorder, and no layout signals are sent.
    if (n < 2) return;
    const auto col = static_cast<std::size_t>(column);
    // Only the key column is converted, not whole rows.
    std::vector<QString> keys(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = texts_[i] ? (*texts_[i])[col] : fromCp932(rows_[i].cellText(static_cast<int>(col)));

    QCollator collator(collationLocale_);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Rows whose keys compare equal keep their current order in both directions, because
    // descending swaps the arguments instead of negating the result.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ascendingOrder ? collator.compare(keys[a], keys[b]) < 0 : collator.compare(keys[b], keys[a]) < 0;
    });

    // Views are told before rows move, so their persistent indexes still name the old rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<ScoreRow> sortedRows;
    std::vector<std::unique_ptr<RowTexts>> sortedTexts;
    sortedRows.reserve(n);
    sortedTexts.reserve(n);
    std::vector<int> newPlace(n);
    for (std::size_t i = 0; i < n; ++i) {
        sortedRows.push_back(std::move(rows_[order[i]]));
        sortedTexts.push_back(std::move(texts_[order[i]]));
        // newPlace maps an old row to its new one: order {2,0,1} gives newPlace {1,2,0}.
        newPlace[order[i]] = static_cast<int>(i);
    }
    rows_ = std::move(sortedRows);
    texts_ = std::move(sortedTexts);

    // The selection and the current row follow their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Each persistent index keeps its column and follows its row to the new place.
    for (const QModelIndex& i : before) after.push_back(index(newPlace[static_cast<std::size_t>(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace pinzo
