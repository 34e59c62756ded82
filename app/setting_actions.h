#pragma once
// The program settings that are check marks of the window's actions, bound
// by one table: the marks are set from the settings, and the settings read
// back from the marks. A switch in the menus that the settings keep is a
// row here.

#include "app/action_table.h"
#include "core/settings/settings_model.h"

namespace pinzo {

class PinzoActionManager;

class SettingActions {
public:
    explicit SettingActions(PinzoActionManager& actions) : actions_(actions) {}

    // Checks each setting's action (a choice of several: the chosen one).
    void show(const SetupSettings& s) const;
    // The settings as the marks say; fields without an action stay as in base.
    SetupSettings read(SetupSettings base) const;

    // The copy options of the score file's settings.
    void showOptions(const OptionSettings& o, const EditSettings& e) const;
    void readOptions(OptionSettings& o) const;

private:
    PinzoActionManager& actions_;
};

}  // namespace pinzo
