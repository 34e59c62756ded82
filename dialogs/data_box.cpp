/*
 * TDataBox shows precomputed DataBrowserTables in four read-only QTableViews: the score
 * distribution with its total row, and the monthly averages with theirs. The constructor fills
 * each view's model through fill, sizes it through setUpList and fits the title labels over the
 * columns. It shows either the high/low game line or the label used when that line is absent. It
 * also remembers the list last clicked and binds the Copy key sequence to copySelectedCells. On
 * show, the distribution scrolls to the stored row and the month list to its last row, once
 * straight away and once after layout.
 */
#include "dialogs/data_box.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <set>

#include "dialogs/fixed_font.h"
#include "platform/desktop.h"
#include "ui_data_box.h"

namespace pinzo {

namespace {

// Widths of the class (or date) column and of the four data columns.
constexpr std::array<int, 5> kColumnWidths{56, 78, 78, 78, 84};
// Height of the two main lists in rows; each total list is one row high.
constexpr int kVisibleRows = 12;

// The table strings arrive as UTF-8, not Shift-JIS.
QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

TDataBox::TDataBox(const DataBrowserTables& tables, DialogPosition position, Prompter& prompter, Desktop& desktop,
                   QWidget* parent)
    : PlacedDialog(position, prompter, parent),
      ui_(std::make_unique<Ui::TDataBox>()),
      desktop_(desktop),
      scrollRow_(tables.distribution.scrollRow) {
    ui_->setupUi(this);
    Ui::TDataBox& f = *ui_;
    connect(f.OkButton, &QPushButton::clicked, this, [this] { okPressed(); });

    fill(f.PointListView, tables.distribution.rows, false);
    // Each total row is wrapped into a one-row vector so that it fills a table of its own.
    fill(f.PointTotalListView, {tables.distribution.total}, false);
    fill(f.AvgListView, tables.averages.rows, true);
    fill(f.AvgTotalListView, {tables.averages.total}, true);
    // The distribution always scrolls; the month list makes room for its
    // scroll bar only beyond the rows it shows.
    const int pointWidth = 395;
    // The columns add up to 374 pixels, which leaves 21 of the 395 for the frame and the
    // always-shown scroll bar.
    setUpList(f.PointListView, pointWidth, kVisibleRows);
    f.PointListView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUpList(f.PointTotalListView, pointWidth, 1);
    setUpList(f.AvgListView, tables.averages.width, kVisibleRows);
    setUpList(f.AvgTotalListView, tables.averages.width, 1);
    QLabel* const pointTitles[] = {f.PointScoreLabel, f.PointSeriesLabel1, f.PointSeriesLabel2, f.PointSeriesLabel3,
                                   f.PointTotalLabel};
    QLabel* const avgTitles[] = {f.ThrowLabel, f.AvgSeriesLabel1, f.AvgSeriesLabel2, f.AvgSeriesLabel3,
                                 f.AvgTotalLabel};
    for (std::size_t c = 0; c < kColumnWidths.size(); ++c) {
        // Over their columns, past the list's frame.
        const int width = kColumnWidths[c] + (c == 0 ? f.PointListView->frameWidth() : 0);
        pointTitles[c]->setFixedWidth(width);
        avgTitles[c]->setFixedWidth(width);
    }

    // When highLow is present the no-colour label is hidden; when it is absent the two bevels are
    // hidden instead.
    if (const auto& line = tables.highLow) {
        f.NonColorLabel->hide();
        f.HighGameLabel->setText(text(line->highLabel));
        f.HighGameCountLabel->setText(text(line->highCount));
        f.HighGamePercentLabel->setText(text(line->highPercent));
        f.LowGameLabel->setText(text(line->lowLabel));
        f.LowGameCountLabel->setText(text(line->lowCount));
        f.LowGamePercentLabel->setText(text(line->lowPercent));
    } else {
        f.HighGameBevel->hide();
        f.LowGameBevel->hide();
    }

    for (QTableView* view : {f.PointListView, f.PointTotalListView, f.AvgListView, f.AvgTotalListView}) {
        // A click moves the focus to OK, so the list cannot keep it; lastClicked_ tells
        // copySelectedCells where the selection was made.
        connect(view, &QAbstractItemView::clicked, this, [this, view] {
            lastClicked_ = view;
            ui_->OkButton->setFocus();
        });
    }
    // The shortcut belongs to the dialog, so it fires whichever child has the focus.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { copySelectedCells(); });

    finishForm();
    f.OkButton->setFocus();
}

TDataBox::~TDataBox() = default;

void TDataBox::fill(QTableView* view, const std::vector<DataRow>& rows, bool centredLabels) {
    // The font and the hidden headers come before the rows: shown headers
    // measure every column caption and row number as the rows come, and a
    // new font after them has all the rows measured again.
    view->setFont(fixedPitchFont());
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // The model is parented to the view, which deletes it with itself.
    auto* model = new QStandardItemModel(static_cast<int>(rows.size()), static_cast<int>(kColumnWidths.size()), view);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < kColumnWidths.size(); ++c) {
            // Each row must hold at least five strings, because rows[r][c] is read for every
            // column.
            auto* item = new QStandardItem(text(rows[r][c]));
            item->setEditable(false);
            // Only column 0 of a centred table is centred; every other cell is right-aligned.
            item->setTextAlignment((c == 0 && centredLabels ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
            model->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    view->setModel(model);
}

void TDataBox::setUpList(QTableView* view, int width, int visibleRows) {
    view->setShowGrid(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setTabKeyNavigation(false);
    for (std::size_t c = 0; c < kColumnWidths.size(); ++c) view->setColumnWidth(static_cast<int>(c), kColumnWidths[c]);
    // Example: a font 14 pixels high gives 18-pixel rows, so 12 rows with a 1-pixel frame make a
    // view 218 pixels high.
    const int rowHeight = view->fontMetrics().height() + 4;
    // The minimum is lowered first so that it cannot hold the default section size above
    // rowHeight.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setFixedSize(width, visibleRows * rowHeight + 2 * view->frameWidth());
}

void TDataBox::showEvent(QShowEvent* event) {
    PlacedDialog::showEvent(event);
    // Scrolls once now and again from the event loop, after layout has given the lists their real
    // heights.
    scrollToRows();
    // Once laid out the lists know their heights.
    QTimer::singleShot(0, this, &TDataBox::scrollToRows);
}

void TDataBox::scrollToRows() {
    QAbstractItemModel* point = ui_->PointListView->model();
    if (point->rowCount() > 0) {
        // Example: a stored scrollRow_ of 40 in a 30-row list clamps to row 29; an empty list is
        // skipped.
        ui_->PointListView->scrollTo(point->index(std::clamp(scrollRow_, 0, point->rowCount() - 1), 0),
                                     QAbstractItemView::EnsureVisible);
    }
    QAbstractItemModel* avg = ui_->AvgListView->model();
    if (avg->rowCount() > 0) ui_->AvgListView->scrollTo(avg->index(avg->rowCount() - 1, 0));
}

QString TDataBox::copySelectedCells() {
    const Ui::TDataBox& f = *ui_;
    QTableView* source = lastClicked_;
    for (QTableView* view : {f.PointListView, f.PointTotalListView, f.AvgListView, f.AvgTotalListView}) {
        // A focused list takes precedence over the one last clicked.
        if (view->hasFocus()) source = view;
    }
    // With no source or no selection, an empty string is returned and the clipboard is left alone.
    if (!source || !source->selectionModel()->hasSelection()) return {};
    const QModelIndexList cells = source->selectionModel()->selectedIndexes();
    // The sorted sets give the rows and columns that hold at least one selected cell, in order.
    std::set<int> rows, columns;
    for (const QModelIndex& cell : cells) {
        rows.insert(cell.row());
        columns.insert(cell.column());
    }
    QString out;
    for (int r : rows) {
        QStringList line;
        for (int c : columns) {
            const QModelIndex cell = source->model()->index(r, c);
            // Unselected cells in that grid become empty fields so the columns stay aligned;
            // selecting (0,1) and (2,3) gives "a\t" and "\tb".
            line << (source->selectionModel()->isSelected(cell) ? cell.data().toString() : QString());
        }
        // Every line, including the last, ends with a newline.
        out += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    desktop_.copyText(out);
    return out;
}

}  // namespace pinzo
