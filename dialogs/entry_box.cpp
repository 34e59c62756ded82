/*
 * Runs the ranking entry dialog's form. The constructor sizes the fields, fills them through
 * FormShow and then puts byte limits on the name and team. Both buttons go through validate(): the
 * core tidies and checks the form, tidied text is written back, and either one field is refused or
 * the entry is remembered before an address goes to services_.open. Leaving the memo inside the
 * window runs MemoExit from the event filter with inFocusChange_ set. A refusal raised there is
 * deferred by refuse() and counted in pendingRefusals_, and validate() waits for that count to
 * reach zero.
 */
#include "dialogs/entry_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "ui_entry_box.h"

namespace pinzo {

namespace {

// The core's texts are UTF-8.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string utf8(const QString& s) { return s.toStdString(); }

// Focus that moves because the window is activated or deactivated, or because a popup opens, is
// not counted; only moves between the dialog's own widgets count as leaving a field.
bool isFocusChangeWithinWindow(const QEvent* event) {
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Typing stops at a number of Shift-JIS bytes, as the name fields always
// counted; a longer remembered text may shrink but not grow. What would go
// past the limit is dropped from the end of what was just typed or pasted.
class ByteLimit : public QValidator {
public:
    // before_ follows every accepted edit through textChanged, so the limit below can make room
    // for a remembered text that is already over bytes_.
    ByteLimit(QLineEdit* edit, std::size_t bytes) : QValidator(edit), bytes_(bytes), before_(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    }

    State validate(QString& input, int& pos) const override {
        // Example: bytes_ is 20 and the shown text is 24 bytes, so the limit is 24. Deleting still
        // works, but typing past 24 bytes is trimmed away.
        const std::size_t limit = std::max(bytes_, size(before_));
        // Characters are taken from just before the caret, which is the end of what was just
        // inserted, until the text fits. A surrogate pair goes as a whole so no half character is
        // left. Trimming stops at the start of the text even if the text is still too long.
        while (pos > 0 && size(input) > limit) {
            const int n = pos >= 2 && input.at(pos - 1).isLowSurrogate() && input.at(pos - 2).isHighSurrogate() ? 2 : 1;
            input.remove(pos - n, n);
            pos -= n;
        }
        // The input has already been cut down to size, so Qt never rejects the keystroke itself.
        return Acceptable;
    }

private:
    static std::size_t size(const QString& text) { return toCp932(text).size(); }
    std::size_t bytes_;
    QString before_;
};

}  // namespace

TEntryBox::TEntryBox(EntryBoxInput input, Prompter& prompter, EntryBoxServices services, QWidget* parent)
    : PlacedDialog(input.position, prompter, parent),
      ui_(std::make_unique<Ui::TEntryBox>()),
      entry_(input.entry),
      period_(entryPeriod(input.reference, input.yearMode)),
      figures_(input.figures),
      services_(std::move(services)) {
    // Without a given source the system one is used, so the check code and the stored password
    // always get one.
    if (!services_.random) services_.random = systemEntryRandom();
    ui_->setupUi(this);
    bindOkCancel(ui_->SubmitButton, ui_->CloseButton);
    connect(ui_->DelButton, &QPushButton::clicked, this, &TEntryBox::DelButtonClick);
    // The button never becomes the default when it takes focus, so Enter stays with the
    // registration.
    ui_->DelButton->setAutoDefault(false);

    // Wide enough for what each field takes, whatever the font.
    const QFontMetrics metrics(font());
    // One half-width column is the width of a '0'; the fields are sized in those columns plus a
    // small margin.
    const int halfWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    ui_->NameEdit->setMinimumWidth(halfWidth * static_cast<int>(kEntryTeamBytes + 2));
    ui_->PasswordMaskEdit->setFixedWidth(halfWidth * (kEntryPasswordMax + 3));
    // Two lines, the most it takes; a third scrolls with the caret until the memo is left.
    ui_->Memo->setFixedHeight(2 * QFontMetrics(ui_->Memo->font()).lineSpacing() + 2 * ui_->Memo->frameWidth() +
                              2 * static_cast<int>(ui_->Memo->document()->documentMargin()) + 2);
    ui_->PasswordMaskEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                               Qt::ImhPreferLatin);

    // FormShow runs before the validators exist, so each ByteLimit starts from the remembered text
    // already shown.
    FormShow(input);
    ui_->NameEdit->setValidator(new ByteLimit(ui_->NameEdit, kEntryNameBytes));
    ui_->TeamEdit->setValidator(new ByteLimit(ui_->TeamEdit, kEntryTeamBytes));
    ui_->Memo->installEventFilter(this);
    (entry_.Name.empty() ? static_cast<QWidget*>(ui_->NameEdit) : ui_->Memo)->setFocus();
    finishForm();
}

TEntryBox::~TEntryBox() = default;

void TEntryBox::FormShow(const EntryBoxInput& input) {
    ui_->NameEdit->setText(fromCp932(entry_.Name));
    (entry_.Sex == 1   ? ui_->MaleRadioButton
     : entry_.Sex == 2 ? ui_->FemaleRadioButton
                       : ui_->SecretRadioButton)
        ->setChecked(true);
    ui_->TeamEdit->setText(fromCp932(entry_.Team));
    ui_->PasswordMaskEdit->setText(text(restoredPassword(entry_.Password)));

    ui_->YearLabel->setText(text(period_.year));
    ui_->MonthLabel->setText(text(period_.month));
    ui_->MonthLabel->setVisible(!input.yearMode);
    ui_->MonthKanjiLabel->setVisible(!input.yearMode);
    QStringList memo;
    // The memo shows the year comment in the year view and the month comment otherwise.
    for (const std::string& line : input.yearMode ? entry_.YearComment : entry_.MonthComment) memo << fromCp932(line);
    ui_->Memo->setPlainText(memo.join(QLatin1Char('\n')));

    ui_->GameCountLabel->setText(text(figures_.games));
    ui_->TotalScoreLabel->setText(text(figures_.total));
    ui_->AvgScoreLabel->setText(text(figures_.average));
    ui_->HGLabel->setText(text(figures_.highGame));
    ui_->HGDLabel->setText(text(figures_.highGameDate));
    ui_->HSLabel->setText(text(figures_.highSeries));
    ui_->HSDLabel->setText(text(figures_.highSeriesDate));
}

QStringList TEntryBox::memoLines() const { return ui_->Memo->toPlainText().split(QLatin1Char('\n')); }

EntryForm TEntryBox::form() const {
    EntryForm f;
    f.name = utf8(ui_->NameEdit->text());
    f.team = utf8(ui_->TeamEdit->text());
    // Mirrors FormShow: 1 is male, 2 is female, and anything else shows as secret and reads back
    // as 0.
    f.sex = ui_->MaleRadioButton->isChecked() ? 1 : ui_->FemaleRadioButton->isChecked() ? 2 : 0;
    f.password = utf8(ui_->PasswordMaskEdit->text());
    for (const QString& line : memoLines()) f.comment.push_back(utf8(line));
    f.rank = ui_->AvgRadioButton->isChecked()    ? EntryRank::Avg
             : ui_->GameRadioButton->isChecked() ? EntryRank::Game
                                                 : EntryRank::Point;
    return f;
}

void TEntryBox::refuse(const QString& message, QWidget* field) {
    // Outside a focus change the error is shown at once and the focus goes back to the field.
    if (!inFocusChange_) {
        prompter().error(message);
        field->setFocus();
        return;
    }
    // A box inside a focus change would swallow the click that caused it.
    ++pendingRefusals_;
    // The QPointer keeps a field that is gone by the time the timer fires from being touched.
    QPointer<QWidget> target(field);
    QTimer::singleShot(0, this, [this, message, target] {
        // The count drops first, so validate() stops waiting even when the dialog was hidden in
        // the meantime.
        --pendingRefusals_;
        if (!isVisible()) return;
        prompter().error(message);
        if (target) target->setFocus();
    });
}

void TEntryBox::MemoExit() {
    std::vector<std::string> lines;
    for (const QString& line : memoLines()) lines.push_back(utf8(line));
    tidyEntryComment(lines);
    QStringList tidied;
    for (const std::string& line : lines) tidied << text(line);
    // The memo is rewritten only when tidying changed it, so an untouched memo keeps its caret and
    // undo history.
    if (tidied.join(QLatin1Char('\n')) != ui_->Memo->toPlainText())
        ui_->Memo->setPlainText(tidied.join(QLatin1Char('\n')));
    // The tidied lines stay in the memo even when there are too many of them; only the refusal
    // follows.
    if (lines.size() > kEntryCommentLines) refuse(text(entry_text::kCommentLines), ui_->Memo);
}

std::optional<EntryForm> TEntryBox::validate() {
    // The memo's own refusal is still to come.
    if (pendingRefusals_ > 0) return std::nullopt;
    EntryForm f = form();
    const auto refusal = validateEntry(f);
    // What the validation tidied is written back, as far as it got.
    if (text(f.name) != ui_->NameEdit->text()) ui_->NameEdit->setText(text(f.name));
    if (text(f.team) != ui_->TeamEdit->text()) ui_->TeamEdit->setText(text(f.team));
    if (refusal) {
        QWidget* const fields[] = {ui_->NameEdit, ui_->TeamEdit, ui_->PasswordMaskEdit, ui_->Memo};
        // Indexes by the order of the refusal's field enumerators: name, team, password, memo.
        QWidget* field = fields[static_cast<int>(refusal->field)];
        refuse(text(refusal->message), field);
        return std::nullopt;
    }
    QStringList memo;
    for (const std::string& line : f.comment) memo << text(line);
    // The memo takes the tidied comment only once validation has passed.
    if (memo.join(QLatin1Char('\n')) != ui_->Memo->toPlainText()) ui_->Memo->setPlainText(memo.join(QLatin1Char('\n')));
    // From here on, entry() returns the data just validated.
    rememberEntry(entry_, f, period_.yearMode, services_.random);
    return f;
}

void TEntryBox::open(const std::string& address) {
    if (services_.open) services_.open(text(address));
}

void TEntryBox::SubmitButtonClick() {
    const auto f = validate();
    if (!f) return;
    if (const char* refusal = entryGamesRefusal(figures_.games, period_.yearMode)) {
        prompter().error(text(refusal));
        return;
    }
    // Without a given clock, a default Clock supplies the time.
    const qint64 now = services_.clock ? services_.clock->utcMinutes() : Clock().utcMinutes();
    const auto code = entryCheckCode(figures_, period_, now, services_.random);
    // No code can be made from these figures, so nothing is opened.
    if (!code) {
        prompter().error(text(entry_text::kFiguresMissing));
        return;
    }
    open(registrationAddress(*f, period_, figures_, *code));
}

void TEntryBox::DelButtonClick() {
    const auto f = validate();
    if (!f) return;
    open(deletionAddress(*f, period_));
}

bool TEntryBox::OkButtonClick() {
    SubmitButtonClick();
    // False keeps the dialog open after the registration.
    return false;
}

bool TEntryBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Memo) {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusIn && isFocusChangeWithinWindow(event)) {
            // Entering the memo puts the caret after its last line.
            ui_->Memo->moveCursor(QTextCursor::End);
        } else if (type == QEvent::FocusOut && isFocusChangeWithinWindow(event) &&
                   QApplication::focusWidget() != ui_->CloseButton) {
            // Closing keeps nothing, so leaving towards 閉じる asks nothing.
            inFocusChange_ = true;
            // inFocusChange_ is set only for this call, so any refusal it raises waits for the
            // timer.
            MemoExit();
            inFocusChange_ = false;
        }
    }
    return PlacedDialog::eventFilter(watched, event);
}

}  // namespace pinzo
