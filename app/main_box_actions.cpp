// The main window's wiring: each action to the handler its user expects,
// the switches to what they show, the menus to what they refresh.

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include "app/action_manager.h"
#include "app/main_box.h"
#include "app/main_box_names.h"
#include "app/main_box_text.h"
#include "app/score_document.h"
#include "app/score_list_view.h"
#include "platform/qt_text.h"

namespace pinzo {

using namespace main_box_names;

namespace {

// Turns UTF-8 text from the string tables into a QString; every message and label in this file
// goes through it.
QString u8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

void TMainBox::connectActions() {
    // Each connection uses the window as its context, so Qt drops it when the window is destroyed.
    // The handler's return value is ignored.
    auto on = [this](ActionId name, auto handler) { connect(action(name), &QAction::triggered, this, handler); };
    on(ActionId::NewFileAction, [this] { NewFileActionExecute(); });
    on(ActionId::OpenFileAction, [this] { OpenFileActionExecute(); });
    on(ActionId::SaveFileAction, [this] { SaveFileActionExecute(); });
    on(ActionId::SaveAsFileAction, [this] { SaveAsFileActionExecute(); });
    on(ActionId::CenterEntryAction, [this] { CenterEntryActionExecute(); });
    on(ActionId::CloseAction, [this] { close(); });
    on(ActionId::CBCopyAction, [this] { CBCopyActionExecute(); });
    on(ActionId::HelpF1Action, [this] { HelpF1ActionExecute(); });
    // Help topics and the F1 help command run the same handler.
    on(ActionId::HelpTopicsAction, [this] { HelpF1ActionExecute(); });
    on(ActionId::WebPageAction, [this] { WebPageActionExecute(); });
    on(ActionId::AboutAction, [this] { AboutActionExecute(); });
    // The document holds the copy options as the user sets them.
    on(ActionId::TitleAction, [this] { collectScoreFileSettings(); });
    // The clipboard vision option only stores its new state in the document, the same way the
    // title option does.
    on(ActionId::ClipBoardVisionAction, [this] { collectScoreFileSettings(); });
    on(ActionId::ChartAction, [this] { ChartActionExecute(); });
    on(ActionId::DataAction, [this] { DataActionExecute(); });
    on(ActionId::TargetAction, [this] { TargetActionExecute(); });
    on(ActionId::ColorAction, [this] { ColorActionExecute(); });
    on(ActionId::DBSetupAction, [this] { DBSetupActionExecute(); });
    on(ActionId::EntryAction, [this] { EntryActionExecute(); });
    on(ActionId::HTMLAction, [this] { HTMLActionExecute(); });
    on(ActionId::CSVAction, [this] { CSVActionExecute(); });
    // Until the view holds a game.
    for (ActionId name : {ActionId::DataAction, ActionId::TargetAction, ActionId::HTMLAction, ActionId::CSVAction, ActionId::EntryAction})
        action(name)->setEnabled(false);
    // With no hint under the mouse the status bar offers the help key.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        // An empty message, from a clear or a timeout, brings back the help-key hint. Showing that
        // hint sends messageChanged again with non-empty text, so the handler does not loop.
        if (text.isEmpty()) statusBar()->showMessage(u8(main_box_text::kNoHint));
    });
    for (ActionId name :
         {ActionId::DelPositionAction, ActionId::DelScoreTableAction, ActionId::DelChartAction, ActionId::DelDataBaseAction, ActionId::DelEntryAction,
          ActionId::DelOptionAction, ActionId::DelHistoryAction, ActionId::DelOthersAction, ActionId::DelAllAction}) {
        QAction* a = action(name);
        // The number passed is read from the action's data each time it fires. One handler serves
        // all nine delete commands, and each gets its own item number.
        connect(a, &QAction::triggered, this, [this, a] { DelResistryActionExecute(a->data().toInt()); });
    }
    for (int i = 0; i < 10; ++i) {
        // Each of the ten history entries passes its own data value, not the loop index, to the
        // shared handler.
        QAction* a = action(kHistoryActions[i]);
        connect(a, &QAction::triggered, this, [this, a] { HistoryActionExecute(a->data().toInt()); });
    }
    for (ActionId name : kPeriodActions) {
        // Every period action passes the value stored in its data to the same period handler.
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a] { ScorePeriodActionExecute(a->data().toInt()); });
    }
    for (ActionId name :
         {ActionId::PrevYearAction, ActionId::PrevMonthAction, ActionId::AppointAction, ActionId::NextMonthAction, ActionId::NextYearAction}) {
        QAction* a = action(name);
        // The five move commands differ only in the value their data holds. The handler gets that
        // value as the change to make.
        connect(a, &QAction::triggered, this, [this, a] { ScorePeriodChangeActionExecute(a->data().toInt()); });
    }
    for (int i = 0; i < 10; ++i) {
        // Database entries 0 to 9 share one handler and are told apart by their data. Only entries
        // 1 to 9 get titles below.
        QAction* a = action(kDataBaseActions[i]);
        connect(a, &QAction::triggered, this, [this, a] { DataBaseActionExecute(a->data().toInt()); });
    }
    for (ActionId name : {ActionId::LatestAction, ActionId::AscendAction, ActionId::DownAction}) {
        QAction* a = action(name);
        // The action itself is passed, so the handler can tell which order was picked and read its
        // check state.
        connect(a, &QAction::triggered, this, [this, a] { OrderActionExecute(a); });
    }
    for (ActionId name : {ActionId::CulcPageAction, ActionId::CulcNextAction, ActionId::CulcRecordAction}) {
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a] {
            // triggered also fires when an action is unchecked. The view is rebuilt only when this
            // action ends up checked.
            if (a->isChecked()) rebuildView();
        });
    }
    for (ActionId name : {ActionId::CloseDay30Action, ActionId::CloseDay15Action, ActionId::CloseDay20Action, ActionId::CloseDay25Action}) {
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a] {
            // The closing-day choice only changes the view when it becomes the checked one. The
            // tab handler then rebuilds the view.
            if (a->isChecked()) PinzoTabControlChange();
        });
    }
    on(ActionId::FiscalYearAction, [this] {
        // The fiscal year setting only affects the view while the year view is chosen.
        if (action(ActionId::YearAction)->isChecked()) PinzoTabControlChange();
    });
    on(ActionId::DBTitleAction, [this] {
        // A negative databaseView() means no database is listed, so the title option has nothing
        // to redraw.
        if (view_.databaseView() >= 0) rebuildList();
    });
    // In Qt a checkable action emits toggled before triggered. The list view therefore has its
    // weekday column set before rebuildList below runs.
    connect(action(ActionId::WeekAction), &QAction::toggled, listView_, &ScoreListView::setWeekdayShown);
    for (ActionId name : {ActionId::ShortPeriodAction, ActionId::WeekAction, ActionId::DecimalPointAction})
        on(name, [this] { rebuildList(); });
    for (std::size_t i = 0; i < std::size(kToolBarActions); ++i) {
        // The two arrays run in parallel. Action i shows or hides the toolbar whose object name is
        // kToolBars[i].
        QAction* a = action(kToolBarActions[i]);
        QToolBar* bar = findChild<QToolBar*>(QString::fromLatin1(kToolBars[i]));
        connect(a, &QAction::toggled, bar, &QToolBar::setVisible);
    }
    // Connected to toggled, so setting the check from code also shows or hides the bar.
    connect(action(ActionId::StatusBarAction), &QAction::toggled, statusBar(), &QStatusBar::setVisible);
    connect(action(ActionId::IniFileAction), &QAction::toggled, this,
            [this](bool ini) { document_->settings().setIniMode(ini); });
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        // findChildren searches all levels, so submenus are included. Opening any of these menus
        // first refreshes the history entries and the toolbar checks.
        connect(menu, &QMenu::aboutToShow, this, &TMainBox::refreshHistoryMenu);
        connect(menu, &QMenu::aboutToShow, this, &TMainBox::syncToolBarActions);
    }
    // menu() is null when the action has no submenu. The titles are then not refreshed.
    if (QMenu* views = action(ActionId::DataBaseMainAction)->menu()) {
        connect(views, &QMenu::aboutToShow, this, [this] {
            for (int i = 1; i <= 9; ++i) {
                // For i = 3 the entry shows DataBase[2]'s title followed by "(&3)...", so the
                // accelerator key matches the entry's place.
                action(kDataBaseActions[i])
                    ->setText(fromCp932(scoreFile().DataBase[static_cast<std::size_t>(i - 1)].Title) +
                              QStringLiteral("(&%1)...").arg(i));
            }
        });
    }

    // Each time the user drags the vertical splitter, limitSplitters is called again.
    connect(vSplitter_, &QSplitter::splitterMoved, this, [this] { limitSplitters(); });
    // A tab picked by mouse, keys or wheel; the commands select tabs quietly
    // and run the handler themselves.
    connect(tabBar_, &QTabBar::currentChanged, this, [this] { PinzoTabControlChange(); });
    // The selection model belongs to the view's current model, so the list model must be set
    // before this line.
    connect(listView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { onSelectionChanged(); });
}

}  // namespace pinzo
