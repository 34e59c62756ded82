// The main window's commands that enter and correct days: the edit dialog in
// its three modes and what follows its closing, the double click on a row,
// the memo list, the line editors of the fixed memo, header and footer, and
// the clipboard options.

#include <QAction>
#include <QDate>
#include <QItemSelectionModel>

#include <algorithm>
#include <optional>

#include "app/main_box.h"
#include "app/score_document.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "core/memo_list.h"
#include "dialogs/add_box.h"
#include "dialogs/calender_box.h"
#include "dialogs/clear_box.h"
#include "dialogs/clipboard_box.h"
#include "dialogs/edit_box.h"
#include "dialogs/memo_box.h"
#include "platform/qt_text.h"

namespace pinzo {

namespace {

namespace edit_text {
inline constexpr const char* kFixedMemoCaption = "定型文の編集";
inline constexpr const char* kHeaderCaption = "ヘッダの編集";
inline constexpr const char* kFooterCaption = "フッタの編集";
}  // namespace edit_text

// The row's date: the first ten characters of its caption.
std::optional<Date> rowDate(const ScoreRow& row) {
    // The text is cut to ten characters and read as yyyy/MM/dd. A caption that does not parse
    // gives no date, and the callers then fall back.
    const QDate d = QDate::fromString(QString::fromStdString(std::string(row.cellText(ColDate).substr(0, 10))),
                                      QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) return std::nullopt;
    return Date{d.year(), d.month(), d.day()};
}

// The row's "Page" cell, 1..5, as a tab index.
int rowPage(const ScoreRow& row) {
    // "3" gives tab 2. Text that is not a number reads as 0, which becomes -1 and is clamped to
    // tab 0. Numbers above the last page are clamped to the last tab.
    return std::clamp(QString::fromStdString(row.cellText(ColPage)).toInt() - 1, 0, DayPages::kPages - 1);
}

}  // namespace

// The small dialogs the edit dialog opens, run through the window's runner
// so that tests can script them; each keeps its stored place.
class TMainBox::EditHelpers : public QObject, public EditBoxHelpers {
public:
    // Parented to the window, so the window deletes it.
    explicit EditHelpers(TMainBox& window) : QObject(&window), w_(window) {}
    void setDialog(QWidget* dialog) { dialog_ = dialog; }

    // The calendar box's place is saved even when the user cancels.
    std::optional<Date> chooseDate(Date shown) override {
        TCalenderBox box(shown, w_.program().Position.Calender, *w_.services_.prompter, &w_);
        const int result = w_.services_.dialogRunner->run(box);
        w_.program().Position.Calender = box.position();
        if (result != QDialog::Accepted) return std::nullopt;
        return box.date();
    }

    std::optional<DeleteMethod> chooseDeleteMethod(bool withDateAllowed) override {
        // Centred over the edit dialog; it stores no place.
        TClearBox box(DeleteMethod::WithDate, withDateAllowed, dialog_ ? dialog_ : &w_);
        if (w_.services_.dialogRunner->run(box) != QDialog::Accepted) return std::nullopt;
        return box.method();
    }

    void copyAfterSave(const QStringList& lines, bool show) override {
        std::vector<std::string> text;
        text.reserve(static_cast<std::size_t>(lines.size()));
        // The lines are converted to CP932 before copying. The call returns the clipboard box's
        // new place, which is stored back.
        for (const QString& line : lines) text.push_back(toCp932(line));
        w_.program().Position.Clip = pinzo::copyAfterSave(text, *w_.services_.desktop, show, *w_.services_.dialogRunner,
                                                          w_.program().Position.Clip, *w_.services_.prompter, &w_);
    }

private:
    TMainBox& w_;
    // Stays null until setDialog is called. The clear box then centres on the window instead.
    QWidget* dialog_ = nullptr;
};

void TMainBox::connectEditActions() {
    // The same helper as in connectActions: triggered goes to the handler, with the window as
    // context.
    auto on = [this](ActionId name, auto handler) { connect(action(name), &QAction::triggered, this, handler); };
    on(ActionId::AddDataAction, [this] { AddDataActionExecute(); });
    on(ActionId::DeleteDataAction, [this] { DeleteDataActionExecute(); });
    on(ActionId::ModifyDateAction, [this] { ModifyDateActionExecute(); });
    on(ActionId::MemoAction, [this] { MemoActionExecute(); });
    on(ActionId::FixedMemoAction, [this] { FixedMemoActionExecute(); });
    on(ActionId::HeaderAction, [this] { HeaderActionExecute(); });
    on(ActionId::FooterAction, [this] { FooterActionExecute(); });
    on(ActionId::ClipBoardCopyAction, [this] { ClipBoardCopyActionExecute(); });
    connect(listView_, &QAbstractItemView::doubleClicked, this, [this] { ScoreListViewDblClick(); });
    // Runs once at connection, so the header, footer, title and vision options start in step with
    // the copy option's check.
    enableClipboardOptions();
}

void TMainBox::enableClipboardOptions() {
    // Those four options only matter while copying to the clipboard is on.
    const bool copying = action(ActionId::ClipBoardCopyAction)->isChecked();
    for (ActionId name : {ActionId::HeaderAction, ActionId::FooterAction, ActionId::TitleAction, ActionId::ClipBoardVisionAction}) {
        action(name)->setEnabled(copying);
    }
}

void TMainBox::ClipBoardCopyActionExecute() {
    // The new copy setting is stored in the document before the dependent options are enabled or
    // disabled.
    collectScoreFileSettings();
    enableClipboardOptions();
}

void TMainBox::AddDataActionExecute() { editCommand(EditMode::AddModify); }
void TMainBox::DeleteDataActionExecute() { editCommand(EditMode::Delete); }
void TMainBox::ModifyDateActionExecute() { editCommand(EditMode::ChangeDate); }

void TMainBox::editCommand(EditMode mode) {
    const QModelIndexList selected = listView_->selectionModel()->selectedRows();
    // Only one selected row with a readable date opens that day and page. No selection, several
    // rows or a bad date open today on the first page.
    if (selected.size() == 1) {
        const ScoreRow& row = model_->row(selected.front().row());
        if (const std::optional<Date> date = rowDate(row)) {
            openEditBox(*date, rowPage(row), mode);
            return;
        }
    }
    openEditBox(services_.clock->today(), 0, mode);
}

void TMainBox::ScoreListViewDblClick() {
    // Double-clicking edits only while the data modify option is checked.
    if (!action(ActionId::DataModifyAction)->isChecked()) return;
    const QModelIndexList selected = listView_->selectionModel()->selectedRows();
    if (selected.size() != 1) return;
    const ScoreRow& row = model_->row(selected.front().row());
    if (const std::optional<Date> date = rowDate(row)) openEditBox(*date, rowPage(row), EditMode::AddModify);
}

EditBoxInput TMainBox::editInput(Date date, int page, EditMode mode) {
    EditBoxInput input;
    input.date = date;
    input.page = page;
    input.mode = mode;
    input.remainderForm = program().Setup.EditDecimalPoint;
    input.centres = document_->centres();
    input.events = document_->events();
    // The fixed memo is passed only while its option is checked. Otherwise the input keeps its
    // default.
    if (action(ActionId::FixedMemoAction)->isChecked()) input.fixedMemo = scoreFile().Edit.M;
    input.fullMemo = action(ActionId::FullMemoAction)->isChecked();
    input.clipboardCopy = action(ActionId::ClipBoardCopyAction)->isChecked();
    input.clipboardVision = action(ActionId::ClipBoardVisionAction)->isChecked();
    input.clipboardHeader = scoreFile().Option.H;
    input.clipboardFooter = scoreFile().Option.F;
    input.position = program().Position.Edit;
    return input;
}

void TMainBox::prepareEditBox() {
    // The edit box is kept between openings and built only when none exists.
    if (editBox_) return;
    // The helpers are created once and kept for every later edit box.
    if (!editHelpers_) editHelpers_ = new EditHelpers(*this);
    editBox_ = new TEditBox(document_->book(), action(ActionId::FullMemoAction)->isChecked(), *services_.prompter,
                            *editHelpers_, this);
    editHelpers_->setDialog(editBox_);
    // The newest listed day, shown once unseen: the fonts of its names and
    // memo are then loaded before the user opens a day. A listed day is in
    // the date index, so showing it adds nothing there.
    int newest = 0;
    // row.date is a date number. With an empty list it stays 0 and no day is prepared.
    for (const ScoreRow& row : model_->rows()) newest = std::max(newest, row.date);
    const Date day = Date::fromNumber(newest);
    // A number that is not a real date also skips the early prepare.
    if (newest > 0 && isValidDate(day.year, day.month, day.day)) {
        editBox_->prepare(editInput(day, 0, EditMode::AddModify));
    }
}

void TMainBox::openEditBox(Date date, int page, EditMode mode) {
    EditBoxInput input = editInput(date, page, mode);
    // A kept box is reused only when fits accepts the new input. Otherwise it is deleted before
    // prepareEditBox runs.
    if (editBox_ && !editBox_->fits(input)) delete editBox_;
    prepareEditBox();
    TEditBox& box = *editBox_;
    box.prepare(std::move(input));
    // The dialog's return value is not used. editResult holds what happened however the box
    // closed.
    services_.dialogRunner->run(box);
    EditBoxResult result = box.editResult();
    if (result.changed) document_->markEdited();
    // The remainder form, centres, events and box position are written back after every opening,
    // even when no day changed.
    program().Setup.EditDecimalPoint = result.remainderForm;
    // The view is rebuilt only when a day changed.
    if (result.changed) PinzoTabControlChange();
    document_->setCentres(std::move(result.centres));
    document_->setEvents(std::move(result.events));
    program().Position.Edit = result.position;
}

void TMainBox::MemoActionExecute() {
    const std::vector<int> rows = selectedOrAllRows();
    std::vector<MemoRow> memoRows;
    memoRows.reserve(rows.size());
    for (int r : rows) {
        const ScoreRow& row = model_->row(r);
        bool isNumber = false;
        // A position cell that is not a number, or is negative, becomes -1 for the memo list.
        const int position = QString::fromStdString(row.cellText(ColPos)).toInt(&isNumber);
        memoRows.push_back({row.cellText(ColDate), row.cellText(ColPage), row.cellText(ColCentre),
                            row.cellText(ColEvent), isNumber && position >= 0 ? position : -1});
    }
    TMemoBox box(std::move(memoRows), document_->book(), program().Position.Memo, *services_.prompter, this);
    services_.dialogRunner->run(box);
    program().Position.Memo = box.position();
}

namespace {

// The text editor on one of the window's line lists; the option shows
// whether lines remain, whatever closed the editor.
void editLines(TMainBox& window, DialogRunner& runner, Prompter& prompter, DialogPosition& position,
               const char* caption, std::vector<std::string>& lines, QAction* option) {
    TAddBox box(QString::fromUtf8(caption), lines, position, prompter, &window);
    const int result = runner.run(box);
    // The box position is kept on any close. The lines are replaced only when the user accepts.
    position = box.position();
    if (result == QDialog::Accepted) lines = box.lines();
    // The option ends up checked only if lines remain. Accepting an empty list turns the option
    // off, and a cancelled editor on an empty list leaves it off too.
    option->setChecked(!lines.empty());
}

}  // namespace

void TMainBox::FixedMemoActionExecute() {
    // The fixed memo lines stored in the score file are edited, and the fixed memo option follows
    // whether any remain.
    editLines(*this, *services_.dialogRunner, *services_.prompter, program().Position.Add, edit_text::kFixedMemoCaption,
              scoreFile().Edit.M, action(ActionId::FixedMemoAction));
}

void TMainBox::HeaderActionExecute() {
    // The header, footer and fixed memo editors share one stored place, Position.Add.
    editLines(*this, *services_.dialogRunner, *services_.prompter, program().Position.Add, edit_text::kHeaderCaption,
              scoreFile().Option.H, action(ActionId::HeaderAction));
}

void TMainBox::FooterActionExecute() {
    // The footer lines feed the clipboard footer that editInput passes to the edit box.
    editLines(*this, *services_.dialogRunner, *services_.prompter, program().Position.Add, edit_text::kFooterCaption,
              scoreFile().Option.F, action(ActionId::FooterAction));
}

}  // namespace pinzo
