// The main window's start, its settings in and out of the widgets and
// actions, and its closing.

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

#include "app/main_box.h"
#include "app/setting_actions.h"
#include "app/main_box_names.h"
#include "app/main_box_text.h"
#include "app/score_charts.h"
#include "app/score_document.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "core/score_file.h"
#include "dialogs/splash_box.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace pinzo {

using namespace main_box_names;

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

// The usable part of the screen that holds point, else of the first screen.
QRect availableArea(QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// A stored window no larger than the area and wholly inside it: a damaged
// size must not make a window that eats the memory or lies out of reach.
QRect boundedTo(const PositionSettings& p, const QRect& area) {
    const int width = std::min(p.MainWidth, area.width());
    const int height = std::min(p.MainHeight, area.height());
    // In 64 bits: a stored left near the integer limit must not overflow.
    const auto within = [](int stored, int low, int size, int room) {
        return static_cast<int>(std::clamp<qint64>(stored, low, qint64{low} + room - size));
    };
    return {within(p.MainLeft, area.left(), width, area.width()), within(p.MainTop, area.top(), height, area.height()),
            width, height};
}

// Once shown, the window's frame is known: frame and all stay on the screen.
void keepFrameWithin(QWidget& window) {
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QRect frame = window.frameGeometry();
    const QRect area = availableArea(frame.center());
    const QSize decoration = frame.size() - window.size();
    const QSize room = (area.size() - decoration).expandedTo(QSize(1, 1));
    if (window.width() > room.width() || window.height() > room.height()) window.resize(window.size().boundedTo(room));
    const QSize outer = window.frameGeometry().size();
    // pos() is the frame's place.
    window.move(std::clamp(frame.x(), area.left(), std::max(area.left(), area.left() + area.width() - outer.width())),
                std::clamp(frame.y(), area.top(), std::max(area.top(), area.top() + area.height() - outer.height())));
}

}  // namespace

// --- Creation, settings and closing ---------------------------------------

std::filesystem::path TMainBox::dataFolder() const {
    return services_.dataFolder.empty() ? services_.programFolder : services_.dataFolder;
}

std::filesystem::path TMainBox::documentsFolder() const {
    if (!services_.documentsFolder.empty()) return services_.documentsFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return toPath(documents.isEmpty() ? QDir::homePath() : documents);
}

namespace {

// Both sides as the file system sees them: a link or a "..": the same folder.
bool sameFolder(const QString& a, const std::filesystem::path& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(fromPath(b)).canonicalFilePath();
}

}  // namespace

bool TMainBox::isProgramFolder(const QString& folder) const {
    return sameFolder(folder, services_.programFolder) || sameFolder(folder, dataFolder());
}

QString TMainBox::fileDialogFolder() const {
    if (!document_->path().isEmpty()) {
        const QString folder = QFileInfo(document_->path()).absolutePath();
        if (QFileInfo(folder).isDir() && !isProgramFolder(folder)) return folder;
    }
    const QString documents = fromPath(documentsFolder());
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString TMainBox::sampleFile() const {
    const QString here = QFileInfo(QString::fromUtf8(score_file_text::kSampleFile)).absoluteFilePath();
    if (QFileInfo::exists(here)) return here;
    // Started from the menu, the working folder is anywhere: the one shipped
    // with the program then.
    const QString shipped = fromPath(dataFolder() / score_file_text::kSampleFile);
    return QFileInfo::exists(shipped) ? shipped : QString();
}

QString TMainBox::sampleToOpen(const QString& sample) {
    if (!isProgramFolder(QFileInfo(sample).absolutePath())) return sample;
    const QString folder = fromPath(documentsFolder());
    QFile shipped(sample);
    const QByteArray bytes = shipped.open(QIODevice::ReadOnly) ? shipped.readAll() : QByteArray();
    // A copy taken at an earlier start is used again; a file of the user's
    // own under that name is never replaced.
    QString target;
    for (int n = 1; n < 1000 && target.isEmpty(); ++n) {
        const QString name =
            n == 1 ? QString::fromUtf8(score_file_text::kSampleFile) : QStringLiteral("sample (%1).txt").arg(n);
        const QString candidate = QDir(folder).absoluteFilePath(name);
        QFile existing(candidate);
        if (!existing.exists()) {
            target = candidate;
        } else if (existing.open(QIODevice::ReadOnly) && !bytes.isEmpty() && existing.readAll() == bytes) {
            return candidate;
        }
    }
    if (!bytes.isEmpty() && !target.isEmpty() && QDir().mkpath(folder)) {
        QSaveFile copy(target);
        if (copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() && copy.commit()) return target;
    }
    services_.prompter->error(u8(score_file_text::kCannotWrite) + QLatin1Char('\n') +
                              (target.isEmpty() ? folder : target));
    return {};
}

void TMainBox::FormCreate(const QString& startFile) {
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    // Folders remembered for dialogs start in the user's documents, not in
    // the program's folder, which the user may not write to.
    const ProgramSettings defaults = programDefaults(toCp932(fromPath(documentsFolder()) + QLatin1Char('/')),
                                                     screen.width(), screen.height(), 640, 520);
    document_->loadProgramSettings(defaults);
    document_->setRecoveryFile(recoveryFile());
    applyProgramSettings();
    setWindowTitle(u8(kApplicationTitle));

    const Date today = services_.clock->today();
    view_.setToday(today);
    show();
    keepOuterMinimum();
    keepFrameWithin(*this);
    // The greeting waits for nobody, so it comes after the window it greets
    // from, on top of it.
    showGreeting();
    document_->setModified(false);

    if (!startFile.isEmpty()) document_->setPath(QFileInfo(startFile).absoluteFilePath());
    if (!offerRecovery()) {
        const QString sample = document_->path().isEmpty() ? sampleFile() : QString();
        if (!sample.isEmpty()) waitForGreeting();
        if (!sample.isEmpty() && services_.prompter->confirm(u8(score_file_text::kSampleQuestion))) {
            const QString path = sampleToOpen(sample);
            if (!path.isEmpty()) {
                document_->setPath(path);
                document_->setModified(true);
            }
        }
        loadBook();
    }

    view_.resetDatabaseView();
    refreshDatabaseHints();
    model_->setDateDescending(action(ActionId::DownAction)->isChecked());
    view_.start(today, action(ActionId::PrevMonthStandardAction)->isChecked(), viewOptions().closeDay);
    view_.setToday(services_.clock->today());
    PinzoTabControlChange();
    // The edit form is built once the window is drawn, before the user asks for it.
    QTimer::singleShot(0, this, [this] { prepareEditBox(); });
    if (action(ActionId::AddEditAction)->isChecked()) {
        waitForGreeting();
        AddDataActionExecute();
    }
}

void TMainBox::refreshDatabaseHints() {
    for (int i = 1; i <= 9; ++i) {
        const QString title = fromCp932(scoreFile().DataBase[static_cast<std::size_t>(i - 1)].Title);
        QAction* a = action(kDataBaseActions[i]);
        a->setToolTip(title);
        a->setStatusTip(u8(main_box_text::kDatabaseHintOpen) + title + u8(main_box_text::kDatabaseHintClose));
    }
}

void TMainBox::showGreeting() {
    const QString greeting = greetingFor(program().Version, program().Counter);
    // The greeting stays up for two seconds without holding the window up.
    if (greeting.isEmpty()) return;
    auto* box = new TSplashBox(greeting, this);
    greeting_ = box;
    box->showFor(services_.greetingMilliseconds);
}

void TMainBox::waitForGreeting() {
    if (!greeting_ || !greeting_->isVisible()) return;
    QEventLoop loop;
    connect(greeting_, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(greeting_, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The window paints meanwhile but takes no command before it is ready.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TMainBox::applyProgramSettings() {
    const SetupSettings& s = program().Setup;
    settingActions_->show(s);
    listView_->setWeekdayShown(s.Week);
    statusBar()->setVisible(s.StatusBar);
    action(ActionId::IniFileAction)->setChecked(document_->settings().iniMode());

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
    const QRect area = availableArea(QPoint(p.MainLeft, p.MainTop));
    if (p.MainWidth > 0 && p.MainHeight > 0) setGeometry(boundedTo(p, area));
    if (p.MainState == 1) setWindowState(Qt::WindowMaximized);
    if (p.MainState == -1) setWindowState(Qt::WindowMinimized);

    // Sizes the window cannot show are cut to what it can.
    ScoreTableSettings& table = program().ScoreTable;
    for (int& w : table.W) w = std::clamp(w, 0, area.width());
    // The list keeps its room above the charts, the average chart its room beside them.
    table.ChartHeight = std::clamp(table.ChartHeight, 0, std::max(0, height() - 179));
    table.ChartWidth = std::clamp(table.ChartWidth, 0, std::max(0, width() - 292));
    listView_->setColumnWidths(table.W);
    vSplitter_->setSizes({std::max(1, height() - table.ChartHeight), table.ChartHeight});
    charts_->splitter()->setSizes(
        {table.ChartWidth, std::max(1, width() - table.ChartWidth - ScoreCharts::kAvgPanelWidth)});

    selectTab(std::clamp(program().ScoreIndex, 0, 6));
}

SetupSettings TMainBox::setupFromActions() const { return settingActions_->read(programSettings().Setup); }

void TMainBox::collectProgramSettings() {
    program().ScoreFileName = toCp932(document_->path());
    program().ScoreIndex = tabBar_->currentIndex();
    program().Setup = setupFromActions();
    auto on = [this](ActionId name) { return action(name)->isChecked(); };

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
    const QList<int> h = charts_->splitter()->sizes();
    if (!h.isEmpty()) program().ScoreTable.ChartWidth = h[0];
}

void TMainBox::applyScoreFileSettings() {
    listView_->setColorSettings(scoreFile().Color);
    applyChartColours();
    settingActions_->showOptions(scoreFile().Option, scoreFile().Edit);
    enableClipboardOptions();
}

void TMainBox::collectScoreFileSettings() {
    settingActions_->readOptions(scoreFile().Option);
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
    document_->finishDiscard();
    event->accept();
}

Answer TMainBox::savePrompt() {
    if (!document_->path().isEmpty()) {
        const Answer a =
            services_.prompter->yesNoCancel(QFileInfo(document_->path()).fileName() + u8(main_box_text::kChangedSuffix),
                                            u8(main_box_text::kConfirmCaption), BoxIcon::Exclamation);
        // A book that could not be written is not given up: the command stops.
        if (a == Answer::Yes && !writeBook()) return Answer::Cancel;
        if (a == Answer::No) document_->acceptDiscard();
        return a;
    }
    const QString path = services_.dialogs->saveFile(this, u8(main_box_text::kSaveAsTitle),
                                                     u8(score_file_text::kFileFilter), fileDialogFolder(), QString());
    if (!path.isEmpty()) return document_->writeAs(path) ? Answer::Yes : Answer::Cancel;
    if (!services_.prompter->yesNo(u8(main_box_text::kDiscard), u8(main_box_text::kConfirmCaption),
                                   BoxIcon::Exclamation, true)) {
        return Answer::Cancel;
    }
    document_->acceptDiscard();
    return Answer::Yes;
}

}  // namespace pinzo
