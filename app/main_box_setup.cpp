// The main window's settings of what it shows: the nine database views and
// the colour classes of the score list.

#include <QTabBar>

#include <algorithm>

#include "app/main_box.h"
#include "app/score_document.h"
#include "app/score_list_view.h"
#include "dialogs/colorset_box.h"
#include "dialogs/database_box.h"

namespace pinzo {

void TMainBox::DBSetupActionExecute() {
    TDataBaseBox box(scoreFile().DataBase, document_->centres(), document_->events(), program().Position.DataBase,
                     program().Position.Condition, *services_.prompter, *services_.dialogRunner, this);
    const int result = services_.dialogRunner->run(box);
    program().Position.DataBase = box.position();
    program().Position.Condition = box.conditionPosition();
    if (result != QDialog::Accepted) return;
    scoreFile().DataBase = box.views();
    if (view_.databaseView() >= 0) {
        // The shown view may have new conditions, a new period or title.
        const int tab = std::clamp(scoreFile().DataBase[static_cast<std::size_t>(view_.databaseView())].Period, 0, 6);
        if (tabBar_->currentIndex() != tab) selectTab(tab);
        PinzoTabControlChange();
    }
    refreshDatabaseHints();
}

void TMainBox::ColorActionExecute() {
    TColorSetBox box(scoreFile().Color, program().Position.Color, *services_.prompter, *services_.colourChooser, this);
    const int result = services_.dialogRunner->run(box);
    program().Position.Color = box.position();
    if (result != QDialog::Accepted) return;
    scoreFile().Color = box.colours();
    listView_->setColorSettings(scoreFile().Color);
}

}  // namespace pinzo
