/*
 * Edits one day of a ScoreBook through a DayPages object, which holds the day's pages: nine game
 * cells, the centre and event names, a memo and the flag that chains a page to the next one. The
 * form shows one page per tab and checks each field when the focus leaves it. Those checks run
 * from eventFilter with inFocusChange_ set, so a refusal's message box is posted to a zero timer
 * and pendingRefusals_ holds off OK, 連続入力 and tab clicks until it has shown. loaded_ is false
 * while the form is filled from the pages, so only typing sets editing_, which hides the
 * navigation and later makes Escape or closing ask before discarding. The mode decides whether OK
 * saves, deletes the day or moves it to another date.
 */
#include "dialogs/edit_box.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

#include "core/name_list.h"
#include "dialogs/number_edit.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "ui_edit_box.h"

namespace pinzo {

namespace {

// Memo and layout sizes. kMemoShownLines and kFullMemoLines are the line counts of the small and
// full memo, kFullMemoExtra is extra pixels for the full one, kMemoMargin is the document margin,
// kTabWidth is the minimum tab width, and kNameColumns is the name boxes' minimum content length.
constexpr int kMemoColumns = 72;
constexpr int kMemoShownLines = 4;
constexpr int kFullMemoExtra = 48;
constexpr int kMemoMargin = 2;
constexpr int kTabWidth = 70;
constexpr int kNameColumns = 20;
constexpr int kFullMemoLines = 8;

// Texts from DayPages are read as UTF-8, while stored names and memo lines go through fromCp932.
QString utf8(const std::string& text) { return QString::fromStdString(text); }
QString text(const char* utf8Text) { return QString::fromUtf8(utf8Text); }

// Pads to two digits with zeros: 5 becomes "05".
QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// A small calendar sheet for the date button, drawn for each usual screen
// scale: one 16-pixel picture stretched to 150% or 200% is blurred.
QIcon calendarIcon() {
    QIcon icon;
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        // Sides of 16, 24 and 32 pixels; the painter draws in 16-unit coordinates at each ratio.
        const int side = qRound(16 * ratio);
        QPixmap pm(side, side);
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(QPen(QColor(64, 64, 64), 1.0));
        p.setBrush(Qt::white);
        // The frame sits on half-pixel coordinates so that the one-pixel pen covers whole pixels
        // instead of blurring across two.
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        p.fillRect(QRectF(2, 3, 12, 3), QColor(200, 40, 40));
        // A grid of one-pixel dots, three rows by four columns, below the red band.
        for (int y = 8; y <= 12; y += 2) {
            for (int x = 3; x <= 12; x += 3) p.fillRect(QRectF(x, y, 1, 1), QColor(96, 96, 96));
        }
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

bool isFocusChangeWithinWindow(const QEvent* event) {
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    // A focus change caused by the window losing activation or by a popup opening is not a move to
    // another field, so it triggers no check.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// pages_ is built in place on the book. room_ keeps the screen room measured at construction,
// which fits() compares later.
TEditBox::TEditBox(ScoreBook& book, bool fullMemo, Prompter& prompter, EditBoxHelpers& helpers, QWidget* parent)
    : PlacedDialog({}, prompter, parent),
      ui_(std::make_unique<Ui::TEditBox>()),
      book_(book),
      helpers_(helpers),
      pages_(std::in_place, book_),
      fullMemo_(fullMemo) {
    buildForm(fullMemo);
    finishForm();
    room_ = screenRoom();
    // The cells are checked by the page rules when they are left, not by the range alone.
    for (NumberEdit* cell : cells_) cell->checkOnLeave(nullptr, nullptr);
}

TEditBox::TEditBox(ScoreBook& book, EditBoxInput input, Prompter& prompter, EditBoxHelpers& helpers, QWidget* parent)
    : TEditBox(book, input.fullMemo, prompter, helpers, parent) {
    // The built form is filled for the input through prepare, the same path a reused box takes.
    prepare(std::move(input));
}

// Readies an already built box for a new opening: a fresh DayPages replaces the old one, the flags
// are reset, and the name boxes are refilled with nothing selected.
void TEditBox::prepare(EditBoxInput input) {
    input_ = std::move(input);
    mode_ = input_.mode;
    centres_ = input_.centres;
    events_ = input_.events;
    pages_.emplace(book_);
    editing_ = false;
    suspended_ = false;
    pages_->setRemainderForm(input_.remainderForm);
    pages_->setFixedMemo(input_.fixedMemo);
    fillNameBox(ui_->CenterComboBox, centres_, -1, QString());
    fillNameBox(ui_->EventComboBox, events_, -1, QString());
    {
        // openDate() shows the page; the day of the last opening is not shown first.
        const QSignalBlocker quiet(ui_->ScoreTabControl);
        // With the tab bar's signals blocked, the tab change does not display the previous day's
        // page; openDate then displays the chosen tab once the new day is loaded. A page of -1
        // opens the first tab.
        ui_->ScoreTabControl->setCurrentIndex(std::clamp(input_.page, 0, DayPages::kPages - 1));
    }
    // The mode is set up before the date opens, because displayPage moves the focus only while the
    // dialog is enabled and focusFirstEmptyField depends on the score panel the mode enables.
    setUpMode();
    openDate(input_.date);
    placeAt(input_.position);
}

// A box can be reused only when its memo size and the screen room still match, because both are
// fixed when the form is built.
bool TEditBox::fits(const EditBoxInput& input) const { return input.fullMemo == fullMemo_ && screenRoom() == room_; }

TEditBox::~TEditBox() = default;

void TEditBox::buildForm(bool fullMemo) {
    ui_->setupUi(this);
    // The order of cells_ is the game index used by DayPages: cells_[0] is game 0 of the shown
    // page.
    cells_ = {ui_->EditMemo1, ui_->EditMemo2, ui_->EditMemo3, ui_->EditMemo4, ui_->EditMemo5,
              ui_->EditMemo6, ui_->EditMemo7, ui_->EditMemo8, ui_->EditMemo9};
    bindOkCancel(ui_->OkButton, ui_->CancelButton);

    ui_->CalenderSpeedButton->setIcon(calendarIcon());
    const QStyle::StandardPixmap glyphs[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                             QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    QToolButton* const navigation[] = {ui_->DataTopButton, ui_->DataPrevButton, ui_->DataNextButton,
                                       ui_->DataLastButton};
    const Navigation steps[] = {Navigation::Top, Navigation::Previous, Navigation::Next, Navigation::Last};
    // Each navigation button carries its own Navigation step into DataButtonClick.
    for (int i = 0; i < 4; ++i) {
        navigation[i]->setIcon(style()->standardIcon(glyphs[i]));
        connect(navigation[i], &QToolButton::clicked, this, [this, step = steps[i]] { DataButtonClick(step); });
    }
    QPalette red = ui_->EditLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ui_->EditLabel->setPalette(red);
    // An empty style sheet lets the red palette and bold font take effect on the label that
    // enterEditing shows.
    ui_->EditLabel->setStyleSheet(QString());
    QFont bold = ui_->EditLabel->font();
    bold.setBold(true);
    ui_->EditLabel->setFont(bold);
    ui_->EditLabel->hide();

    // Tabs of the pages; the captions follow the pages.
    QTabBar* tabs = ui_->ScoreTabControl;
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(kTabWidth));
    for (int p = 0; p < DayPages::kPages; ++p) tabs->addTab(utf8(pages_->tabCaption(p)));
    // Any change of tab, by click or by selectPage, redisplays the page from pages_.
    connect(tabs, &QTabBar::currentChanged, this, [this] { displayPage(); });

    // Hidden parts keep their room, so the grid does not jump between pages.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->TotalScoreLabel, ui_->EditAvgSpeedButton, ui_->TotalScore,
                                                      ui_->Average, ui_->NextPageCheckBox}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    // The record panel keeps its width however many dates the index holds.
    for (QLabel* number : {ui_->NumberLabel, ui_->TotalLabel})
        number->setFixedWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    // Mouse presses on the tab bar go through eventFilter, where the field being edited is checked
    // before the page can change.
    ui_->ScoreTabControl->installEventFilter(this);
    // Three digits plus 10 pixels; the subtotal labels below use the same width so the columns
    // line up.
    const int cellWidth = ui_->EditMemo1->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 10;
    for (NumberEdit* cell : cells_) {
        cell->setFixedWidth(cellWidth);
        cell->installEventFilter(this);
        // Typing in a cell marks the day as edited; text set while loaded_ is false is ignored by
        // enterEditing.
        connect(cell, &QLineEdit::textChanged, this, [this] { enterEditing(); });
    }
    for (QLabel* total : {ui_->SubTotal1, ui_->SubTotal2, ui_->SubTotal3, ui_->TotalScore, ui_->Average}) {
        total->setMinimumWidth(cellWidth);
    }
    ui_->TotalScore->setMinimumWidth(ui_->TotalScore->fontMetrics().horizontalAdvance(QStringLiteral(" 0000")) + 8);
    ui_->Average->setMinimumWidth(ui_->Average->fontMetrics().horizontalAdvance(QStringLiteral("300-10")) + 8);

    for (QComboBox* box : {ui_->CenterComboBox, ui_->EventComboBox}) {
        // A long name scrolls in its box; it never widens the dialog.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(kNameColumns);
        // Without a completer, and with duplicates allowed, the box's items stay one for one with
        // the name vector, so a box index is always an index into centres_ or events_.
        box->setCompleter(nullptr);
        box->setDuplicatesEnabled(true);
        box->installEventFilter(this);
        connect(box, &QComboBox::editTextChanged, this, [this] { enterEditing(); });
    }
    // Choosing an item from the list runs pickName, which can move that name to the top of the
    // list.
    connect(ui_->CenterComboBox, &QComboBox::activated, this,
            [this](int index) { pickName(ui_->CenterComboBox, centres_, index); });
    connect(ui_->EventComboBox, &QComboBox::activated, this,
            [this](int index) { pickName(ui_->EventComboBox, events_, index); });
    connect(ui_->NextPageCheckBox, &QCheckBox::clicked, this, [this] { NextPageCheckBoxClick(); });
    connect(ui_->EditAvgSpeedButton, &QToolButton::clicked, this, [this] { EditAvgSpeedButtonClick(); });
    connect(ui_->CalenderSpeedButton, &QToolButton::clicked, this, [this] { CalenderSpeedButtonClick(); });
    connect(ui_->ContinueButton, &QPushButton::clicked, this, [this] { ContinueButtonClick(); });

    // The memo: 72 half-width columns of a fixed-pitch font, wrapped at any
    // character so that a shown line is a stored line.
    QPlainTextEdit* memo = ui_->Memo;
    QFont mono(QStringLiteral("IPAGothic"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    mono.setPixelSize(12);
    memo->setFont(mono);
    memo->document()->setDocumentMargin(kMemoMargin);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAnywhere);
    memo->ensurePolished();
    const QFontMetrics fm(memo->font());
    // The width of '0' stands for one half-width column of the fixed-pitch font.
    const int half = fm.horizontalAdvance(QLatin1Char('0'));
    const int frame = memo->frameWidth();
    const int bar = memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo->verticalScrollBar());
    // Example: with a column 7 pixels wide, a frame of 1 and a scroll bar of 17, the width is 72*7
    // + 4 + 2 + 17 = 527 pixels.
    memo->setFixedWidth(kMemoColumns * half + 2 * kMemoMargin + 2 * frame + bar);
    // The larger memo shows all eight lines, however tall the font's lines are.
    const int shownHeight = kMemoShownLines * fm.lineSpacing();
    const int lineHeight = qCeil(QFontMetricsF(memo->font()).lineSpacing());
    // Example: with a line spacing of 15, the small memo is 60 pixels tall and the full one
    // max(108, 122) = 122, enough for eight lines.
    const int fullHeight = std::max(shownHeight + kFullMemoExtra, kFullMemoLines * lineHeight + 2);
    memo->setFixedHeight((fullMemo ? fullHeight : shownHeight) + 2 * kMemoMargin + 2 * frame);
    memo->installEventFilter(this);
    // Any memo change marks the day as edited and recounts the shown lines.
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        enterEditing();
        updateCount();
    });

    // The ruler marks every tenth column over the memo.
    QFont small = font();
    small.setPixelSize(9);
    QLabel* const marks[] = {ui_->Length10Label, ui_->Length20Label, ui_->Length30Label, ui_->Length40Label,
                             ui_->Length50Label, ui_->Length60Label, ui_->Length70Label};
    const QFontMetrics sm(small);
    ui_->RulerPanel->setFixedSize(memo->width(), sm.height());
    for (int n = 0; n < 7; ++n) {
        QLabel* mark = marks[n];
        mark->setFont(small);
        const int w = sm.horizontalAdvance(mark->text());
        // Mark n is right-aligned to the end of column (n + 1) * 10, measured from the memo's
        // frame and margin, so "10" ends over the tenth column.
        const int right = frame + kMemoMargin + (n + 1) * 10 * half;
        mark->setGeometry(right - w, 0, w, sm.height());
    }
}

// Adding is the default. Delete and ChangeDate swap the captions, show a notice and disable the
// score panel, which keeps the fields read-only and keeps enterEditing from ever marking the day
// as edited.
void TEditBox::setUpMode() {
    const char* caption = edit_box_text::kAddCaption;
    const char* ok = edit_box_text::kOk;
    const char* notice = nullptr;
    if (mode_ == EditMode::Delete) {
        caption = edit_box_text::kDeleteCaption;
        ok = edit_box_text::kDelete;
        notice = edit_box_text::kDeleteNotice;
    } else if (mode_ == EditMode::ChangeDate) {
        caption = edit_box_text::kChangeDateCaption;
        ok = edit_box_text::kChange;
        notice = edit_box_text::kChangeNotice;
    }
    setWindowTitle(text(caption));
    ui_->OkButton->setText(text(ok));
    const bool add = mode_ == EditMode::AddModify;
    ui_->ContinueButton->setVisible(add);
    ui_->CancelButton->setText(text(add ? edit_box_text::kCancel : edit_box_text::kClose));
    ui_->ScorePanel->setEnabled(add);
    ui_->NoticeLabel->setVisible(!add);
    ui_->NoticeLabel->setText(notice ? text(notice) : QString());
}

// A tab bar with no current tab reports -1, which is read as the first page.
int TEditBox::currentPage() const { return std::max(0, ui_->ScoreTabControl->currentIndex()); }

EditBoxResult TEditBox::editResult() const {
    // The changed flag, remainder form, name lists and dialog position are gathered for whoever
    // opened the box.
    return {pages_->changed(), pages_->remainderForm(), centres_, events_, position()};
}

// --- Showing the day ---

void TEditBox::openDate(Date date) {
    // loaded_ stays false during the load. With the focus parked on Cancel, the field that had it
    // loses focus without being checked against the new day, and filling the fields does not count
    // as typing.
    loaded_ = false;
    ui_->CancelButton->setFocus();
    pages_->open(date);
    showDate();
    showRecord();
    displayPage();
    // Leaving the editing state after the fill undoes anything the load itself may have set.
    leaveEditing();
    loaded_ = true;
}

void TEditBox::showDate() {
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    const Date d = pages_->date();
    ui_->ThrowYearLabel->setText(QString::number(d.year));
    ui_->ThrowMonthLabel->setText(twoDigits(d.month));
    ui_->ThrowDayLabel->setText(twoDigits(d.day));
    // The weekday name is looked up in kWeekdays by the index weekday(d) returns.
    ui_->ThrowWeekLabel->setText(text(kWeekdays[weekday(d)]));
}

void TEditBox::showRecord() {
    // The record position counts from zero and is shown from one.
    ui_->NumberLabel->setText(QString::number(pages_->position() + 1));
    ui_->TotalLabel->setText(QString::number(pages_->recordCount()));
    ui_->DataTopButton->setEnabled(pages_->canGo(Navigation::Top));
    ui_->DataPrevButton->setEnabled(pages_->canGo(Navigation::Previous));
    ui_->DataNextButton->setEnabled(pages_->canGo(Navigation::Next));
    ui_->DataLastButton->setEnabled(pages_->canGo(Navigation::Last));
}

void TEditBox::selectPage(int page) {
    // setCurrentIndex signals only on a real change, so reselecting the shown tab must display the
    // page directly.
    if (ui_->ScoreTabControl->currentIndex() == page)
        displayPage();
    else
        ui_->ScoreTabControl->setCurrentIndex(page);  // displays it
}

void TEditBox::displayPage() {
    // The previous loaded_ is restored at the end, so a call inside openDate leaves it false and a
    // call on a loaded day does not count its own field fills as typing.
    const bool wasLoaded = loaded_;
    loaded_ = false;
    const DayPage& page = pages_->page(currentPage());
    // Clearing the index before setting the edit text makes the box show the page's stored name
    // rather than a list entry.
    ui_->CenterComboBox->setCurrentIndex(-1);
    ui_->CenterComboBox->setEditText(fromCp932(page.centre));
    ui_->EventComboBox->setCurrentIndex(-1);
    ui_->EventComboBox->setEditText(fromCp932(page.event));
    ui_->NextPageCheckBox->setChecked(page.continues);
    for (int i = 0; i < kGamesPerPage; ++i) cells_[static_cast<std::size_t>(i)]->setText(utf8(page.gameText(i)));
    QStringList memo;
    for (const std::string& line : page.memo) memo << fromCp932(line);
    ui_->Memo->setPlainText(memo.join(QLatin1Char('\n')));
    // The memo exactly as displayed, which MemoExit compares against to skip a memo that was not
    // changed.
    memoShown_ = ui_->Memo->toPlainText();
    updateCount();
    showTotals();
    if (isEnabled()) focusFirstEmptyField();
    loaded_ = wasLoaded;
}

void TEditBox::showTotals() {
    const int p = currentPage();
    const DayPage& page = pages_->page(p);
    QLabel* const subtotals[] = {ui_->SubTotal1, ui_->SubTotal2, ui_->SubTotal3};
    for (int s = 0; s < 3; ++s) subtotals[s]->setText(utf8(page.subtotalText(s)));
    QLabel* const numbers[] = {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5,
                               ui_->Label6, ui_->Label7, ui_->Label8, ui_->Label9};
    const int first = pages_->firstGameNumber(p);
    // Each page numbers its games from firstGameNumber: if it is 10, the labels read 10 to 18.
    for (int i = 0; i < kGamesPerPage; ++i) numbers[i]->setText(QString::number(first + i));
    ui_->NextPageCheckBox->setVisible(pages_->continuesVisible(p));
    ui_->NextPageCheckBox->setEnabled(pages_->continuesEnabled(p));
    // Setting a tab's text lays the whole bar out again, even for the same text.
    for (int q = 0; q < DayPages::kPages; ++q) {
        const QString caption = utf8(pages_->tabCaption(q));
        if (ui_->ScoreTabControl->tabText(q) != caption) ui_->ScoreTabControl->setTabText(q, caption);
    }

    // The total score, its label and button, and the average are shown only on a page that ends a
    // chain; they keep their room when hidden.
    const bool ends = pages_->endsChain(p);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->TotalScoreLabel, ui_->EditAvgSpeedButton, ui_->TotalScore,
                                                      ui_->Average}) {
        w->setVisible(ends);
    }
    ui_->TotalScore->setText(utf8(pages_->totalScoreText(p)));
    ui_->Average->setText(utf8(pages_->averageText(p)));
    ui_->Average->setToolTip(utf8(pages_->averageHint(p)));

    ui_->GameCount->setText(QString::number(pages_->dayGames()));
    ui_->AllTotalScore->setText(utf8(pages_->dayTotalText()));
    ui_->AllAverage->setText(utf8(pages_->dayAverageText()));
    ui_->AllAverage->setToolTip(utf8(pages_->dayAverageHint()));

    // A page that inherits its names from the page before gets disabled name boxes.
    const bool names = !pages_->inheritsNames(p);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->CenterLabel, ui_->CenterComboBox, ui_->EventLabel1,
                                                      ui_->EventLabel2, ui_->EventComboBox}) {
        w->setEnabled(names);
    }
}

void TEditBox::focusFirstEmptyField() {
    // Outside the add mode the score panel is disabled, so the focus goes to the close button
    // instead.
    if (!ui_->ScorePanel->isEnabled()) {
        ui_->CancelButton->setFocus();
        return;
    }
    const FirstEmptyField field = pages_->firstEmptyField(currentPage());
    switch (field.kind) {
        case FirstEmptyField::Centre:
            ui_->CenterComboBox->setFocus();
            break;
        case FirstEmptyField::Event:
            ui_->EventComboBox->setFocus();
            break;
        case FirstEmptyField::Game:
            cells_[static_cast<std::size_t>(field.game)]->setFocus();
            break;
        case FirstEmptyField::Memo:
            ui_->Memo->setFocus();
            break;
    }
}

void TEditBox::updateCount() {
    QStringList lines = memoLines();
    // A trailing empty line is not counted: "a" followed by a line break lays out as "a" and "",
    // so the count is 1.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    ui_->CountLabel->setText(QString::number(lines.size()) + text(edit_box_text::kLines));
}

// Returns the memo's lines as laid out, one entry per wrapped line, because a shown line is a
// stored line. A paragraph longer than the memo's width comes back as several lines, and an empty
// memo gives an empty list.
QStringList TEditBox::memoLines() const {
    QStringList lines;
    const QTextDocument* doc = ui_->Memo->document();
    if (doc->isEmpty()) return lines;
    auto* layout = doc->documentLayout();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // Asking for the bounding rect forces the block's layout, so its line breaks exist before
        // they are read.
        layout->blockBoundingRect(block);  // lays the block out at the memo's width
        const QTextLayout* tl = block.layout();
        const QString t = block.text();
        if (!tl || tl->lineCount() == 0) {
            lines << t;
            continue;
        }
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            lines << t.mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

// --- The editing state ---

void TEditBox::enterEditing() {
    // Nothing is marked while a load is running, while the score panel is disabled, or when the
    // calendar button is already disabled because editing has begun.
    if (!loaded_ || !ui_->CalenderSpeedButton->isEnabled() || !ui_->ScorePanel->isEnabled()) return;
    editing_ = true;
    ui_->CalenderSpeedButton->setEnabled(false);
    ui_->DataButtonPanel->hide();
    ui_->EditLabel->show();
}

void TEditBox::leaveEditing() {
    editing_ = false;
    ui_->CalenderSpeedButton->setEnabled(true);
    ui_->DataButtonPanel->show();
    ui_->EditLabel->hide();
}

// --- Fields ---

void TEditBox::refuse(const QString& message, QWidget* field, std::function<void()> repair) {
    // refusals_ counts every refusal, so a caller can compare it before and after a check to see
    // whether that check refused.
    ++refusals_;
    if (!inFocusChange_) {
        prompter().error(message);
        repair();
        return;
    }
    // A box inside a focus change would swallow the click that caused it.
    ++pendingRefusals_;
    const int page = currentPage();
    QPointer<QWidget> target(field);
    // The timer's lambda always decrements pendingRefusals_. It shows nothing once the dialog is
    // hidden, and it skips the repair if the field is gone or another page is shown.
    QTimer::singleShot(0, this, [this, message, target, page, repair = std::move(repair)] {
        --pendingRefusals_;
        if (!isVisible()) return;
        prompter().error(message);
        if (target && currentPage() == page) repair();
    });
}

void TEditBox::EditMemoExit(int game) {
    NumberEdit* cell = cells_.at(static_cast<std::size_t>(game));
    const int p = currentPage();
    // DayPages checks the cell's text against the page rules. On success the cell is rewritten
    // with the stored form of the value and the totals are redrawn.
    const Refusal refusal = pages_->setGame(p, game, cell->text().toStdString());
    if (!refusal) {
        cell->setText(utf8(pages_->page(p).gameText(game)));
        showTotals();
        return;
    }
    const QString message = utf8(refusal.message);
    // The message decides the repair: a cell that cannot be filled is cleared, one that cannot be
    // emptied just gets the focus back, and any other value is selected for retyping.
    if (refusal.message == day_pages_text::kCannotFill) {
        refuse(message, cell, [cell] {
            cell->clear();
            cell->setFocus();
        });
    } else if (refusal.message == day_pages_text::kCannotEmpty) {
        refuse(message, cell, [cell] { cell->setFocus(); });
    } else {
        refuse(message, cell, [cell] {
            cell->setFocus();
            cell->selectAll();
        });
    }
}

void TEditBox::fillNameBox(QComboBox* box, const std::vector<std::string>& list, int selected, const QString& shown) {
    // Signals are blocked so that refilling the box fires no editTextChanged or activated, which
    // would mark the day as edited or reorder the list.
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& name : list) box->addItem(fromCp932(name));
    box->setCurrentIndex(selected);
    box->setEditText(shown);
}

void TEditBox::pickName(QComboBox* box, std::vector<std::string>& list, int index) {
    // Index 0 is already at the top and -1 is no item. While suspended_ is set by arrow keys or
    // the wheel, browsing through the list does not reorder it.
    if (suspended_ || index <= 0) return;
    // The picked name moves to the front of the vector, and the box is refilled to match with that
    // name selected: picking index 3 leaves it at index 0.
    moveNameToTop(list, index);
    fillNameBox(box, list, 0, fromCp932(list.front()));
}

bool TEditBox::removeListedName(QComboBox* box, std::vector<std::string>& list) {
    const QString shown = box->currentText();
    const int at = findName(list, toCp932(shown));
    // Returns true whenever the shown name is in the list, even if removal is then declined, so
    // the Delete key is consumed. Otherwise Delete edits the text as usual.
    if (shown.isEmpty() || at < 0) return false;
    if (prompter().confirmDiscard(shown + text(edit_box_text::kRemoveName))) {
        list.erase(list.begin() + at);
        fillNameBox(box, list, -1, QString());
        enterEditing();
    }
    return true;
}

void TEditBox::nameBoxExit(QComboBox* box, std::vector<std::string>& list, bool centre) {
    const int p = currentPage();
    const QString shown = box->currentText();
    const int index = box->currentIndex();
    // An untouched name keeps its bytes, even those without a Unicode form.
    const std::string& stored = centre ? pages_->page(p).centre : pages_->page(p).event;
    // A listed entry whose text matches keeps the list's bytes, an unchanged page name keeps its
    // stored bytes, and only other text is encoded afresh.
    std::string bytes;
    if (index >= 0 && index < static_cast<int>(list.size()) &&
        fromCp932(list[static_cast<std::size_t>(index)]) == shown)
        bytes = list[static_cast<std::size_t>(index)];
    else if (shown == fromCp932(stored))
        bytes = stored;
    else
        bytes = toCp932(shown);
    // The entry counts as listed only when the selected index holds exactly these bytes.
    const bool listed =
        index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)] == bytes;
    const NameBoxState after = leaveNameBox(list, {bytes, listed ? index : -1}, suspended_);
    // A suspension lasts only until the box is left once.
    suspended_ = false;
    fillNameBox(box, list, after.selected, fromCp932(after.text));
    if (centre)
        pages_->setCentre(p, after.text);
    else
        pages_->setEvent(p, after.text);
}

void TEditBox::CenterComboBoxExit() { nameBoxExit(ui_->CenterComboBox, centres_, true); }

void TEditBox::EventComboBoxExit() { nameBoxExit(ui_->EventComboBox, events_, false); }

void TEditBox::MemoExit() {
    // An unchanged memo is not checked again. After a refusal memoShown_ keeps its old value, so
    // the next exit checks the memo once more.
    if (ui_->Memo->toPlainText() == memoShown_) return;
    std::vector<std::string> lines;
    for (const QString& line : memoLines()) lines.push_back(toCp932(line));
    const Refusal refusal = pages_->setMemo(currentPage(), lines);
    if (refusal) {
        QPlainTextEdit* memo = ui_->Memo;
        refuse(utf8(refusal.message), memo, [memo] { memo->setFocus(); });
        return;
    }
    memoShown_ = ui_->Memo->toPlainText();
}

void TEditBox::NextPageCheckBoxClick() {
    enterEditing();
    const int p = currentPage();
    // When the pages refuse the new state, the check box is reset to the page's stored flag.
    if (!pages_->setContinues(p, ui_->NextPageCheckBox->isChecked()))
        ui_->NextPageCheckBox->setChecked(pages_->page(p).continues);
    showTotals();
}

void TEditBox::EditAvgSpeedButtonClick() {
    if (pages_->toggleAverageForm(currentPage())) showTotals();
}

// --- Dates ---

void TEditBox::DataButtonClick(Navigation to) {
    // With fewer than two dated records there is nowhere to move.
    if (pages_->recordCount() < 2) return;
    // The record panel is disabled and loaded_ cleared during the move, so the load is not counted
    // as typing and the buttons cannot be pressed again meanwhile.
    ui_->RecordPanel->setEnabled(false);
    loaded_ = false;
    if (pages_->go(to)) {
        showDate();
        showRecord();
        selectPage(0);
    } else {
        focusFirstEmptyField();
    }
    loaded_ = true;
    ui_->RecordPanel->setEnabled(true);
    leaveEditing();
}

void TEditBox::CalenderSpeedButtonClick() {
    const std::optional<Date> chosen = helpers_.chooseDate(pages_->date());
    // No date chosen, or the same date, changes nothing.
    if (!chosen || *chosen == pages_->date()) return;
    // The first page is selected before the check, so it is also shown when the date is refused.
    selectPage(0);
    // Outside the add mode only a date already in the index can be opened.
    if (mode_ != EditMode::AddModify && !pages_->inIndex(*chosen)) {
        prompter().error(utf8(dateText(*chosen) + day_pages_text::kNoDataToShow));
        return;
    }
    openDate(*chosen);
}

// --- OK, 連続入力 ---

bool TEditBox::OkButtonClick() {
    // While a refusal is still waiting to be shown, OK does nothing.
    if (pendingRefusals_ > 0) return false;
    switch (mode_) {
        case EditMode::AddModify:
            return saveDay();
        // Deleting and changing the date return false, so the dialog stays open on the day shown
        // afterwards.
        case EditMode::Delete:
            deleteDay();
            return false;
        case EditMode::ChangeDate:
            changeDay();
            return false;
    }
    return false;
}

void TEditBox::ContinueButtonClick() {
    if (pendingRefusals_ > 0 || mode_ != EditMode::AddModify) return;
    // 連続入力 saves and, on success, redisplays the page while the dialog stays open.
    if (saveDay()) displayPage();
}

bool TEditBox::saveDay() {
    const SaveResult result = pages_->save();
    switch (result.status) {
        case SaveResult::Refused:
            // A refused save shows the page the pages name before the message.
            selectPage(result.page);
            prompter().error(utf8(result.message));
            return false;
        // Nothing was entered: the focus returns to the first empty field and the editing state
        // ends.
        case SaveResult::Blank:
            focusFirstEmptyField();
            leaveEditing();
            return false;
        case SaveResult::Emptied:
            // Emptied pages would leave the day in the book: its removal is asked for.
            if (!prompter().confirmDiscard(text(edit_box_text::kRemoveEmptiedDay))) {
                focusFirstEmptyField();
                return false;
            }
            pages_->deleteDay(DeleteMethod::DataOnly);
            showRecord();
            leaveEditing();
            return true;
        case SaveResult::Truncated:
            // What could not be saved stays on screen and goes to the
            // clipboard, so that it can be kept elsewhere.
            displayPage();
            prompter().warning(utf8(result.message) + QLatin1Char('\n') + text(edit_box_text::kCopiedUnsaved));
            // always is true, so the unsaved text is copied even when copying after saves is off.
            copyDayText(true);
            return false;
        case SaveResult::Saved:
            break;
    }
    // A full save copies the day's text only when copying after saves was asked for.
    if (input_.clipboardCopy) copyDayText(false);
    leaveEditing();
    return true;
}

void TEditBox::copyDayText(bool always) {
    // always overrides the input's clipboard setting.
    if (!always && !input_.clipboardCopy) return;
    QStringList lines;
    for (const std::string& line : pages_->dayText(input_.clipboardHeader, input_.clipboardFooter))
        lines << fromCp932(line);
    helpers_.copyAfterSave(lines, input_.clipboardVision);
}

// True means the dialog stays open: the day was being edited and the user declined to discard the
// typing.
bool TEditBox::keepTypedDay() { return editing_ && !prompter().confirmDiscard(text(edit_box_text::kDiscardTyped)); }

void TEditBox::keyPressEvent(QKeyEvent* event) {
    // Escape is swallowed when the user keeps the typing; otherwise the dialog handles it as
    // usual.
    if (event->matches(QKeySequence::Cancel) && keepTypedDay()) {
        event->accept();
        return;
    }
    PlacedDialog::keyPressEvent(event);
}

void TEditBox::closeEvent(QCloseEvent* event) {
    // The question is asked only while the dialog is visible, so closing a hidden box never
    // prompts.
    if (isVisible() && keepTypedDay()) {
        event->ignore();
        return;
    }
    PlacedDialog::closeEvent(event);
}

void TEditBox::deleteDay() {
    const std::optional<DeleteMethod> method = helpers_.chooseDeleteMethod(pages_->canDeleteWithDate());
    // No method chosen, or a delete that fails, leaves the day and redisplays the current page.
    if (method && pages_->deleteDay(*method)) {
        showDate();
        showRecord();
        leaveEditing();
        selectPage(0);
        return;
    }
    displayPage();
}

void TEditBox::changeDay() {
    const std::optional<Date> chosen = helpers_.chooseDate(pages_->date());
    // No date chosen, or the same date, just redisplays the page.
    if (!chosen || *chosen == pages_->date()) {
        displayPage();
        return;
    }
    const DateChangeResult result = pages_->changeDate(*chosen);
    if (result.status == DateChangeResult::Refused) {
        prompter().error(utf8(result.message));
        displayPage();
        return;
    }
    showDate();
    showRecord();
    leaveEditing();
    selectPage(0);
    // A move that had to drop data still completes, and its warning follows the new date's
    // display.
    if (result.status == DateChangeResult::Truncated) prompter().warning(utf8(result.message));
}

// --- Keys and focus ---

int TEditBox::cellIndex(QObject* watched) const {
    // The index of the watched object in cells_, or -1 if it is not a cell.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i] == watched) return static_cast<int>(i);
    }
    return -1;
}

bool TEditBox::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Read while the focus changes, this is where the focus is going, which lets a move to Cancel
    // skip the check.
    QWidget* towards = QApplication::focusWidget();
    // Leaving towards キャンセル discards the page anyway.
    const bool leaving = type == QEvent::FocusOut && loaded_ && isFocusChangeWithinWindow(event);
    // Marks the handler as running inside a focus change, so refuse posts its message box instead
    // of showing it there.
    auto leave = [this](auto&& handler) {
        inFocusChange_ = true;
        handler();
        inFocusChange_ = false;
    };

    if (watched == ui_->ScoreTabControl && type == QEvent::MouseButtonPress && loaded_) {
        // The field being edited is left before the page changes, so that
        // its refusal speaks first and the page stays. The click may have
        // taken the focus already: its refusal is then on its way.
        if (pendingRefusals_ > 0) return true;
        const int before = refusals_;
        QWidget* field = focusWidget();
        if (const int cell = cellIndex(field); cell >= 0)
            EditMemoExit(cell);
        else if (field == ui_->Memo)
            MemoExit();
        // The press is swallowed only when checking the current field refused, which keeps the
        // page on the refused field.
        return refusals_ != before;
    }

    if (const int cell = cellIndex(watched); cell >= 0) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Left and Right move between cells instead of the cursor moving within the short
            // number.
            if (key == Qt::Key_Left || key == Qt::Key_Right) {
                focusNextPrevChild(key == Qt::Key_Right);
                return true;
            }
        } else if (leaving && towards != ui_->CancelButton) {
            leave([this, cell] { EditMemoExit(cell); });
        }
        return false;
    }

    if (watched == ui_->CenterComboBox || watched == ui_->EventComboBox) {
        auto* box = static_cast<QComboBox*>(watched);
        const bool centre = box == ui_->CenterComboBox;
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return moves on to the next field instead of reaching the dialog's default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            if (key == Qt::Key_Up || key == Qt::Key_Down) suspended_ = true;
            if (key == Qt::Key_Delete) {
                // Delete with the list open is swallowed; with it closed, Delete removes a listed
                // name.
                if (box->view()->isVisible()) return true;
                return removeListedName(box, centre ? centres_ : events_);
            }
        } else if (type == QEvent::Wheel) {
            suspended_ = true;
        } else if (leaving) {
            leave([this, centre] { centre ? CenterComboBoxExit() : EventComboBoxExit(); });
        }
        return false;
    }

    if (watched == ui_->Memo) {
        if (type == QEvent::FocusIn && isFocusChangeWithinWindow(event)) {
            // Coming from another field puts the cursor at the end of the memo.
            ui_->Memo->moveCursor(QTextCursor::End);
        } else if (leaving && towards != ui_->CancelButton) {
            leave([this] { MemoExit(); });
        }
        return false;
    }
    return PlacedDialog::eventFilter(watched, event);
}

}  // namespace pinzo
