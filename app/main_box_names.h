#pragma once
// Component names the main window's files share.

#include "app/action_table.h"

namespace pinzo::main_box_names {
// The period actions in tab order.
inline constexpr ActionId kPeriodActions[] = {ActionId::LifeAction,      ActionId::YearAction,     ActionId::MonthAction,
                                                 ActionId::FullYearAction,  ActionId::HalfYearAction, ActionId::ThirdYearAction,
                                                 ActionId::QuaterYearAction};
inline constexpr ActionId kToolBarActions[] = {ActionId::FileAction,  ActionId::EditAction, ActionId::VisionAction,
                                                  ActionId::SetupAction, ActionId::DBAction,   ActionId::HelpAction};
inline constexpr const char* kToolBars[] = {"FileToolBar",  "EditToolBar", "VisionToolBar",
                                            "SetupToolBar", "DBToolBar",   "HelpToolBar"};
// The file history's and the database views' actions by their number.
inline constexpr ActionId kHistoryActions[] = {
    ActionId::HistoryAction0, ActionId::HistoryAction1, ActionId::HistoryAction2, ActionId::HistoryAction3,
    ActionId::HistoryAction4, ActionId::HistoryAction5, ActionId::HistoryAction6, ActionId::HistoryAction7,
    ActionId::HistoryAction8, ActionId::HistoryAction9};
inline constexpr ActionId kDataBaseActions[] = {
    ActionId::DataBaseAction0, ActionId::DataBaseAction1, ActionId::DataBaseAction2, ActionId::DataBaseAction3,
    ActionId::DataBaseAction4, ActionId::DataBaseAction5, ActionId::DataBaseAction6, ActionId::DataBaseAction7,
    ActionId::DataBaseAction8, ActionId::DataBaseAction9};
// Designed tool bar rows lie 26 pixels apart.
inline constexpr int kToolBarRowSpacing = 26;
}  // namespace pinzo::main_box_names
