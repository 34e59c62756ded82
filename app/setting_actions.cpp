/*
 * Binds SetupSettings fields to menu actions through pointers to members: kSwitches pairs each
 * bool field with one checkable action, and kChoices pairs each int field with a radio action per
 * allowed value. show walks both tables and writes marks from a settings object, while read walks
 * the same tables and writes a copy's fields from the marks, so a field round-trips only if it has
 * a row. The option settings have no table: showOptions and readOptions handle three copy flags
 * field by field, and three more marks are only shown from whether lists are empty.
 */
#include "app/setting_actions.h"

#include <QAction>
#include <initializer_list>

#include "app/action_manager.h"

namespace pinzo {

namespace {

// An on/off setting and the action that shows it.
struct Switch {
    // Pointer to a bool field, applied with .* to whichever settings object show or read is given.
    bool SetupSettings::*member;
    ActionId action;
};

constexpr Switch kSwitches[] = {
    {&SetupSettings::PrevMonth, ActionId::PrevMonthStandardAction},
    {&SetupSettings::DecimalPoint, ActionId::DecimalPointAction},
    {&SetupSettings::Week, ActionId::WeekAction},
    {&SetupSettings::FisicalYear, ActionId::FiscalYearAction},
    {&SetupSettings::DBTitle, ActionId::DBTitleAction},
    {&SetupSettings::ShortPeriod, ActionId::ShortPeriodAction},
    {&SetupSettings::DataModify, ActionId::DataModifyAction},
    {&SetupSettings::HistoryFile, ActionId::HistoryFileAction},
    {&SetupSettings::AddEdit, ActionId::AddEditAction},
    {&SetupSettings::Full, ActionId::FullMemoAction},
    {&SetupSettings::StatusBar, ActionId::StatusBarAction},
};

struct Option {
    int value;
    ActionId action;
};

// A setting of several values, one radio action each. A stored value of no
// action checks `shown`; no action checked reads as `unmarked`.
struct Choice {
    int SetupSettings::*member;
    std::initializer_list<Option> options;
    ActionId shown;
    int unmarked;
};

// For Order, a stored 1 checks AscendAction and a stored 7 matches no option, so LatestAction is
// checked; on read with none of the three checked, Order becomes 2.
const Choice kChoices[] = {
    {&SetupSettings::Order,
     {{0, ActionId::LatestAction}, {1, ActionId::AscendAction}, {2, ActionId::DownAction}},
     ActionId::LatestAction,
     2},
    {&SetupSettings::Culc,
     {{0, ActionId::CulcPageAction}, {1, ActionId::CulcNextAction}, {2, ActionId::CulcRecordAction}},
     ActionId::CulcRecordAction,
     2},
    {&SetupSettings::CloseDay,
     {{15, ActionId::CloseDay15Action},
      {20, ActionId::CloseDay20Action},
      {25, ActionId::CloseDay25Action},
      {30, ActionId::CloseDay30Action}},
     ActionId::CloseDay30Action,
     30},
};

}  // namespace

void SettingActions::show(const SetupSettings& s) const {
    for (const Choice& c : kChoices) {
        // The inner loop does not break, so if two options shared a value the later one would win.
        ActionId chosen = c.shown;
        for (const Option& o : c.options) {
            if (o.value == s.*c.member) chosen = o.action;
        }
        // Only the chosen action is set checked; the other options of the choice are not touched
        // here.
        actions_.setChecked(chosen, true);
    }
    for (const Switch& w : kSwitches) actions_.setChecked(w.action, s.*w.member);
}

SetupSettings SettingActions::read(SetupSettings s) const {
    for (const Choice& c : kChoices) {
        // Reset to the fallback first, so a choice with no checked action reads as unmarked; the
        // break makes the first checked option in table order win.
        s.*c.member = c.unmarked;
        for (const Option& o : c.options) {
            if (actions_.isChecked(o.action)) {
                s.*c.member = o.value;
                break;
            }
        }
    }
    for (const Switch& w : kSwitches) s.*w.member = actions_.isChecked(w.action);
    return s;
}

void SettingActions::showOptions(const OptionSettings& o, const EditSettings& e) const {
    actions_.setChecked(ActionId::ClipBoardCopyAction, o.ClipCopy);
    actions_.setChecked(ActionId::TitleAction, o.Title);
    actions_.setChecked(ActionId::ClipBoardVisionAction, o.ClipVision);
    // These show whether lines exist; their dialogs set them.
    actions_.setChecked(ActionId::HeaderAction, !o.H.empty());
    actions_.setChecked(ActionId::FooterAction, !o.F.empty());
    actions_.setChecked(ActionId::FixedMemoAction, !e.M.empty());
}

// Only the three copy flags are read back; the header, footer and fixed-memo marks have no field
// written here.
void SettingActions::readOptions(OptionSettings& o) const {
    o.ClipCopy = actions_.isChecked(ActionId::ClipBoardCopyAction);
    o.Title = actions_.isChecked(ActionId::TitleAction);
    o.ClipVision = actions_.isChecked(ActionId::ClipBoardVisionAction);
}

}  // namespace pinzo
