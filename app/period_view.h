#pragma once
// What the main window shows, apart from the widgets that show it: the
// reference date, the close-day shift, the selected database view and the
// remembered standard-view tab, and the results of the list pass and the
// statistics pass.

#include <vector>

#include "core/dates.h"
#include "core/settings/settings_model.h"
#include "core/statistics.h"

namespace pinzo {

class PeriodView {
public:
    Date reference() const { return reference_; }
    void setReference(Date d) { reference_ = d; }
    // The reference date of a start on today.
    void start(Date today, bool previousMonth, int closeDay);
    // The current year and month from today.
    void setToday(Date today);
    void stepMonths(int months) { reference_ = addMonths(reference_, months); }
    // Moves the reference date into the accounting month of the close day.
    void normalise(int closeDay) { reference_ = normaliseReferenceDate(reference_, closeDay, shiftState_); }

    // -1: the standard view, 0..8: DB1..DB9.
    int databaseView() const { return databaseView_; }
    void resetDatabaseView() { databaseView_ = -1; }
    // The database action of tag (0: the standard view) in a window showing
    // currentTab; the tab the chosen view shows, and whether the choice
    // changed the view.
    struct DatabaseChoice {
        int tab;
        bool changed;
    };
    DatabaseChoice chooseDatabaseView(int tag, int currentTab,
                                      const std::array<DatabaseViewSettings, kDatabaseViews>& views);
    // The chart game selection of the shown view.
    int chartGame(const ScoreFileSettings& settings) const;

    ViewState state(int tab, Date today, const ScoreFileSettings& settings) const;

    // The list pass; the rows go to the list, the rest stays here.
    std::vector<ScoreRow> listPass(const ScoreBook& book, const ViewState& state, const ViewOptions& options);
    // The summary of no rows, shown while a long list is being filled.
    void clearStatistics(const ViewState& state, const ViewOptions& options);
    void statisticsPass(const std::vector<ScoreRow>& rows, const std::vector<int>& selected, const ViewState& state,
                        const ViewOptions& options);
    // True between a list pass and the statistics pass over its rows.
    bool rebuilding() const { return selectedRowCount_ < 0; }
    int selectedRowCount() const { return selectedRowCount_; }

    const ListResult& list() const { return list_; }
    const Statistics& statistics() const { return stats_; }

private:
    Date reference_;
    int currentYear_ = 0;
    int currentMonth_ = 0;
    int shiftState_ = 0;
    int databaseView_ = -1;
    int standardViewTab_ = 0;
    int selectedRowCount_ = 0;
    ListResult list_;
    Statistics stats_;
};

}  // namespace pinzo
