#pragma once
// Choosing a command of the main window as its user does: by its action.
// A test that chooses a command the user could not choose fails.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <ostream>

#include "app/action_table.h"
#include "app/main_box.h"

namespace pinzo {

// An action's name in a test's message.
inline std::ostream& operator<<(std::ostream& out, ActionId id) { return out << actionEntry(id).name; }

namespace test {

inline bool triggerAction(TMainBox& window, ActionId id) {
    QAction* a = window.action(id);
    if (a == nullptr) {
        ADD_FAILURE() << "no action " << actionEntry(id).name;
        return false;
    }
    if (!a->isEnabled()) {
        ADD_FAILURE() << actionEntry(id).name << " is disabled";
        return false;
    }
    a->trigger();
    return true;
}

// The menu bar's item with that caption, chosen as a user chooses it;
// false (and a failure) when there is none or it is disabled.
inline QAction* menuItem(const QList<QAction*>& items, const QString& caption) {
    for (QAction* a : items) {
        if (a->menu() != nullptr) {
            if (QAction* inner = menuItem(a->menu()->actions(), caption)) return inner;
        } else if (a->text() == caption) {
            return a;
        }
    }
    return nullptr;
}

inline bool chooseMenuItem(TMainBox& window, const QString& caption) {
    if (QAction* a = menuItem(window.menuBar()->actions(), caption)) {
        if (!a->isEnabled()) {
            ADD_FAILURE() << caption.toStdString() << " is disabled";
            return false;
        }
        a->trigger();
        return true;
    }
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return false;
}

}  // namespace test
}  // namespace pinzo
