/*
 * Decides whether a game, series subtotal, day total or day average is drawn in the high colour,
 * the low colour or neither. Each kind's function returns None while its switch in ColorSettings
 * is off and otherwise compares the value through classOfValue. colourClass picks the kind from
 * the score list column and reads the numbers from the row's cell texts. normaliseThresholds
 * adjusts a high and low pair so no value can fall in both classes.
 */
#include "core/colour_class.h"

#include <utility>

namespace pinzo {

bool colourSwitchesOn(const ColorSettings& s) { return s.Score || s.Series || s.Total || s.Avg; }

ColourClass classOfValue(double value, int high, int low, bool lowInclusive) {
    if (value >= high) return ColourClass::High;
    // High is tested first. Example high 200, low 150: 200 is High, 149 is Low, and 150 is Low
    // only when lowInclusive.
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
    // The average is divided in double: 545 pins in 3 games is 181.67, compared unrounded.
    return classOfValue(static_cast<double>(total) / games, s.HighAvg, s.LowAvg, s.AvgLess);
}

ColourClass colourClass(int column, const ScoreRow& row, const ColorSettings& s) {
    if (column < 0 || column >= kColumns) return ColourClass::None;
    if (isSubtotalColumn(column)) {
        // A subtotal is classed only when the cell just left of it holds a number; -1 marks an
        // empty or unreadable cell.
        if (row.cellNumber(column - 1, -1) < 0) return ColourClass::None;
        const int v = row.cellNumber(column, -1);
        return v < 0 ? ColourClass::None : seriesClass(v, s);
    }
    if (isGameColumn(column)) {
        const int v = row.cellNumber(column, -1);
        return v < 0 ? ColourClass::None : gameClass(v, s);
    }
    // A page whose total moved to a later page of its chain shows no total
    // and no average: there is nothing to colour.
    if (column == ColTotal) return row.cellEmpty(ColTotal) ? ColourClass::None : totalClass(row.cellNumber(ColTotal, 0), s);
    if (column == ColAverage) {
        if (row.cellEmpty(ColAverage)) return ColourClass::None;
        // An unreadable games cell counts as 1 game; an unreadable total counts as 0.
        return averageClass(row.cellNumber(ColTotal, 0), row.cellNumber(ColGames, 1), s);
    }
    return ColourClass::None;
}

Colour drawnColour(Colour setting) { return setting.isPlain() ? setting : colours::Black; }

// Example: high 200, low 200, inclusive gives low 199; high 0, low 0, inclusive gives high 1.
// Equal thresholds without inclusive need no change, since a value at the threshold is High only.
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
