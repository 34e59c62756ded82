#include "app/main_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "chart/chart_widget.h"
#include "app/action_manager.h"
#include "app/score_document.h"
#include "app/main_box_text.h"
#include "platform/qt_text.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include <QMenu>
#include "core/center_import.h"
#include "dialogs/chart_box.h"
#include "dialogs/date_box.h"
#include "dialogs/about_box.h"
#include "dialogs/splash_box.h"
#include "core/score_file.h"

namespace pinzo {

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

// The period actions in tab order.
const char* const kPeriodActions[] = {"LifeAction",      "YearAction",      "MonthAction",     "FullYearAction",
                                      "HalfYearAction",  "ThirdYearAction", "QuaterYearAction"};
const char* const kToolBarActions[] = {"FileAction", "EditAction", "VisionAction", "SetupAction", "DBAction",
                                       "HelpAction"};
// Designed tool bar rows lie 26 pixels apart.
constexpr int kToolBarRowSpacing = 26;
const char* const kToolBars[] = {"FileToolBar", "EditToolBar", "VisionToolBar", "SetupToolBar", "DBToolBar",
                                 "HelpToolBar"};

}  // namespace

QString minimizeName(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) return path;
    // Leading folders give way to "..." one by one; the file name stays.
    const QString native = QDir::toNativeSeparators(path);
    const QChar sep = QDir::separator();
    QStringList parts = native.split(sep);
    const QString file = parts.takeLast();
    QString root;
    if (!parts.isEmpty()) root = parts.takeFirst() + sep;  // "" on POSIX, "C:" on Windows
    while (!parts.isEmpty()) {
        parts.removeFirst();
        const QString candidate = root + QStringLiteral("...") + sep + (parts.isEmpty() ? QString() : parts.join(sep) + sep) + file;
        if (metrics.horizontalAdvance(candidate) <= width) return candidate;
    }
    const QString shortest = QStringLiteral("...") + sep + file;
    return metrics.horizontalAdvance(shortest) <= width ? shortest : file;
}

namespace {

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

TMainBox::TMainBox(const MainBoxServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    setObjectName(QStringLiteral("MainBox"));
    if (!services_.dialogRunner) services_.dialogRunner = &ownRunner_;
    document_ = new ScoreDocument(services_.programFolder, *services_.keyTree, this);
    document_->setPrompter(services_.prompter);
    buildWindow();
    connectActions();
    connectDocument();
}

TMainBox::~TMainBox() = default;

void TMainBox::setPrompter(Prompter* prompter) {
    services_.prompter = prompter;
    document_->setPrompter(prompter);
}

const ScoreBook& TMainBox::book() const { return document_->book(); }
const QString& TMainBox::scoreFilePath() const { return document_->path(); }
bool TMainBox::modified() const { return document_->modified(); }
void TMainBox::setModified(bool on) { document_->setModified(on); }
const ProgramSettings& TMainBox::programSettings() const { return document_->programSettings(); }
ProgramSettings& TMainBox::program() { return document_->programSettings(); }
ScoreFileSettings& TMainBox::scoreFile() { return document_->scoreFileSettings(); }
const ScoreFileSettings& TMainBox::scoreFile() const { return document_->scoreFileSettings(); }

QAction* TMainBox::action(const char* name) const { return actions_->action(QString::fromLatin1(name)); }

void TMainBox::buildWindow() {
    setWindowTitle(u8(kApplicationTitle));
    setMinimumSize(640, 480);
    resize(640, 520);

    actions_ = new PinzoActionManager(this);
    setMenuBar(actions_->createMainMenuBar(this));
    for (QToolBar* bar : actions_->addToolBars(this)) toolBars_.push_back(bar);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ScoreTablePanel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);

    // Upper part: period label and tabs over the list, the result panels
    // at the right.
    auto* upper = new QWidget(panel);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(2);
    auto* head = new QHBoxLayout;
    auto* headLeft = new QVBoxLayout;
    periodLabel_ = label("ScorePeriodLabel", u8("生涯スコア"), upper);
    QFont bold = periodLabel_->font();
    bold.setBold(true);
    periodLabel_->setFont(bold);
    tabBar_ = new QTabBar(upper);
    tabBar_->setObjectName(QStringLiteral("PinzoTabControl"));
    for (const char* text : main_box_text::kTabs) tabBar_->addTab(u8(text));
    tabBar_->setExpanding(false);
    tabBar_->setDrawBase(false);
    headLeft->addWidget(periodLabel_);
    headLeft->addStretch();
    head->addLayout(headLeft, 1);

    auto framed = [upper](const char* name) {
        auto* f = new QFrame(upper);
        f->setObjectName(QString::fromLatin1(name));
        f->setFrameShape(QFrame::StyledPanel);
        return f;
    };
    QFrame* result = framed("ResultPanel");
    auto* resultGrid = new QGridLayout(result);
    resultGrid->setContentsMargins(4, 1, 4, 1);
    resultGrid->setHorizontalSpacing(4);
    resultGrid->setVerticalSpacing(1);
    gameCountLabel_ = label("GameCountLabel", QStringLiteral("0"), result);
    totalScoreLabel_ = label("TotalScoreLabel", QStringLiteral("-----"), result);
    selectPanel_ = label("SelectPanel", u8("全体"), result);
    avgScoreLabel_ = label("AvgScoreLabel", QStringLiteral("-----"), result);
    for (QLabel* l : {gameCountLabel_, totalScoreLabel_, avgScoreLabel_}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selectPanel_->setAlignment(Qt::AlignCenter);
    selectPanel_->setFrameShape(QFrame::StyledPanel);
    resultGrid->addWidget(gameCountLabel_, 0, 0);
    resultGrid->addWidget(label("TotalLabel", u8("G 合計"), result), 0, 1);
    resultGrid->addWidget(totalScoreLabel_, 0, 2);
    resultGrid->addWidget(selectPanel_, 1, 0);
    resultGrid->addWidget(label("AvgLabel", QStringLiteral("Avg."), result), 1, 1);
    resultGrid->addWidget(avgScoreLabel_, 1, 2);

    auto highPanel = [&](const char* name, const char* title, const char* valueName, const char* dateName,
                         QLabel*& value, QLabel*& date) {
        QFrame* f = framed(name);
        auto* g = new QGridLayout(f);
        g->setContentsMargins(4, 1, 4, 1);
        g->setVerticalSpacing(1);
        g->addWidget(label(title == std::string("H/G") ? "HighGameLabel" : "HighSeriesLabel", u8(title), f), 0, 0);
        value = label(valueName, QStringLiteral("---"), f);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(value, 0, 1);
        date = label(dateName, QStringLiteral("[ ----/--/-- ]"), f);
        g->addWidget(date, 1, 0, 1, 2);
        return f;
    };
    hgPanel_ = highPanel("HGPanel", "H/G", "HGLabel", "HGDLabel", hgLabel_, hgdLabel_);
    hsPanel_ = highPanel("HSPanel", "H/S", "HSLabel", "HSDLabel", hsLabel_, hsdLabel_);
    head->addWidget(result);
    head->addWidget(hgPanel_);
    head->addWidget(hsPanel_);
    upperLayout->addLayout(head);
    // The tabs get a row of their own so that all seven fit at the smallest
    // window size, whatever the font.
    upperLayout->addWidget(tabBar_);

    model_ = new ScoreListModel(this);
    listView_ = new ScoreListView(upper);
    listView_->setScoreModel(model_);
    listView_->setColumnWidths(program().ScoreTable.W);
    listView_->setColorSettings(scoreFile().Color);
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* popup = actions_->createEditPopupMenu(listView_);
    connect(listView_, &QWidget::customContextMenuRequested, popup,
            [this, popup](const QPoint& at) { popup->popup(listView_->viewport()->mapToGlobal(at)); });
    upperLayout->addWidget(listView_, 1);

    // Lower part: the chart panel; the charts themselves come later.
    chartPanel_ = new QWidget(panel);
    chartPanel_->setObjectName(QStringLiteral("ChartPanel"));
    auto* chartLayout = new QHBoxLayout(chartPanel_);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    hSplitter_ = new QSplitter(Qt::Horizontal, chartPanel_);
    hSplitter_->setObjectName(QStringLiteral("HSplitter"));
    buildCharts();
    hSplitter_->addWidget(pointChart_);
    hSplitter_->addWidget(avgChart_);
    chartLayout->addWidget(hSplitter_, 1);
    auto* avgPanel = new QWidget(chartPanel_);
    avgPanel->setObjectName(QStringLiteral("AvgPanel"));
    avgPanel->setFixedWidth(115);
    auto* avgLayout = new QVBoxLayout(avgPanel);
    avgLayout->setContentsMargins(0, 0, 0, 0);
    commonGameLabel_ = label("CommonGameLabel", u8("すべてのゲーム"), avgPanel);
    commonGameLabel_->setAlignment(Qt::AlignCenter);
    avgLayout->addWidget(commonGameLabel_);
    avgMemo_ = new QPlainTextEdit(avgPanel);
    avgMemo_->setObjectName(QStringLiteral("AvgMemo"));
    avgMemo_->setReadOnly(true);
    avgMemo_->setFocusPolicy(Qt::NoFocus);
    avgMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    avgMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("ＭＳ ゴシック"));
    fixed.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                       QStringLiteral("Noto Sans Mono CJK JP")});
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPixelSize(12);
    avgMemo_->setFont(fixed);
    avgLayout->addWidget(avgMemo_, 1);
    chartLayout->addWidget(avgPanel);

    vSplitter_ = new QSplitter(Qt::Vertical, panel);
    vSplitter_->setObjectName(QStringLiteral("VSplitter"));
    vSplitter_->setHandleWidth(3);
    vSplitter_->addWidget(upper);
    vSplitter_->addWidget(chartPanel_);
    vSplitter_->setStretchFactor(0, 1);
    vSplitter_->setStretchFactor(1, 0);
    chartPanel_->setMinimumHeight(120);
    panelLayout->addWidget(vSplitter_);
    setCentralWidget(panel);

    statusBar()->setObjectName(QStringLiteral("PinzoStatusBar"));
    progressBar_ = new QProgressBar(statusBar());
    progressBar_->setObjectName(QStringLiteral("PinzoProgressBar"));
    progressBar_->setFixedSize(405, 13);
    progressBar_->setTextVisible(false);
    progressBar_->hide();
    statusBar()->addPermanentWidget(progressBar_);
    showStatus(u8(main_box_text::kNoHint));
}

void TMainBox::connectActions() {
    auto on = [this](const char* name, auto handler) {
        connect(action(name), &QAction::triggered, this, handler);
    };
    on("NewFileAction", [this] { NewFileActionExecute(); });
    on("OpenFileAction", [this] { OpenFileActionExecute(); });
    on("SaveFileAction", [this] { SaveFileActionExecute(); });
    on("SaveAsFileAction", [this] { SaveAsFileActionExecute(); });
    on("CenterEntryAction", [this] { CenterEntryActionExecute(); });
    on("CloseAction", [this] { close(); });
    on("CBCopyAction", [this] { CBCopyActionExecute(); });
    on("HelpF1Action", [this] { HelpF1ActionExecute(); });
    on("HelpTopicsAction", [this] { HelpF1ActionExecute(); });
    on("WebPageAction", [this] { WebPageActionExecute(); });
    on("AboutAction", [this] { AboutActionExecute(); });
    on("ClipBoardCopyAction", [this] { collectScoreFileSettings(); applyScoreFileSettings(); });
    // The document holds the copy options as the user sets them.
    on("TitleAction", [this] { collectScoreFileSettings(); });
    on("ClipBoardVisionAction", [this] { collectScoreFileSettings(); });
    // Commands whose windows are not built yet stay off.
    on("ChartAction", [this] { ChartActionExecute(); });
    for (const char* name : {"AddDataAction", "DeleteDataAction", "ModifyDateAction", "ColorAction",
                             "DBSetupAction", "FixedMemoAction", "HeaderAction", "FooterAction", "DataAction",
                             "TargetAction", "MemoAction", "HTMLAction", "EntryAction"}) {
        action(name)->setEnabled(false);
    }
    // With no hint under the mouse the status bar offers the help key.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty()) statusBar()->showMessage(u8(main_box_text::kNoHint));
    });
    for (const char* name : {"DelPositionAction", "DelScoreTableAction", "DelChartAction", "DelDataBaseAction",
                             "DelEntryAction", "DelOptionAction", "DelHistoryAction", "DelOthersAction",
                             "DelAllAction"}) {
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a] { DelResistryActionExecute(a->data().toInt()); });
    }
    for (int i = 0; i < 10; ++i) {
        QAction* a = action(("HistoryAction" + std::to_string(i)).c_str());
        connect(a, &QAction::triggered, this, [this, a] { HistoryActionExecute(a->data().toInt()); });
    }
    for (const char* name : kPeriodActions) {
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a] { ScorePeriodActionExecute(a->data().toInt()); });
    }
    for (const char* name : {"PrevYearAction", "PrevMonthAction", "AppointAction", "NextMonthAction", "NextYearAction"}) {
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a] { ScorePeriodChangeActionExecute(a->data().toInt()); });
    }
    for (int i = 0; i < 10; ++i) {
        QAction* a = action(("DataBaseAction" + std::to_string(i)).c_str());
        connect(a, &QAction::triggered, this, [this, a] { DataBaseActionExecute(a->data().toInt()); });
    }
    for (const char* name : {"LatestAction", "AscendAction", "DownAction"}) {
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a] { OrderActionExecute(a); });
    }
    for (const char* name : {"CulcPageAction", "CulcNextAction", "CulcRecordAction"}) {
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a] {
            if (a->isChecked()) rebuildView();
        });
    }
    for (const char* name : {"CloseDay30Action", "CloseDay15Action", "CloseDay20Action", "CloseDay25Action"}) {
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, a] {
            if (a->isChecked()) PinzoTabControlChange();
        });
    }
    on("FiscalYearAction", [this] {
        if (action("YearAction")->isChecked()) PinzoTabControlChange();
    });
    on("DBTitleAction", [this] {
        if (selectedView_ >= 0) rebuildList();
    });
    for (const char* name : {"ShortPeriodAction", "WeekAction", "DecimalPointAction"}) on(name, [this] { rebuildList(); });
    for (std::size_t i = 0; i < std::size(kToolBarActions); ++i) {
        QAction* a = action(kToolBarActions[i]);
        QToolBar* bar = findChild<QToolBar*>(QString::fromLatin1(kToolBars[i]));
        connect(a, &QAction::toggled, bar, &QToolBar::setVisible);
    }
    connect(action("StatusBarAction"), &QAction::toggled, statusBar(), &QStatusBar::setVisible);
    connect(action("IniFileAction"), &QAction::toggled, this, [this](bool ini) { document_->settings().setIniMode(ini); });
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, &TMainBox::refreshHistoryMenu);
        connect(menu, &QMenu::aboutToShow, this, &TMainBox::syncToolBarActions);
    }
    if (QMenu* views = action("DataBaseMainAction")->menu()) {
        connect(views, &QMenu::aboutToShow, this, [this] {
            for (int i = 1; i <= 9; ++i) {
                action(("DataBaseAction" + std::to_string(i)).c_str())
                    ->setText(fromCp932(scoreFile().DataBase[static_cast<std::size_t>(i - 1)].Title) +
                              QStringLiteral("(&%1)...").arg(i));
            }
        });
    }

    connect(vSplitter_, &QSplitter::splitterMoved, this, [this] { limitSplitters(); });
    // A tab picked by mouse, keys or wheel; the commands select tabs quietly
    // and run the handler themselves.
    connect(tabBar_, &QTabBar::currentChanged, this, [this] { PinzoTabControlChange(); });
    connect(listView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { onSelectionChanged(); });
}

// --- Creation, settings and closing ---------------------------------------

void TMainBox::FormCreate() {
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    const ProgramSettings defaults =
        programDefaults(toCp932(QString::fromStdString(services_.programFolder.string()) + QLatin1Char('/')),
                        screen.width(), screen.height(), 640, 520);
    document_->loadProgramSettings(defaults);
    applyProgramSettings();
    setWindowTitle(u8(kApplicationTitle));

    const Date today = services_.clock->today();
    currentYear_ = today.year;
    currentMonth_ = today.month;
    show();
    // The greeting waits for nobody, so it comes after the window it greets
    // from, on top of it.
    showGreeting();
    document_->setModified(false);

    if (document_->path().isEmpty() && QFileInfo::exists(QString::fromUtf8(score_file_text::kSampleFile))
        && services_.prompter->confirm(u8(score_file_text::kSampleQuestion))) {
        document_->setPath(QString::fromUtf8(score_file_text::kSampleFile));
        document_->setModified(true);
    }
    loadBook();

    selectedView_ = -1;
    refreshDatabaseHints();
    model_->setDateDescending(action("DownAction")->isChecked());
    reference_ = startupReferenceDate(today, action("PrevMonthStandardAction")->isChecked(), viewOptions().closeDay);
    const Date again = services_.clock->today();
    currentYear_ = again.year;
    currentMonth_ = again.month;
    PinzoTabControlChange();
}

void TMainBox::refreshDatabaseHints() {
    for (int i = 1; i <= 9; ++i) {
        const QString title = fromCp932(scoreFile().DataBase[static_cast<std::size_t>(i - 1)].Title);
        QAction* a = action(("DataBaseAction" + std::to_string(i)).c_str());
        a->setToolTip(title);
        a->setStatusTip(u8("「") + title + u8("」のスコアデータを表示します。"));
    }
}

void TMainBox::showGreeting() {
    const QString greeting = greetingFor(program().Version, program().Counter);
    // The greeting stays up for two seconds without holding the window up.
    if (!greeting.isEmpty()) (new TSplashBox(greeting, this))->showFor(2000);
}

void TMainBox::applyProgramSettings() {
    const SetupSettings& s = program().Setup;
    auto check = [this](const char* name, bool on) { action(name)->setChecked(on); };
    check("PrevMonthStandardAction", s.PrevMonth);
    check("DecimalPointAction", s.DecimalPoint);
    check(s.Order == 1 ? "AscendAction" : s.Order == 2 ? "DownAction" : "LatestAction", true);
    check(s.Culc == 0 ? "CulcPageAction" : s.Culc == 1 ? "CulcNextAction" : "CulcRecordAction", true);
    check(s.CloseDay == 15 ? "CloseDay15Action" : s.CloseDay == 20 ? "CloseDay20Action"
          : s.CloseDay == 25 ? "CloseDay25Action" : "CloseDay30Action", true);
    check("WeekAction", s.Week);
    check("FiscalYearAction", s.FisicalYear);
    check("DBTitleAction", s.DBTitle);
    check("ShortPeriodAction", s.ShortPeriod);
    check("DataModifyAction", s.DataModify);
    check("HistoryFileAction", s.HistoryFile);
    check("AddEditAction", s.AddEdit);
    check("FullMemoAction", s.Full);
    check("StatusBarAction", s.StatusBar);
    statusBar()->setVisible(s.StatusBar);
    check("IniFileAction", document_->settings().iniMode());

    const ControlBarSettings& c = program().ControlBar;
    const ToolBarPlace* places[] = {&c.File, &c.Edit, &c.Vision, &c.Setup, &c.DataBase, &c.Help};
    // Rows from the stored tops, left to right within a row.
    struct Placed {
        QToolBar* bar;
        const ToolBarPlace* place;
    };
    std::vector<Placed> order;
    for (std::size_t i = 0; i < std::size(kToolBarActions); ++i) {
        action(kToolBarActions[i])->setChecked(places[i]->Visible);
        if (QToolBar* bar = findChild<QToolBar*>(QString::fromLatin1(kToolBars[i]))) order.push_back({bar, places[i]});
    }
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
        return a.place->Top != b.place->Top ? a.place->Top < b.place->Top : a.place->Left < b.place->Left;
    });
    for (const Placed& p : order) removeToolBar(p.bar);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && order[i].place->Top - order[i - 1].place->Top > kToolBarRowSpacing / 2) {
            addToolBarBreak(Qt::TopToolBarArea);
        }
        addToolBar(Qt::TopToolBarArea, order[i].bar);
        order[i].bar->setVisible(order[i].place->Visible);
    }

    const PositionSettings& p = program().Position;
    if (p.MainWidth > 0 && p.MainHeight > 0) setGeometry(p.MainLeft, p.MainTop, p.MainWidth, p.MainHeight);
    if (p.MainState == 1) setWindowState(Qt::WindowMaximized);
    if (p.MainState == -1) setWindowState(Qt::WindowMinimized);

    listView_->setColumnWidths(program().ScoreTable.W);
    vSplitter_->setSizes({std::max(1, height() - program().ScoreTable.ChartHeight), program().ScoreTable.ChartHeight});
    hSplitter_->setSizes({program().ScoreTable.ChartWidth, std::max(1, width() - program().ScoreTable.ChartWidth - 115)});

    selectTab(std::clamp(program().ScoreIndex, 0, 6));
}

SetupSettings TMainBox::setupFromActions() const {
    SetupSettings s = programSettings().Setup;
    auto on = [this](const char* name) { return action(name)->isChecked(); };
    s.PrevMonth = on("PrevMonthStandardAction");
    s.DecimalPoint = on("DecimalPointAction");
    s.Order = on("LatestAction") ? 0 : on("AscendAction") ? 1 : 2;
    s.Culc = on("CulcPageAction") ? 0 : on("CulcNextAction") ? 1 : 2;
    s.CloseDay = on("CloseDay15Action") ? 15 : on("CloseDay20Action") ? 20 : on("CloseDay25Action") ? 25 : 30;
    s.Week = on("WeekAction");
    s.FisicalYear = on("FiscalYearAction");
    s.DBTitle = on("DBTitleAction");
    s.ShortPeriod = on("ShortPeriodAction");
    s.DataModify = on("DataModifyAction");
    s.HistoryFile = on("HistoryFileAction");
    s.AddEdit = on("AddEditAction");
    s.Full = on("FullMemoAction");
    s.StatusBar = on("StatusBarAction");
    return s;
}

void TMainBox::collectProgramSettings() {
    program().ScoreFileName = toCp932(document_->path());
    program().ScoreIndex = tabBar_->currentIndex();
    program().Setup = setupFromActions();
    auto on = [this](const char* name) { return action(name)->isChecked(); };

    ControlBarSettings& c = program().ControlBar;
    ToolBarPlace* places[] = {&c.File, &c.Edit, &c.Vision, &c.Setup, &c.DataBase, &c.Help};
    for (std::size_t i = 0; i < std::size(kToolBarActions); ++i) {
        QToolBar* bar = findChild<QToolBar*>(QString::fromLatin1(kToolBars[i]));
        // The bars themselves tell, whichever way they were hidden.
        places[i]->Visible = bar ? !bar->isHidden() : on(kToolBarActions[i]);
        if (bar && !bar->isHidden()) {
            // Inside the tool bar area, as the designed places are given.
            const int areaTop = menuBar()->isVisible() ? menuBar()->height() : 0;
            places[i]->Left = bar->x();
            places[i]->Top = bar->y() - areaTop;
        }
    }
    PositionSettings& p = program().Position;
    p.MainState = isMaximized() ? 1 : isMinimized() ? -1 : 0;
    if (p.MainState == 0) {
        // The same frame-less geometry that setGeometry() restores.
        const QRect g = geometry();
        p.MainLeft = g.x();
        p.MainTop = g.y();
        p.MainWidth = g.width();
        p.MainHeight = g.height();
    }
    program().ScoreTable.W = listView_->columnWidths();
    const QList<int> v = vSplitter_->sizes();
    if (v.size() == 2) program().ScoreTable.ChartHeight = v[1];
    const QList<int> h = hSplitter_->sizes();
    if (!h.isEmpty()) program().ScoreTable.ChartWidth = h[0];
}

void TMainBox::applyScoreFileSettings() {
    listView_->setColorSettings(scoreFile().Color);
    applyChartColours();
    const OptionSettings& o = scoreFile().Option;
    action("ClipBoardCopyAction")->setChecked(o.ClipCopy);
    action("TitleAction")->setChecked(o.Title);
    action("ClipBoardVisionAction")->setChecked(o.ClipVision);
    action("HeaderAction")->setChecked(!o.H.empty());
    action("FooterAction")->setChecked(!o.F.empty());
    action("FixedMemoAction")->setChecked(!scoreFile().Edit.M.empty());
    // The copy options mean something only while copying is on.
    action("TitleAction")->setEnabled(o.ClipCopy);
    action("ClipBoardVisionAction")->setEnabled(o.ClipCopy);
}

void TMainBox::collectScoreFileSettings() {
    OptionSettings& o = scoreFile().Option;
    o.ClipCopy = action("ClipBoardCopyAction")->isChecked();
    o.Title = action("TitleAction")->isChecked();
    o.ClipVision = action("ClipBoardVisionAction")->isChecked();
}

bool TMainBox::closeRequest() {
    if (!visibleAtClose_ || !isVisible()) return true;
    if (document_->modified()) return savePrompt() != Answer::Cancel;
    return services_.prompter->confirm(u8(main_box_text::kQuit));
}

void TMainBox::closeEvent(QCloseEvent* event) {
    if (!closeRequest()) {
        event->ignore();
        return;
    }
    if (visibleAtClose_ && isVisible()) {
        collectProgramSettings();
        document_->saveProgramSettings();
        collectScoreFileSettings();
        document_->saveScoreFileSettings();
    }
    event->accept();
}

Answer TMainBox::savePrompt() {
    if (!document_->path().isEmpty()) {
        const Answer a = services_.prompter->yesNoCancel(
            QFileInfo(document_->path()).fileName() + u8(main_box_text::kChangedSuffix),
            u8(main_box_text::kConfirmCaption), BoxIcon::Exclamation);
        if (a == Answer::Yes) writeBook();
        return a;
    }
    const QString path = services_.dialogs->saveFile(this, u8(main_box_text::kSaveAsTitle),
                                                     u8(score_file_text::kFileFilter),
                                                     fromCp932(program().ScoreFileInitDir), QString());
    if (!path.isEmpty()) {
        document_->setPath(path);
        writeBook();
        return Answer::Yes;
    }
    return services_.prompter->yesNo(u8(main_box_text::kDiscard), u8(main_box_text::kConfirmCaption),
                                     BoxIcon::Exclamation, false)
               ? Answer::Yes
               : Answer::Cancel;
}

// --- Book loader and writer ------------------------------------------------

void TMainBox::showStatus(const QString& text) { statusBar()->showMessage(text); }
QString TMainBox::statusText() const { return statusBar()->currentMessage(); }

void TMainBox::showProgress(qint64 maximum) {
    progressBar_->setRange(0, static_cast<int>(std::min<qint64>(maximum, 32000)));
    progressBar_->setValue(0);
    if (maximum > 0 && statusBar()->isVisible()) progressBar_->show();
}

void TMainBox::hideProgress() { progressBar_->hide(); }

void TMainBox::setCaption() {
    const QString& path = document_->path();
    setWindowTitle(path.isEmpty() ? u8(kApplicationTitle)
                                  : u8(kApplicationTitle) + QStringLiteral(" - ") + QFileInfo(path).fileName());
}

void TMainBox::loadBook() { document_->load(action("HistoryFileAction")->isChecked()); }

bool TMainBox::writeBook() { return document_->write(); }

void TMainBox::connectDocument() {
    ScoreDocument* d = document_;
    connect(d, &ScoreDocument::busyChanged, this, [this](bool busy) { setEnabled(!busy); });
    connect(d, &ScoreDocument::statusChanged, this, &TMainBox::showStatus);
    connect(d, &ScoreDocument::progressStarted, this, &TMainBox::showProgress);
    connect(d, &ScoreDocument::progressAdvanced, progressBar_, &QProgressBar::setValue);
    connect(d, &ScoreDocument::progressEnded, this, &TMainBox::hideProgress);
    connect(d, &ScoreDocument::saveAvailableChanged, action("SaveFileAction"), &QAction::setEnabled);
    connect(d, &ScoreDocument::scoreFileSettingsLoaded, this, &TMainBox::applyScoreFileSettings);
    // The caption names the file that was last read or written.
    connect(d, &ScoreDocument::bookReplaced, this, &TMainBox::setCaption);
    connect(d, &ScoreDocument::bookSaved, this, &TMainBox::setCaption);
}

// --- The view ---------------------------------------------------------------

int TMainBox::currentTab() const { return tabBar_->currentIndex(); }

ViewOptions TMainBox::viewOptions() const {
    ViewOptions o = viewOptionsFrom(setupFromActions(), scoreFile().Chart);
    o.dateAscending = model_->ascending(ColDate);
    return o;
}

ViewState TMainBox::viewState() const {
    ViewState s;
    s.kind = static_cast<PeriodKind>(std::clamp(tabBar_->currentIndex(), 0, 6));
    s.reference = reference_;
    s.today = services_.clock->today();
    s.currentYear = currentYear_;
    s.currentMonth = currentMonth_;
    s.view = selectedView_ >= 0 ? &scoreFile().DataBase[static_cast<std::size_t>(selectedView_)] : nullptr;
    return s;
}

void TMainBox::runListPass() {
    selectedRowCount_ = -1;
    list_ = listPass(document_->book(), viewState(), viewOptions());
    periodLabel_->setText(fromCp932(list_.caption));
    if (list_.showPlaceholdersFirst) {
        stats_ = Statistics{};
        stats_.summary = statisticsPass(std::vector<ScoreRow>{}, list_.end, viewState(), viewOptions()).summary;
        showSummary();
    }
    model_->setRows(std::move(list_.rows));
    list_.rows.clear();
    if (model_->rowCount() > 0 && action("LatestAction")->isChecked()) listView_->scrollToBottom();
}

void TMainBox::runStatisticsPass() {
    std::vector<int> selected;
    for (const QModelIndex& index : listView_->selectionModel()->selectedRows()) selected.push_back(index.row());
    std::sort(selected.begin(), selected.end());
    stats_ = statisticsPass(model_->rows(), list_.end, viewState(), viewOptions(), selected);
    if (stats_.lifetimeCaption.size() > 0) periodLabel_->setText(fromCp932(stats_.lifetimeCaption));
    showSummary();
    selectedRowCount_ = stats_.selectedCount;
}

void TMainBox::showSummary() {
    const Summary& s = stats_.summary;
    selectPanel_->setText(fromCp932(s.scope));
    gameCountLabel_->setText(fromCp932(s.games));
    totalScoreLabel_->setText(fromCp932(s.total));
    avgScoreLabel_->setText(fromCp932(s.average));
    hgLabel_->setText(fromCp932(s.highGame));
    hgdLabel_->setText(fromCp932(s.highGameDate));
    hsLabel_->setText(fromCp932(s.highSeries));
    hsdLabel_->setText(fromCp932(s.highSeriesDate));
    // The hint's short part ends at "|".
    auto tip = [](const std::string& hint) { return fromCp932(hint.substr(0, hint.find('|'))); };
    hgPanel_->setToolTip(tip(s.highGameHint));
    hsPanel_->setToolTip(tip(s.highSeriesHint));
    for (const char* name : {"DataAction", "TargetAction", "MemoAction", "HTMLAction", "EntryAction"}) {
        // The dialogs behind these come later; until then they stay off.
        action(name)->setEnabled(false);
    }
}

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

void TMainBox::updateNavigation() {
    const NavigationEnabled n = navigationEnabled(static_cast<PeriodKind>(tabBar_->currentIndex()), reference_);
    action("PrevYearAction")->setEnabled(n.previousYear);
    action("PrevMonthAction")->setEnabled(n.previousMonth);
    action("AppointAction")->setEnabled(n.chooseMonth);
    action("NextMonthAction")->setEnabled(n.nextMonth);
    action("NextYearAction")->setEnabled(n.nextYear);
}

void TMainBox::PinzoTabControlChange() {
    setEnabled(false);
    reference_ = normaliseReferenceDate(reference_, viewOptions().closeDay, shiftState_);
    action(kPeriodActions[std::clamp(tabBar_->currentIndex(), 0, 6)])->setChecked(true);
    updateNavigation();
    rebuildView();
    setEnabled(true);
    listView_->setFocusPolicy(model_->rowCount() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (model_->rowCount() > 0) {
        // Focused, not selected: a selection would narrow the summary.
        listView_->selectionModel()->setCurrentIndex(listView_->indexAt(QPoint(0, 0)), QItemSelectionModel::NoUpdate);
    }
    tabBar_->setFocus();
}

void TMainBox::onSelectionChanged() {
    if (selectedRowCount_ < 0) return;  // the list is being rebuilt
    const bool any = listView_->selectionModel()->hasSelection();
    if (any || selectedRowCount_ > 0) {
        runStatisticsPass();
        fillCharts();
        drawCharts();
    }
}

void TMainBox::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The list keeps room above the charts, the average chart beside the
    // distribution chart.
    const QList<int> v = vSplitter_->sizes();
    if (v.size() == 2 && height() - v[1] < 179) vSplitter_->setSizes({v[0] + v[1] - (height() - 179), height() - 179});
    const QList<int> h = hSplitter_->sizes();
    if (h.size() == 2 && width() - h[0] < 292) hSplitter_->setSizes({std::max(160, width() - 292), h[0] + h[1] - std::max(160, width() - 292)});
}

void TMainBox::limitSplitters() {
    // The chart panel keeps between 120 pixels and what leaves the list 125.
    const QList<int> v = vSplitter_->sizes();
    const int toolBarsHeight = centralWidget()->y() - (menuBar()->isVisible() ? menuBar()->height() : 0);
    const int most = std::max(120, height() - toolBarsHeight - 125);
    if (v.size() == 2 && (v[1] < 120 || v[1] > most)) {
        const int chart = std::clamp(v[1], 120, most);
        vSplitter_->setSizes({v[0] + v[1] - chart, chart});
    }
}

// --- Commands ----------------------------------------------------------------

void TMainBox::NewFileActionExecute() {
    if (document_->modified() && savePrompt() == Answer::Cancel) return;
    if (!services_.prompter->confirm(u8(main_box_text::kNewQuestion))) return;
    document_->setPath(QString());
    loadBook();
    document_->setModified(false);
    showStatus(u8(score_file_text::kCreatedNew));
    PinzoTabControlChange();
}

void TMainBox::openPath(const QString& path) {
    document_->setPath(path);
    loadBook();
    document_->setModified(false);
    PinzoTabControlChange();
}

void TMainBox::OpenFileActionExecute() {
    if (document_->modified() && savePrompt() == Answer::Cancel) return;
    const QString path = services_.dialogs->openFile(this, u8(main_box_text::kOpenTitle),
                                                     u8(score_file_text::kFileFilter), fromCp932(program().ScoreFileInitDir));
    if (path.isEmpty()) return;
    if (path == document_->path()) {
        services_.prompter->warning(u8(main_box_text::kAlreadyOpen));
        return;
    }
    openPath(path);
}

void TMainBox::SaveFileActionExecute() {
    if (document_->path().isEmpty()) {
        SaveAsFileActionExecute();
        return;
    }
    writeBook();
}

void TMainBox::SaveAsFileActionExecute() {
    const QString path = services_.dialogs->saveFile(this, u8(main_box_text::kSaveAsTitle),
                                                     u8(score_file_text::kFileFilter),
                                                     fromCp932(program().ScoreFileInitDir),
                                                     QFileInfo(document_->path()).fileName());
    if (path.isEmpty()) return;
    document_->setPath(path);
    writeBook();
}

void TMainBox::CenterEntryActionExecute() {
    document_->importCentres(services_.dialogs->openFile(this, u8(center_import_text::kDialogTitle),
                                                         u8(center_import_text::kFileFilter),
                                                         fromCp932(program().ScoreFileInitDir)));
}

void TMainBox::HistoryActionExecute(int tag) {
    if (tag < 0 || static_cast<std::size_t>(tag) >= program().History.size()) return;
    const QString path = fromCp932(program().History[static_cast<std::size_t>(tag)]);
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

void TMainBox::syncToolBarActions() {
    for (std::size_t i = 0; i < std::size(kToolBarActions); ++i) {
        if (QToolBar* bar = findChild<QToolBar*>(QString::fromLatin1(kToolBars[i]))) {
            const QSignalBlocker quiet(action(kToolBarActions[i]));
            action(kToolBarActions[i])->setChecked(!bar->isHidden());
        }
    }
}

void TMainBox::refreshHistoryMenu() {
    const int n = action("HistoryFileAction")->isChecked() ? static_cast<int>(std::min<std::size_t>(program().History.size(), 10)) : 0;
    const QFontMetrics metrics(font());
    for (int i = 0; i < 10; ++i) {
        QAction* a = action(("HistoryAction" + std::to_string((i + 1) % 10)).c_str());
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
    if (n == 0) {
        QAction* first = action("HistoryAction1");
        first->setText(u8(main_box_text::kEmptyHistory));
        first->setToolTip(u8(main_box_text::kEmptyHistoryHint));
        first->setStatusTip(u8(main_box_text::kEmptyHistoryHint));
    }
}

void TMainBox::ChartActionExecute() {
    TChartBox box(scoreFile().Chart, scoreFile().ChartColor, program().Position.Custom, *services_.prompter, this);
    const int result = services_.dialogRunner->run(box);
    program().Position.Custom = box.position();
    if (result != QDialog::Accepted) return;
    applyChartSettings(box.chart(), box.chartColours());
}

void TMainBox::applyChartSettings(const ChartSettings& chart, const ChartColorSettings& colours) {
    const bool pointStepChanged = chart.PointStep != scoreFile().Chart.PointStep;
    const bool avgMonthlyChanged = chart.AvgMonthly != scoreFile().Chart.AvgMonthly;
    scoreFile().Chart = chart;
    scoreFile().ChartColor = colours;
    applyChartColours();
    setEnabled(false);
    if (pointStepChanged) {
        runStatisticsPass();
        fillCharts();
    } else if (avgMonthlyChanged) {
        rebuildView();
        setEnabled(true);
        return;
    }
    drawCharts();
    setEnabled(true);
}

void TMainBox::CBCopyActionExecute() {
    std::vector<int> rows;
    for (const QModelIndex& index : listView_->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    if (rows.empty()) {
        for (int i = 0; i < model_->rowCount(); ++i) rows.push_back(i);
    }
    std::vector<int> positions;
    for (int r : rows) positions.push_back(QString::fromStdString(model_->row(r).cellText(ColPos)).toInt());
    services_.desktop->copyText(fromCp932(scoreFileCopy(document_->book(), positions)));
}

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

void TMainBox::HelpF1ActionExecute() {
    shellOpen(QString::fromStdString((services_.programFolder / main_box_text::kHelpFile).string()));
}

void TMainBox::WebPageActionExecute() { shellOpen(u8(main_box_text::kMakerSite)); }

void TMainBox::AboutActionExecute() {
    TAboutBox box(this);
    services_.dialogRunner->run(box);
}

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

void TMainBox::selectTab(int index) {
    const QSignalBlocker quiet(tabBar_);
    tabBar_->setCurrentIndex(index);
}

void TMainBox::ScorePeriodActionExecute(int tag) {
    selectTab(std::clamp(tag, 0, 6));
    PinzoTabControlChange();
}

void TMainBox::ScorePeriodChangeActionExecute(int tag) {
    if (tag == 0) {
        TDateBox box(reference_, action("YearAction")->isChecked(), program().Position.Date, *services_.prompter, this);
        const int result = services_.dialogRunner->run(box);
        program().Position.Date = box.position();
        if (result != QDialog::Accepted) return;
        reference_ = box.reference();
        PinzoTabControlChange();
        return;
    }
    reference_ = addMonths(reference_, tag);
    PinzoTabControlChange();
}

void TMainBox::DataBaseActionExecute(int tag) {
    const int old = selectedView_;
    if (old == -1) standardViewTab_ = tabBar_->currentIndex();
    if (tag == 0) {
        selectedView_ = -1;
        if (tabBar_->currentIndex() != standardViewTab_) {
            selectTab(standardViewTab_);
            PinzoTabControlChange();
            return;
        }
    } else {
        selectedView_ = tag - 1;
        const int period = std::clamp(scoreFile().DataBase[static_cast<std::size_t>(tag - 1)].Period, 0, 6);
        if (tabBar_->currentIndex() != period) {
            selectTab(period);
            PinzoTabControlChange();
            return;
        }
    }
    if (selectedView_ != old) PinzoTabControlChange();
}

void TMainBox::OrderActionExecute(QAction* a) {
    if (!a->isChecked()) return;
    model_->applyDateOrder(a != action("DownAction"));
    rebuildList();
}

}  // namespace pinzo
