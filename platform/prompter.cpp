/*
 * Presents each Prompter question as a modal QMessageBox parented to the stored window. Most
 * methods go through ask, which maps the BoxIcon, sets a default button and returns exec()'s
 * result; the method then turns that into its answer by comparing it with the button that means
 * true, so any other way out of the box counts as the negative answer. Only error, warning,
 * confirm and confirmDiscard append the ideographic space and use a fixed caption; the others show
 * the caller's caption and text unchanged. choose builds its own box, since its buttons carry free
 * captions rather than standard ones.
 */
#include "platform/prompter.h"

#include <QMessageBox>
#include <QPushButton>

namespace pinzo {

namespace {

const QString kIdeographicSpace = QStringLiteral("\u3000");

// Any value not matched in the switch, None included, falls through to NoIcon.
QMessageBox::Icon iconOf(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Stop:
            return QMessageBox::Critical;
        case BoxIcon::Exclamation:
            return QMessageBox::Warning;
        case BoxIcon::Question:
            return QMessageBox::Question;
        case BoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// exec() returns the StandardButton that was pressed, which callers compare with QMessageBox enum
// values; passing NoButton leaves the default button to QMessageBox.
int ask(QWidget* parent, BoxIcon icon, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(iconOf(icon), caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return box.exec();
}

}  // namespace

void MessageBoxPrompter::error(const QString& text) {
    ask(parent_, BoxIcon::Stop, QStringLiteral("エラー"), text + kIdeographicSpace, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompter::warning(const QString& text) {
    ask(parent_, BoxIcon::Exclamation, QStringLiteral("警告"), text + kIdeographicSpace, QMessageBox::Ok,
        QMessageBox::Ok);
}

// Yes is the default here, so Enter answers true; only a Yes result returns true.
bool MessageBoxPrompter::confirm(const QString& text) {
    return ask(parent_, BoxIcon::Question, QStringLiteral("確認"), text + kIdeographicSpace,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

// Same box as confirm, but with No as the default, so Enter returns false.
bool MessageBoxPrompter::confirmDiscard(const QString& text) {
    return ask(parent_, BoxIcon::Question, QStringLiteral("確認"), text + kIdeographicSpace,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxPrompter::retryCancel(const QString& text, const QString& caption) {
    return ask(parent_, BoxIcon::Stop, caption, text, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry) ==
           QMessageBox::Retry;
}

// Anything but Yes or No, whether Cancel or any other result of exec(), becomes Answer::Cancel.
Answer MessageBoxPrompter::yesNoCancel(const QString& text, const QString& caption, BoxIcon icon) {
    switch (
        ask(parent_, icon, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

bool MessageBoxPrompter::yesNo(const QString& text, const QString& caption, BoxIcon icon, bool defaultNo) {
    return ask(parent_, icon, caption, text, QMessageBox::Yes | QMessageBox::No,
               defaultNo ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(const QString& text, const QString& caption) {
    ask(parent_, BoxIcon::None, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

// With buttons {"A","B","C"}, A is the default and C the escape button, so Escape returns 2; an
// empty list returns -1 without showing a box.
int MessageBoxPrompter::choose(const QString& text, const QString& caption, const QStringList& buttons) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent_);
    QList<QPushButton*> pushed;
    for (const QString& b : buttons) pushed << box.addButton(b, QMessageBox::AcceptRole);
    if (pushed.isEmpty()) return -1;
    box.setDefaultButton(pushed.front());
    box.setEscapeButton(pushed.back());
    box.exec();
    // A result that is not one of the added buttons, including a null clickedButton, gives index
    // -1 and is then reported as the last button.
    const auto at = pushed.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    return at < 0 ? static_cast<int>(pushed.size()) - 1 : static_cast<int>(at);
}

}  // namespace pinzo
