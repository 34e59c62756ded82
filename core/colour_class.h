#pragma once
// The high and low colour classes of games, series subtotals, day totals and
// day averages. The score list, the data browser and the HTML page all ask
// here, so a value is coloured the same wherever it is shown.

#include "core/settings/settings_model.h"
#include "core/statistics.h"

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

// The class of the cell in column of a score list row, read from its texts
// as the list shows them. Only the game, subtotal, total and average
// columns can have one; a subtotal only when its series' third game is
// there, a total and an average only when the row shows them.
ColourClass colourClass(int column, const ScoreRow& row, const ColorSettings& settings);

// The plain colour a class is drawn in: the setting itself, or black (the
// list's text colour) for a system colour, which has no RGB of its own.
Colour drawnColour(Colour setting);

// The thresholds of one row as the colour dialog stores them: swapped when
// low is above high, and never a value in both classes when they are equal.
void normaliseThresholds(int& high, int& low, bool lowInclusive);

}  // namespace pinzo
