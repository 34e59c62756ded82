/*
 * Edits the database views as a working copy and hands them back through views() only after OK;
 * until then result_ still holds the views passed in. The tab bar picks which view is shown
 * (shown_). showTab copies working_[shown_] into the form, and storeTab copies the form back.
 * storeTab must run before shown_ changes and again on OK, because the shown tab is written back
 * at no other time. The centre and event conditions are written straight into working_: an add
 * runs TConditionBox through the runner and fills the first empty slot, and a delete moves the
 * later slots up.
 */
#include "dialogs/database_box.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

#include "dialogs/condition_box.h"
#include "platform/dialog_runner.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "ui_database_box.h"

namespace pinzo {

namespace database_box_text {
// Captions for the condition dialog and the texts of the warnings and the delete question; u8
// turns each into a QString.
inline constexpr const char* kCentreCaption = "センター名の条件";
inline constexpr const char* kEventCaption = "イベント名の条件";
inline constexpr const char* kNoRoom = "これ以上、条件は追加できません。";
inline constexpr const char* kSelectFirst = "先に削除する項目を選択してください。";
inline constexpr const char* kDeleteQuestion = "指定した項目を削除してもよろしいですか？";
}  // namespace database_box_text

namespace {

// kTabWidth is each tab's minimum width in pixels, set through the tab bar's style sheet. kPeriods
// and kGameChoices bound the period and game indexes that the constructor lets through to the
// combo boxes.
constexpr int kTabWidth = 40;
constexpr int kPeriods = 7;
constexpr int kGameChoices = 9;

QString u8(const char* text) { return QString::fromUtf8(text); }

// A choice the lists cannot show opens as the first one.
int withinChoices(int value, int count) { return value >= 0 && value < count ? value : 0; }

}  // namespace

TDataBaseBox::TDataBaseBox(const Views& views, const std::vector<std::string>& centres,
                           const std::vector<std::string>& events, DialogPosition position,
                           DialogPosition conditionPosition, Prompter& prompter, DialogRunner& runner, QWidget* parent)
    : PlacedDialog(position, prompter, parent),
      working_(views),
      result_(views),
      centres_(centres),
      events_(events),
      conditionPosition_(conditionPosition),
      runner_(runner),
      ui_(std::make_unique<Ui::TDataBaseBox>()) {
    ui_->setupUi(this);
    bindOkCancel(ui_->OkButton, ui_->CancelButton);

    // Every view is brought into range before any is shown, so showTab can set the combos and
    // radio buttons straight from the stored numbers. Period goes to the nearer end (9 becomes 6,
    // -2 becomes 0), while an out-of-range Game falls back to the first choice (9 becomes 0).
    for (DatabaseViewSettings& v : working_) {
        // The tab the window opens such a view on.
        v.Period = std::clamp(v.Period, 0, kPeriods - 1);
        v.Game = withinChoices(v.Game, kGameChoices);
        // The filter reads any other value as exclude, and so it is written.
        v.CenterSelect = v.CenterSelect != 0 ? 1 : 0;
    }

    QTabBar* tabs = ui_->DataBaseTabControl;
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(kTabWidth));
    // The labels start at DB1, so tab index i shows working_[i]; shown_ starts at 0 to match
    // setCurrentIndex(0).
    for (int i = 1; i <= kDatabaseViews; ++i) tabs->addTab(QStringLiteral("DB%1").arg(i));
    tabs->setCurrentIndex(0);
    // Connected only once the tabs exist, so the current-index change from adding the first tab
    // never reaches the handler.
    connect(tabs, &QTabBar::currentChanged, this, &TDataBaseBox::DataBaseTabControlChange);

    centreSelect_ = radioGroup(ui_->CenterSelectRadioGroup);
    eventSelect_ = radioGroup(ui_->EventSelectRadioGroup);
    // Each list gets exactly kConditions items, which showConditions only retitles; the count
    // never changes, so a row number is always the index of a condition slot.
    for (QListWidget* list : {ui_->CenterListBox, ui_->EventListBox}) {
        for (int i = 0; i < kConditions; ++i) list->addItem(QString());
        list->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Always three lines, each as high as the font makes it.
        list->setFixedHeight(kConditions * list->sizeHintForRow(0) + 2 * list->frameWidth());
        // The minimum width is the advance of fourteen copies of one character in the list's own
        // font.
        list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(14, QChar(0x30DC))));
    }
    connect(ui_->CenterButton, &QPushButton::clicked, this, &TDataBaseBox::CenterButtonClick);
    connect(ui_->EventButton, &QPushButton::clicked, this, &TDataBaseBox::EventButtonClick);
    connect(ui_->CenterDeleteButton, &QPushButton::clicked, this, &TDataBaseBox::CenterDeleteButtonClick);
    connect(ui_->EventDeleteButton, &QPushButton::clicked, this, &TDataBaseBox::EventDeleteButtonClick);

    // The form opens on working_[0], filled before finishForm runs.
    showTab();
    finishForm();
}

TDataBaseBox::~TDataBaseBox() = default;

// Pointers into the view's own three fields, in slot order, so writing through them edits working_
// directly; they are valid only as long as that view.
std::array<std::string*, TDataBaseBox::kConditions> TDataBaseBox::conditions(DatabaseViewSettings& view, Kind kind) {
    if (kind == Kind::Centre) return {&view.Center1, &view.Center2, &view.Center3};
    return {&view.Event1, &view.Event2, &view.Event3};
}

TDataBaseBox::ConditionControls TDataBaseBox::controls(Kind kind) const {
    if (kind == Kind::Centre) return {ui_->CenterListBox, centreSelect_};
    return {ui_->EventListBox, eventSelect_};
}

// Clearing the selection and the current row means a later delete finds nothing selected until the
// user picks a line, so an add or a tab switch never leaves an old row chosen.
void TDataBaseBox::showConditions(Kind kind) {
    QListWidget* list = controls(kind).list;
    const auto lines = conditions(working_[static_cast<std::size_t>(shown_)], kind);
    for (int i = 0; i < kConditions; ++i) list->item(i)->setText(fromCp932(*lines[static_cast<std::size_t>(i)]));
    list->clearSelection();
    list->setCurrentRow(-1);
}

// button(v.CenterSelect) relies on the constructor having reduced CenterSelect to 0 or 1;
// EventSelect is a flag and is mapped to the same two ids.
void TDataBaseBox::showTab() {
    const DatabaseViewSettings& v = working_[static_cast<std::size_t>(shown_)];
    ui_->TitleEdit->setText(fromCp932(v.Title));
    ui_->PeriodComboBox->setCurrentIndex(v.Period);
    ui_->GameComboBox->setCurrentIndex(v.Game);
    showConditions(Kind::Centre);
    showConditions(Kind::Event);
    centreSelect_->button(v.CenterSelect)->setChecked(true);
    eventSelect_->button(v.EventSelect ? 1 : 0)->setChecked(true);
    ui_->CenterWordCheckBox->setChecked(v.CenterWord);
    ui_->EventWordCheckBox->setChecked(v.EventWord);
}

void TDataBaseBox::storeTab() {
    DatabaseViewSettings& v = working_[static_cast<std::size_t>(shown_)];
    QString title = ui_->TitleEdit->text();
    title.remove(QLatin1Char('\r'));
    title.remove(QLatin1Char('\n'));
    // An untouched title keeps its bytes, even those without a Unicode form
    // (CR and LF never occur inside a Shift-JIS character).
    QString shown = fromCp932(v.Title);
    shown.remove(QLatin1Char('\r'));
    shown.remove(QLatin1Char('\n'));
    // A title the user left alone keeps its stored bytes, minus any CR or LF. Only an edited title
    // is encoded again from the form's text, so bytes that decode to no exact Unicode form survive
    // opening and closing the dialog.
    if (title == shown) {
        std::erase_if(v.Title, [](char c) { return c == '\r' || c == '\n'; });
    } else {
        v.Title = toCp932(title);
    }
    v.Period = ui_->PeriodComboBox->currentIndex();
    v.Game = ui_->GameComboBox->currentIndex();
    // The list boxes are the working copy's conditions already.
    v.CenterSelect = centreSelect_->checkedId() == 1 ? 1 : 0;
    v.EventSelect = eventSelect_->checkedId() == 1;
    v.CenterWord = ui_->CenterWordCheckBox->isChecked();
    v.EventWord = ui_->EventWordCheckBox->isChecked();
}

// Out-of-range tabs and the tab already shown are ignored, so the form is never stored twice.
// Example: switching from DB1 to DB3 stores the form into working_[0], sets shown_ to 2 and shows
// working_[2].
void TDataBaseBox::DataBaseTabControlChange(int tab) {
    if (tab < 0 || tab >= kDatabaseViews || tab == shown_) return;
    storeTab();
    shown_ = tab;
    {
        // When the handler is called directly rather than by a click, the bar still shows the old
        // tab. Blocking its signals lets setCurrentIndex move it without calling this handler
        // again.
        const QSignalBlocker quiet(ui_->DataBaseTabControl);
        ui_->DataBaseTabControl->setCurrentIndex(tab);
    }
    showTab();
}

bool TDataBaseBox::OkButtonClick() {
    // The shown tab has not been stored yet, since storing happens only when the tab changes; the
    // other tabs are already in working_.
    storeTab();
    result_ = working_;
    return true;
}

void TDataBaseBox::CenterButtonClick() { addCondition(Kind::Centre); }
void TDataBaseBox::EventButtonClick() { addCondition(Kind::Event); }
void TDataBaseBox::CenterDeleteButtonClick() { deleteCondition(Kind::Centre); }
void TDataBaseBox::EventDeleteButtonClick() { deleteCondition(Kind::Event); }

// The slots stay packed, with the filled ones first, because adds take the first empty slot and
// deletes move the rest up. A filled third slot therefore means all three are filled.
void TDataBaseBox::addCondition(Kind kind) {
    const auto lines = conditions(working_[static_cast<std::size_t>(shown_)], kind);
    if (!lines[kConditions - 1]->empty()) {
        prompter().warning(u8(database_box_text::kNoRoom));
        return;
    }
    TConditionBox box(u8(kind == Kind::Centre ? database_box_text::kCentreCaption : database_box_text::kEventCaption),
                      kind == Kind::Centre ? centres_ : events_, conditionPosition_, prompter(), this);
    const int result = runner_.run(box);
    // The condition dialog's position is kept even when it is cancelled, so it reopens where it
    // was last closed.
    conditionPosition_ = box.position();
    if (result != QDialog::Accepted) return;
    // The text goes into the first empty slot: with A, "", "" it becomes the second condition.
    const auto empty = std::find_if(lines.begin(), lines.end(), [](const std::string* s) { return s->empty(); });
    if (empty != lines.end()) **empty = toCp932(box.text());
    showConditions(kind);
}

void TDataBaseBox::deleteCondition(Kind kind) {
    const auto lines = conditions(working_[static_cast<std::size_t>(shown_)], kind);
    // With the first slot empty there are no conditions at all, so the delete ends without a
    // message.
    if (lines[0]->empty()) return;
    QListWidget* list = controls(kind).list;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    const int row = selected.isEmpty() ? -1 : list->row(selected.front());
    // A selected row whose slot is empty counts as no selection and gets the same warning.
    if (row < 0 || lines[static_cast<std::size_t>(row)]->empty()) {
        prompter().warning(u8(database_box_text::kSelectFirst));
        return;
    }
    if (!prompter().confirmDiscard(u8(database_box_text::kDeleteQuestion))) return;
    // Each later slot moves up one. Deleting row 0 of A, B, C leaves B, C, "".
    for (int i = row; i + 1 < kConditions; ++i) {
        *lines[static_cast<std::size_t>(i)] = std::move(*lines[static_cast<std::size_t>(i + 1)]);
    }
    // The last slot's string has been moved from, so it is cleared to be sure it is empty.
    lines[kConditions - 1]->clear();
    showConditions(kind);
}

}  // namespace pinzo
