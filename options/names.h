// The options dialog's controls that its rules name, by their object names
// in the layout (options/layout.cpp). Index 0 of a side is the source, 1 the
// target.
#pragma once

#include <array>
#include <string_view>

namespace options {

inline constexpr std::string_view kDone = "cmdDone";
inline constexpr std::string_view kMessageFrame = "fraMsg";
inline constexpr std::string_view kCloseMessage = "cmdCloseMsg";
inline constexpr std::string_view kMessageBox = "txtMsg";
inline constexpr std::string_view kShowYear = "chkYear";
inline constexpr std::string_view kZonePanel = "fraTimeZone";
inline constexpr std::string_view kCorrection = "chkTimeZone";

// The controls of one side.
struct SideNames {
  std::string_view frame;       // fraSource, fraTarget
  std::string_view now;         // optTgtNow: "Use Current Time"
  std::string_view specific;    // optTgtSpc: "Specific Time"
  std::string_view panel;       // fraSpc: the specific-time panel
  std::string_view message;     // cmdMsg: opens the message editor
  std::string_view year;        // txtYear
  std::string_view month;       // cmbMonth
  std::string_view day;         // cmbDay: its list is the day list
  std::string_view am;          // optAM
  std::string_view pm;          // optPM
  std::string_view hour;        // txtHour
  std::string_view minute;      // txtMin
  std::string_view second;      // txtSec
  std::string_view zoneList;    // cmbTimeZone
  std::string_view zoneLabel;   // lblZone: "GMT " and the side's zone
};

inline constexpr std::array<SideNames, 2> kSides = {{
    {"fraSource", "optTgtNow_0", "optTgtSpc_0", "fraSpc_0", "cmdMsg_0", "txtYear_0", "cmbMonth_0",
     "cmbDay_0", "optAM_0", "optPM_0", "txtHour_0", "txtMin_0", "txtSec_0", "cmbTimeZone_0", "lblZone_0"},
    {"fraTarget", "optTgtNow_1", "optTgtSpc_1", "fraSpc_1", "cmdMsg_1", "txtYear_1", "cmbMonth_1",
     "cmbDay_1", "optAM_1", "optPM_1", "txtHour_1", "txtMin_1", "txtSec_1", "cmbTimeZone_1", "lblZone_1"},
}};

// The text boxes that show their whole text selected whenever the focus
// enters them from another control of the dialog, by Tab or by a click.
inline constexpr std::array<std::string_view, 8> kSelectedOnEntry = {
    kSides[0].year, kSides[0].hour, kSides[0].minute, kSides[0].second,
    kSides[1].year, kSides[1].hour, kSides[1].minute, kSides[1].second,
};

}  // namespace options
