#include "core/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "core/encoding.h"

namespace pinzo {

namespace {

// The engine's own words, as Shift-JIS bytes.
struct Texts {
    std::array<std::string, 7> kindNames;
    std::array<std::string, 7> weekdays;
    std::string year, month, day, tilde, fiscal, whole, selected;

    static const Texts& get() {
        static const Texts texts = [] {
            auto sj = [](std::string_view utf8) { return utf8ToCp932(utf8).value_or(std::string()); };
            Texts t;
            const char* kinds[] = {"生涯スコア", "年間スコア", "月間スコア", "1ヵ年スコア",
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

std::string two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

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
    const Date last = addDays(end, -1);
    const bool closeDay = o.closeDay >= 0;
    if (!o.shortPeriod) {
        return " [" + four(start.year) + t.year + two(start.month) + t.month + two(start.day) + t.day + t.tilde +
               four(last.year) + t.year + two(last.month) + t.month + two(last.day) + t.day + "]";
    }
    switch (kind) {
        case PeriodKind::Year:
            if (o.fiscalYear) return " [" + four(start.year) + t.year + t.fiscal + "]";
            return " [" + four(last.year) + t.year + (closeDay ? t.fiscal : "") + "]";
        case PeriodKind::Month:
            return " [" + yearMonth(last) + (closeDay ? t.fiscal : "") + "]";
        default: {
            const std::string first = yearMonth(closeDay ? addMonths(start, 1) : start);
            const std::string final = yearMonth(last);
            const std::string mark = closeDay ? t.fiscal : "";
            if (first == final) return " [" + first + mark + "]";
            return " [" + first + mark + t.tilde + final + mark + "]";
        }
    }
}

std::string captionHead(PeriodKind kind, const ViewState& s, const ViewOptions& o) {
    std::string caption;
    if (o.dbTitle && s.view) caption = s.view->Title;
    if (caption.empty()) caption = Texts::get().kindNames[static_cast<std::size_t>(kind)];
    return caption;
}

// Start of the accounting month that holds the given day.
Date accountingMonthStart(Date d, int closeDay) {
    if (closeDay < 0) return {d.year, d.month, 1};
    Date s{d.year, d.month, closeDay + 1};
    return closeDay + 1 > d.day ? addMonths(s, -1) : s;
}

void periodOf(const ViewState& s, const ViewOptions& o, Date& start, Date& end) {
    const int cd = o.closeDay;
    switch (s.kind) {
        case PeriodKind::Life: {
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
        case PeriodKind::Year: {
            int yr = s.reference.year;
            Date st{yr, 1, 1};
            if (o.fiscalYear) {
                if (s.reference.month < 4) --yr;
                st = {yr, 4, 1};
            }
            if (cd >= 0) st = addDays(st, -(31 - cd));
            start = st;
            end = addMonths(st, 12);
            return;
        }
        case PeriodKind::Month:
            start = s.reference;
            end = addMonths(s.reference, 1);
            return;
        default: {
            static constexpr int months[] = {0, 0, 0, 12, 6, 4, 3};
            end = addMonths(s.reference, 1);
            start = addMonths(end, -months[static_cast<int>(s.kind)]);
            return;
        }
    }
}

bool nameMatches(const std::string& name, const std::array<const std::string*, 3>& words, bool exact) {
    for (const std::string* word : words) {
        const std::string& w = *word;
        if (w.empty()) continue;
        if (exact ? name == w : name.find(w) != std::string::npos) return true;
    }
    return false;
}

std::string totalText(int total) { return total < 1000 ? " " + threeColumn(total) : std::to_string(total); }

int cellNumber(std::string_view s) {
    // Cells hold what the list pass wrote; anything else counts as 0.
    int v = 0;
    bool digits = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            digits = true;
        } else if (c != ' ' || digits) {
            return 0;
        }
    }
    return v;
}

}  // namespace

void ScoreRow::setCell(int column, std::string_view text) {
    const auto c = static_cast<std::size_t>(column);
    const std::size_t at = start_[c];
    const std::size_t old = start_[c + 1] - at;
    text_.replace(at, old, text);
    const auto shift = static_cast<int>(text.size()) - static_cast<int>(old);
    for (std::size_t i = c + 1; i < start_.size(); ++i) start_[i] = static_cast<std::uint16_t>(start_[i] + shift);
}

ViewOptions viewOptionsFrom(const SetupSettings& setup, const ChartSettings& chart) {
    ViewOptions o;
    o.closeDay = setup.CloseDay == 15 || setup.CloseDay == 20 || setup.CloseDay == 25 ? setup.CloseDay : -1;
    o.fiscalYear = setup.FisicalYear;
    o.shortPeriod = setup.ShortPeriod;
    o.dbTitle = setup.DBTitle;
    o.week = setup.Week;
    o.decimalPoint = setup.DecimalPoint;
    o.calc = setup.Culc == 0 ? CalcMode::Page : setup.Culc == 1 ? CalcMode::NextPage : CalcMode::Record;
    o.pointStep5 = chart.PointStep;
    o.avgMonthly = chart.AvgMonthly;
    o.dateAscending = setup.Order != 2;  // only the descending order starts the date column downwards
    return o;
}

std::string averageText(long long total, long long games, bool decimalPoint) {
    if (games <= 0) return std::string();
    if (!decimalPoint) {
        const long long rest = total % games;
        return threeColumn(static_cast<int>(total / games)) + (rest == 0 ? "   " : "-" + std::to_string(rest));
    }
    // The quotient is held in single precision and rounded half away from
    // zero on that float's exact value: 1445 / 8 = 180.625 reads 180.63.
    const float q = static_cast<float>(static_cast<double>(total) / static_cast<double>(games));
    const double hundredths = std::floor(static_cast<double>(q) * 100.0 + 0.5);  // exact for a float
    const auto cents = static_cast<long long>(hundredths);
    std::string text = std::to_string(cents / 100);
    text += '.';
    text += static_cast<char>('0' + cents % 100 / 10);
    text += static_cast<char>('0' + cents % 10);
    if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
    return text;
}

Date startupReferenceDate(Date today, bool previousMonth, int closeDay) {
    Date r = previousMonth ? addMonths(today, -1) : today;
    if (closeDay >= 0 && closeDay < r.day) r = addMonths(r, 1);
    return r;
}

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
    if (kind == PeriodKind::Life) return n;
    n.previousYear = n.nextYear = n.chooseMonth = true;
    n.previousMonth = n.nextMonth = kind != PeriodKind::Year;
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
    std::vector<bool> flags(static_cast<std::size_t>(book.pageCount()), true);
    if (!view) return flags;
    for (int r = 0; r < book.pageCount(); ++r) {
        const PageRecord page = book.page(r);
        bool pass = true;
        if (!view->Center1.empty()) {
            // Any non-zero exclude value leaves matching pages out.
            pass = nameMatches(page.centre(), {&view->Center1, &view->Center2, &view->Center3}, view->CenterWord) ==
                   (view->CenterSelect == 0);
        }
        if (pass && !view->Event1.empty()) {
            pass = nameMatches(page.event(), {&view->Event1, &view->Event2, &view->Event3}, view->EventWord) ==
                   !view->EventSelect;
        }
        flags[static_cast<std::size_t>(r)] = pass;
    }
    return flags;
}

ListResult listPass(const ScoreBook& book, const ViewState& state, const ViewOptions& o) {
    const Texts& texts = Texts::get();
    ListResult result;
    periodOf(state, o, result.start, result.end);

    result.caption = captionHead(state.kind, state, o);
    if (state.kind != PeriodKind::Life) result.caption += periodText(state.kind, result.start, result.end, o);
    if (state.kind == PeriodKind::Life) {
        result.showPlaceholdersFirst = book.pageCount() > 100;
    } else if (state.kind == PeriodKind::Year || state.kind == PeriodKind::FullYear) {
        result.showPlaceholdersFirst = book.pageCount() > 400;
    }

    const std::vector<bool> flags = filterFlags(book, state.view);
    const int from = result.start.number(), to = result.end.number();
    // The order comes first, from the dates alone, so that every row is rows
    // in its final place: moving whole rows in a sort costs more than
    // building them.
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
        for (char c : key) date = date * 10 + (c - '0');
        if (key.size() == 8 && date >= from && date < to) included.push_back({date, r});
    }
    // Newest first; the pages of a date stay in book order, which is page order.
    std::vector<std::size_t> order(included.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&included](std::size_t a, std::size_t b) { return included[a].date > included[b].date; });
    std::vector<std::size_t> finalOrder = order;
    if (o.dateAscending) {
        std::stable_sort(finalOrder.begin(), finalOrder.end(),
                         [&included](std::size_t a, std::size_t b) { return included[a].date < included[b].date; });
    }
    auto& rows = result.rows;
    rows.resize(included.size());
    // Position in the final list of each included record, and the newest-first
    // order in those positions.
    std::vector<std::size_t> place(included.size());
    for (std::size_t i = 0; i < finalOrder.size(); ++i) place[finalOrder[i]] = i;
    for (std::size_t& i : order) i = place[i];

    for (std::size_t k = 0; k < included.size(); ++k) {
        const int r = included[k].record;
        const int date = included[k].date;
        const PageRecord page = book.page(r);
        ScoreRow& row = rows[place[k]];
        row.date = date;
        row.page = page.pageNumber();
        const Date d = Date::fromNumber(date);
        // Cells are added in column order, so each one goes at the end.
        int column = 0;
        row.reserve(128);
        auto add = [&row, &column](std::string_view text) { row.setCell(column++, text); };
        std::string caption = slashed(d);
        if (o.week) caption += "(" + texts.weekdays[static_cast<std::size_t>(weekday(d))] + ")";
        add(caption);
        add(page.centre());
        add(page.event());
        const std::string& line = page.scoreLine();
        const int n = std::min(scoreGameCount(line), 9);
        int total = 0;
        for (int t = 0; t < 3; ++t) {
            int sub = 0;
            bool any = false;
            for (int i = 3 * t; i < 3 * t + 3; ++i) {
                if (i < n) {
                    const int v = std::max(0, scoreGame(line, i));
                    row.scores[static_cast<std::size_t>(i)] = v;
                    add(threeColumn(v));
                    sub += v;
                    any = true;
                } else {
                    row.scores[static_cast<std::size_t>(i)] = -1;
                    add("---");
                }
            }
            add(any ? threeColumn(sub) : "---");
            total += sub;
        }
        row.games = n;
        const std::string totalCell = totalText(total);
        add(totalCell);
        add(averageText(total, n, o.decimalPoint));
        add(std::to_string(n));
        add(totalCell);
        add(n == 9 && scoreContinues(line) ? "09" : std::to_string(n));
        add(page.keyLine().size() > 8 ? std::string_view(page.keyLine()).substr(8, 1) : std::string_view());
        add(std::to_string(r * kLinesPerPage));
    }

    // Chain totals: the pages of a date are adjacent and in page order now,
    // so the page before is found through a map of (date, page).
    if (o.calc != CalcMode::Page) {
        std::unordered_map<int, std::size_t> at;
        at.reserve(rows.size());
        for (std::size_t i : order) at.emplace(rows[i].date * 10 + rows[i].page, i);
        for (std::size_t i : order) {
            ScoreRow& row = rows[i];
            if (row.page <= 1) continue;
            const auto it = at.find(row.date * 10 + row.page - 1);
            if (it == at.end()) continue;
            ScoreRow& before = rows[it->second];
            if (o.calc == CalcMode::NextPage && before.cell(ColGameA) != "09") continue;
            const int total = cellNumber(before.cell(ColTotal)) + cellNumber(row.cell(ColTotalA));
            const int games = cellNumber(before.cell(ColGames)) + cellNumber(row.cell(ColGameA));
            before.setCell(ColTotal, "");
            before.setCell(ColAverage, "");
            before.setCell(ColGames, "");
            row.setCell(ColTotal, std::to_string(total));
            row.setCell(ColGames, std::to_string(games));
            row.setCell(ColAverage, averageText(total, games, o.decimalPoint));
        }
    }

    // Month slots: accounting months back from the end of the period, or
    // rows back from the newest.
    if (o.avgMonthly) {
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
            for (Date d = addDays(result.end, -1); !(d < result.start) && count < kMonthSlots; d = addMonths(d, -1)) {
                ++count;
            }
            result.monthSlotCount = count;
        } else {
            result.monthSlotCount = 12;
        }
    } else {
        int counter = 0;
        for (std::size_t i : order) {
            ScoreRow& row = rows[i];
            row.slot = counter;
            if (!row.cell(ColAverage).empty()) ++counter;
        }
        if (o.calc == CalcMode::Page) {
            // Within a day the higher page counts as the more recent.
            int m = 0;
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                ScoreRow& row = rows[*it];
                const int p = row.page;
                if (p > 1 && m == 0) m = p;
                if (m > 0) row.slot = row.slot - 2 * p + m + 1;
                if (p == 1) m = 0;
            }
        }
        result.monthSlotCount = counter;
    }
    result.monthSlotCount = std::min(result.monthSlotCount, kMonthSlots);
    for (auto& row : rows) row.setCell(ColSlot, std::to_string(row.slot));
    return result;
}

Statistics statisticsPass(const ListResult& list, const ViewState& state, const ViewOptions& o,
                          const std::vector<int>& selected) {
    return statisticsPass(list.rows, list.end, state, o, selected);
}

Statistics statisticsPass(const std::vector<ScoreRow>& rows, Date periodEnd, const ViewState& state,
                          const ViewOptions& o, const std::vector<int>& selected) {
    const Texts& texts = Texts::get();
    Statistics st;
    std::vector<bool> isSelected(rows.size(), false);
    for (int i : selected) {
        if (i >= 0 && static_cast<std::size_t>(i) < rows.size()) isSelected[static_cast<std::size_t>(i)] = true;
    }
    const bool anySelected = std::find(isSelected.begin(), isSelected.end(), true) != isSelected.end();
    st.selectedCount = static_cast<int>(std::count(isSelected.begin(), isSelected.end(), true));

    if (o.avgMonthly) {
        Date d = addDays(periodEnd, -1);
        for (auto& label : st.slotLabels) {
            label = four(d.year) + "/" + two(d.month) + "/01";
            d = addMonths(d, -1);
        }
    }
    int first = addDays(periodEnd, -1).number();
    const int step = o.pointStep5 ? 5 : 10;
    const int today = state.today.number();

    struct High {
        int value = -1;
        int date = 0;
        const ScoreRow* row = nullptr;
        void offer(int v, const ScoreRow& r) {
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
        if (row.date > today) continue;
        first = std::min(first, row.date);
        const int s = row.slot;
        const bool inSlots = s >= 0 && s < kMonthSlots;
        if (!o.avgMonthly && inSlots) st.slotLabels[static_cast<std::size_t>(s)] = row.cellText(ColDate);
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
        for (int t = 0; t < 3 && 3 * t + 3 <= g; ++t) {
            highSeries.offer(row.scores[static_cast<std::size_t>(3 * t)] + row.scores[static_cast<std::size_t>(3 * t + 1)] +
                                 row.scores[static_cast<std::size_t>(3 * t + 2)],
                             row);
        }
    }

    if (state.kind == PeriodKind::Life) {
        const Date f = Date::fromNumber(first);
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
        const auto b = sum.average.find_first_not_of(' ');
        const auto e = sum.average.find_last_not_of(' ');
        sum.average = sum.average.substr(b, e - b + 1);
    } else {
        sum.games = "0";
        sum.total = "-----";
        sum.average = "------";
    }
    auto describe = [](const High& h, std::string& value, std::string& date, std::string& hint) {
        if (!h.row) {
            value = "---";
            date = "[ ----/--/-- ]";
            hint.clear();
            return;
        }
        value = std::to_string(h.value);
        date = "[ " + std::string(h.row->cell(ColDate).substr(0, 10)) + " ]";
        hint = h.row->cellText(ColCentre) + "  " + h.row->cellText(ColEvent) + "|";
    };
    describe(highGame, sum.highGame, sum.highGameDate, sum.highGameHint);
    describe(highSeries, sum.highSeries, sum.highSeriesDate, sum.highSeriesHint);
    return st;
}

}  // namespace pinzo
