#pragma once
// The score list as one HTML page: the period title, the summary and the
// rows as the main window shows them, values in the high and low colours.
// The page is Shift-JIS, as its meta line declares, every line ended by
// CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "core/colour_class.h"
#include "core/settings/settings_model.h"
#include "core/statistics.h"

namespace pinzo {

struct HtmlPageSource {
    std::string title;  // the period title, Shift-JIS
    Summary summary;    // the summary labels as shown
    // The list's rows in display order, and the indexes of the selected
    // ones; with none selected every row is written.
    const std::vector<ScoreRow>* rows = nullptr;
    std::vector<int> selected;
    bool decimalPoint = true;  // averages in the decimal form: right-aligned
    ColorSettings colours;
};

// The page's bytes.
std::string htmlPage(const HtmlPageSource& source);

// A text as it stands in a page: & < > " as entities. Shift-JIS bytes are
// safe to pass through, none of the four is a trail byte.
std::string htmlEscaped(std::string_view text);

// The opening of a value of the class: "<font color="#RRGGBB">", empty for
// none.
std::string colourOpening(ColourClass c, const ColorSettings& colours);

// The title the period label shows: the lifetime's own once the statistics
// know its first day, else the list's.
std::string periodTitle(const ListResult& list, const Statistics& statistics);

}  // namespace pinzo
