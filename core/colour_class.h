#pragma once
// The high and low colour classes of games, series subtotals, day totals and
// day averages. The score list, the data browser and the HTML page all ask
// here, so a value is coloured the same wherever it is shown.

#include "core/settings/settings_model.h"

namespace pinzo {

enum class ColourClass { None, High, Low };

// With none of the four switches on nothing is coloured anywhere.
bool colourSwitchesOn(const ColorSettings& settings);

// At or above high: high; below low, or at low when lowInclusive ("以下"): low.
ColourClass classOfValue(double value, int high, int low, bool lowInclusive);

// Each returns None while its kind's switch is off. The caller decides
// whether the value exists at all (an empty game, an incomplete series and
// a page without total have no class).
ColourClass gameClass(int score, const ColorSettings& settings);
ColourClass seriesClass(int subtotal, const ColorSettings& settings);
ColourClass totalClass(int total, const ColorSettings& settings);
// The average as total ÷ games, not the rounded text; no games, no class.
ColourClass averageClass(int total, int games, const ColorSettings& settings);

// The thresholds of one row as the colour dialog stores them: swapped when
// low is above high, and never a value in both classes when they are equal.
void normaliseThresholds(int& high, int& low, bool lowInclusive);

}  // namespace pinzo
