/*
 * Builds the score-list page as one Shift-JIS string. htmlPage writes the head, the summary table
 * and the column headings through Lines, which indents each line and ends it with CR LF, then
 * hands each chosen row to addRow. addRow writes one cell per column through addCell, taking its
 * colour openings from a single Openings made per page, so the font tags are formatted once and
 * not for every cell. The fixed labels come from PageTexts, converted on first use and kept for
 * the program's life. The title, the summary texts and the row texts are escaped by appendEscaped
 * before they enter the page; numbers and the fixed labels are written as they are.
 */
#include "core/html_page.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/product_text.h"

namespace pinzo {

namespace {

// The page's own words, as Shift-JIS bytes.
struct PageTexts {
    // Shift-JIS forms of the fixed labels; a label that fails conversion stays empty rather than
    // stopping the page.
    std::string copyright, games, date, centre, event, subtotal, total;

    static const PageTexts& get() {
        // A lambda fills a function-local static, so the conversions run once, on the first page,
        // and every later call returns the same object.
        static const PageTexts texts = [] {
            auto sj = [](std::string_view utf8) { return utf8ToCp932(utf8).value_or(std::string()); };
            PageTexts t;
            t.copyright = sj(std::string(product_text::kApplicationTitle) + " " + product_text::kCopyrightLine);
            t.games = sj("Ｇ合計");
            t.date = sj("投球日");
            t.centre = sj("センター名");
            t.event = sj("イベント名");
            t.subtotal = sj("小計");
            t.total = sj("合計");
            return t;
        }();
        return texts;
    }
};

// Collects the page in one string; every line gets its indentation in spaces and a CR LF ending.
class Lines {
public:
    void add(int spaces, std::string_view text) {
        out_.append(static_cast<std::size_t>(spaces), ' ');
        out_ += text;
        out_ += "\r\n";
    }
    // Appends each part in order, so a tag, a text and a closing tag land on one line without a
    // temporary string being built.
    template <typename... Parts>
    void add(int spaces, std::string_view first, const Parts&... rest) {
        out_.append(static_cast<std::size_t>(spaces), ' ');
        out_ += first;
        ((out_ += rest), ...);
        out_ += "\r\n";
    }
    // A line written in parts, straight into the page.
    std::string& open(int spaces) {
        out_.append(static_cast<std::size_t>(spaces), ' ');
        return out_;
    }
    // Ends a line begun with open; each open needs exactly one close, or the next line runs on
    // from it.
    void close() { out_ += "\r\n"; }
    void reserve(std::size_t bytes) { out_.reserve(bytes); }
    // Moves the text out and leaves the page empty, so it is called once, at the end.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Replaces the four characters that are special in HTML text and attributes and copies every other
// byte unchanged; a&"b becomes a&amp;&quot;b.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

void appendNumber(std::string& out, int value) {
    char text[16];
    // Sixteen characters hold any int with its sign, so to_chars cannot run out of room and ptr
    // marks the end of the digits.
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The colour openings of a page, made once instead of for every cell.
struct Openings {
    std::string high, low;
    explicit Openings(const ColorSettings& colours)
        : high(colourOpening(ColourClass::High, colours)), low(colourOpening(ColourClass::Low, colours)) {}
    // Any class other than High and Low gets an empty view, which addCell reads as no colour.
    std::string_view of(ColourClass c) const {
        if (c == ColourClass::High) return high;
        if (c == ColourClass::Low) return low;
        return {};
    }
};

// One cell: its opening tag, the value between its colour opening and
// closing, and the closing tag.
template <typename Value>
void addCell(Lines& page, std::string_view tag, std::string_view colour, const Value& value) {
    std::string& out = page.open(14);
    out += tag;
    out += colour;
    // The value writes straight into the page, between the colour opening and its closing.
    value(out);
    // The font tag is closed only when one was opened; an empty colour opened none.
    if (!colour.empty()) out += "</font>";
    out += "</td>";
    page.close();
}

void addRow(Lines& page, const ScoreRow& row, bool decimalPoint, const ColorSettings& colours, const Openings& openings) {
    page.add(12, "<tr>");
    // The three text columns are escaped and never coloured.
    for (int column : {ColDate, ColCentre, ColEvent}) {
        addCell(page, "<td>", {}, [&](std::string& out) { appendEscaped(out, row.cellText(column)); });
    }
    // Walks from the first game column through the third subtotal column, so games and subtotals
    // come interleaved, in the same order as the headings.
    for (int column = gameColumn(0); column <= subtotalColumn(2); ++column) {
        const int value = row.cellNumber(column, -1);
        // -1 is the default passed to cellNumber, so a cell without a number shows "---"; subtotal
        // cells keep right alignment, while game cells are kept from wrapping.
        if (value == -1) {
            page.add(14, isSubtotalColumn(column) ? "<td align=\"right\">---</td>" : "<td nowrap>---</td>");
            continue;
        }
        addCell(page, "<td align=\"right\">", openings.of(colourClass(column, row, colours)),
                [&](std::string& out) { appendNumber(out, value); });
    }
    const int total = row.cellNumber(ColTotal, -1);
    // A row without a total gets two cells holding <br>, one for the total and one for the
    // average, so the row keeps the table's column count.
    if (total < 0) {
        page.add(14, "<td><br></td>");
        page.add(14, "<td><br></td>");
    } else {
        addCell(page, "<td align=\"right\">", openings.of(colourClass(ColTotal, row, colours)),
                [&](std::string& out) { appendNumber(out, total); });
        // The average as the list shows it; the colour comes from total and games.
        const ColourClass average =
            averageClass(row.cellNumber(ColTotal, 0), row.cellNumber(ColGames, 1), colours);
        // With the decimal form the average is right-aligned; otherwise it is kept from wrapping.
        addCell(page, decimalPoint ? "<td align=\"right\">" : "<td nowrap>", openings.of(average),
                [&](std::string& out) { appendEscaped(out, row.cellText(ColAverage)); });
    }
    page.add(12, "</tr>");
}

}  // namespace

std::string htmlEscaped(std::string_view text) {
    std::string out;
    // The input size is a lower bound, since escaping only lengthens the text.
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

std::string colourOpening(ColourClass c, const ColorSettings& colours) {
    if (c == ColourClass::None) return {};
    // Once None has returned, any class other than High takes the Low colour.
    const Colour rgb = drawnColour(c == ColourClass::High ? colours.High : colours.Low);
    char text[32];
    // Two upper-case hex digits per channel; the whole tag is 22 characters, well within the
    // 32-byte buffer.
    std::snprintf(text, sizeof text, "<font color=\"#%02X%02X%02X\">", rgb.red(), rgb.green(), rgb.blue());
    return text;
}

std::string periodTitle(const ListResult& list, const Statistics& statistics) {
    // The lifetime caption wins whenever it is non-empty.
    return statistics.lifetimeCaption.empty() ? list.caption : statistics.lifetimeCaption;
}

std::string htmlPage(const HtmlPageSource& source) {
    const PageTexts& t = PageTexts::get();
    // Escaped once, then used both in the title tag and in the heading cell.
    const std::string title = htmlEscaped(source.title);
    const Summary& s = source.summary;
    Lines page;
    page.add(0, "<html>");
    page.add(0, "<head>");
    page.add(0, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">");
    page.add(0, "<title>", title, "</title>");
    page.add(0, "<!--", t.copyright, "-->");
    page.add(0, "</head>");
    page.add(0, "<body bgcolor=\"#FFFFFF\">");
    page.add(0, "<table border=\"0\">");
    page.add(2, "<tr>");
    page.add(4, "<td>");
    page.add(6, "<div align=\"center\">");
    page.add(8, "<table border=\"0\">");
    page.add(10, "<tr>");
    page.add(12, "<th nowrap><font size=\"+1\">", title, "</font></th>");
    page.add(10, "</tr>");
    page.add(8, "</table>");
    page.add(8, "<td>");
    page.add(10, "<div align=\"right\">");
    page.add(12, "<table border=\"0\">");
    page.add(14, "<tr>");
    page.add(16, "<td colspan=\"2\" nowrap>", htmlEscaped(s.games), t.games, "</td>");
    page.add(16, "<td align=\"right\">", htmlEscaped(s.total), "</td>");
    page.add(16, "<td>H/G</td>");
    page.add(16, "<td align=\"right\">", htmlEscaped(s.highGame), "</td>");
    page.add(16, "<td>", htmlEscaped(s.highGameDate), "</td>");
    page.add(14, "</tr>");
    page.add(14, "<tr>");
    page.add(16, "<td nowrap>", htmlEscaped(s.scope), "</td>");
    page.add(16, "<td>Avg.</td>");
    page.add(16, "<td align=\"right\" nowrap>", htmlEscaped(s.average), "</td>");
    page.add(16, "<td>H/S</td>");
    page.add(16, "<td align=\"right\">", htmlEscaped(s.highSeries), "</td>");
    page.add(16, "<td>", htmlEscaped(s.highSeriesDate), "</td>");
    page.add(14, "</tr>");
    page.add(12, "</table>");
    page.add(10, "</div>");
    page.add(8, "</td>");
    page.add(6, "</div>");
    page.add(4, "</td>");
    page.add(4, "<tr>");
    page.add(6, "<div align=\"left\">");
    page.add(8, "<td colspan=\"2\">");
    page.add(10, "<table border=\"1\" cellpadding=\"2\" cellSpacing=\"1\">");
    page.add(12, "<tr>");
    page.add(14, "<th nowrap>", t.date, "</th>");
    page.add(14, "<th nowrap>", t.centre, "</th>");
    page.add(14, "<th nowrap>", t.event, "</th>");
    // Nine game headings in three series, each series followed by its subtotal: 1 2 3 subtotal, 4
    // 5 6 subtotal, 7 8 9 subtotal, matching the column walk in addRow.
    for (char series : {'1', '4', '7'}) {
        for (char game = series; game < series + 3; ++game) page.add(14, "<th>", std::string(1, game), "</th>");
        page.add(14, "<th nowrap>", t.subtotal, "</th>");
    }
    page.add(14, "<th nowrap>", t.total, "</th>");
    page.add(14, "<th>Avg.</th>");
    page.add(12, "</tr>");

    // Without rows, the page still closes properly with the headings alone.
    if (source.rows) {
        const std::vector<ScoreRow>& rows = *source.rows;
        // With an empty selection every flag starts true and all rows are written; otherwise all
        // start false and each valid index sets one. Negative, too large and repeated indexes
        // change nothing more.
        std::vector<bool> chosen(rows.size(), source.selected.empty());
        for (int i : source.selected) {
            if (i >= 0 && static_cast<std::size_t>(i) < rows.size()) chosen[static_cast<std::size_t>(i)] = true;
        }
        // About 1.4 KB a row; one growth of the page instead of many.
        page.reserve(4096 + 1500 * static_cast<std::size_t>(std::count(chosen.begin(), chosen.end(), true)));
        const Openings openings(source.colours);
        // Rows go out in the list's order, not in the order of selected; for ten chosen rows the
        // reserve above asked for 4096 + 15000 bytes.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (chosen[i]) addRow(page, rows[i], source.decimalPoint, source.colours, openings);
        }
    }

    page.add(10, "</table>");
    page.add(8, "</td>");
    page.add(6, "</div>");
    page.add(4, "</tr>");
    page.add(2, "</td>");
    page.add(0, "</table>");
    page.add(0, "</body>");
    page.add(0, "</html>");
    return page.take();
}

}  // namespace pinzo
