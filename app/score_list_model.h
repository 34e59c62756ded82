#pragma once
// The rows of the score list as a table model: one row per page record,
// the 17 shown columns, texts shown through the CP932 adapter; the rows'
// other cells (Game, TotalA ... Reserve1) are data for the program, not for
// the list or a screen reader. Also holds the list's sort state, which
// outlives a rebuild of the rows.

#include <QAbstractTableModel>
#include <QLocale>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/colour_class.h"
#include "core/statistics.h"
#include "platform/qt_text.h"

namespace pinzo {

// Column captions exactly as the list shows them.
inline constexpr std::array<const char*, kColumns> kScoreListCaptions{
    "投球日", "センター名", "イベント名", "1 ",  "2 ",    "3 ",      "小計",    "4 ",    "5 ",
    "6 ",     "小計",       "7 ",         "8 ",  "9 ",    "小計",    "合計",    "Avg. ", "Game",
    "TotalA", "GameA",      "Page",       "Pos", "TPage", "TRecord", "Reserve1"};

// After a value in the high or low colour, for a screen reader.
inline constexpr const char* kHighWord = " 高";
inline constexpr const char* kLowWord = " 低";

// Left for the date, centre and event, right for everything else.
Qt::Alignment scoreListAlignment(int column);

class ScoreListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ScoreListModel(QObject* parent = nullptr);
    ~ScoreListModel() override;

    // Replaces all rows (the list pass's output, in its order).
    void setRows(std::vector<ScoreRow> rows);
    const ScoreRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    // The rows in the order shown.
    const std::vector<ScoreRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A header click: toggles the column's direction and sorts by it with
    // that direction (true = ascending). All directions start ascending, so
    // the first click on a column sorts it descending.
    void sortByColumnClick(int column);
    bool ascending(int column) const { return ascending_[static_cast<std::size_t>(column)]; }
    // At start-up: the date column starts downwards with the descending order.
    void setDateDescending(bool descending) { ascending_[ColDate] = !descending; }
    // The order commands: sorts by date when its direction differs from the
    // chosen one, and leaves the date direction at the chosen one.
    void applyDateOrder(bool ascendingOrder);

    // The colour classes, which a screen reader is told in words.
    void setColorSettings(const ColorSettings& settings) { colours_ = settings; }

    // The locale whose collation orders the texts; the user's by default.
    void setCollationLocale(const QLocale& locale) { collationLocale_ = locale; }

signals:
    // After a header click (or an order command) has sorted the rows.
    void sortedBy(int column, bool ascendingOrder);

private:
    using RowTexts = std::array<QString, kScoreColumns>;
    const RowTexts& texts(std::size_t row) const;
    void sortBy(int column, bool ascendingOrder);

    std::vector<ScoreRow> rows_;
    // Converted on first display; a rebuild of thousands of rows converts
    // only the rows that come into view.
    mutable std::vector<std::unique_ptr<RowTexts>> texts_;
    std::array<bool, kColumns> ascending_{};
    QLocale collationLocale_;
    ColorSettings colours_;
};

}  // namespace pinzo
