#pragma once
// The main window's command vocabulary as plain data: every action with its
// texts, shortcut, tag and check behaviour, the menus, the score list's
// pop-up menu and the tool bars. PinzoActionManager turns this into QActions
// and widgets; nothing else should spell these texts.
//
// Texts are UTF-8 literals; a caption carries its "&" accelerator, a hint is
// "tool tip|status text" (a hint without "|" serves for both).

#include <span>
#include <string_view>

#include "app/action_list.h"

namespace pinzo {

// How an action shows a check mark.
enum class ActionCheck {
    None,    // a plain command
    Toggle,  // an on/off switch: choosing it flips the check mark
    Radio,   // a member of a radio group: choosing it checks it, unchecks the others
    Shown,   // the mark shows a state its command sets (e.g. "lines exist");
             // choosing the item alone does not change it
};

struct ActionEntry {
    const char* name = "";      // object name, e.g. "NewFileAction"
    const char* caption = "";   // menu text with its "&" accelerator
    const char* hint = "";      // "tool tip|status text", or one text for both
    const char* shortcut = "";  // QKeySequence portable text, empty for none
    int tag = 0;                // read by the shared command handlers
    int group = 0;              // radio group index, 0 = none
    bool checked = false;       // designed checked state, before the settings apply
    bool visible = true;        // false: no menu item, only the shortcut
    ActionCheck check = ActionCheck::None;
};

// A menu item: an action name, or nullptr for a separator. An item with a
// non-empty submenu is the parent item of that submenu.
struct MenuItem {
    const char* action = nullptr;
    std::span<const char* const> submenu = {};
};

struct MenuDef {
    const char* title;
    std::span<const MenuItem> items;
};

// A tool bar button: an action name, or nullptr for a separator. `text` is the
// button's short text when it has no icon; nullptr means the action's tool tip.
struct ToolButtonDef {
    const char* action = nullptr;
    const char* text = nullptr;
};

struct ToolBarDef {
    const char* name;  // object name, e.g. "FileToolBar"
    int left;          // designed position inside the tool bar area
    int top;
    const char* visibleAction;  // the tool bar is shown exactly while it is checked
    std::span<const ToolButtonDef> buttons;
};

inline constexpr const char* kMainMenuBarName = "PinzoActionMainMenuBar";
inline constexpr const char* kMainMenuBarHint = "|メニューを選択します。";
inline constexpr const char* kControlBarName = "PinzoControlBar";
inline constexpr const char* kEditPopupMenuName = "EditPopupMenuActionBar";
inline constexpr int kRadioGroupCount = 5;

// Every action by name, in table order: code says ActionId::HTMLAction,
// never the name as text.
#define PINZO_ACTION_ID(id, ...) id,
enum class ActionId { PINZO_ACTIONS(PINZO_ACTION_ID) };
#undef PINZO_ACTION_ID
#define PINZO_ACTION_ONE(id, ...) +1
inline constexpr int kActionCount = 0 PINZO_ACTIONS(PINZO_ACTION_ONE);
#undef PINZO_ACTION_ONE

// Every action, in menu order; actionEntries()[int(id)] is the entry of id.
std::span<const ActionEntry> actionEntries();
const ActionEntry& actionEntry(ActionId id);
// nullptr when there is no action of that name.
const ActionEntry* findActionEntry(std::string_view name);

// The six menus of the main menu bar, left to right.
std::span<const MenuDef> mainMenus();
// The score list's pop-up menu; nullptr marks a separator.
std::span<const char* const> editPopupItems();
// The six tool bars, in the order they are laid out (first row, then second).
std::span<const ToolBarDef> toolBars();

// The two halves of a hint.
std::string_view hintToolTip(std::string_view hint);
std::string_view hintStatusText(std::string_view hint);

}  // namespace pinzo
