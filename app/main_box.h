#pragma once
// The main window: the score book and everything that lives as long as the
// program, the score list of one period with its summary, and the commands.

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/action_table.h"
#include "app/main_box_text.h"
#include "app/period_view.h"
#include "core/charts.h"
#include "core/score_book.h"
#include "core/settings/settings_model.h"
#include "core/settings/settings_service.h"
#include "core/statistics.h"
#include "platform/clock.h"
#include "platform/colour_chooser.h"
#include "platform/desktop.h"
#include "platform/dialog_runner.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"

class QAction;
class QDialog;
class QFontMetrics;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QTabBar;
class QTableView;
class QToolBar;

namespace pinzo {

class PinzoActionManager;
class ScoreListModel;
class ScoreListView;
class ScoreDocument;
class ScoreCharts;
class SettingActions;
class SummaryPanel;
class TChartBox;
class TEditBox;
class ChartWidget;
enum class EditMode;
struct EditBoxInput;

using main_box_text::kApplicationTitle;

// A path shortened to fit width: leading folders become "...", the file
// name stays whole.
QString minimizeName(const QString& path, const QFontMetrics& metrics, int width);

// What the window needs from outside; tests hand in their own.
struct MainBoxServices {
    Prompter* prompter = nullptr;
    const Clock* clock = nullptr;
    FileDialogs* dialogs = nullptr;
    KeyTree* keyTree = nullptr;
    Desktop* desktop = nullptr;
    std::filesystem::path programFolder;     // where pinzo4.ini may lie
    DialogRunner* dialogRunner = nullptr;    // none: every dialog's own loop
    ColourChooser* colourChooser = nullptr;  // none: the system's colour dialog
    // What ships with the program: the help page and sample.txt (inside the
    // bundle on macOS, share/pinzo when installed). Empty: the program folder.
    std::filesystem::path dataFolder = {};
    // Where file dialogs start without a file and where the shipped sample
    // is copied. Empty: the system's documents folder.
    std::filesystem::path documentsFolder = {};
    // How long the start-up greeting stays up.
    int greetingMilliseconds = 2000;
    // Where the copy of unsaved changes is kept. Empty: beside the settings
    // (the program's folder in INI mode).
    std::filesystem::path recoveryFolder = {};
};

class TMainBox : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainBox(const MainBoxServices& services, QWidget* parent = nullptr);
    ~TMainBox() override;

    // The creation handler: settings, greeting, sample offer, the book, the
    // first view. Separate from the constructor so that tests can prepare.
    // A startFile (given on the command line) is opened instead of the last
    // one, without the sample offer.
    void FormCreate(const QString& startFile = {});
    // A file handed in from outside (a later start, a drop): opened as 開く
    // opens a chosen one, after the question about unsaved changes.
    void openFromOutside(const QString& path);

    // The flows of the commands, callable from tests.
    void loadBook();
    // Writes the book to its file, once a change made there by another
    // program is settled (main_box_changes.cpp).
    bool writeBook();
    // When the file changed elsewhere: says so and offers to merge, to
    // reload or to save under another name. True when the window's book may
    // now be written to its file (merged, or nothing changed).
    bool settleChangedFile();
    // The same check when the window becomes active, once per version of
    // the file.
    void checkFileOnActivation();
    std::filesystem::path recoveryFile() const;
    Answer savePrompt();
    bool closeRequest();
    void PinzoTabControlChange();
    // Statistics into the chart series, then the chart settings onto them.
    void fillCharts();
    void drawCharts();
    // The chart settings dialog's OK: what changed decides the passes.
    void applyChartSettings(const ChartSettings& chart, const ChartColorSettings& colours);
    // The edit dialog on a date and page (0..4), then the opener's steps.
    void openEditBox(Date date, int page, EditMode mode);
    // The page the export dialog writes (main_box_export.cpp).
    std::string htmlPage() const;
    // The CSV export's text (main_box_csv.cpp): the listed or selected rows.
    std::string csvText() const;
    // The list's selected rows in list order, or all rows when none is selected.
    std::vector<int> selectedOrAllRows() const;
    // Opens a file or address with the system; the maker's site only when
    // the system reports a connection. False after a reported failure.
    bool shellOpen(const QString& text);
    void refreshHistoryMenu();
    void syncToolBarActions();
    void refreshDatabaseHints();

    // State, for the commands of other windows and for tests.
    ScoreDocument& document() const { return *document_; }
    const ScoreBook& book() const;
    const QString& scoreFilePath() const;
    bool modified() const;
    void setModified(bool on);
    Date referenceDate() const { return view_.reference(); }
    void setReferenceDate(Date d) { view_.setReference(d); }
    int selectedDatabaseView() const { return view_.databaseView(); }
    const ProgramSettings& programSettings() const;
    ScoreFileSettings& scoreFileSettings() { return scoreFile(); }
    const ListResult& listResult() const { return view_.list(); }
    const Statistics& statistics() const { return view_.statistics(); }
    const ChartData& chartData() const;
    ChartWidget* pointChart() const;
    ChartWidget* avgChart() const;
    ScoreListModel* scoreListModel() const { return model_; }
    ScoreListView* scoreListView() const { return listView_; }
    QTabBar* tabs() const { return tabBar_; }
    QString statusText() const;
    QAction* action(ActionId id) const;
    int currentTab() const;
    // The real boxes need the window as their parent, so they come after it.
    void setPrompter(Prompter* prompter);
    // Where a file dialog starts: the current file's folder, else the
    // documents folder; never a folder of the program's own.
    QString fileDialogFolder() const;

signals:
    // The program should end: the window was closed while hidden.
    void endRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The handlers of the actions: a user, and a test, triggers the action.
    void NewFileActionExecute();
    void OpenFileActionExecute();
    void SaveFileActionExecute();
    void SaveAsFileActionExecute();
    void CenterEntryActionExecute();
    void HistoryActionExecute(int tag);
    void DelResistryActionExecute(int tag);
    void ScorePeriodActionExecute(int tag);
    void ScorePeriodChangeActionExecute(int tag);
    void DataBaseActionExecute(int tag);
    void OrderActionExecute(QAction* action);
    void CBCopyActionExecute();
    void ChartActionExecute();
    // The database views and the colour classes (main_box_setup.cpp).
    void DBSetupActionExecute();
    void ColorActionExecute();
    void HelpF1ActionExecute();
    void WebPageActionExecute();
    void AboutActionExecute();
    // Entering and correcting days (main_box_edit.cpp).
    void AddDataActionExecute();
    void DeleteDataActionExecute();
    void ModifyDateActionExecute();
    void ScoreListViewDblClick();
    void MemoActionExecute();
    // The data browser and the target average (main_box_browse.cpp).
    void DataActionExecute();
    void TargetActionExecute();
    void FixedMemoActionExecute();
    void HeaderActionExecute();
    void FooterActionExecute();
    void ClipBoardCopyActionExecute();
    void HTMLActionExecute();
    void CSVActionExecute();
    // The ranking entry (main_box_entry.cpp): refused outside the year and
    // the month view and before 2008, else the entry dialog.
    void EntryActionExecute();

    void buildWindow();
    void connectActions();
    void applyProgramSettings();
    void collectProgramSettings();
    void applyScoreFileSettings();
    void collectScoreFileSettings();
    void keepScoreFileSettings();
    void connectDocument();
    ProgramSettings& program();
    ScoreFileSettings& scoreFile();
    const ScoreFileSettings& scoreFile() const;
    void showStatus(const QString& text);
    void showProgress(qint64 maximum);
    void advanceProgress(int value);
    void hideProgress();
    void setCaption();
    // The caption's file with the unsaved mark.
    void showCaption();
    // The recovery copy offered at start-up; true when the book was restored.
    bool offerRecovery();
    void runListPass();
    void runStatisticsPass();
    void rebuildView();
    void rebuildList();
    void selectTab(int index);
    void applyChartColours();
    void showSummary();
    void updateNavigation();
    void limitSplitters();
    // 640x480 is the smallest size of the whole window, frame and title bar
    // included, as far as the window system has told the frame.
    void keepOuterMinimum();
    void onSelectionChanged();
    void showGreeting();
    // A box asked at start-up comes after the greeting: the greeting stays
    // on top and would hide it.
    void waitForGreeting();
    // The sample to offer, empty for none.
    QString sampleFile() const;
    // The sample as the book's path: a shipped one is copied to the
    // documents folder first, since the program's folders are not the
    // user's to write. Empty when the copy failed (reported).
    QString sampleToOpen(const QString& sample);
    std::filesystem::path dataFolder() const;
    std::filesystem::path documentsFolder() const;
    // The program's folder or the folder of what ships with it.
    bool isProgramFolder(const QString& folder) const;
    ViewOptions viewOptions() const;
    SetupSettings setupFromActions() const;
    ViewState viewState() const;
    void openPath(const QString& path);
    void connectEditActions();
    // The header, footer, title and show options follow the copy option.
    void enableClipboardOptions();
    void editCommand(EditMode mode);
    // What the edit dialog is handed for a date and page (0..4).
    EditBoxInput editInput(Date date, int page, EditMode mode);
    // The edit dialog's form, built while the window waits for the user.
    void prepareEditBox();
    class EditHelpers;
    class ExportHelpers;
    // Kept for the window's life: the form is built once, each day shown in it.
    EditHelpers* editHelpers_ = nullptr;
    QPointer<TEditBox> editBox_;

    MainBoxServices services_;
    DialogRunner ownRunner_;
    ColourChooser ownChooser_;
    ScoreDocument* document_ = nullptr;
    PeriodView view_;
    bool visibleAtClose_ = true;
    QPointer<QDialog> greeting_;
    ScoreCharts* charts_ = nullptr;
    QString captionPath_;
    // The file's version last reported on activation.
    std::uint64_t reportedVersion_ = 0;
    bool settling_ = false;
    // A load or a save of the document is under way.
    bool busy_ = false;

    PinzoActionManager* actions_ = nullptr;
    std::unique_ptr<SettingActions> settingActions_;
    ScoreListModel* model_ = nullptr;
    ScoreListView* listView_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    QLabel* periodLabel_ = nullptr;
    SummaryPanel* summary_ = nullptr;
    QSplitter* vSplitter_ = nullptr;
    QWidget* chartPanel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    std::vector<QToolBar*> toolBars_;
};

}  // namespace pinzo
