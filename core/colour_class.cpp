#include "core/colour_class.h"

#include <utility>

namespace pinzo {

bool colourSwitchesOn(const ColorSettings& s) { return s.Score || s.Series || s.Total || s.Avg; }

ColourClass classOfValue(double value, int high, int low, bool lowInclusive) {
    if (value >= high) return ColourClass::High;
    if (value < low || (lowInclusive && value == low)) return ColourClass::Low;
    return ColourClass::None;
}

ColourClass gameClass(int score, const ColorSettings& s) {
    return s.Score ? classOfValue(score, s.HighScore, s.LowScore, s.ScoreLess) : ColourClass::None;
}

ColourClass seriesClass(int subtotal, const ColorSettings& s) {
    return s.Series ? classOfValue(subtotal, s.HighSeries, s.LowSeries, s.SeriesLess) : ColourClass::None;
}

ColourClass totalClass(int total, const ColorSettings& s) {
    return s.Total ? classOfValue(total, s.HighTotal, s.LowTotal, s.TotalLess) : ColourClass::None;
}

ColourClass averageClass(int total, int games, const ColorSettings& s) {
    if (!s.Avg || games == 0) return ColourClass::None;
    return classOfValue(static_cast<double>(total) / games, s.HighAvg, s.LowAvg, s.AvgLess);
}

void normaliseThresholds(int& high, int& low, bool lowInclusive) {
    if (low > high) {
        std::swap(high, low);
    } else if (low == high && lowInclusive) {
        if (low >= 1)
            --low;
        else
            ++high;
    }
}

}  // namespace pinzo
