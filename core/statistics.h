#pragma once
// Turns the score book into what the main window shows: the score period
// and its caption, one score row per page record, chain totals, month slots,
// and the summary and chart tables of the rows (all of them, or the
// selected ones).
//
// Texts are Shift-JIS bytes like the book's names; they meet Unicode only
// where they are shown.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/score_book.h"
#include "core/settings/settings_model.h"

namespace pinzo {

enum class PeriodKind { Life = 0, Year, Month, FullYear, HalfYear, ThirdYear, QuarterYear };
enum class CalcMode { Page = 0, NextPage = 1, Record = 2 };

inline constexpr int kCategories = 7;
inline constexpr int kDistributionClasses = 61;
inline constexpr int kMonthSlots = 360;
inline constexpr int kColumns = 25;

// Score list columns that carry values.
enum Column {
    ColDate = 0,
    ColCentre = 1,
    ColEvent = 2,
    ColTotal = 15,
    ColAverage = 16,
    ColGames = 17,
    ColTotalA = 18,
    ColGameA = 19,
    ColPage = 20,
    ColPos = 21,
    ColSlot = 22,
};
// Column of game i (0..8) and of the subtotal of series t (0..2).
constexpr int gameColumn(int i) { return 3 + i + i / 3; }
constexpr int subtotalColumn(int t) { return 6 + 4 * t; }
constexpr bool isSubtotalColumn(int column) { return column == 6 || column == 10 || column == 14; }
constexpr bool isGameColumn(int column) { return column >= 3 && column <= 14 && !isSubtotalColumn(column); }

// A cell read as an integer, as the list's readers read it: leading blanks
// (the three-column numbers have them), an optional sign and digits;
// fallback for anything else, an empty cell among them.
int cellNumber(std::string_view text, int fallback);

struct ListResult;

// A stored database view: a title and name conditions on centre and event.
using DatabaseView = DatabaseViewSettings;

// The options of the Setup and Chart settings that act on the view.
struct ViewOptions {
    int closeDay = -1;  // 15, 20, 25, or -1 for month end
    bool fiscalYear = false;
    bool shortPeriod = false;
    bool dbTitle = false;
    bool week = false;
    bool decimalPoint = true;
    CalcMode calc = CalcMode::Page;
    bool pointStep5 = false;
    bool avgMonthly = true;
    bool dateAscending = true;  // the date column's sort direction
};

// The view options as the stored settings give them.
ViewOptions viewOptionsFrom(const SetupSettings& setup, const ChartSettings& chart);

struct ViewState {
    PeriodKind kind = PeriodKind::Life;
    Date reference;       // first day of the reference accounting month
    Date today;           // the program's day
    int currentYear = 0;  // year and month of the start day
    int currentMonth = 0;
    const DatabaseView* view = nullptr;  // nullptr: the standard view
};

// One row of the score list: the numbers of a page record and the cells
// the list shows of them. A cell's text is made when it is asked for: of a
// lifetime list's 110,000 cells a window shows a few hundred.
class ScoreRow {
public:
    // The column's text: "2026/12/01", " 95", "180.22", "" ...
    std::string cellText(int column) const;
    // Sets the cell's text outright, in place of the one made from the
    // numbers (a row made by hand, not by the list pass).
    void setCell(int column, std::string_view text);
    // What cellNumber() reads in the cell, and whether it is empty, without
    // making its text where the numbers say it.
    int cellNumber(int column, int fallback) const;
    bool cellEmpty(int column) const;

    // The numbers the statistics and the cells come from.
    int date = 0;  // yyyymmdd
    int page = 0;
    int games = 0;  // GameA
    std::array<int, 9> scores{};
    int slot = 0;

private:
    friend ListResult listPass(const ScoreBook&, const ViewState&, const ViewOptions&);
    bool fromBook_ = false;  // made by the list pass: every cell from the numbers
    bool week_ = false;
    bool decimalPoint_ = true;
    bool totalShown_ = false;  // false: moved on to a later page of its chain
    bool totalPlain_ = false;  // a chain's total: no leading blank
    bool continues_ = false;   // GameA "09"
    bool hasPageMark_ = false;
    char pageMark_ = 0;  // the key line's page character
    int ownTotal_ = 0;         // TotalA
    int shownTotal_ = 0;
    int shownGames_ = 0;
    int position_ = 0;  // the key line's place in the book
    // Centre and event, back to back in Shift-JIS, in a store that the rows
    // of one list pass share: a string of their own for each row cost the
    // pass a fifth of its time.
    std::shared_ptr<const std::string> names_;
    std::uint32_t namesAt_ = 0;
    std::uint32_t centreSize_ = 0;
    std::uint32_t eventSize_ = 0;
    std::string_view names() const;
    std::vector<std::pair<int, std::string>> set_;  // cells set by setCell
    const std::string* setText(int column) const;
    int seriesTotal(int t) const;  // games 3t+1 to 3t+3 that were played
};

struct ListResult {
    Date start;  // the period is start <= date < end
    Date end;
    std::string caption;
    std::vector<ScoreRow> rows;  // in the final order
    int monthSlotCount = 0;
    // The summary should show its placeholders while a big list is rebuilt.
    bool showPlaceholdersFirst = false;
};

struct Summary {
    std::string scope;  // SelectPanel: "全体", "選択" or empty
    std::string games;
    std::string total;
    std::string average;
    std::string highGame, highGameDate, highGameHint;
    std::string highSeries, highSeriesDate, highSeriesHint;
    bool hasGames = false;  // enables the data, target, memo, HTML and entry commands
};

struct Statistics {
    std::array<std::array<int, kDistributionClasses>, kCategories> distribution{};
    std::array<long long, kCategories> categorySums{};
    std::array<std::array<int, kMonthSlots>, kCategories> slotCounts{};
    std::array<std::array<long long, kMonthSlots>, kCategories> slotSums{};
    std::array<std::string, kMonthSlots> slotLabels;
    Summary summary;
    int selectedCount = 0;
    // The lifetime view's start and caption, known only after this pass.
    std::optional<Date> lifetimeStart;
    std::string lifetimeCaption;
};

// Average text of total over games: "180.22" (decimal form, padded to six
// characters) or "180-2" (remainder form). games > 0.
std::string averageText(long long total, long long games, bool decimalPoint);

// A single-precision value in the pattern "0.00" (decimals 2) or "0.0"
// (decimals 1), rounded half away from zero on the float's own value.
std::string decimalText(float value, int decimals);
// The whole number a summary label shows; nothing for a placeholder such
// as "-----".
std::optional<long long> labelNumber(std::string_view text);
// The quotient in single precision, as the program computes its averages
// and percentages. divisor != 0.
float singleQuotient(long long dividend, long long divisor);

// Reference date at start-up: today, a month earlier with the previous
// month option, a month later when a close day has already passed.
Date startupReferenceDate(Date today, bool previousMonth, int closeDay);

// The tab change's normalisation: day 1, then the close-day form, with the
// shift state that keeps the accounting month when the close day changes.
Date normaliseReferenceDate(Date reference, int closeDay, int& shiftState);

struct NavigationEnabled {
    bool previousYear = false, previousMonth = false, chooseMonth = false, nextMonth = false, nextYear = false;
    bool operator==(const NavigationEnabled&) const = default;
};
NavigationEnabled navigationEnabled(PeriodKind kind, Date reference);

// Which page records the view lets through, one flag per page record.
std::vector<bool> filterFlags(const ScoreBook& book, const DatabaseView* view);

ListResult listPass(const ScoreBook& book, const ViewState& state, const ViewOptions& options);

// selected: indexes into rows; empty when no row is selected.
Statistics statisticsPass(const ListResult& list, const ViewState& state, const ViewOptions& options,
                          const std::vector<int>& selected = {});
// The same over rows as the list shows them now (the user may have sorted
// them by another column); periodEnd is the list pass's end.
Statistics statisticsPass(const std::vector<ScoreRow>& rows, Date periodEnd, const ViewState& state,
                          const ViewOptions& options, const std::vector<int>& selected = {});

}  // namespace pinzo
