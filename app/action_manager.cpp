/*
 * Builds one QAction per action table entry, in table order, then places those same objects in the
 * menu bar, the tool bars and the pop-up menu, so enabling or checking an action shows everywhere
 * at once. The constructor fills the lookups that every builder uses. Builders find actions by
 * name through requireAction, which stops the program on any name missing from the table. A lookup
 * by ActionId indexes actions_ directly.
 */
#include "app/action_manager.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include "app/action_table.h"
#include "app/icons/tool_icon.h"

namespace pinzo {

namespace {

// Uses the view's pointer and length, because a slice from hintToolTip or hintStatusText need not
// end in a null.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "ファイル(&F)" -> "ファイル": a tool bar's title in the window's tool bar list.
QString withoutAccelerator(QString caption) {
    // Compiled once and reused. It removes a bracketed accelerator such as "(&F)"; the next line
    // drops any '&' left inside the caption, so "A&b" becomes "Ab".
    static const QRegularExpression kAccelerator(QStringLiteral("\\(&.\\)"));
    caption.remove(kAccelerator);
    caption.remove(QLatin1Char('&'));
    return caption;
}

}  // namespace

PinzoActionManager::PinzoActionManager(QObject* parent) : QObject(parent) {
    // The groups exist before any entry is created, so each entry can join its group at once.
    // Table group 1, as on LifeAction, is groups_[0].
    for (int i = 0; i < kRadioGroupCount; ++i) {
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        groups_.append(group);
    }

    for (const ActionEntry& e : actionEntries()) {
        auto* a = new QAction(QString::fromUtf8(e.caption), this);
        a->setObjectName(QString::fromUtf8(e.name));
        a->setToolTip(fromUtf8(hintToolTip(e.hint)));
        a->setStatusTip(fromUtf8(hintStatusText(e.hint)));
        // Only entries that name a shortcut get one. Texts like "Ctrl+N" are read in PortableText
        // form, so they do not depend on the platform's native key names.
        if (*e.shortcut != '\0') {
            a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut), QKeySequence::PortableText));
        }
        // Shared handlers read the tag from the action's data, e.g. -12 on PrevYearAction and 12
        // on NextYearAction.
        a->setData(e.tag);
        if (e.check != ActionCheck::None) {
            a->setCheckable(true);
            a->setChecked(e.checked);
        }
        if (e.group > 0 && e.group <= kRadioGroupCount) groups_[e.group - 1]->addAction(a);
        if (e.check == ActionCheck::Shown) {
            // Qt has already flipped the mark; put it back before any handler
            // runs, since the handler decides it from its own state.
            connect(a, &QAction::triggered, a, [a](bool checked) { a->setChecked(!checked); });
        }
        // Pictures for the commands; the database view buttons have none and
        // show their short text, as the user names those views.
        a->setIcon(toolIcon(e.name));
        // Appending in table order is what lets action(ActionId) index actions_ by the enum value.
        actions_.append(a);
        byName_.insert(a->objectName(), a);
    }
}

QAction* PinzoActionManager::action(const QString& name) const { return byName_.value(name, nullptr); }

QActionGroup* PinzoActionManager::radioGroup(int index) const {
    return index >= 1 && index <= groups_.size() ? groups_[index - 1] : nullptr;
}

// qFatal ends the program at once when a menu or tool bar list names an action that the table does
// not have.
QAction* PinzoActionManager::requireAction(const char* name) const {
    QAction* a = action(QString::fromUtf8(name));
    if (a == nullptr) qFatal("PinzoActionManager: no action named %s", name);
    return a;
}

QMenuBar* PinzoActionManager::createMainMenuBar(QWidget* window) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QString::fromUtf8(kMainMenuBarName));
    bar->setToolTip(fromUtf8(hintToolTip(kMainMenuBarHint)));
    bar->setStatusTip(fromUtf8(hintStatusText(kMainMenuBarHint)));

    for (const MenuDef& def : mainMenus()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(def.title));
        for (const MenuItem& item : def.items) {
            if (item.action == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* a = requireAction(item.action);
            // findActionEntry scans the whole table by name for each item; only its visible flag
            // is used here.
            const ActionEntry* entry = findActionEntry(item.action);
            if (entry != nullptr && !entry->visible) {
                // No item, but the shortcut must work across the window. The
                // action itself stays visible: Qt disables hidden actions and
                // their shortcuts with them.
                if (window != nullptr) window->addAction(a);
                continue;
            }
            // The submenu is a child of the menu it sits in, which owns it. Its items are added as
            // listed, without checking their visible flag.
            if (!item.submenu.empty()) {
                auto* sub = new QMenu(a->text(), menu);
                for (const char* name : item.submenu) {
                    if (name == nullptr) {
                        sub->addSeparator();
                    } else {
                        sub->addAction(requireAction(name));
                    }
                }
                a->setMenu(sub);
            }
            menu->addAction(a);
        }
    }
    return bar;
}

QList<QToolBar*> PinzoActionManager::createToolBars(QWidget* parent) {
    QList<QToolBar*> bars;
    for (const ToolBarDef& def : toolBars()) {
        auto* bar = new QToolBar(parent);
        bar->setObjectName(QString::fromUtf8(def.name));
        // The title is the caption of the action that shows and hides this bar, without its
        // accelerator.
        bar->setWindowTitle(withoutAccelerator(requireAction(def.visibleAction)->text()));
        bar->setMovable(true);
        // Small pictures keep the first row within the designed window width.
        bar->setIconSize(QSize(16, 16));
        for (const ToolButtonDef& button : def.buttons) {
            if (button.action == nullptr) {
                bar->addSeparator();
                continue;
            }
            QAction* a = requireAction(button.action);
            // The short text is set on the shared action itself. Without one from the table it is
            // the hint's first half, e.g. "HTML出力" for HTMLAction.
            a->setIconText(button.text != nullptr ? QString::fromUtf8(button.text) : a->toolTip());
            bar->addAction(a);
            // widgetForAction only has a button once addAction has run, so this check must come
            // after it.
            if (a->icon().isNull()) {
                // An icon-only button without an icon would be empty.
                if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                    tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
                }
            }
        }
        bars.append(bar);
    }
    return bars;
}

QList<QToolBar*> PinzoActionManager::addToolBars(QMainWindow* window) {
    // createToolBars appends one bar per definition, in toolBars() order, so bars[i] and defs[i]
    // are the same bar.
    const QList<QToolBar*> bars = createToolBars(window);
    const auto defs = toolBars();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // A change of designed top starts a new row. With tops 2, 2, 2, 2, 28, 28, one break goes
        // before the fifth bar, giving rows of four and two.
        if (i > 0 && defs[index].top != defs[index - 1].top) window->addToolBarBreak(Qt::TopToolBarArea);
        window->addToolBar(Qt::TopToolBarArea, bars[i]);
    }
    return bars;
}

QMenu* PinzoActionManager::createEditPopupMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromUtf8(kEditPopupMenuName));
    for (const char* name : editPopupItems()) {
        if (name == nullptr) {
            menu->addSeparator();
        } else {
            menu->addAction(requireAction(name));
        }
    }
    return menu;
}

void PinzoActionManager::setEnabled(ActionId id, bool enabled) { action(id)->setEnabled(enabled); }
void PinzoActionManager::setChecked(ActionId id, bool checked) { action(id)->setChecked(checked); }
bool PinzoActionManager::isChecked(ActionId id) const { return action(id)->isChecked(); }

}  // namespace pinzo
