// The main window's widgets: the score table panel with its result
// panels, the chart panel, the status bar, and their layout rules.

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/action_manager.h"
#include "app/eliding_label.h"
#include "app/main_box.h"
#include "app/setting_actions.h"
#include "app/summary_panel.h"
#include "app/main_box_text.h"
#include "app/score_charts.h"
#include "app/score_document.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"

namespace pinzo {

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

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
        const QString candidate =
            root + QStringLiteral("...") + sep + (parts.isEmpty() ? QString() : parts.join(sep) + sep) + file;
        if (metrics.horizontalAdvance(candidate) <= width) return candidate;
    }
    const QString shortest = QStringLiteral("...") + sep + file;
    return metrics.horizontalAdvance(shortest) <= width ? shortest : file;
}

void TMainBox::buildWindow() {
    setWindowTitle(u8(kApplicationTitle));
    keepOuterMinimum();
    resize(640, 520);

    actions_ = new PinzoActionManager(this);
    settingActions_ = std::make_unique<SettingActions>(*actions_);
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
    // With a large desktop font the caption would push the summary panels off
    // the window: it gives way, cut, and shows the whole in its tool tip.
    periodLabel_ = new ElidingLabel(u8(main_box_text::kLifetimeCaption), upper);
    periodLabel_->setObjectName(QStringLiteral("ScorePeriodLabel"));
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

    summary_ = new SummaryPanel(upper);
    head->addWidget(summary_);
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
    // Sorting without a mouse: the same as a click on the column's header.
    QMenu* sort = popup->addMenu(u8(main_box_text::kSortMenu));
    sort->setObjectName(QStringLiteral("SortMenu"));
    for (int c = 0; c < kScoreColumns; ++c) {
        QString caption = QString::fromUtf8(kScoreListCaptions[static_cast<std::size_t>(c)]).trimmed();
        if (c >= 3 && c <= 14) {
            const int first = (c - 3) / 4 * 3 + 1;  // the first game of the series
            caption = (c - 3) % 4 == 3 ? caption + QStringLiteral(" (%1-%2G)").arg(first).arg(first + 2) : caption + "G";
        }
        connect(sort->addAction(caption), &QAction::triggered, this, [this, c] { model_->sortByColumnClick(c); });
    }
    connect(listView_, &QWidget::customContextMenuRequested, popup,
            [this, popup](const QPoint& at) { popup->popup(listView_->viewport()->mapToGlobal(at)); });
    upperLayout->addWidget(listView_, 1);

    // Lower part: the chart panel.
    charts_ = new ScoreCharts(panel);
    chartPanel_ = charts_;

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

// --- Book loader and writer ------------------------------------------------

void TMainBox::showStatus(const QString& text) { statusBar()->showMessage(text); }
QString TMainBox::statusText() const { return statusBar()->currentMessage(); }

void TMainBox::showProgress(qint64 maximum) {
    progressBar_->setRange(0, static_cast<int>(std::min<qint64>(maximum, 32000)));
    progressBar_->setValue(0);
    // The document then reports only values that fill another pixel.
    document_->setProgressSteps(progressBar_->width());
    if (maximum > 0 && statusBar()->isVisible()) progressBar_->show();
}

void TMainBox::advanceProgress(int value) { progressBar_->setValue(value); }

void TMainBox::hideProgress() { progressBar_->hide(); }

void TMainBox::setCaption() {
    captionPath_ = document_->path();
    showCaption();
}

void TMainBox::showCaption() {
    // The unsaved mark goes before the file name, as desktop programs show
    // it; a book without a file has no name to mark.
    const QString mark = document_->modified() ? QStringLiteral("*") : QString();
    setWindowTitle(captionPath_.isEmpty()
                       ? u8(kApplicationTitle)
                       : u8(kApplicationTitle) + QStringLiteral(" - ") + mark + QFileInfo(captionPath_).fileName());
}

void TMainBox::keepOuterMinimum() {
    const QSize decoration = frameGeometry().size() - size();
    const QSize least = QSize(640, 480) - decoration;
    if (minimumSize() != least) setMinimumSize(least);
}

// The frame is known once the window manager has framed the window, which
// moves or resizes it.
void TMainBox::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    keepOuterMinimum();
}

void TMainBox::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    keepOuterMinimum();
    // The list keeps room above the charts, the average chart beside the
    // distribution chart.
    const QList<int> v = vSplitter_->sizes();
    if (v.size() == 2 && height() - v[1] < 179) vSplitter_->setSizes({v[0] + v[1] - (height() - 179), height() - 179});
    const QList<int> h = charts_->splitter()->sizes();
    if (h.size() == 2 && width() - h[0] < 292)
        charts_->splitter()->setSizes({std::max(160, width() - 292), h[0] + h[1] - std::max(160, width() - 292)});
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

}  // namespace pinzo
