#pragma once
// The tables of the data browser, cell by cell as it shows them: the score
// distribution per class, game counts and averages per month slot, and the
// high and low games of the colour classes. Texts are UTF-8 (the cells are
// digits and dates, the few words the program's own).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/settings_model.h"
#include "core/statistics.h"

namespace pinzo {

namespace data_browser_text {
inline constexpr const char* kDistributionTotal = " 合　計";
inline constexpr const char* kAverageTotal = " 全　体";
inline constexpr const char* kAtLeast = " 以上";
inline constexpr const char* kAtMost = " 以下";
inline constexpr const char* kBelow = " 未満";
// The high/low line's texts until games were counted.
inline constexpr const char* kHighLabel = "*** 以上";
inline constexpr const char* kLowLabel = "*** 以下";
inline constexpr const char* kCount = "***** G";
inline constexpr const char* kPercent = "(***.* % )";
}  // namespace data_browser_text

// The class column and the four data columns "シリーズ１", "シリーズ２",
// "シリーズ３", "全　体".
using DataRow = std::array<std::string, 5>;

struct DistributionTable {
    std::vector<DataRow> rows;  // 31 or 61 classes, lowest first
    DataRow total;
    int scrollRow = 0;  // the row scrolled into view
};

struct AverageTable {
    std::vector<DataRow> rows;  // one per month slot, oldest first
    DataRow total;
    int width = 379;  // pixels: room for a scroll bar beyond twelve rows
};

struct HighLowLine {
    std::string highLabel, highCount, highPercent;
    std::string lowLabel, lowCount, lowPercent;
};

struct DataBrowserTables {
    DistributionTable distribution;
    AverageTable averages;
    std::optional<HighLowLine> highLow;  // none while game colours are off
};

struct DataBrowserInput {
    const Statistics& stats;  // of the shown or selected rows
    // As the average chart last left it (the lifetime view counts up to
    // its oldest slot with games).
    int monthSlotCount = 0;
    const ChartSettings& chart;
    const ColorSettings& colours;
    const std::vector<ScoreRow>& rows;  // as the list shows them
    const std::vector<int>& selected;   // indexes into rows; empty: none selected
};

// The four categories of the data columns for a chart game selection.
std::array<int, 4> dataBrowserCategories(int chartIndex);

DataBrowserTables dataBrowserTables(const DataBrowserInput& input);

}  // namespace pinzo
