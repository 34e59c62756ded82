/*
 * Holds the main window's view state apart from its widgets: the reference date, the current year
 * and month, the chosen database view with the tab the standard view was left on, and the results
 * of the last list and statistics passes. state() packs these into a ViewState for both passes,
 * and listPass must run before statisticsPass or clearStatistics, since both reuse the end of that
 * list pass.
 */
#include "app/period_view.h"

#include <algorithm>

namespace pinzo {

void PeriodView::start(Date today, bool previousMonth, int closeDay) {
    reference_ = startupReferenceDate(today, previousMonth, closeDay);
}

void PeriodView::setToday(Date today) {
    currentYear_ = today.year;
    currentMonth_ = today.month;
}

PeriodView::DatabaseChoice PeriodView::chooseDatabaseView(
    int tag, int currentTab, const std::array<DatabaseViewSettings, kDatabaseViews>& views) {
    const int old = databaseView_;
    // The standard view comes back on the tab it was left on.
    if (old == -1) standardViewTab_ = currentTab;
    if (tag == 0) {
        databaseView_ = -1;
        return {standardViewTab_, databaseView_ != old};
    }
    // Tag 1 to 9 picks view index 0 to 8, and views is indexed unchecked, so tag must not exceed
    // the view count. The tab is that view's Period clamped to the seven tabs; a stored Period of
    // 9 shows tab 6.
    databaseView_ = tag - 1;
    return {std::clamp(views[static_cast<std::size_t>(tag - 1)].Period, 0, 6), databaseView_ != old};
}

int PeriodView::chartGame(const ScoreFileSettings& settings) const {
    return databaseView_ >= 0 ? settings.DataBase[static_cast<std::size_t>(databaseView_)].Game
                              : settings.Chart.ChartIndex;
}

ViewState PeriodView::state(int tab, Date today, const ScoreFileSettings& settings) const {
    ViewState s;
    s.kind = static_cast<PeriodKind>(std::clamp(tab, 0, 6));
    s.reference = reference_;
    s.today = today;
    s.currentYear = currentYear_;
    s.currentMonth = currentMonth_;
    s.view = databaseView_ >= 0 ? &settings.DataBase[static_cast<std::size_t>(databaseView_)] : nullptr;
    return s;
}

std::vector<ScoreRow> PeriodView::listPass(const ScoreBook& book, const ViewState& state, const ViewOptions& options) {
    // A count of -1 marks the rows as rebuilding until statisticsPass stores the real selected
    // count.
    selectedRowCount_ = -1;
    list_ = pinzo::listPass(book, state, options);
    // The rows move out to the caller; list_ keeps only the rest, whose end both statistics
    // methods pass on.
    std::vector<ScoreRow> rows = std::move(list_.rows);
    list_.rows.clear();
    return rows;
}

void PeriodView::clearStatistics(const ViewState& state, const ViewOptions& options) {
    stats_ = Statistics{};
    // The summary of an empty row list over the same end, so the figures read as zero while the
    // rows are being filled.
    stats_.summary = pinzo::statisticsPass(std::vector<ScoreRow>{}, list_.end, state, options).summary;
}

void PeriodView::statisticsPass(const std::vector<ScoreRow>& rows, const std::vector<int>& selected,
                                const ViewState& state, const ViewOptions& options) {
    stats_ = pinzo::statisticsPass(rows, list_.end, state, options, selected);
    selectedRowCount_ = stats_.selectedCount;
}

}  // namespace pinzo
