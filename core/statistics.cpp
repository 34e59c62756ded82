/*
 * Builds the score list and its statistics from a score book. listPass works out the half-open
 * period [start, end) from the view state and options, filters pages by the database view's names,
 * orders the included pages by date, and gives each row its numbers, chain totals across a day's
 * pages and a month slot. Rows keep only numbers and offsets into one shared name store, and
 * ScoreRow::cellText makes a cell's text only when it is asked for. statisticsPass must run on
 * those rows afterwards: it reads their slots and scores to fill distributions, sums, the high
 * game and series and the summary texts. Engine words are converted once to Shift-JIS and cached.
 */
#include "core/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "core/encoding.h"

namespace pinzo {

namespace {

// The engine's own words, as Shift-JIS bytes.
struct Texts {
    // kindNames is indexed by the PeriodKind value (captionHead casts kind to size_t), and
    // weekdays by weekday(d) in the order of the days array below.
    std::array<std::string, 7> kindNames;
    std::array<std::string, 7> weekdays;
    std::string year, month, day, tilde, fiscal, whole, selected;

    // A function-local static, so the conversion runs once, on the first call, and C++ makes that
    // initialisation thread-safe; a failed conversion leaves an empty string through value_or.
    static const Texts& get() {
        static const Texts texts = [] {
            auto sj = [](std::string_view utf8) { return utf8ToCp932(utf8).value_or(std::string()); };
            Texts t;
            const char* kinds[] = {"生涯スコア",   "年間スコア",   "月間スコア",  "1ヵ年スコア",
                                   "６ヵ月スコア", "４ヵ月スコア", "３ヵ月スコア"};
            const char* days[] = {"日", "月", "火", "水", "木", "金", "土"};
            for (std::size_t i = 0; i < 7; ++i) {
                t.kindNames[i] = sj(kinds[i]);
                t.weekdays[i] = sj(days[i]);
            }
            t.year = sj("年");
            t.month = sj("月");
            t.day = sj("日");
            t.tilde = sj("～");
            t.fiscal = sj("度");
            t.whole = sj("全体");
            t.selected = sj("選択");
            return t;
        }();
        return texts;
    }
};

// Zero-padded to two digits for months and days, e.g. 3 gives "03".
std::string two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Zero-padded to four digits, e.g. 987 gives "0987".
std::string four(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}

// "yyyy年mm月"
std::string yearMonth(Date d) {
    const Texts& t = Texts::get();
    return four(d.year) + t.year + two(d.month) + t.month;
}

// The period text after the kind name, short or long form.
std::string periodText(PeriodKind kind, Date start, Date end, const ViewOptions& o) {
    const Texts& t = Texts::get();
    // end is exclusive, so the last day shown is the day before it: a period 2024-03-21 to
    // 2024-04-21 ends on 2024-04-20.
    const Date last = addDays(end, -1);
    const bool closeDay = o.closeDay >= 0;
    if (!o.shortPeriod) {
        return " [" + four(start.year) + t.year + two(start.month) + t.month + two(start.day) + t.day + t.tilde +
               four(last.year) + t.year + two(last.month) + t.month + two(last.day) + t.day + "]";
    }
    switch (kind) {
        case PeriodKind::Year:
            // A fiscal year is named by the year it starts in.
            if (o.fiscalYear) return " [" + four(start.year) + t.year + t.fiscal + "]";
            // Otherwise the year of the last day names it. With close day 20, periodOf starts the
            // year on 2023-12-21 and ends it on 2024-12-21, so the last day 2024-12-20 names it
            // 2024, with the fiscal mark.
            return " [" + four(last.year) + t.year + (closeDay ? t.fiscal : "") + "]";
        case PeriodKind::Month:
            // Named by the month of its last day: with close day 20, 2024-03-21 to 2024-04-21
            // reads 2024年04月 plus the mark.
            return " [" + yearMonth(last) + (closeDay ? t.fiscal : "") + "]";
        default: {
            // With a close day the start lies in the month before the first accounting month it
            // opens, so one month is added; a span of one month collapses to a single name.
            const std::string first = yearMonth(closeDay ? addMonths(start, 1) : start);
            const std::string final = yearMonth(last);
            const std::string mark = closeDay ? t.fiscal : "";
            if (first == final) return " [" + first + mark + "]";
            return " [" + first + mark + t.tilde + final + mark + "]";
        }
    }
}

// The database view's title when that option is on and a view is set; an empty title falls back to
// the kind's name.
std::string captionHead(PeriodKind kind, const ViewState& s, const ViewOptions& o) {
    std::string caption;
    if (o.dbTitle && s.view) caption = s.view->Title;
    if (caption.empty()) caption = Texts::get().kindNames[static_cast<std::size_t>(kind)];
    return caption;
}

// Start of the accounting month that holds the given day.
Date accountingMonthStart(Date d, int closeDay) {
    // Without a close day months start on the 1st.
    if (closeDay < 0) return {d.year, d.month, 1};
    Date s{d.year, d.month, closeDay + 1};
    // Days up to the close day belong to the month that began after the previous month's close.
    // With close day 20: 2024-03-15 gives 2024-02-21, 2024-03-25 gives 2024-03-21.
    return closeDay + 1 > d.day ? addMonths(s, -1) : s;
}

// Fills a half-open [start, end) for the view's kind; a negative close day means calendar months.
void periodOf(const ViewState& s, const ViewOptions& o, Date& start, Date& end) {
    const int cd = o.closeDay;
    switch (s.kind) {
        case PeriodKind::Life: {
            // The end is the start of the accounting month after the current one. Start then steps
            // back whole years, at most 30 of them, never before 1980-01-01: a current month of
            // 2024-05 without a close day gives 1994-06-01 to 2024-06-01.
            Date s0{s.currentYear, s.currentMonth, cd < 0 ? 1 : cd + 1};
            if (cd >= 0 && cd + 1 > s.today.day) s0 = addMonths(s0, -1);
            end = addMonths(s0, 1);
            start = end;
            const Date floor{1980, 1, 1};
            for (int i = 0; i < 30; ++i) {
                const Date back = addMonths(start, -12);
                if (back < floor) {
                    start = floor;
                    break;
                }
                start = back;
            }
            return;
        }
        // Calendar years start on 1 January; fiscal years on 1 April, with January to March
        // belonging to the previous one.
        case PeriodKind::Year: {
            int yr = s.reference.year;
            Date st{yr, 1, 1};
            if (o.fiscalYear) {
                if (s.reference.month < 4) --yr;
                st = {yr, 4, 1};
            }
            // Moving back 31 - cd days lands on day cd + 1 of December or March, both 31 days
            // long: close day 20 turns 2024-01-01 into 2023-12-21.
            if (cd >= 0) st = addDays(st, -(31 - cd));
            start = st;
            end = addMonths(st, 12);
            return;
        }
        case PeriodKind::Month:
            // The reference date is taken as the first day of the month.
            start = s.reference;
            end = addMonths(s.reference, 1);
            return;
        default: {
            // Indexed by the PeriodKind value: the 1-year, 6-, 4- and 3-month kinds. The period
            // ends one month after the reference, so it includes that month: 3 months at reference
            // 2024-05-01 gives 2024-03-01 to 2024-06-01.
            static constexpr int months[] = {0, 0, 0, 12, 6, 4, 3};
            end = addMonths(s.reference, 1);
            start = addMonths(end, -months[static_cast<int>(s.kind)]);
            return;
        }
    }
}

// True when any non-empty word equals the name (exact) or occurs in it; empty words are skipped,
// so three empty words never match.
bool nameMatches(std::string_view name, const std::array<const std::string*, 3>& words, bool exact) {
    for (const std::string* word : words) {
        const std::string& w = *word;
        if (w.empty()) continue;
        if (exact ? name == w : name.find(w) != std::string::npos) return true;
    }
    return false;
}

// Numbers are written straight into a row's text: a std::string for each
// of the view's 110,000 cells cost more than the rest of the view.
char* writeNumber(char* out, long long v) {
    // The negation is done on the unsigned value, modulo 2^64, so even the most negative long long
    // gets its magnitude.
    auto u = static_cast<unsigned long long>(v);
    if (v < 0) {
        *out++ = '-';
        u = 0ULL - u;
    }
    int n = 1;
    // The digits are counted first so they can be written backwards from the end: 305 gives n = 3,
    // and 0 gives "0". The caller's buffer must take up to 20 characters.
    for (auto rest = u; rest >= 10; rest /= 10) ++n;
    char* const end = out + n;
    for (char* p = end; p != out; u /= 10) *--p = static_cast<char>('0' + u % 10);
    return end;
}

// Right-aligned in at least width characters; threeColumn() is width 3.
char* writePadded(char* out, long long v, int width) {
    if (width == 3 && v >= 0 && v < 1000) {  // nearly every number of a row
        const auto d = static_cast<int>(v);
        // Missing hundreds and tens become blanks: 7 gives "  7", 45 gives " 45".
        out[0] = d >= 100 ? static_cast<char>('0' + d / 100) : ' ';
        out[1] = d >= 10 ? static_cast<char>('0' + d / 10 % 10) : ' ';
        out[2] = static_cast<char>('0' + d % 10);
        return out + 3;
    }
    // Blanks pad the rest up to width, and longer numbers are not cut: 1234 at width 3 stays
    // "1234", and -5 gives " -5".
    char digits[24];
    const auto n = static_cast<int>(writeNumber(digits, v) - digits);
    for (int i = n; i < width; ++i) *out++ = ' ';
    std::memcpy(out, digits, static_cast<std::size_t>(n));
    return out + n;
}

// The page total: a blank and three columns below 1000, else plain.
char* writeTotal(char* out, int total) {
    // E.g. 1234 gives "1234", 180 gives " 180" and 5 gives "   5".
    if (total >= 1000) return writeNumber(out, total);
    *out++ = ' ';
    return writePadded(out, total, 3);
}

// Copies without a terminator; the caller's buffer must have room.
char* writeText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The value rounded half away from zero on the float's exact value, so
// that 1445 / 8 = 180.625 reads 180.63; decimals 1 or 2.
char* writeDecimal(char* out, float value, int decimals) {
    // Any decimals other than 1 is treated as 2.
    const double scale = decimals == 1 ? 10.0 : 100.0;
    const double v = static_cast<double>(value);
    // Infinities, NaN and magnitudes above 1e15 print as zero.
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return writeText(out, decimals == 1 ? "0.0" : "0.00");
    const auto units = static_cast<long long>(std::floor(std::fabs(v) * scale + 0.5));  // exact for a float
    const auto whole = static_cast<long long>(scale);
    // The sign is written apart from the rounding, so -0.004 rounds to 0 units and prints "0.00"
    // without a minus.
    if (v < 0 && units > 0) *out++ = '-';
    out = writeNumber(out, units / whole);
    *out++ = '.';
    // The tenths digit; the last line writes the hundredths. For 180.625: 18062.5 + 0.5 floors to
    // 18063, giving "180", ".", "6", "3".
    if (decimals != 1) *out++ = static_cast<char>('0' + units % whole / 10);
    *out++ = static_cast<char>('0' + units % 10);
    return out;
}

char* writeAverage(char* out, long long total, long long games, bool decimalPoint) {
    // No games writes nothing, which cellEmpty relies on for the average column.
    if (games <= 0) return out;
    if (!decimalPoint) {
        // Without a decimal point the whole average is padded to 3 and followed by three blanks,
        // or by "-" and the remainder: 1445 over 8 gives "180-5", 1440 over 8 gives "180   ".
        const long long rest = total % games;
        out = writePadded(out, total / games, 3);
        if (rest == 0) return writeText(out, "   ");
        *out++ = '-';
        return writeNumber(out, rest);
    }
    char text[32];
    char* const end = writeDecimal(text, singleQuotient(total, games), 2);
    const auto n = static_cast<int>(end - text);
    // With a decimal point the text is right-aligned in 6: 180.63 fills it, 95.5 gives " 95.50".
    for (int i = n; i < 6; ++i) *out++ = ' ';
    return writeText(out, std::string_view(text, static_cast<std::size_t>(n)));
}

}  // namespace

// Skips leading blanks and takes one optional sign and then 1 to 9 digits, which keeps the value
// within int. Anything else, including a lone sign, a trailing blank, an empty or all-blank text,
// gives fallback: "  -12" gives -12, "12 " gives fallback.
int cellNumber(std::string_view text, int fallback) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return fallback;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    if (i == text.size() || text.size() - i > 9) return fallback;
    int v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return fallback;
        v = v * 10 + (text[i] - '0');
    }
    return negative ? -v : v;
}

namespace {

// Game i (0..8) of a game column; the series t (0..2) of a subtotal column.
int gameOfColumn(int column) { return column - 3 - (column - 3) / 4; }
// Columns 6, 10 and 14 give series 0, 1 and 2; gameOfColumn maps 3 to 5 onto games 0 to 2 and 7 to
// 9 onto 3 to 5, skipping every fourth column.
int seriesOfColumn(int column) { return (column - 6) / 4; }

}  // namespace

// Sums only the games played, so a partial series adds what it has; callers show it only when 3 *
// t < games.
int ScoreRow::seriesTotal(int t) const {
    int sub = 0;
    for (int i = 3 * t; i < std::min(games, 3 * t + 3); ++i) sub += scores[static_cast<std::size_t>(i)];
    return sub;
}

// Overridden cells are kept in a vector and found by a linear search.
const std::string* ScoreRow::setText(int column) const {
    for (const auto& [c, text] : set_) {
        if (c == column) return &text;
    }
    return nullptr;
}

// For book rows without overrides the numbers come straight from the stored fields, with no text
// built. These match what the texts would parse to: GameA is 9 when the page continues ("09"), and
// an unplayed game or series, shown "---", gives fallback.
int ScoreRow::cellNumber(int column, int fallback) const {
    if (set_.empty() && fromBook_) {
        if (isGameColumn(column)) {
            const int i = gameOfColumn(column);
            return i < games ? scores[static_cast<std::size_t>(i)] : fallback;
        }
        if (isSubtotalColumn(column)) {
            const int t = seriesOfColumn(column);
            return 3 * t < games ? seriesTotal(t) : fallback;
        }
        switch (column) {
            case ColTotal:
                return totalShown_ ? shownTotal_ : fallback;
            case ColGames:
                return totalShown_ ? shownGames_ : fallback;
            case ColTotalA:
                return ownTotal_;
            case ColGameA:
                return continues_ ? 9 : games;
            case ColPos:
                return position_;
            case ColSlot:
                return slot;
            default:
                break;
        }
    }
    // Rows with any override, or not from the book, parse their cell text.
    return pinzo::cellNumber(cellText(column), fallback);
}

bool ScoreRow::cellEmpty(int column) const {
    if (set_.empty() && fromBook_) {
        // Emptiness of total, games and average follows totalShown_ without building text; an
        // average with no games is empty because writeAverage writes nothing.
        if (column == ColTotal || column == ColGames) return !totalShown_;
        if (column == ColAverage) return !totalShown_ || shownGames_ <= 0;
    }
    return cellText(column).empty();
}

std::string_view ScoreRow::names() const {
    // names_ holds the centre and event texts of many rows end to end; namesAt_ is this row's
    // offset, then centreSize_ and eventSize_ bytes.
    if (!names_) return {};
    return std::string_view(*names_).substr(namesAt_, centreSize_ + eventSize_);
}

std::string ScoreRow::cellText(int column) const {
    // An override wins; rows not built by listPass have only overrides.
    if (const std::string* text = setText(column)) return *text;
    if (!fromBook_) return {};
    const std::string_view centre = names().substr(0, centreSize_);
    const std::string_view event = names().substr(centreSize_);
    // The longest cell is a name; every other, a date with its weekday among them, fits here.
    char buffer[32];
    char* p = buffer;
    switch (column) {
        case ColDate: {
            const Date d = Date::fromNumber(date);
            p = writeSlashed(p, d);
            // The weekday is added in parentheses when the week option is on.
            if (week_) {
                *p++ = '(';
                p = writeText(p, Texts::get().weekdays[static_cast<std::size_t>(weekday(d))]);
                *p++ = ')';
            }
            break;
        }
        case ColCentre:
            return std::string(centre);
        case ColEvent:
            return std::string(event);
        case ColTotal:
            // A chain's total is written plain, others with writeTotal's leading blank below 1000.
            if (totalShown_) p = totalPlain_ ? writeNumber(p, shownTotal_) : writeTotal(p, shownTotal_);
            break;
        case ColAverage:
            if (totalShown_) p = writeAverage(p, shownTotal_, shownGames_, decimalPoint_);
            break;
        case ColGames:
            if (totalShown_) p = writeNumber(p, shownGames_);
            break;
        case ColTotalA:
            p = writeTotal(p, ownTotal_);
            break;
        case ColGameA:
            // A continued page shows "09" rather than its game count.
            p = continues_ ? writeText(p, "09") : writeNumber(p, games);
            break;
        case ColPage:
            // The page mark is the ninth character of the page's key line, taken when listPass saw
            // one.
            if (hasPageMark_) *p++ = pageMark_;
            break;
        case ColPos:
            p = writeNumber(p, position_);
            break;
        case ColSlot:
            p = writeNumber(p, slot);
            break;
        default:
            if (isGameColumn(column)) {
                const int i = gameOfColumn(column);
                // Unplayed games and series show "---".
                p = i < games ? writePadded(p, scores[static_cast<std::size_t>(i)], 3) : writeText(p, "---");
            } else if (isSubtotalColumn(column)) {
                const int t = seriesOfColumn(column);
                p = 3 * t < games ? writePadded(p, seriesTotal(t), 3) : writeText(p, "---");
            }
            break;  // TRecord and Reserve1 stay empty
    }
    return std::string(buffer, p);
}

// Replaces an existing override or appends one. Any override turns off the direct number paths of
// cellNumber and cellEmpty for the whole row.
void ScoreRow::setCell(int column, std::string_view text) {
    for (auto& [c, t] : set_) {
        if (c == column) {
            t = text;
            return;
        }
    }
    set_.emplace_back(column, std::string(text));
}

ViewOptions viewOptionsFrom(const SetupSettings& setup, const ChartSettings& chart) {
    ViewOptions o;
    // Only 15, 20 and 25 are kept as close days; any other value becomes -1, calendar months.
    o.closeDay = setup.CloseDay == 15 || setup.CloseDay == 20 || setup.CloseDay == 25 ? setup.CloseDay : -1;
    o.fiscalYear = setup.FisicalYear;
    o.shortPeriod = setup.ShortPeriod;
    o.dbTitle = setup.DBTitle;
    o.week = setup.Week;
    o.decimalPoint = setup.DecimalPoint;
    // Culc 0 is Page, 1 NextPage, any other value Record.
    o.calc = setup.Culc == 0 ? CalcMode::Page : setup.Culc == 1 ? CalcMode::NextPage : CalcMode::Record;
    o.pointStep5 = chart.PointStep;
    o.avgMonthly = chart.AvgMonthly;
    o.dateAscending = setup.Order != 2;  // only the descending order starts the date column downwards
    return o;
}

// Digits only, 1 to 18 of them, so the value fits in a long long; a sign, blank or empty text
// gives nullopt.
std::optional<long long> labelNumber(std::string_view text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Divided in double and narrowed to float; writeDecimal then rounds on that float's exact value. A
// zero divisor is not checked here, and writeAverage never passes one.
float singleQuotient(long long dividend, long long divisor) {
    return static_cast<float>(static_cast<double>(dividend) / static_cast<double>(divisor));
}

std::string decimalText(float value, int decimals) {
    // 48 bytes hold any writeDecimal output, which stays within 16 digits, a sign, a point and two
    // decimals.
    char text[48];
    return std::string(text, writeDecimal(text, value, decimals));
}

std::string averageText(long long total, long long games, bool decimalPoint) {
    char text[64];
    return std::string(text, writeAverage(text, total, games, decimalPoint));
}

Date startupReferenceDate(Date today, bool previousMonth, int closeDay) {
    // Days after the close day belong to the next accounting month: close day 20 and 2024-05-25
    // give 2024-06-25. The day is left for normaliseReferenceDate.
    Date r = previousMonth ? addMonths(today, -1) : today;
    if (closeDay >= 0 && closeDay < r.day) r = addMonths(r, 1);
    return r;
}

// The day becomes 1, or close day + 1. shiftState -1 records that the date was moved back one
// month into its accounting month, so switching between the two modes moves it once each way. E.g.
// 2024-06-25, close day 20, state 0 gives 2024-05-21 and state -1, the accounting month that
// periodText names June; turning the close day off then gives 2024-06-01 and state 1.
Date normaliseReferenceDate(Date r, int closeDay, int& shiftState) {
    r.day = 1;
    if (closeDay < 0) {
        if (shiftState == -1) {
            r = addMonths(r, 1);
            shiftState = 1;
        }
    } else {
        r.day = closeDay + 1;
        if (shiftState != -1) {
            r = addMonths(r, -1);
            shiftState = -1;
        }
    }
    return r;
}

NavigationEnabled navigationEnabled(PeriodKind kind, Date r) {
    NavigationEnabled n;
    // The lifetime view returns the flags as default-constructed.
    if (kind == PeriodKind::Life) return n;
    n.previousYear = n.nextYear = n.chooseMonth = true;
    n.previousMonth = n.nextMonth = kind != PeriodKind::Year;
    // Navigation stops at January 1980 and December 2079.
    if (r.year == 1980) {
        n.previousYear = false;
        if (r.month == 1) n.previousMonth = false;
    }
    if (r.year == 2079) {
        n.nextYear = false;
        if (r.month == 12) n.nextMonth = false;
    }
    return n;
}

std::vector<bool> filterFlags(const ScoreBook& book, const DatabaseView* view) {
    // One flag per page, all true when there is no view.
    std::vector<bool> flags(static_cast<std::size_t>(book.pageCount()), true);
    if (!view) return flags;
    for (int r = 0; r < book.pageCount(); ++r) {
        const PageRecord page = book.page(r);
        bool pass = true;
        // The centre filter applies only when Center1 is set; CenterSelect 0 keeps the matching
        // pages.
        if (!view->Center1.empty()) {
            // Any non-zero exclude value leaves matching pages out.
            pass = nameMatches(page.centre(), {&view->Center1, &view->Center2, &view->Center3}, view->CenterWord) ==
                   (view->CenterSelect == 0);
        }
        // The event filter is checked only for pages the centre filter kept.
        if (pass && !view->Event1.empty()) {
            pass = nameMatches(page.event(), {&view->Event1, &view->Event2, &view->Event3}, view->EventWord) ==
                   !view->EventSelect;
        }
        flags[static_cast<std::size_t>(r)] = pass;
    }
    return flags;
}

ListResult listPass(const ScoreBook& book, const ViewState& state, const ViewOptions& o) {
    ListResult result;
    periodOf(state, o, result.start, result.end);

    result.caption = captionHead(state.kind, state, o);
    // The lifetime caption gets its period later, in statisticsPass, from the first date counted.
    if (state.kind != PeriodKind::Life) result.caption += periodText(state.kind, result.start, result.end, o);
    if (state.kind == PeriodKind::Life) {
        // Placeholder rows come first for books above 100 pages in the lifetime view and above 400
        // in the year kinds.
        result.showPlaceholdersFirst = book.pageCount() > 100;
    } else if (state.kind == PeriodKind::Year || state.kind == PeriodKind::FullYear) {
        result.showPlaceholdersFirst = book.pageCount() > 400;
    }

    const std::vector<bool> flags = filterFlags(book, state.view);
    // Rows are kept when from <= date < to, the same half-open range as the period.
    const int from = result.start.number(), to = result.end.number();
    // The order comes first, from the dates alone, so that every row is built
    // once in its final place, and its texts only when every number is known.
    struct Included {
        int date;
        int record;
    };
    std::vector<Included> included;
    included.reserve(static_cast<std::size_t>(book.pageCount()));
    for (int r = 0; r < book.pageCount(); ++r) {
        if (!flags[static_cast<std::size_t>(r)]) continue;
        const std::string_view key = book.page(r).date();
        int date = 0;
        // The key's characters are read as digits unchecked; only 8-character keys can be
        // included.
        for (char c : key) date = date * 10 + (c - '0');
        if (key.size() == 8 && date >= from && date < to) included.push_back({date, r});
    }
    // Ascending dates, the pages of a date in book order (which is page
    // order). A book is in date order but for the days edited last, which
    // the edit dialog moves to the end: only those need sorting.
    const auto byDate = [](const Included& a, const Included& b) { return a.date < b.date; };
    // Only the tail after the sorted prefix is stable-sorted, then merged; inplace_merge is
    // stable, so equal dates keep book order. Dates 1, 3, 5, 2, 4 give the prefix 1, 3, 5 and the
    // tail 2, 4, merged to 1 to 5.
    const auto sortedEnd = std::is_sorted_until(included.begin(), included.end(), byDate);
    std::stable_sort(sortedEnd, included.end(), byDate);
    std::inplace_merge(included.begin(), sortedEnd, included.end(), byDate);
    const std::size_t n = included.size();
    // Newest first, the pages of a date still in book order: the chain totals
    // and the row slots walk the rows so.
    std::vector<std::size_t> order;
    order.reserve(n);
    // Date groups are taken from the end, each group in ascending index: dates 1, 1, 2, 3, 3 give
    // order 3, 4, 2, 0, 1.
    for (std::size_t end = n; end > 0;) {
        std::size_t begin = end - 1;
        while (begin > 0 && included[begin - 1].date == included[end - 1].date) --begin;
        for (std::size_t i = begin; i < end; ++i) order.push_back(i);
        end = begin;
    }
    // For descending display the rows themselves are put newest first and order becomes the
    // identity, so order lists the rows newest first in either mode.
    if (!o.dateAscending) {
        std::vector<Included> newestFirst(n);
        for (std::size_t i = 0; i < n; ++i) newestFirst[i] = included[order[i]];
        included = std::move(newestFirst);
        for (std::size_t i = 0; i < n; ++i) order[i] = i;
    }

    // The numbers of each row, then the totals, average and games that its
    // columns 15 to 17 show once the chain totals have moved them.
    struct Totals {
        int own = 0;  // TotalA
        int total = 0;
        int games = 0;
        bool shown = true;       // false: moved on to a later page of the chain
        bool plain = false;      // a chain's total: no leading blank
        bool continues = false;  // GameA "09"
    };
    std::vector<Totals> totals(n);
    // The names store grows here and is only shared after it is complete.
    auto names = std::make_shared<std::string>();
    std::uint32_t lastAt = 0;
    auto& rows = result.rows;
    rows.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const PageRecord page = book.page(included[k].record);
        ScoreRow& row = rows[k];
        row.date = included[k].date;
        row.page = page.pageNumber();
        const std::string_view line = page.scoreLine();
        // At most 9 games; negative scores count as 0 and unplayed games are stored as -1.
        const int games = std::min(scoreGameCount(line), 9);
        int total = 0;
        for (int i = 0; i < 9; ++i) {
            const int v = i < games ? std::max(0, scoreGame(line, i)) : -1;
            row.scores[static_cast<std::size_t>(i)] = v;
            if (i < games) total += v;
        }
        row.games = games;
        // Only a page with all 9 games can continue.
        totals[k] = {total, total, games, true, false, games == 9 && scoreContinues(line)};
        if (page.keyLine().size() > 8) {
            row.hasPageMark_ = true;
            row.pageMark_ = page.keyLine()[8];
        }
        row.position_ = included[k].record * kLinesPerPage;
        // A day's pages mostly share their names, and store them once.
        const std::string_view centre = page.centre(), event = page.event();
        row.centreSize_ = static_cast<std::uint32_t>(centre.size());
        row.eventSize_ = static_cast<std::uint32_t>(event.size());
        // A row reuses the last stored pair only when its centre and event rebuild it exactly; k
        // == 0 always appends, the store being empty.
        const std::string_view last = std::string_view(*names).substr(lastAt);
        if (k == 0 || last.size() != centre.size() + event.size() || !last.starts_with(centre) ||
            !last.ends_with(event)) {
            lastAt = static_cast<std::uint32_t>(names->size());
            names->append(centre).append(event);
        }
        row.namesAt_ = lastAt;
    }

    // Chain totals: the page before is found through a map of (date, page).
    if (o.calc != CalcMode::Page) {
        std::unordered_map<int, std::size_t> at;
        at.reserve(n);
        for (std::size_t i : order) at.emplace(rows[i].date * 10 + rows[i].page, i);
        for (std::size_t i : order) {
            const ScoreRow& row = rows[i];
            if (row.page <= 1) continue;
            const auto it = at.find(row.date * 10 + row.page - 1);
            if (it == at.end()) continue;
            Totals& before = totals[it->second];
            if (o.calc == CalcMode::NextPage && !before.continues) continue;
            Totals& mine = totals[i];
            mine.total = (before.shown ? before.total : 0) + mine.own;
            mine.games = (before.shown ? before.games : 0) + row.games;
            mine.shown = true;
            mine.plain = true;
            before.shown = false;
        }
    }

    // Month slots: accounting months back from the end of the period, or
    // rows back from the newest.
    if (o.avgMonthly) {
        // Slots count months back from the period's last month. With close day 20 and end
        // 2024-06-21, last is 2024-05-21: 2024-06-10 gives -1 + 1 = 0, 2024-05-25 gives 0,
        // 2024-05-15 gives 0 + 1 = 1.
        const Date last = addMonths(result.end, -1);
        for (auto& row : rows) {
            const Date d = Date::fromNumber(row.date);
            int slot = (last.year - d.year) * 12 + (last.month - d.month);
            if (o.closeDay >= 0 && d.day < o.closeDay + 1) ++slot;
            row.slot = slot;
        }
        if (state.kind == PeriodKind::Life) {
            // From the last day of the period back to its start: with a close
            // day the floor of 1980 cuts an accounting month that still counts.
            int count = 0;
            // Counts the months from the last day back to the start, at most kMonthSlots.
            for (Date d = addDays(result.end, -1); !(d < result.start) && count < kMonthSlots; d = addMonths(d, -1)) {
                ++count;
            }
            result.monthSlotCount = count;
        } else {
            result.monthSlotCount = 12;
        }
    } else {
        int counter = 0;
        // Slots count rows newest first; a row whose total is hidden or has no games keeps the
        // counter, so it shares the next row's slot.
        for (std::size_t i : order) {
            rows[i].slot = counter;
            // A row whose average column is empty shares the next row's slot.
            if (totals[i].shown && totals[i].games > 0) ++counter;
        }
        if (o.calc == CalcMode::Page) {
            // Within a day the higher page counts as the more recent: the
            // day's listed pages trade their slots, reversed. Counting from
            // the page numbers instead would hand a day whose first page the
            // filter hides a slot below 0 or one of another day.
            for (std::size_t begin = 0; begin < n;) {
                // A day's rows are consecutive in order, with their pages ascending, so the swap
                // hands the higher pages the lower slots: slots 0 and 1 of pages 1 and 2 become 1
                // and 0.
                std::size_t end = begin + 1;
                while (end < n && rows[order[end]].date == rows[order[begin]].date) ++end;
                for (std::size_t i = begin, j = end - 1; i < j; ++i, --j)
                    std::swap(rows[order[i]].slot, rows[order[j]].slot);
                begin = end;
            }
        }
        result.monthSlotCount = counter;
    }
    result.monthSlotCount = std::min(result.monthSlotCount, kMonthSlots);

    // The cells are made from these when they are shown. The names are
    // shared once complete: the store may move while it grows.
    const std::shared_ptr<const std::string> shared = std::move(names);
    // fromBook_ lets cellText, cellNumber and cellEmpty work from these fields.
    for (std::size_t k = 0; k < n; ++k) {
        ScoreRow& row = rows[k];
        row.names_ = shared;
        const Totals& t = totals[k];
        row.fromBook_ = true;
        row.week_ = o.week;
        row.decimalPoint_ = o.decimalPoint;
        row.totalShown_ = t.shown;
        row.totalPlain_ = t.plain;
        row.continues_ = t.continues;
        row.ownTotal_ = t.own;
        row.shownTotal_ = t.total;
        row.shownGames_ = t.games;
    }
    return result;
}

Statistics statisticsPass(const ListResult& list, const ViewState& state, const ViewOptions& o,
                          const std::vector<int>& selected) {
    // Takes the rows and the period end from the list.
    return statisticsPass(list.rows, list.end, state, o, selected);
}

Statistics statisticsPass(const std::vector<ScoreRow>& rows, Date periodEnd, const ViewState& state,
                          const ViewOptions& o, const std::vector<int>& selected) {
    const Texts& texts = Texts::get();
    Statistics st;
    // Out-of-range indices are ignored and duplicates count once; with any row selected only
    // selected rows are counted, otherwise all.
    std::vector<bool> isSelected(rows.size(), false);
    for (int i : selected) {
        if (i >= 0 && static_cast<std::size_t>(i) < rows.size()) isSelected[static_cast<std::size_t>(i)] = true;
    }
    const bool anySelected = std::find(isSelected.begin(), isSelected.end(), true) != isSelected.end();
    st.selectedCount = static_cast<int>(std::count(isSelected.begin(), isSelected.end(), true));

    if (o.avgMonthly) {
        // Monthly labels are the first of each month, newest first, from the period's last month.
        Date d = addDays(periodEnd, -1);
        for (auto& label : st.slotLabels) {
            char text[10];
            label.assign(text, writeSlashed(text, {d.year, d.month, 1}));
            d = addMonths(d, -1);
        }
    }
    // Starts at the period's last day and becomes the earliest counted date, which dates the
    // lifetime caption; with no rows counted it stays there.
    int first = addDays(periodEnd, -1).number();
    // Distribution classes are 5 or 10 pins wide, the last class taking the rest: 187 at step 10
    // falls in class 18.
    const int step = o.pointStep5 ? 5 : 10;
    const int today = state.today.number();

    struct High {
        int value = -1;
        int date = 0;
        const ScoreRow* row = nullptr;
        void offer(int v, const ScoreRow& r) {
            // Starting at -1, any score, 0 included, is taken; a tie moves to the earlier date.
            if (v > value || (v == value && date > r.date)) {
                value = v;
                date = r.date;
                row = &r;
            }
        }
    } highGame, highSeries;
    long long games = 0, pins = 0;

    for (std::size_t index = 0; index < rows.size(); ++index) {
        const ScoreRow& row = rows[index];
        // Rows after today count for nothing, labels included.
        if (row.date > today) continue;
        first = std::min(first, row.date);
        const int s = row.slot;
        const bool inSlots = s >= 0 && s < kMonthSlots;
        // Otherwise a slot's label is the date text of the last row visited in it.
        if (!o.avgMonthly && inSlots) st.slotLabels[static_cast<std::size_t>(s)] = row.cellText(ColDate);
        // Unselected rows still give labels and the first date but are not counted.
        if (anySelected && !isSelected[index]) continue;

        const int g = row.games;
        games += g;
        auto count = [&](int k, int v) {
            const auto kk = static_cast<std::size_t>(k);
            st.distribution[kk][static_cast<std::size_t>(std::min(v / step, kDistributionClasses - 1))] += 1;
            st.categorySums[kk] += v;
            if (inSlots) {
                st.slotCounts[kk][static_cast<std::size_t>(s)] += 1;
                st.slotSums[kk][static_cast<std::size_t>(s)] += v;
            }
        };
        // Category 0 counts every game, 3 and 5 the first and second games of any series, and 1
        // with 2, 4 and 6 only games of complete series. Five games: games 0 to 2 go into 0, 1 and
        // 2, 4 or 6; games 3 and 4 only into 0 and 3 or 5.
        const int complete = 3 * (g / 3);
        for (int i = 0; i < g; ++i) {
            const int v = row.scores[static_cast<std::size_t>(i)];
            const int p = i % 3;
            count(0, v);
            if (p == 0) count(3, v);
            if (p == 1) count(5, v);
            if (i < complete) {
                count(1, v);
                count(p == 0 ? 2 : p == 1 ? 4 : 6, v);
            }
            pins += v;
            highGame.offer(v, row);
        }
        // Only complete series compete for the high series.
        for (int t = 0; t < 3 && 3 * t + 3 <= g; ++t) {
            highSeries.offer(row.scores[static_cast<std::size_t>(3 * t)] +
                                 row.scores[static_cast<std::size_t>(3 * t + 1)] +
                                 row.scores[static_cast<std::size_t>(3 * t + 2)],
                             row);
        }
    }

    if (state.kind == PeriodKind::Life) {
        const Date f = Date::fromNumber(first);
        // The lifetime period starts with the accounting month of the first counted date.
        const Date start = accountingMonthStart(f, o.closeDay);
        st.lifetimeStart = start;
        st.lifetimeCaption = captionHead(state.kind, state, o) + periodText(state.kind, start, periodEnd, o);
    }

    Summary& sum = st.summary;
    sum.hasGames = games > 0;
    if (games > 0) {
        sum.scope = anySelected ? texts.selected : texts.whole;
        sum.games = std::to_string(games);
        sum.total = std::to_string(pins);
        sum.average = averageText(pins, games, o.decimalPoint);
        // The padding of the average text is trimmed: "180   " becomes "180"; with games > 0 the
        // text is never blank.
        const auto b = sum.average.find_first_not_of(' ');
        const auto e = sum.average.find_last_not_of(' ');
        sum.average = sum.average.substr(b, e - b + 1);
    } else {
        sum.games = "0";
        sum.total = "-----";
        sum.average = "------";
    }
    auto describe = [](const High& h, std::string& value, std::string& date, std::string& hint) {
        // No row means no game or series was counted, so placeholders are shown.
        if (!h.row) {
            value = "---";
            date = "[ ----/--/-- ]";
            hint.clear();
            return;
        }
        value = std::to_string(h.value);
        // The first 10 characters of the date text, cutting off any weekday; the hint is centre,
        // two blanks, event and a closing "|".
        date = "[ " + std::string(h.row->cellText(ColDate).substr(0, 10)) + " ]";
        hint = h.row->cellText(ColCentre) + "  " + h.row->cellText(ColEvent) + "|";
    };
    describe(highGame, sum.highGame, sum.highGameDate, sum.highGameHint);
    describe(highSeries, sum.highSeries, sum.highSeriesDate, sum.highSeriesHint);
    return st;
}

}  // namespace pinzo
