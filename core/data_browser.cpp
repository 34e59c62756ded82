/*
 * Builds the data browser's tables from one DataBrowserInput. dataBrowserTables picks the four
 * statistic categories for the data columns from the chart's game selection, then fills the
 * distribution table, the month-slot average table and the high/low line; these three share no
 * state. The distribution and average tables read the counts and sums already held in the
 * statistics. Only the high/low line goes back to the listed score rows and the selection,
 * classing each game as the list colours do.
 */
#include "core/data_browser.h"

#include <algorithm>
#include <cstdio>

#include "core/colour_class.h"

namespace pinzo {

namespace {

// Right-aligns a class bound in three columns, so 30 gives " 30" and a class label reads " 30-
// 39".
std::string threeColumns(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d", v);
    return text;
}

// Percentage of part in whole with one decimal. Both callers pass a positive whole: a distribution
// total is at least the nonzero count asked about, and the high/low line asks only when games is
// above 0.
std::string percentText(long long part, long long whole) { return decimalText(singleQuotient(100 * part, whole), 1); }

DistributionTable distributionTable(const DataBrowserInput& in, const std::array<int, 4>& categories) {
    // Classes are 5 pins wide when PointStep is set, else 10. Both class counts put the last class
    // at 300 (60 × 5 or 30 × 10), which is why that class is labelled just "300".
    const int width = in.chart.PointStep ? 5 : 10;
    const int classes = in.chart.PointStep ? 61 : 31;
    DistributionTable t;
    std::array<long long, 4> totals{};
    for (std::size_t j = 0; j < 4; ++j) {
        const auto& counts = in.stats.distribution[static_cast<std::size_t>(categories[j])];
        for (int i = 0; i < classes; ++i) totals[j] += counts[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < classes; ++i) {
        DataRow row;
        // With 10-pin classes, class 3 reads " 30- 39" and class 30 reads "300".
        row[0] = i == classes - 1 ? "300" : threeColumns(i * width) + "-" + threeColumns(i * width + width - 1);
        for (std::size_t j = 0; j < 4; ++j) {
            const int count =
                in.stats.distribution[static_cast<std::size_t>(categories[j])][static_cast<std::size_t>(i)];
            // A class without games keeps its empty cell rather than showing a zero count.
            if (count == 0) continue;
            std::string percent = percentText(count, totals[j]);
            // A three-character percentage gets a leading space so it lines up with four-character
            // ones inside the parentheses.
            if (percent.size() == 3) percent = " " + percent;
            row[j + 1] = std::to_string(count) + "(" + percent + ")";
        }
        t.rows.push_back(std::move(row));
    }
    t.total[0] = data_browser_text::kDistributionTotal;
    for (std::size_t j = 0; j < 4; ++j) t.total[j + 1] = std::to_string(totals[j]) + "(----)";

    // Six classes above the reference score, so that it stands low in the
    // view; without games the top of the table.
    std::optional<long long> reference;
    // A fixed standard of 180 with 10-pin classes gives class 18, so row 24 is scrolled into view.
    // The automatic case uses the pins-per-game average and needs games above 0 to divide. The
    // clamp keeps the row inside the table near 300.
    if (!in.chart.PointAuto) {
        reference = in.chart.PointStandard / width;
    } else if (const auto pins = labelNumber(in.stats.summary.total), games = labelNumber(in.stats.summary.games);
               pins && games && *games > 0) {
        reference = *pins / *games / width;
    }
    t.scrollRow = reference ? static_cast<int>(std::clamp(*reference + 6, 0LL, classes - 1LL)) : 0;
    return t;
}

// "180.22" as six characters, right-aligned: " 95.33".
std::string paddedAverage(long long sum, long long count) {
    // The two leading spaces let substr take three characters before the point even for short
    // averages. "  95.33" has its point at 4, so the six characters from 1 are " 95.33"; "
    // 180.22" gives "180.22" from 2.
    const std::string text = "  " + decimalText(singleQuotient(sum, count), 2);
    const std::size_t point = text.find('.');
    return text.substr(point - 3, 6);
}

AverageTable averageTable(const DataBrowserInput& in, const std::array<int, 4>& categories) {
    AverageTable t;
    // The slot count from the chart is clamped to the arrays' size. The loop runs from the highest
    // slot down to 0, so the highest slot becomes the first row.
    const int slots = std::clamp(in.monthSlotCount, 0, kMonthSlots);
    for (int s = slots - 1; s >= 0; --s) {
        const auto ss = static_cast<std::size_t>(s);
        const std::string& label = in.stats.slotLabels[ss];
        // "yyyy/mm/01" gives "yy/mm", a row's date "yyyy/mm/dd" gives "mm/dd".
        const std::size_t from = in.chart.AvgMonthly ? 2 : 5;
        DataRow row;
        row[0] = " " + (label.size() > from ? label.substr(from, 5) : std::string());
        for (std::size_t j = 0; j < 4; ++j) {
            const auto k = static_cast<std::size_t>(categories[j]);
            const int count = in.stats.slotCounts[k][ss];
            row[j + 1] =
                count == 0 ? "------" : std::to_string(count) + "-" + paddedAverage(in.stats.slotSums[k][ss], count);
        }
        t.rows.push_back(std::move(row));
    }
    // More than twelve rows need room for the scroll bar.
    t.width = slots > 12 ? 395 : 379;
    t.total[0] = data_browser_text::kAverageTotal;
    for (std::size_t j = 0; j < 4; ++j) {
        const auto k = static_cast<std::size_t>(categories[j]);
        long long count = 0, sum = 0;
        // The total row sums every slot of the arrays, not only the slots shown as rows.
        for (std::size_t s = 0; s < kMonthSlots; ++s) {
            count += in.stats.slotCounts[k][s];
            sum += in.stats.slotSums[k][s];
        }
        t.total[j + 1] =
            count == 0 ? "------" : std::to_string(count) + "-" + decimalText(singleQuotient(sum, count), 2);
    }
    return t;
}

std::optional<HighLowLine> highLowLine(const DataBrowserInput& in) {
    const ColorSettings& c = in.colours;
    // No line at all while game colouring by score is off.
    if (!c.Score) return std::nullopt;
    namespace text = data_browser_text;
    HighLowLine line{text::kHighLabel, text::kCount, text::kPercent, text::kLowLabel, text::kCount, text::kPercent};
    // With no selection every listed row counts. Otherwise only selected indexes inside the list
    // count, and out-of-range ones are ignored.
    std::vector<bool> taken(in.rows.size(), in.selected.empty());
    for (int i : in.selected) {
        if (i >= 0 && static_cast<std::size_t>(i) < in.rows.size()) taken[static_cast<std::size_t>(i)] = true;
    }
    long long games = 0, high = 0, low = 0;
    for (std::size_t r = 0; r < in.rows.size(); ++r) {
        if (!taken[r]) continue;
        const ScoreRow& row = in.rows[r];
        // At most nine games of a row are classed, and a negative score is classed as 0.
        for (int i = 0; i < std::min(row.games, 9); ++i) {
            ++games;
            // The same classes as the list's colours.
            const ColourClass cls = gameClass(std::max(0, row.scores[static_cast<std::size_t>(i)]), c);
            if (cls == ColourClass::High) ++high;
            if (cls == ColourClass::Low) ++low;
        }
    }
    // Without any game the asterisk placeholder texts stay in place.
    if (games == 0) return line;
    line.highLabel = std::to_string(c.HighScore) + text::kAtLeast;
    line.highCount = std::to_string(high) + " G";
    line.highPercent = "( " + percentText(high, games) + " % )";
    // The low bound reads "at most" when ScoreLess is set, else "below".
    line.lowLabel = std::to_string(c.LowScore) + (c.ScoreLess ? text::kAtMost : text::kBelow);
    line.lowCount = std::to_string(low) + " G";
    line.lowPercent = "( " + percentText(low, games) + " % )";
    return line;
}

}  // namespace

std::array<int, 4> dataBrowserCategories(int chartIndex) {
    // Selections of whole series show complete series only.
    switch (chartIndex) {
        case 2:
        case 3:
        case 4:
        case 6:
        case 8:
            // Chart indexes 2, 3, 4, 6 and 8 take this set and every other index the next. The
            // numbers index the statistics' distribution, slot counts and slot sums.
            return {2, 4, 6, 1};
        default:
            return {3, 5, 6, 0};
    }
}

DataBrowserTables dataBrowserTables(const DataBrowserInput& in) {
    // Computed once so that both tables read the same four columns.
    const std::array<int, 4> categories = dataBrowserCategories(in.chart.ChartIndex);
    return {distributionTable(in, categories), averageTable(in, categories), highLowLine(in)};
}

}  // namespace pinzo
