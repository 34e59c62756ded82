#pragma once
// Component names the main window's files share.

namespace pinzo::main_box_names {
// The period actions in tab order.
inline constexpr const char* kPeriodActions[] = {"LifeAction",      "YearAction",     "MonthAction",
                                                 "FullYearAction",  "HalfYearAction", "ThirdYearAction",
                                                 "QuaterYearAction"};
inline constexpr const char* kToolBarActions[] = {"FileAction",  "EditAction", "VisionAction",
                                                  "SetupAction", "DBAction",   "HelpAction"};
inline constexpr const char* kToolBars[] = {"FileToolBar",  "EditToolBar", "VisionToolBar",
                                            "SetupToolBar", "DBToolBar",   "HelpToolBar"};
// Designed tool bar rows lie 26 pixels apart.
inline constexpr int kToolBarRowSpacing = 26;
}  // namespace pinzo::main_box_names
