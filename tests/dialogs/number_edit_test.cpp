// The dialogs' number field: input methods stay off, and full-width digits
// that arrive anyway are taken as the digits they are.

#include "dialogs/number_edit.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "tests/support/scripted_prompter.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

using test::q;

// Delivers the text as an input method's committed string, the way an IME finishes a conversion.
void commit(QWidget& w, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(&w, &e);
}

// Sends one key press per character with key code 0, so only the event's text can carry the
// character.
void type(QWidget& w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &press);
    }
}

TEST(NumberEdit, FullWidthDigitsCountAsDigitsHoweverTheyArrive) {
    const struct {
        const char* way;
        void (*enter)(NumberEdit&, const QString&);
        const char* given;
        const char* text;
    } cases[] = {
        {"input method commit", [](NumberEdit& e, const QString& t) { commit(e, t); }, "１８０", "180"},
        {"commit with other characters", [](NumberEdit& e, const QString& t) { commit(e, t); }, "２あ0１", "201"},
        {"keys", [](NumberEdit& e, const QString& t) { type(e, t); }, "９５", "95"},
        {"keys with a letter", [](NumberEdit& e, const QString& t) { type(e, t); }, "1ａ8", "18"},
        {"paste or setText", [](NumberEdit& e, const QString& t) { e.setText(t); }, "３００", "300"},
    };
    for (const auto& c : cases) {
        QDialog dialog;
        // Range 0 to 300 with at most three characters; the dialog owns the field and deletes it.
        auto* edit = new NumberEdit(0, 300, &dialog);
        edit->setMaxLength(3);
        dialog.show();
        edit->setFocus();
        // Whichever way the text arrives, only ASCII digits are expected to remain, with
        // full-width digits turned into ASCII ones and everything else dropped.
        c.enter(*edit, q(c.given));
        EXPECT_EQ(edit->text(), q(c.text)) << c.way;
        test::ScriptedPrompter prompter;
        // The result must pass the range check without showing any box.
        EXPECT_TRUE(edit->checkRange(prompter)) << c.way;
        EXPECT_TRUE(prompter.boxes.empty()) << c.way;
    }
}

TEST(NumberEdit, TheRangeCheckStillRefusesWhatIsNoNumber) {
    QDialog dialog;
    auto* edit = new NumberEdit(0, 300, &dialog);
    // Full-width "３０１" reads as 301, which lies outside 0..300, so the check refuses it.
    edit->setText(q("３０１"));
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(edit->checkRange(prompter));
    edit->setText(q("一"));
    // A kanji numeral is not a digit, so value() is -1 and the range check refuses it too.
    EXPECT_EQ(edit->value(), -1);
    EXPECT_FALSE(edit->checkRange(prompter));
    ASSERT_EQ(prompter.boxes.size(), 2u);
    // Both refusals show the same message, which names the field's range.
    EXPECT_EQ(prompter.boxes[0].text, q("正しい数値 ( 0 から 300 まで ) を入力してください。"));
}

TEST(NumberEdit, InputMethodsStayOffWhileTextFieldsKeepThem) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* name = new QLineEdit(&dialog);
    auto* number = new NumberEdit(1, 12, &dialog);
    layout->addWidget(name);
    layout->addWidget(number);
    dialog.show();
    // Both the widget attribute and the answer to the input-method query must say off.
    const auto off = [number](const char* after) {
        EXPECT_FALSE(number->testAttribute(Qt::WA_InputMethodEnabled)) << after;
        EXPECT_EQ(number->inputMethodQuery(Qt::ImEnabled), QVariant(false)) << after;
    };
    off("creation");
    number->setFocus();
    off("focus in");
    name->setFocus();
    off("focus out");
    // A plain QLineEdit in the same dialog keeps its input method on.
    EXPECT_TRUE(name->testAttribute(Qt::WA_InputMethodEnabled));
    // QLineEdit turns its input-method attribute on again when read-only is cleared, so this
    // checks that NumberEdit turns it back off.
    number->setReadOnly(true);
    number->setReadOnly(false);
    off("read-only and back");
    // Disabling and re-enabling the field, then focusing it again, must also leave the input
    // method off.
    number->setEnabled(false);
    number->setEnabled(true);
    number->setFocus();
    off("disabled and back");
}

}  // namespace
}  // namespace pinzo
