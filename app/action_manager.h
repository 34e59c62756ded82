#pragma once
// Creates the main window's actions from the action table and builds the
// menu bar, the tool bars and the score list's pop-up menu from them.
//
// Command handlers are not connected here: the main window looks actions up
// by name and connects their triggered() signals. Checkable actions flip
// their own check mark before triggered() is emitted, so a handler reads
// isChecked() and must not flip it again. Actions of kind Shown keep their
// mark when chosen; their handler sets it.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include "app/action_table.h"

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace pinzo {

class PinzoActionManager : public QObject {
    Q_OBJECT
public:
    explicit PinzoActionManager(QObject* parent = nullptr);

    QAction* action(ActionId id) const { return actions_.at(static_cast<qsizetype>(id)); }
    // nullptr when there is no action of that name.
    QAction* action(const QString& name) const;
    // Every action, in table order.
    const QList<QAction*>& actions() const { return actions_; }
    // The exclusive group with that index (1 ... kRadioGroupCount), else nullptr.
    QActionGroup* radioGroup(int index) const;

    // The menu bar `PinzoActionMainMenuBar`, a child of `window`. Actions
    // without a menu item are added to `window` so that their shortcuts work
    // anywhere in it. Build it once per manager: the submenu parents own
    // their submenus through it.
    QMenuBar* createMainMenuBar(QWidget* window);
    // The six tool bars, children of `parent`, in layout order.
    QList<QToolBar*> createToolBars(QWidget* parent);
    // Creates the tool bars and places them in the window's top tool bar area
    // (the control bar) in their designed rows and order.
    QList<QToolBar*> addToolBars(QMainWindow* window);
    // The score list's pop-up menu `EditPopupMenuActionBar`.
    QMenu* createEditPopupMenu(QWidget* parent);

    // Small conveniences for the settings store and the view passes.
    void setEnabled(ActionId id, bool enabled);
    void setChecked(ActionId id, bool checked);
    bool isChecked(ActionId id) const;

private:
    QAction* requireAction(const char* name) const;

    QList<QAction*> actions_;
    QHash<QString, QAction*> byName_;
    QList<QActionGroup*> groups_;
};

}  // namespace pinzo
