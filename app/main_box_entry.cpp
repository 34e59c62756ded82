// The main window's ranking entry command: the checks in front of the
// dialog, then the dialog on the figures the summary shows.

#include <QLabel>
#include <QTabBar>

#include "app/main_box.h"
#include "app/summary_panel.h"
#include "core/ranking_entry.h"
#include "dialogs/entry_box.h"

namespace pinzo {

void TMainBox::EntryActionExecute() {
    const auto kind = static_cast<PeriodKind>(tabBar_->currentIndex());
    if (const char* refusal = entryPeriodRefusal(kind, view_.list().start)) {
        services_.prompter->error(QString::fromUtf8(refusal));
        return;
    }
    // The dialog copies the summary labels as they stand.
    const Summary shown = summary_->shownFigures();

    TEntryBox box(
        {scoreFile().Entry, view_.reference(), kind == PeriodKind::Year, entryFigures(shown), program().Position.Entry},
        *services_.prompter,
        {services_.clock, [this](const QString& address) { return shellOpen(address); }, systemEntryRandom()}, this);
    services_.dialogRunner->run(box);
    program().Position.Entry = box.position();
    // A passed validation is remembered even when the dialog is closed afterwards.
    scoreFile().Entry = box.entry();
}

}  // namespace pinzo
