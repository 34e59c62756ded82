/*
 * Number fields that take digits only, half- or full-width, whether by keys, input methods or
 * paste, and store them as ASCII. value() parses the text and gives -1 when it is empty or not a
 * number; checkRange reports an out-of-range number through a Prompter. After checkOnLeave has
 * given it a prompter, a field checks itself once the focus has left and emits leftInRange when
 * the number fits. UpDown pairs two arrow buttons with a buddy field, stepping its value inside
 * the range and emitting stepped.
 */
#include "dialogs/number_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

#include "platform/prompter.h"

namespace pinzo {

QString rangeMessage(int minimum, int maximum) {
    return QStringLiteral("正しい数値 ( ") + QString::number(minimum) + QStringLiteral(" から ") +
           QString::number(maximum) + QStringLiteral(" まで ) を入力してください。");
}

QString asciiDigits(QString text) {
    for (QChar& c : text) {
        // U+FF10 to U+FF19 are the full-width digits; each maps to the ASCII digit at the same
        // offset, so U+FF13 becomes '3'.
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19)) c = QChar(u'0' + (c.unicode() - 0xFF10));
    }
    return text;
}

namespace {

bool isDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= QChar(0xFF10) && c <= QChar(0xFF19)); }

// Whatever way the text arrives (keys, paste, setText), full-width digits
// are stored as ASCII ones; nothing is refused here, the range check speaks.
class DigitWidth : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = asciiDigits(input);
        // The validator only converts and never refuses, so pasted or set text always gets in and
        // only checkRange judges it.
        return Acceptable;
    }
};

}  // namespace

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMethodHints(Qt::ImhDigitsOnly);
    // Input methods are off, so text typed in Japanese mode arrives through inputMethodEvent,
    // which filters it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(new DigitWidth(this));
    setAlignment(Qt::AlignRight);
}

NumberEdit::NumberEdit(int minimum, int maximum, QWidget* parent) : NumberEdit(parent) { setRange(minimum, maximum); }

void NumberEdit::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

int NumberEdit::value() const {
    bool ok = false;
    const int v = asciiDigits(text()).toInt(&ok);
    // Empty or non-numeric text gives -1, which fails any range starting at 0 or above.
    return ok ? v : -1;
}

bool NumberEdit::checkRange(Prompter& prompter) {
    const int v = value();
    // On failure the message is shown, then the focus returns with the whole text selected, ready
    // for typing over.
    if (v >= minimum_ && v <= maximum_) return true;
    prompter.error(rangeMessage(minimum_, maximum_));
    setFocus();
    selectAll();
    return false;
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter moves on instead of pressing the default button.
        focusNextChild();
        event->accept();
        return;
    }
    const QString t = event->text();
    // Keys with no text, control characters, select-all and Ctrl shortcuts pass through, so
    // Backspace, the arrows and copy and paste still work. Any other key must be a single digit;
    // otherwise it beeps and is swallowed.
    const bool control = t.isEmpty() || t.at(0).category() == QChar::Other_Control ||
                         event->matches(QKeySequence::SelectAll) || event->modifiers().testFlag(Qt::ControlModifier);
    if (!control && !(t.size() == 1 && isDigit(t.at(0)))) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::checkOnLeave(Prompter* prompter, QWidget* cancelButton) {
    prompter_ = prompter;
    cancelButton_ = cancelButton;
}

void NumberEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click into the field leaves no selection; entering it otherwise
    // selects the whole number for typing over.
    if (event->reason() != Qt::MouseFocusReason) QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // No check without a prompter, during a check already running, or when the focus left for
    // another window or a popup.
    if (!prompter_ || checking_ || event->reason() == Qt::ActiveWindowFocusReason ||
        event->reason() == Qt::PopupFocusReason) {
        return;
    }
    // Decide once the focus has arrived, so that the cancel button is known.
    // Focus already back here means that the dialog's own check of this
    // field has spoken.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::focusWidget() == cancelButton_ || QApplication::focusWidget() == this || checking_) return;
        // checking_ keeps the error message, which takes the focus, from starting a second check
        // of this field.
        checking_ = true;
        const bool inRange = checkRange(*prompter_);
        checking_ = false;
        if (inRange) emit leftInRange(value());
    });
}

bool NumberEdit::event(QEvent* event) {
    // QLineEdit turns input methods back on when it becomes editable again.
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::ReadOnlyChange:
        case QEvent::EnabledChange:
            setAttribute(Qt::WA_InputMethodEnabled, false);
            break;
        default:
            break;
    }
    return QLineEdit::event(event);
}

void NumberEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Only a committed number gets in; composing text is never shown.
    QString digits;
    const QString commit = event->commitString();
    for (const QChar c : commit) {
        // Non-digits are dropped, and any dropped character beeps once for the whole commit.
        if (isDigit(c)) digits += c;
    }
    if (digits.size() != commit.size()) QApplication::beep();
    if (!digits.isEmpty()) insert(digits);
    event->accept();
}

QVariant NumberEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Reports input methods as off to the system, alongside the attribute set in event().
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

void NumberEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // Deselecting after the click keeps a click free of any selection, matching focusInEvent.
    deselect();
}

UpDown::UpDown(NumberEdit* buddy, QWidget* parent, int increment) : UpDown(parent) {
    buddy_ = buddy;
    increment_ = increment;
}

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Builds the up button, then the down one, stepping by plus or minus increment_.
    for (int by : {1, -1}) {
        auto* b = new QToolButton(this);
        b->setArrowType(by > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        // NoFocus keeps a click on an arrow from taking the focus away from the field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAccessibleName(QString::fromUtf8(by > 0 ? "増やす" : "減らす"));
        connect(b, &QToolButton::clicked, this, [this, by] { step(by * increment_); });
        layout->addWidget(b);
    }
}

void UpDown::step(int by) {
    if (!buddy_) return;
    int v = buddy_->value();
    // An empty field or one below the minimum (value -1, say) goes to the minimum whatever the
    // step; otherwise the value steps and is clamped: with range 1 to 999, 998 plus 5 gives 999.
    v = v < buddy_->minimum() ? buddy_->minimum() : std::clamp(v + by, buddy_->minimum(), buddy_->maximum());
    buddy_->setValue(v);
    // The field takes the focus with its text selected, and stepped carries the new value to the
    // listener.
    buddy_->setFocus(Qt::OtherFocusReason);
    buddy_->selectAll();
    emit stepped(v);
}

}  // namespace pinzo
