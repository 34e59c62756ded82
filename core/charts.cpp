/*
 * Turns the statistics tables into what the two charts show. fillCharts builds one point per
 * labelled month slot with each category's average, the all-games count and each category's
 * truncated highest and lowest average. averageRange relies on those extremes, and the other range
 * functions work from settings, summary totals or the filled counts. shownMonthCount can rewrite
 * monthSlotCount, which averageListLines then takes to format the list of monthly averages.
 */
#include "core/charts.h"

#include <algorithm>
#include <cmath>

namespace pinzo {

namespace {

// "yyyy/mm/01" -> "yy/mm"; a row caption "yyyy/mm/dd..." -> "mm/dd".
std::string labelPart(const std::string& label, bool avgMonthly) {
    // The min keeps substr from throwing on a short label, which then yields a shorter or empty
    // part instead.
    return avgMonthly ? label.substr(std::min<std::size_t>(2, label.size()), 5)
                      : label.substr(std::min<std::size_t>(5, label.size()), 5);
}

// Callers check that the slot's count is at least 1 before dividing.
float slotAverage(const Statistics& st, int k, std::size_t s) {
    const auto kk = static_cast<std::size_t>(k);
    return static_cast<float>(static_cast<double>(st.slotSums[kk][s]) / static_cast<double>(st.slotCounts[kk][s]));
}

}  // namespace

ChartData fillCharts(const Statistics& st, bool pointStep5, bool avgMonthly, Date today) {
    ChartData d;
    d.classWidth = pointStep5 ? 5 : 10;
    d.distribution = st.distribution;
    // Starting at 0 and 300 lets the first average replace both; a category without games keeps 0
    // and 300.
    d.highest.fill(0);
    d.lowest.fill(300);
    // Slots are read up to the first empty label; no slot after it is shown.
    for (std::size_t s = 0; s < static_cast<std::size_t>(kMonthSlots) && !st.slotLabels[s].empty(); ++s) {
        d.labels.push_back(labelPart(st.slotLabels[s], avgMonthly));
        for (int k = 0; k < kCategories; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            if (st.slotCounts[kk][s] >= 1) {
                const float a = slotAverage(st, k, s);
                d.averages[kk].push_back(a);
                // Example: 182.9 is recorded as 182 in highest and lowest.
                const int t = static_cast<int>(a);  // toward zero
                d.highest[kk] = std::max(d.highest[kk], t);
                d.lowest[kk] = std::min(d.lowest[kk], t);
            } else {
                d.averages[kk].push_back(std::nullopt);
            }
        }
        // Category 0 gives the bar count; a slot without games gets no bar rather than a zero.
        d.counts.push_back(st.slotCounts[0][s] >= 1 ? std::optional<int>(st.slotCounts[0][s]) : std::nullopt);
    }
    // Only the row chart gets this point; no count entry is added for it, so counts then has one
    // element fewer than labels.
    if (!avgMonthly && d.labels.empty()) {
        // An empty row chart still shows where today would stand.
        const std::string date = slashed(today);
        d.labels.push_back(date.substr(5, 5));
        for (auto& series : d.averages) series.push_back(std::nullopt);
    }
    return d;
}

std::optional<GameSelection> gameSelection(int g) {
    switch (g) {
        case 0:
            return GameSelection{"すべてのゲーム", {0}};
        case 1:
            return GameSelection{"全ゲーム [ 分割 ]", {3, 5, 6}};
        case 2:
            return GameSelection{"すべてのシリーズ", {1}};
        case 3:
            return GameSelection{"シリーズ [ 分割 ]", {2, 4, 6}};
        case 4:
            return GameSelection{"シリーズ１のみ", {2}};
        case 5:
            return GameSelection{"シリーズ１のみ +", {3}};
        case 6:
            return GameSelection{"シリーズ２のみ", {4}};
        case 7:
            return GameSelection{"シリーズ２のみ +", {5}};
        case 8:
            return GameSelection{"シリーズ３のみ", {6}};
        default:
            return std::nullopt;
    }
}

DistributionRange distributionRange(bool pointAuto, int pointStandard, int pointBarCount, int w, bool noGames,
                                    long long totalPins, long long games) {
    // Two more points than the configured bar count are laid out.
    int n = pointBarCount + 2;
    int c;
    if (pointAuto) {
        if (noGames || games <= 0) {
            c = 170;
        } else {
            const float q = static_cast<float>(static_cast<double>(totalPins) / static_cast<double>(games));
            // The centre is the summary average cut down to a multiple of 10: 18233 pins in 100
            // games gives 182.33, so c is 180.
            c = static_cast<int>(q) / 10 * 10;
        }
    } else {
        c = pointStandard / 10 * 10;
    }
    DistributionRange r;
    // The range is centred on c, clamped to 0 below and shifted down to end at 300 above. When it
    // is too wide to fit even then, one point is dropped and the range rebuilt. Example w = 10, n
    // = 12, c = 290: lo 230, hi 340, shifted to hi 300 and lo 190.
    for (;;) {
        r.lo = std::max(0, c - (n / 2) * w);
        r.hi = r.lo + (n - 1) * w;
        if (r.hi > 300) {
            r.hi = 300;
            r.lo = 300 - (n - 1) * w;
        }
        if (r.lo >= 0 || n <= 1) break;
        --n;
    }
    r.pointsPerPage = n;
    // The axis ends lie half a class inside lo and hi.
    r.axisMinimum = r.lo + w / 2.0;
    r.axisMaximum = r.hi - w / 2.0;
    return r;
}

// Example: largest class 37 with w = 10 gives 40; exactly 40 gives 50.
int distributionAxisMaximum(int largestClass, int w) { return (largestClass / w + 1) * w; }

AverageRange averageRange(bool avgAuto, int avgMax, int avgMin, bool noGames, const ChartData& data,
                          const std::vector<int>& categories, bool countBars) {
    AverageRange r;
    // Manual limits are taken as given; in auto mode without games the defaults 200 and 140 stay.
    if (!avgAuto) {
        r.top = avgMax;
        r.bottom = avgMin;
    } else if (!noGames) {
        int high = 0, low = 300;
        for (int k : categories) {
            high = std::max(high, data.highest[static_cast<std::size_t>(k)]);
            low = std::min(low, data.lowest[static_cast<std::size_t>(k)]);
        }
        r.top = high / 10 * 10 + 20;
        // Example: high 187 and low 153 give top 200 and bottom 130, or 120 when count bars need
        // room below.
        r.bottom = low / 10 * 10 - 20 - (countBars ? 10 : 0);
    }
    // A manual maximum set below the minimum is swapped here.
    if (r.bottom > r.top) std::swap(r.top, r.bottom);
    return r;
}

int countAxisMaximum(const ChartData& data, bool countsAuto, int countsMax) {
    int largest = 0;
    for (const auto& c : data.counts) largest = std::max(largest, c.value_or(0));
    // With no games in any slot the axis is 100 whatever the settings.
    if (largest == 0) return 100;
    if (!countsAuto) return countsMax;
    // Example: a largest count of 37 gives 20 × 7 = 140; counts under 10 still give 40.
    return std::max(40, 20 * (largest / 5));
}

int shownMonthCount(const Statistics& st, bool avgMonthly, bool lifetime, bool avg360Auto, int avg360Max,
                    int& monthSlotCount) {
    int m;
    // The lifetime monthly view spans up to the highest slot index holding games; with none,
    // monthSlotCount becomes 0.
    if (avgMonthly && lifetime) {
        int highestSlot = -1;
        for (int s = 0; s < kMonthSlots; ++s) {
            if (st.slotCounts[0][static_cast<std::size_t>(s)] > 0) highestSlot = s;
        }
        monthSlotCount = highestSlot + 1;
        m = avg360Auto ? monthSlotCount : avg360Max;
    } else if (avgMonthly) {
        m = 12;
    } else {
        m = avg360Auto ? monthSlotCount : avg360Max;
    }
    // The chart never spans fewer than 12 slots.
    return std::max(m, 12);
}

std::vector<std::string> averageListLines(const Statistics& st, int monthSlotCount, bool avgMonthly) {
    std::vector<std::string> lines;
    // The loop runs from the highest slot down to slot 0 and never past the table; a count of 0
    // gives no lines.
    for (int s = std::min(monthSlotCount, kMonthSlots) - 1; s >= 0; --s) {
        const auto ss = static_cast<std::size_t>(s);
        const std::string value =
            st.slotCounts[0][ss] > 0 ? averageText(st.slotSums[0][ss], st.slotCounts[0][ss], true) : "---.--";
        lines.push_back(" " + labelPart(st.slotLabels[ss], avgMonthly) + " " + value);
    }
    return lines;
}

}  // namespace pinzo
