// The HTML page of the score list: the whole page of a small month against
// a page written by hand, escaping, which rows, the cell rules and the
// colour tags.

#include "core/html_page.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/score_file.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::readBytes;
using test::sjis;

// The month view of a book, as the window shows it on 2026/12/13.
HtmlPageSource monthPage(const ScoreBook& book, Date month, ListResult& list, const std::vector<int>& selected = {}) {
    // today and the current year and month are fixed, so the page does not depend on the clock.
    ViewState state;
    state.kind = PeriodKind::Month;
    state.reference = month;
    state.today = {2026, 12, 13};
    state.currentYear = 2026;
    state.currentMonth = 12;
    // listPass fills the caller's list. statisticsPass then works from that list, so the two must
    // run in this order.
    list = listPass(book, state, ViewOptions{});
    const Statistics stats = statisticsPass(list, state, ViewOptions{}, selected);
    HtmlPageSource source;
    source.title = periodTitle(list, stats);
    source.summary = stats.summary;
    // The source points into the caller's list rather than holding its own rows, so the list has
    // to outlive the returned source; that is why it is an out-parameter.
    source.rows = &list.rows;
    source.selected = selected;
    return source;
}

// A row with the given cells; the others empty.
ScoreRow row(std::initializer_list<std::pair<int, const char*>> cells) {
    ScoreRow r;
    // Columns not named stay empty.
    for (const auto& [column, text] : cells) r.setCell(column, text);
    return r;
}

// The lines of a page between its header row and its end: the row blocks.
std::vector<std::string> rowLines(const std::string& page) {
    // The header row ends with the average column, so the row blocks start right after it. Without
    // that header the result is empty.
    std::vector<std::string> lines;
    const std::string head = "<th>Avg.</th>\r\n            </tr>\r\n";
    std::size_t at = page.find(head);
    if (at == std::string::npos) return lines;
    at += head.size();
    const std::size_t end = page.find("          </table>\r\n", at);
    while (at < end) {
        const std::size_t next = page.find("\r\n", at);
        lines.push_back(page.substr(at, next - at));
        // Skips the CRLF that ends each line.
        at = next + 2;
    }
    return lines;
}

TEST(HtmlPage, SmallMonthIsTheFixturePageByteForByte) {
    ScoreBook book;
    // The score fixture must load fully before a page is built from it.
    ASSERT_EQ(loadScoreFile(std::string(PINZO_FIXTURES) + "/html_month.txt", book).status, LoadStatus::Loaded);
    ListResult list;
    const std::string page = htmlPage(monthPage(book, {2026, 3, 1}, list));
    const std::string expected = readBytes(std::string(PINZO_FIXTURES) + "/html_month.htm");
    // An empty expected page would make the comparison meaningless, so the test stops here
    // instead.
    ASSERT_FALSE(expected.empty());
    // On failure the generated page is printed converted from CP932 to UTF-8 so it can be read.
    EXPECT_EQ(page, expected) << cp932ToUtf8(page);
}

TEST(HtmlPage, EscapesEveryInsertedText) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"<script>", "&lt;script&gt;"},
        {"A&B \"Cup\"", "A&amp;B &quot;Cup&quot;"},
        {"&amp;", "&amp;amp;"},
        {"it's", "it's"},
        {"", ""},
    };
    // Only <, >, & and " are replaced. An apostrophe passes through, already escaped text is
    // escaped again (&amp; becomes &amp;amp;), and empty stays empty.
    for (const auto& c : cases) EXPECT_EQ(htmlEscaped(c.text), c.escaped) << c.text;
    // A trail byte of a double-byte character is never one of the four.
    EXPECT_EQ(htmlEscaped(sjis("ソフト<表>")), sjis("ソフト&lt;表&gt;"));

    // Markup goes into every text column of a row and every summary field, and each piece is then
    // looked for, escaped, in its own cell.
    const std::vector<ScoreRow> rows{row({{ColDate, "2026/03/05<b>"},
                                          {ColCentre, "<script>alert(1)</script>"},
                                          {ColEvent, "\"x\""},
                                          {ColTotal, " 180"},
                                          {ColAverage, "<180>"},
                                          {ColGames, "1"}})};
    HtmlPageSource source;
    source.title = "<i>DB&1</i>";
    source.summary.games = "<1>";
    source.summary.total = "&";
    source.summary.highGame = "\"";
    source.summary.highGameDate = "<d>";
    source.summary.scope = "<s>";
    source.summary.average = "<a>";
    source.summary.highSeries = "<h>";
    source.summary.highSeriesDate = "<e>";
    source.rows = &rows;
    const std::string page = htmlPage(source);
    for (const char* expected : {
             "<title>&lt;i&gt;DB&amp;1&lt;/i&gt;</title>\r\n",
             "<th nowrap><font size=\"+1\">&lt;i&gt;DB&amp;1&lt;/i&gt;</font></th>\r\n",
             "<td colspan=\"2\" nowrap>&lt;1&gt;",
             "<td align=\"right\">&amp;</td>\r\n",
             "<td align=\"right\">&quot;</td>\r\n",
             "<td>&lt;d&gt;</td>\r\n",
             "<td nowrap>&lt;s&gt;</td>\r\n",
             "<td align=\"right\" nowrap>&lt;a&gt;</td>\r\n",
             "<td align=\"right\">&lt;h&gt;</td>\r\n",
             "<td>&lt;e&gt;</td>\r\n",
             "<td>2026/03/05&lt;b&gt;</td>\r\n",
             "<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>\r\n",
             "<td>&quot;x&quot;</td>\r\n",
             "<td align=\"right\">&lt;180&gt;</td>\r\n",
         }) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
    // No raw tag from the inserted texts survives anywhere on the page.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
}

// An empty selection prints every row. The selection {4, 0, 2} still comes out in list order, not
// in the order given.
TEST(HtmlPage, SelectedRowsOnlyInListOrder) {
    std::vector<ScoreRow> rows;
    for (const char* date : {"2026/03/01", "2026/03/02", "2026/03/03", "2026/03/04", "2026/03/05"})
        rows.push_back(row({{ColDate, date}}));
    const struct {
        std::vector<int> selected;
        std::vector<std::string> dates;
    } cases[] = {
        {{}, {"2026/03/01", "2026/03/02", "2026/03/03", "2026/03/04", "2026/03/05"}},
        {{4, 0, 2}, {"2026/03/01", "2026/03/03", "2026/03/05"}},
        {{3}, {"2026/03/04"}},
    };
    for (const auto& c : cases) {
        HtmlPageSource source;
        source.rows = &rows;
        source.selected = c.selected;
        std::vector<std::string> dates;
        for (const std::string& line : rowLines(htmlPage(source))) {
            // rfind with position 0 is a prefix test. The 14 spaces and "<td>" make 18 characters,
            // so substr(18, 10) takes the ten-character date.
            if (line.rfind("              <td>2026/", 0) == 0) dates.push_back(line.substr(18, 10));
        }
        EXPECT_EQ(dates, c.dates) << c.selected.size() << " selected";
    }
}

// Columns 3–14 are four blocks of three games and a series subtotal. Games read "---" with nowrap,
// while the subtotal columns 6, 10 and 14 stay right-aligned even as "---". Leading spaces are
// dropped from numbers.
TEST(HtmlPage, RowBlockCells) {
    // Games 1, 2 and 4 only; the second series' subtotal without its third game.
    const std::vector<ScoreRow> rows{
        row({{ColDate, "2026/03/05"},
             {ColCentre, "C"},
             {ColEvent, "E"},
             {3, "  7"},
             {4, " 95"},
             {5, "---"},
             {6, "102"},
             {7, "300"},
             {8, "---"},
             {9, "---"},
             {10, "300"},
             {11, "---"},
             {12, "---"},
             {13, "---"},
             {14, "---"},
             {ColTotal, " 402"},
             {ColAverage, "134-0"},
             {ColGames, "3"}}),
        // A page whose total moved on to the next page of its chain.
        row({{ColDate, "2026/03/06"}, {ColCentre, "C"}, {ColEvent, "E"}, {3, "200"}, {ColTotal, ""}}),
    };
    HtmlPageSource source;
    source.rows = &rows;
    // Colour tags are switched off so every cell appears as bare text.
    source.decimalPoint = false;
    source.colours.Score = source.colours.Series = false;
    const std::vector<std::string> expected{
        "            <tr>",
        "              <td>2026/03/05</td>",
        "              <td>C</td>",
        "              <td>E</td>",
        "              <td align=\"right\">7</td>",
        "              <td align=\"right\">95</td>",
        "              <td nowrap>---</td>",
        "              <td align=\"right\">102</td>",
        "              <td align=\"right\">300</td>",
        "              <td nowrap>---</td>",
        "              <td nowrap>---</td>",
        "              <td align=\"right\">300</td>",
        "              <td nowrap>---</td>",
        "              <td nowrap>---</td>",
        "              <td nowrap>---</td>",
        "              <td align=\"right\">---</td>",
        "              <td align=\"right\">402</td>",
        "              <td nowrap>134-0</td>",
        "            </tr>",
        "            <tr>",
        "              <td>2026/03/06</td>",
        "              <td>C</td>",
        "              <td>E</td>",
        "              <td align=\"right\">200</td>",
        "              <td nowrap>---</td>",
        "              <td nowrap>---</td>",
        "              <td align=\"right\">---</td>",
        "              <td nowrap>---</td>",
        "              <td nowrap>---</td>",
        "              <td nowrap>---</td>",
        "              <td align=\"right\">---</td>",
        "              <td nowrap>---</td>",
        "              <td nowrap>---</td>",
        "              <td nowrap>---</td>",
        "              <td align=\"right\">---</td>",
        "              <td><br></td>",
        "              <td><br></td>",
        "            </tr>",
    };
    // In the second row, empty game cells become "---", and its empty total and average become
    // <td><br></td>.
    EXPECT_EQ(rowLines(htmlPage(source)), expected);
}

TEST(HtmlPage, ColourTagsAtTheThresholds) {
    // Defaults: games 240 / 100 以下, series 700 / 300 以下; totals 1800 / 0
    // and averages 220 / 120 once switched on.
    enum Change { Defaults, GamesStrictlyBelow, TotalsAndAverages, OwnColours, SystemColour };
    const struct {
        const char* what;
        Change change;
        int column;
        std::initializer_list<std::pair<int, const char*>> cells;
        const char* cell;
    } cases[] = {
        {"game 240", Defaults, 3, {{3, "240"}}, "<td align=\"right\"><font color=\"#FF0000\">240</font></td>"},
        {"game 100", Defaults, 3, {{3, "100"}}, "<td align=\"right\"><font color=\"#0000FF\">100</font></td>"},
        {"game 101", Defaults, 3, {{3, "101"}}, "<td align=\"right\">101</td>"},
        {"game 239", Defaults, 3, {{3, "239"}}, "<td align=\"right\">239</td>"},
        {"game 100 strictly below", GamesStrictlyBelow, 3, {{3, "100"}}, "<td align=\"right\">100</td>"},
        {"game 99 strictly below", GamesStrictlyBelow, 3, {{3, " 99"}},
         "<td align=\"right\"><font color=\"#0000FF\">99</font></td>"},
        {"complete series of 299", Defaults, 6, {{5, " 99"}, {6, "299"}},
         "<td align=\"right\"><font color=\"#0000FF\">299</font></td>"},
        {"series of 700", Defaults, 6, {{5, "240"}, {6, "700"}},
         "<td align=\"right\"><font color=\"#FF0000\">700</font></td>"},
        {"incomplete series of 190", Defaults, 6, {{5, "---"}, {6, "190"}}, "<td align=\"right\">190</td>"},
        {"total 1800 while off", Defaults, ColTotal, {{ColTotal, "1800"}}, "<td align=\"right\">1800</td>"},
        {"total 1800", TotalsAndAverages, ColTotal, {{ColTotal, "1800"}},
         "<td align=\"right\"><font color=\"#FF0000\">1800</font></td>"},
        {"total 0", TotalsAndAverages, ColTotal, {{ColTotal, "   0"}},
         "<td align=\"right\"><font color=\"#0000FF\">0</font></td>"},
        {"average 219.67 is not 220", TotalsAndAverages, ColAverage,
         {{ColTotal, " 659"}, {ColAverage, "219.67"}, {ColGames, "3"}}, "<td align=\"right\">219.67</td>"},
        {"average 220", TotalsAndAverages, ColAverage, {{ColTotal, " 660"}, {ColAverage, "220.00"}, {ColGames, "3"}},
         "<td align=\"right\"><font color=\"#FF0000\">220.00</font></td>"},
        {"average 120", TotalsAndAverages, ColAverage, {{ColTotal, " 360"}, {ColAverage, "120.00"}, {ColGames, "3"}},
         "<td align=\"right\"><font color=\"#0000FF\">120.00</font></td>"},
        {"own colours, red first", OwnColours, 3, {{3, "250"}},
         "<td align=\"right\"><font color=\"#12AB0C\">250</font></td>"},
        {"own low colour", OwnColours, 3, {{3, " 50"}}, "<td align=\"right\"><font color=\"#00FFEE\">50</font></td>"},
        {"a system colour is drawn black", SystemColour, 3, {{3, "250"}},
         "<td align=\"right\"><font color=\"#000000\">250</font></td>"},
    };
    // Each case starts from the default colour settings and changes only what its Change names.
    for (const auto& c : cases) {
        HtmlPageSource source;
        switch (c.change) {
            case Defaults:
                break;
            case GamesStrictlyBelow:
                source.colours.ScoreLess = false;
                break;
            case TotalsAndAverages:
                source.colours.Total = source.colours.Avg = true;
                break;
            case OwnColours:
                // The colour is written as #RRGGBB in the order given to rgb, so 0x12, 0xAB, 0x0C
                // becomes #12AB0C.
                source.colours.High = Colour::rgb(0x12, 0xAB, 0x0C);
                source.colours.Low = Colour::rgb(0x00, 0xFF, 0xEE);
                break;
            case SystemColour:
                // A value with a high byte, such as 0xFF00000D, is not written as its own RGB; the
                // page draws it as #000000.
                source.colours.High = Colour{0xFF00000D};
                break;
        }
        std::vector<ScoreRow> rows{row(c.cells)};
        // A case without a total gets "   0". Only the one checked line is compared.
        if (rows[0].cellText(ColTotal).empty()) rows[0].setCell(ColTotal, "   0");
        source.rows = &rows;
        const std::vector<std::string> lines = rowLines(htmlPage(source));
        // The row's lines: <tr>, three texts, twelve cells, total, average.
        const std::size_t at = c.column == ColTotal ? 16 : c.column == ColAverage ? 17 : 4 + (c.column - 3);
        // Guards the index before it is used, so a short page fails cleanly.
        ASSERT_GT(lines.size(), at) << c.what;
        EXPECT_EQ(lines[at], std::string(14, ' ') + c.cell) << c.what;
    }
}

TEST(HtmlPage, NoColourTagWithEverySwitchOff) {
    ScoreBook book;
    ASSERT_EQ(loadScoreFile(std::string(PINZO_FIXTURES) + "/html_month.txt", book).status, LoadStatus::Loaded);
    ListResult list;
    HtmlPageSource source = monthPage(book, {2026, 3, 1}, list);
    // The loaded month has at least one colour tag, checked first so the test below cannot pass
    // without switching anything off.
    ASSERT_NE(htmlPage(source).find("<font color="), std::string::npos);
    source.colours.Score = source.colours.Series = source.colours.Total = source.colours.Avg = false;
    // With every switch off, the thresholds are zeroed to show they are never consulted.
    source.colours.HighScore = source.colours.LowScore = 0;  // thresholds no longer matter
    EXPECT_EQ(htmlPage(source).find("<font color="), std::string::npos);
}

TEST(HtmlPage, CellsReadAsNumbers) {
    const struct {
        const char* text;
        int fallback;
        int value;
    } cases[] = {
        {"  7", -1, 7}, {"300", -1, 300}, {" 1620", -1, 1620}, {"---", -1, -1}, {"", -1, -1},
        {"", 1, 1},     {"-5", 0, -5},    {"180.22", 0, 0},    {"7 ", -1, -1},
    };
    // Leading spaces and a minus sign are accepted. A trailing space, "---", an empty cell or a
    // decimal such as "180.22" give the fallback instead.
    for (const auto& c : cases) EXPECT_EQ(cellNumber(c.text, c.fallback), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace pinzo
