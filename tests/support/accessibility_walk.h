#pragma once
// What a screen reader meets in a window: every control it can land on, by
// walking the window's accessibility tree as an assistive tool does.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

namespace pinzo::test {

// The roles a user acts on; a reader names each by its accessible name.
inline bool isInteractive(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::PageTab:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::Chart:
            return true;
        default:
            return false;
    }
}

// "role objectName" of every interactive element under widget whose
// accessible name is empty or only punctuation (what a reader would call
// "edit text" or "{"), or a label's caption with its colon ("メモ(M) :").
inline QStringList unnamedControls(QWidget* widget) {
    QStringList unnamed;
    const auto walk = [&unnamed](auto&& self, QAccessibleInterface* node, int depth) -> void {
        if (!node || depth > 40) return;
        if (isInteractive(node->role()) && !node->state().invisible) {
            const QString name = node->text(QAccessible::Name).trimmed();
            bool hasWord = false;
            for (const QChar c : name) hasWord = hasWord || c.isLetterOrNumber();
            if (!hasWord || name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) {
                const QObject* object = node->object();
                unnamed << QStringLiteral("%1 %2 \"%3\"")
                               .arg(static_cast<int>(node->role()), 0, 16)
                               .arg(object ? object->objectName() : QStringLiteral("?"))
                               .arg(name);
            }
        }
        // A table's cells are named by their texts; its rows are not walked.
        if (node->role() == QAccessible::Table) return;
        for (int i = 0; i < node->childCount(); ++i) self(self, node->child(i), depth + 1);
    };
    walk(walk, QAccessible::queryAccessibleInterface(widget), 0);
    return unnamed;
}

}  // namespace pinzo::test
