// The main window's data browser and target average commands.

#include <QItemSelectionModel>
#include <QLabel>

#include <algorithm>

#include "app/main_box.h"
#include "app/summary_panel.h"
#include "app/score_charts.h"
#include "app/score_document.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "core/data_browser.h"
#include "dialogs/data_box.h"
#include "dialogs/target_box.h"

namespace pinzo {

void TMainBox::DataActionExecute() {
    std::vector<int> selected;
    for (const QModelIndex& index : listView_->selectionModel()->selectedRows()) selected.push_back(index.row());
    // selectedRows comes in the order the rows were selected. Sorting hands the browser ascending
    // row numbers.
    std::sort(selected.begin(), selected.end());
    const DataBrowserTables tables =
        dataBrowserTables({view_.statistics(), charts_->monthSlotCount(), scoreFile().Chart, scoreFile().Color,
                           model_->rows(), selected});
    TDataBox box(tables, program().Position.Data, *services_.prompter, *services_.desktop, this);
    services_.dialogRunner->run(box);
    // The dialog's position is saved however the dialog closed.
    program().Position.Data = box.position();
}

void TMainBox::TargetActionExecute() {
    TTargetBox box(scoreFile().Target, summary_->games(), summary_->total(), program().Position.Target,
                   *services_.prompter, this);
    // The result is checked below, but the window position is kept either way.
    const int result = services_.dialogRunner->run(box);
    program().Position.Target = box.position();
    // Closing with the close box keeps the stored target.
    if (result == QDialog::Accepted) scoreFile().Target = box.target();
}

}  // namespace pinzo
