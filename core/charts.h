#pragma once
// What the two charts of the main window show, computed from the tables of
// the statistics pass and the chart settings: the points of every series,
// the visible ranges, the shown month count and the list of monthly
// averages. The drawing itself belongs to the chart widget.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/statistics.h"

namespace pinzo {

// The points the series get from one fill.
struct ChartData {
    int classWidth = 10;
    // Height of class b of category k; class b stands at x = b * classWidth.
    std::array<std::array<int, kDistributionClasses>, kCategories> distribution{};
    // One point per labelled month slot (slot 0 first, the most recent).
    std::vector<std::string> labels;
    std::array<std::vector<std::optional<float>>, kCategories> averages;
    std::vector<std::optional<int>> counts;  // games of all kinds per slot
    // Highest and lowest truncated monthly average of each category.
    std::array<int, kCategories> highest{};
    std::array<int, kCategories> lowest{};
};

// today is only used to label the empty row chart.
ChartData fillCharts(const Statistics& stats, bool pointStep5, bool avgMonthly, Date today);

// The categories a chart game selection shows and the text of CommonGameLabel
// (UTF-8); nothing for a selection outside 0..8.
struct GameSelection {
    const char* label;
    std::vector<int> categories;
};
std::optional<GameSelection> gameSelection(int selection);

struct DistributionRange {
    int lo = 0;
    int hi = 0;
    int pointsPerPage = 0;
    double axisMinimum = 0;
    double axisMaximum = 0;
};
// noGames: the all-games distribution is empty. totalPins and games come
// from the summary (the shown rows).
DistributionRange distributionRange(bool pointAuto, int pointStandard, int pointBarCount, int classWidth, bool noGames,
                                    long long totalPins, long long games);

// The next multiple of the class width above the largest class.
int distributionAxisMaximum(int largestClass, int classWidth);

struct AverageRange {
    int top = 200;
    int bottom = 140;
};
AverageRange averageRange(bool avgAuto, int avgMax, int avgMin, bool noGames, const ChartData& data,
                          const std::vector<int>& categories, bool countBars);

// The right axis maximum for the game-count bars.
int countAxisMaximum(const ChartData& data, bool countsAuto, int countsMax);

// How many slots the average chart spans; monthSlotCount may be replaced
// (the lifetime view counts up to the oldest slot with games).
int shownMonthCount(const Statistics& stats, bool avgMonthly, bool lifetime, bool avg360Auto, int avg360Max,
                    int& monthSlotCount);

// The lines of AvgMemo, oldest first: " yy/mm 182.33" (13 characters).
std::vector<std::string> averageListLines(const Statistics& stats, int monthSlotCount, bool avgMonthly);

}  // namespace pinzo
