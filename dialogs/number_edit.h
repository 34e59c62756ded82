#pragma once
// The number fields of the dialogs: digits only, the whole text selected on
// entry, and a range check when the field is left. Input methods stay off
// here (Mozc and others ignore the digits-only hint), and full-width digits
// that arrive anyway, by a paste or a commit, count as digits.

#include <QLineEdit>

namespace pinzo {

class Prompter;

class NumberEdit : public QLineEdit {
    Q_OBJECT
    // Settable in a form, as Qt Designer places the field.
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
public:
    explicit NumberEdit(QWidget* parent = nullptr);
    NumberEdit(int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setMinimum(int minimum) { minimum_ = minimum; }
    void setMaximum(int maximum) { maximum_ = maximum; }
    void setRange(int minimum, int maximum);
    // The text as a number, -1 when it is none.
    int value() const;
    void setValue(int v) { setText(QString::number(v)); }

    // "正しい数値 ( min から max まで ) を入力してください。" when out of range;
    // the field then gets the focus with its text selected.
    bool checkRange(Prompter& prompter);
    // Leaving the field checks its range, except towards the dialog's
    // "キャンセル" button.
    void checkOnLeave(Prompter* prompter, QWidget* cancelButton);
    // Tells the input method that it has nothing to do here.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // The field was left with a number in its range.
    void leftInRange(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    int minimum_ = 0;
    int maximum_ = 0;
    Prompter* prompter_ = nullptr;
    QWidget* cancelButton_ = nullptr;
    bool checking_ = false;
};

// A spin button bound to a number field: steps its value within the range.
class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
public:
    explicit UpDown(QWidget* parent = nullptr);
    UpDown(NumberEdit* buddy, QWidget* parent = nullptr, int increment = 1);

    NumberEdit* buddy() const { return buddy_; }
    void setBuddy(NumberEdit* buddy) { buddy_ = buddy; }
    int increment() const { return increment_; }
    void setIncrement(int increment) { increment_ = increment; }

signals:
    // A click stepped the field to value.
    void stepped(int value);

private:
    void step(int by);
    NumberEdit* buddy_ = nullptr;
    int increment_ = 1;
};

QString rangeMessage(int minimum, int maximum);
// "１８０" becomes "180"; every other character stays as it is.
QString asciiDigits(QString text);

}  // namespace pinzo
