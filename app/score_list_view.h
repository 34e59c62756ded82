#pragma once
// The score list of the main window: a read-only table over a
// ScoreListModel, drawn by a ScoreListDelegate, sorted by header clicks.

#include <QTableView>

#include <array>

#include "core/settings/settings_model.h"

namespace pinzo {

class ScoreListDelegate;
class ScoreListModel;

// What a screen reader calls the list.
inline constexpr const char* kListName = "スコア一覧";

// The list's font: "ＭＳ Ｐゴシック" of 12 pixels, or the closest Japanese
// font this machine has.
QFont scoreListFont();

class ScoreListView : public QTableView {
    Q_OBJECT
public:
    explicit ScoreListView(QWidget* parent = nullptr);

    // Shows model; its header clicks sort it. The view does not own it.
    void setScoreModel(ScoreListModel* model);
    ScoreListModel* scoreModel() const { return model_; }
    ScoreListDelegate* scoreDelegate() const { return delegate_; }

    void setColorSettings(const ColorSettings& settings);

    // Widths of the columns that are kept in the settings (0 to 16).
    void setColumnWidths(const std::array<int, kScoreColumns>& widths);
    std::array<int, kScoreColumns> columnWidths() const;
    // With the weekday after the date the date column is widened to show it.
    void setWeekdayShown(bool shown);

private:

    ScoreListModel* model_ = nullptr;
    ScoreListDelegate* delegate_ = nullptr;
    std::array<int, kScoreColumns> widths_{};
    std::array<int, kScoreColumns> applied_{};
    bool weekdayShown_ = false;
};

}  // namespace pinzo
