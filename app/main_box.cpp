// The main window: wiring of document, view, charts and actions, and the
// commands.

#include "app/main_box.h"
#include "app/setting_actions.h"
#include "app/summary_panel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>
#include <numeric>

#include "app/action_manager.h"
#include "app/main_box_names.h"
#include "app/main_box_text.h"
#include "app/score_charts.h"
#include "app/score_document.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "core/center_import.h"
#include "core/score_file.h"
#include "dialogs/about_box.h"
#include "dialogs/chart_box.h"
#include "dialogs/date_box.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace pinzo {

using namespace main_box_names;

namespace {

// The text constants are narrow byte strings; reading them as UTF-8 keeps their Japanese text
// whole in the QString.
QString u8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// The order matters: the null services are replaced by the window's own before any dialog can run;
// the document exists before buildWindow; and connectDocument comes after buildWindow and
// connectActions because it looks up the save action through action().
TMainBox::TMainBox(const MainBoxServices& services, QWidget* parent) : QMainWindow(parent), services_(services) {
    setObjectName(QStringLiteral("MainBox"));
    setAcceptDrops(true);  // a score file dropped on the window opens
    // With these two defaults in place, later code calls services_.dialogRunner and
    // services_.colourChooser without checking for null.
    if (!services_.dialogRunner) services_.dialogRunner = &ownRunner_;
    if (!services_.colourChooser) services_.colourChooser = &ownChooser_;
    // The window parents the document, so Qt deletes it. keyTree is dereferenced here, so it must
    // not be null. The prompter may still be null (main hands in none) until setPrompter runs.
    document_ = new ScoreDocument(services_.programFolder, *services_.keyTree, this);
    document_->setPrompter(services_.prompter);
    buildWindow();
    connectActions();
    connectEditActions();
    connectDocument();
}

TMainBox::~TMainBox() = default;

// The document keeps its own copy of the prompter pointer, so both copies are replaced together.
void TMainBox::setPrompter(Prompter* prompter) {
    services_.prompter = prompter;
    document_->setPrompter(prompter);
}

// These accessors forward to the charts and the document, which hold the state; the window keeps
// no copy of it.
const ChartData& TMainBox::chartData() const { return charts_->chartData(); }
ChartWidget* TMainBox::pointChart() const { return charts_->pointChart(); }
ChartWidget* TMainBox::avgChart() const { return charts_->avgChart(); }
const ScoreBook& TMainBox::book() const { return document_->book(); }
const QString& TMainBox::scoreFilePath() const { return document_->path(); }
bool TMainBox::modified() const { return document_->modified(); }
void TMainBox::setModified(bool on) { document_->setModified(on); }
const ProgramSettings& TMainBox::programSettings() const { return document_->programSettings(); }
ProgramSettings& TMainBox::program() { return document_->programSettings(); }
ScoreFileSettings& TMainBox::scoreFile() { return document_->scoreFileSettings(); }
const ScoreFileSettings& TMainBox::scoreFile() const { return document_->scoreFileSettings(); }

QAction* TMainBox::action(ActionId id) const { return actions_->action(id); }

// The load reads whatever path the document holds, so every caller sets the path first, as
// openPath and NewFileActionExecute do.
void TMainBox::loadBook() { document_->load(action(ActionId::HistoryFileAction)->isChecked()); }


void TMainBox::connectDocument() {
    ScoreDocument* d = document_;
    // Marked, not disabled: a load or a save runs no event loop but that of
    // its own boxes, which are modal, and disabling the whole window repainted
    // every widget twice for each save.
    connect(d, &ScoreDocument::busyChanged, this, [this](bool busy) { busy_ = busy; });
    connect(d, &ScoreDocument::statusChanged, this, &TMainBox::showStatus);
    connect(d, &ScoreDocument::progressStarted, this, &TMainBox::showProgress);
    connect(d, &ScoreDocument::progressAdvanced, this, &TMainBox::advanceProgress);
    connect(d, &ScoreDocument::progressEnded, this, &TMainBox::hideProgress);
    connect(d, &ScoreDocument::saveAvailableChanged, action(ActionId::SaveFileAction), &QAction::setEnabled);
    connect(d, &ScoreDocument::scoreFileSettingsLoaded, this, &TMainBox::applyScoreFileSettings);
    // The caption names the file that was last read or written.
    connect(d, &ScoreDocument::bookReplaced, this, &TMainBox::setCaption);
    connect(d, &ScoreDocument::bookSaved, this, &TMainBox::setCaption);
    // A change of the modified flag only redraws the caption with or without the unsaved mark. The
    // file the caption names changes only when a book is replaced or saved.
    connect(d, &ScoreDocument::modifiedChanged, this, &TMainBox::showCaption);
}

// --- The view ---------------------------------------------------------------

int TMainBox::currentTab() const { return tabBar_->currentIndex(); }

// The setup actions and the file's chart settings give the options. The date direction is then
// taken from the model's current order of the date column.
ViewOptions TMainBox::viewOptions() const {
    ViewOptions o = viewOptionsFrom(setupFromActions(), scoreFile().Chart);
    o.dateAscending = model_->ascending(ColDate);
    return o;
}

// Today comes from the injected clock, so tests choose the date that the period is built around.
ViewState TMainBox::viewState() const {
    return view_.state(tabBar_->currentIndex(), services_.clock->today(), scoreFile());
}

// When the list asks for placeholders first, the statistics are cleared and the summary redrawn
// before the model takes the new rows. The month slot count reaches the charts before any
// statistics pass fills them.
void TMainBox::runListPass() {
    std::vector<ScoreRow> rows = view_.listPass(document_->book(), viewState(), viewOptions());
    const ListResult& list = view_.list();
    periodLabel_->setText(fromCp932(list.caption));
    charts_->setMonthSlotCount(list.monthSlotCount);
    if (list.showPlaceholdersFirst) {
        view_.clearStatistics(viewState(), viewOptions());
        showSummary();
    }
    model_->setRows(std::move(rows));
    // The jump to the last row happens only when there are rows and the latest option is checked.
    if (model_->rowCount() > 0 && action(ActionId::LatestAction)->isChecked()) listView_->scrollToBottom();
}

// Qt returns the selected rows in the order they were selected, so they are sorted into list
// order. With no selection, every row index is returned: three rows give {0, 1, 2}, and an empty
// list gives an empty vector.
std::vector<int> TMainBox::selectedOrAllRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : listView_->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    if (rows.empty()) {
        rows.resize(static_cast<std::size_t>(model_->rowCount()));
        std::iota(rows.begin(), rows.end(), 0);
    }
    return rows;
}

// Unlike selectedOrAllRows, an empty selection is passed on as empty. The lifetime caption
// replaces the period label only when it has text; otherwise the list pass's caption stays.
void TMainBox::runStatisticsPass() {
    std::vector<int> selected;
    for (const QModelIndex& index : listView_->selectionModel()->selectedRows()) selected.push_back(index.row());
    std::sort(selected.begin(), selected.end());
    view_.statisticsPass(model_->rows(), selected, viewState(), viewOptions());
    const Statistics& stats = view_.statistics();
    if (stats.lifetimeCaption.size() > 0) periodLabel_->setText(fromCp932(stats.lifetimeCaption));
    showSummary();
}

// This uses the statistics of the last statistics pass, so it must follow runStatisticsPass.
void TMainBox::fillCharts() {
    const ChartSettings& c = scoreFile().Chart;
    charts_->fill(view_.statistics(), c.PointStep, c.AvgMonthly, services_.clock->today());
}

// The file's chart settings are first adjusted in place so they can be drawn. The last argument is
// true only while the first tab is current.
void TMainBox::drawCharts() {
    keepChartSettingsDrawable(scoreFile().Chart);
    charts_->draw(scoreFile().Chart, view_.chartGame(scoreFile()), view_.statistics(), tabBar_->currentIndex() == 0);
}

void TMainBox::applyChartColours() { charts_->applyColours(scoreFile().ChartColor, scoreFile().Chart.AvgCountsColor); }

// The six actions that need games are enabled together, following the summary's hasGames.
void TMainBox::showSummary() {
    const Summary& s = view_.statistics().summary;
    summary_->showSummary(s);
    for (ActionId name : {ActionId::MemoAction, ActionId::DataAction, ActionId::TargetAction, ActionId::HTMLAction, ActionId::CSVAction, ActionId::EntryAction}) {
        action(name)->setEnabled(s.hasGames);
    }
}

// Unlike rebuildView, this leaves the charts as they were drawn.
void TMainBox::rebuildList() {
    runListPass();
    runStatisticsPass();
}

void TMainBox::rebuildView() {
    runListPass();
    runStatisticsPass();
    fillCharts();
    drawCharts();
}

// The tab index is cast straight to PeriodKind, so the tabs must stay in that enum's order.
void TMainBox::updateNavigation() {
    const NavigationEnabled n = navigationEnabled(static_cast<PeriodKind>(tabBar_->currentIndex()), view_.reference());
    action(ActionId::PrevYearAction)->setEnabled(n.previousYear);
    action(ActionId::PrevMonthAction)->setEnabled(n.previousMonth);
    action(ActionId::AppointAction)->setEnabled(n.chooseMonth);
    action(ActionId::NextMonthAction)->setEnabled(n.nextMonth);
    action(ActionId::NextYearAction)->setEnabled(n.nextYear);
}

// The reference date is normalised with the close day before anything reads it. The period action,
// the navigation and the view then all follow the current tab.
void TMainBox::PinzoTabControlChange() {
    // No disabling of the window around the rebuild: nothing runs the event
    // loop in between, and disabling and enabling every widget repaints them
    // all, which cost as much as the rebuild itself.
    view_.normalise(viewOptions().closeDay);
    // The clamp keeps the array index in range: an index of -1 (no current tab) checks
    // kPeriodActions[0], and anything above 6 checks kPeriodActions[6].
    action(kPeriodActions[std::clamp(tabBar_->currentIndex(), 0, 6)])->setChecked(true);
    updateNavigation();
    rebuildView();
    // An empty list cannot take focus, so Tab does not stop on a list with nothing in it.
    listView_->setFocusPolicy(model_->rowCount() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (model_->rowCount() > 0) {
        // Focused, not selected: a selection would narrow the summary.
        listView_->selectionModel()->setCurrentIndex(listView_->indexAt(QPoint(0, 0)), QItemSelectionModel::NoUpdate);
    }
    tabBar_->setFocus();
}

// Selection signals that arrive while the view is being rebuilt are ignored. A pass runs when rows
// are selected now, or were counted as selected by the last pass, so clearing a selection widens
// the figures back to all rows. A change with nothing selected before or after runs no pass.
void TMainBox::onSelectionChanged() {
    if (view_.rebuilding()) return;
    const bool any = listView_->selectionModel()->hasSelection();
    if (any || view_.selectedRowCount() > 0) {
        runStatisticsPass();
        fillCharts();
        drawCharts();
    }
}

// --- Commands ----------------------------------------------------------------

void TMainBox::NewFileActionExecute() {
    // Cancel on the save question, or No on the confirmation, leaves the book untouched.
    if (document_->modified() && savePrompt() == Answer::Cancel) return;
    if (!services_.prompter->confirm(u8(main_box_text::kNewQuestion))) return;
    // The old book's settings are written while the path still names it. With the path then empty,
    // a later save goes to Save As.
    keepScoreFileSettings();
    document_->setPath(QString());
    loadBook();
    document_->setModified(false);
    showStatus(u8(score_file_text::kCreatedNew));
    PinzoTabControlChange();
}

// What the dialogs set for the book shown so far is written before another
// book replaces it, whether or not the book itself was saved.
void TMainBox::keepScoreFileSettings() {
    // The settings are gathered from the window first, so the saved copy holds what is shown now.
    collectScoreFileSettings();
    document_->saveScoreFileSettings();
}

// The caller has already asked about unsaved changes. The order is the same as for a new file:
// keep the settings, set the path, load, clear the mark, rebuild.
void TMainBox::openPath(const QString& path) {
    keepScoreFileSettings();
    document_->setPath(path);
    loadBook();
    document_->setModified(false);
    PinzoTabControlChange();
}

// An empty path means the dialog was cancelled. The absolute form is compared with the document's
// path, so choosing the open file again only warns.
void TMainBox::OpenFileActionExecute() {
    if (document_->modified() && savePrompt() == Answer::Cancel) return;
    const QString path = services_.dialogs->openFile(this, u8(main_box_text::kOpenTitle),
                                                     u8(score_file_text::kFileFilter), fileDialogFolder());
    if (path.isEmpty()) return;
    if (QFileInfo(path).absoluteFilePath() == document_->path()) {
        services_.prompter->warning(u8(main_box_text::kAlreadyOpen));
        return;
    }
    openPath(path);
}

// The same file gets no warning here: raising the window was answer enough.
void TMainBox::openFromOutside(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    if (full == document_->path()) return;  // already open: being raised is enough
    if (document_->modified() && savePrompt() == Answer::Cancel) return;
    openPath(full);
}

namespace {
// One local file, as a file manager drags it; anything else is no score file.
QString droppedFile(const QMimeData* data) {
    // Exactly one local file is accepted; dragging two files, or a web address, yields an empty
    // path and is refused.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
    return data->urls().front().toLocalFile();
}
}  // namespace

// A drag that is not accepted here shows no drop cursor, and dropEvent is not offered.
void TMainBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// The drop is accepted before the open, which may stop for modal questions.
void TMainBox::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openFromOutside(path);
}

// A book without a path can only be saved under a chosen name.
void TMainBox::SaveFileActionExecute() {
    if (document_->path().isEmpty()) {
        SaveAsFileActionExecute();
        return;
    }
    writeBook();
}

// The current file name is offered as the default, and it is empty for a new book. Cancelling
// returns an empty path, and nothing is written.
void TMainBox::SaveAsFileActionExecute() {
    const QString path =
        services_.dialogs->saveFile(this, u8(main_box_text::kSaveAsTitle), u8(score_file_text::kFileFilter),
                                    fileDialogFolder(), QFileInfo(document_->path()).fileName());
    if (path.isEmpty()) return;
    document_->writeAs(path);
}

// The chosen path, empty when the dialog is cancelled, goes straight to the document.
void TMainBox::CenterEntryActionExecute() {
    document_->importCentres(services_.dialogs->openFile(this, u8(center_import_text::kDialogTitle),
                                                         u8(center_import_text::kFileFilter), fileDialogFolder()));
}

// Out-of-range tags are ignored. History entries are held as CP932 bytes. The missing-file and
// already-open checks come before the unsaved-changes question, so neither case costs the user a
// save prompt.
void TMainBox::HistoryActionExecute(int tag) {
    if (tag < 0 || static_cast<std::size_t>(tag) >= program().History.size()) return;
    // An entry stored relative resolves against the working folder, as it always did.
    const QString path = QFileInfo(fromCp932(program().History[static_cast<std::size_t>(tag)])).absoluteFilePath();
    if (!QFileInfo::exists(path)) {
        services_.prompter->error(u8(main_box_text::kFileNotFound));
        return;
    }
    if (path == document_->path()) {
        services_.prompter->warning(u8(main_box_text::kAlreadyOpen));
        return;
    }
    if (document_->modified() && savePrompt() == Answer::Cancel) return;
    openPath(path);
}

// kToolBarActions and kToolBars are parallel arrays matched by index. The blocker stops the check
// change from firing the action's own handler, which would show or hide the bar again. A bar that
// is not found keeps its action's check as it was.
void TMainBox::syncToolBarActions() {
    for (std::size_t i = 0; i < std::size(kToolBarActions); ++i) {
        if (QToolBar* bar = findChild<QToolBar*>(QString::fromLatin1(kToolBars[i]))) {
            const QSignalBlocker quiet(action(kToolBarActions[i]));
            action(kToolBarActions[i])->setChecked(!bar->isHidden());
        }
    }
}

// n is the number of entries shown: at most 10, and 0 when the history option is off. Slot i uses
// kHistoryActions[(i + 1) % 10], so i = 0 maps to index 1 and i = 9 to index 0. The accelerators
// run from &1 to &9 and then &0. With three entries, slots 0 to 2 are filled and the rest are
// hidden. The first slot always stays visible, but is disabled when there is nothing to show. Menu
// text is shortened to 200 pixels and tooltips to 540.
void TMainBox::refreshHistoryMenu() {
    const int n = action(ActionId::HistoryFileAction)->isChecked()
                      ? static_cast<int>(std::min<std::size_t>(program().History.size(), 10))
                      : 0;
    const QFontMetrics metrics(font());
    for (int i = 0; i < 10; ++i) {
        QAction* a = action(kHistoryActions[(i + 1) % 10]);
        if (i == 0) {
            a->setVisible(true);
            a->setEnabled(n > 0);
        } else {
            a->setVisible(n > i);
        }
        if (i >= n) continue;
        const QString path = fromCp932(program().History[static_cast<std::size_t>(i)]);
        const QString accel = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("&0 ");
        a->setText(accel + minimizeName(path, metrics, 200));
        a->setToolTip(minimizeName(path, metrics, 540) + u8(main_box_text::kOpenHistorySuffix));
        a->setStatusTip(a->toolTip());
    }
    // With nothing listed, HistoryAction1 carries the empty-history text and its hint instead of a
    // path.
    if (n == 0) {
        QAction* first = action(ActionId::HistoryAction1);
        first->setText(u8(main_box_text::kEmptyHistory));
        first->setToolTip(u8(main_box_text::kEmptyHistoryHint));
        first->setStatusTip(u8(main_box_text::kEmptyHistoryHint));
    }
}

// The dialog's position is kept even when it is cancelled; its settings are applied only on OK.
void TMainBox::ChartActionExecute() {
    TChartBox box(scoreFile().Chart, scoreFile().ChartColor, program().Position.Custom, *services_.prompter, this);
    const int result = services_.dialogRunner->run(box);
    program().Position.Custom = box.position();
    if (result != QDialog::Accepted) return;
    applyChartSettings(box.chart(), box.chartColours());
}

// Both comparisons are made before the new settings overwrite the old ones. A monthly change
// rebuilds everything. A point step change alone reruns the statistics and refills the charts.
// Anything else, such as colours, only redraws.
void TMainBox::applyChartSettings(const ChartSettings& chart, const ChartColorSettings& colours) {
    const bool pointStepChanged = chart.PointStep != scoreFile().Chart.PointStep;
    const bool avgMonthlyChanged = chart.AvgMonthly != scoreFile().Chart.AvgMonthly;
    scoreFile().Chart = chart;
    scoreFile().ChartColor = colours;
    applyChartColours();
    // The monthly choice changes the rows' month slots: the list pass first,
    // whatever else changed with it.
    if (avgMonthlyChanged) {
        rebuildView();
        return;
    }
    if (pointStepChanged) {
        runStatisticsPass();
        fillCharts();
    }
    drawCharts();
}

// Each row's position cell is parsed as an integer, and a cell that is not a number gives 0. The
// book's copy text for those positions goes to the clipboard.
void TMainBox::CBCopyActionExecute() {
    const std::vector<int> rows = selectedOrAllRows();
    std::vector<int> positions;
    for (int r : rows) positions.push_back(QString::fromStdString(model_->row(r).cellText(ColPos)).toInt());
    services_.desktop->copyText(fromCp932(scoreFileCopy(document_->book(), positions)));
}

// Only texts longer than 10 characters that begin with the maker's site are checked for a
// connection; files and other addresses go straight to the system. Both failures are reported
// before false is returned.
bool TMainBox::shellOpen(const QString& text) {
    const QString site = u8(main_box_text::kMakerSite);
    if (text.size() > 10 && text.startsWith(site) && !services_.desktop->online()) {
        services_.prompter->error(u8(main_box_text::kNoInternet));
        return false;
    }
    if (!services_.desktop->open(text)) {
        services_.prompter->error(u8(main_box_text::kNoBrowser));
        return false;
    }
    return true;
}

// The page inside the help folder is preferred. The lone file beside it is used only when the page
// is missing and the lone file exists. When neither exists, the error names the preferred page.
void TMainBox::HelpF1ActionExecute() {
    const QString page = fromPath(dataFolder() / main_box_text::kHelpFolder / main_box_text::kHelpFile);
    const QString lone = fromPath(dataFolder() / main_box_text::kHelpFile);
    const QString shown = QFileInfo::exists(page) || !QFileInfo::exists(lone) ? page : lone;
    // A help that was not installed is told here, not by a browser's empty page.
    if (!QFileInfo::exists(shown)) {
        services_.prompter->error(shown + QLatin1Char('\n') + u8(main_box_text::kFileNotFound));
        return;
    }
    shellOpen(shown);
}

void TMainBox::WebPageActionExecute() { shellOpen(u8(main_box_text::kMakerSite)); }

// The about box's result is ignored.
void TMainBox::AboutActionExecute() {
    TAboutBox box(this);
    services_.dialogRunner->run(box);
}

// The settings deletion runs only after Yes. Its failure message is shown as information, and the
// program ends either way.
void TMainBox::DelResistryActionExecute(int tag) {
    if (!services_.prompter->yesNo(u8(settings_text::kDeleteQuestion), u8(settings_text::kDeleteCaption),
                                   BoxIcon::Exclamation, true)) {
        return;
    }
    const SettingsResult r = document_->settings().deleteSettings(tag);
    if (!r) services_.prompter->inform(QString::fromStdString(r.message), u8(kApplicationTitle));
    // Closing a hidden window asks nothing and writes nothing.
    visibleAtClose_ = false;
    hide();
    close();
    // A hidden window's closing does not end the program by itself.
    emit endRequested();
}

// With the tab bar's signals blocked, no change handler runs here; each caller runs
// PinzoTabControlChange once itself.
void TMainBox::selectTab(int index) {
    const QSignalBlocker quiet(tabBar_);
    tabBar_->setCurrentIndex(index);
}

// A tag outside 0 to 6 selects the nearest end tab.
void TMainBox::ScorePeriodActionExecute(int tag) {
    selectTab(std::clamp(tag, 0, 6));
    PinzoTabControlChange();
}

// Tag 0 opens the date dialog, and its position is kept even on cancel. Any other tag is passed to
// stepMonths as a month count.
void TMainBox::ScorePeriodChangeActionExecute(int tag) {
    if (tag == 0) {
        TDateBox box(view_.reference(), action(ActionId::YearAction)->isChecked(), program().Position.Date, *services_.prompter,
                     this);
        const int result = services_.dialogRunner->run(box);
        program().Position.Date = box.position();
        if (result != QDialog::Accepted) return;
        view_.setReference(box.reference());
        PinzoTabControlChange();
        return;
    }
    view_.stepMonths(tag);
    PinzoTabControlChange();
}

// When the choice names another tab, that tab is selected and rebuilt. On the same tab, the view
// is rebuilt only if the choice changed something.
void TMainBox::DataBaseActionExecute(int tag) {
    const PeriodView::DatabaseChoice c = view_.chooseDatabaseView(tag, tabBar_->currentIndex(), scoreFile().DataBase);
    if (tabBar_->currentIndex() != c.tab) {
        selectTab(c.tab);
        PinzoTabControlChange();
    } else if (c.changed) {
        PinzoTabControlChange();
    }
}

// The action being unchecked is ignored, so each switch is handled once. The order is ascending
// unless the down action was chosen. Only the list is rebuilt; the charts do not depend on row
// order.
void TMainBox::OrderActionExecute(QAction* a) {
    if (!a->isChecked()) return;
    model_->applyDateOrder(a != action(ActionId::DownAction));
    rebuildList();
}

}  // namespace pinzo
