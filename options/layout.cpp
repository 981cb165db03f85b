#include "options/layout.h"

#include <iterator>

namespace options {
namespace {

using layout::Align;
using layout::Font;
using layout::Kind;
using layout::N_;
using layout::Row;

constexpr std::int32_t kNone = layout::kNoColour;

constexpr Font kDialogFont{"MS Sans Serif", 8.25, false};
constexpr Font kDefaultFont{};
constexpr Font kFrameFont{"Times New Roman", 8.25, true};
constexpr Font kOptionFont{"Times New Roman", 8.25, false};
constexpr Font kFieldFont{"Arial", 9.75, false};
constexpr Font kColonFont{"Arial", 9.75, true};
constexpr Font kAmPmFont{"Arial", 8.25, false};
constexpr Font kZoneCaptionFont{"Arial", 8.25, true};

constexpr auto kLeft = Align::kLeft;
constexpr auto kRight = Align::kRight;
constexpr auto kCentre = Align::kCentre;
constexpr auto kWrap = Align::kWrap;

// Columns: name, kind, container, left, top, width, height (twips), text,
// background, foreground, font, alignment, length limit, keyboard order
// (frames and labels hold places in it but take no focus), spoken name,
// tool tip, first state, drags the dialog.
constexpr Row kRows[] = {
    // The dialog's own controls.
    {"cmdDone", Kind::kButton, "", 1320, 3000, 1215, 375, N_("&Done"), 0x80FFFF, kNone, kDefaultFont, kCentre, 0, 10, {}, {}, layout::kDefaultButton},
    {"fraMsg", Kind::kFrame, "", 240, 1080, 5775, 1335, N_("Enter Your Message Here:"), 0xFF0000, 0xFFFFFF, kDefaultFont, kLeft, 0, 40, {}, {}, layout::kHidden | layout::kDisabled, true},
    {"chkYear", Kind::kCheck, "", 120, 3000, 1215, 255, N_("Show Year"), 0x000000, 0x80FF80, kDefaultFont, kLeft, 0, 37},
    {"fraTimeZone", Kind::kPanel, "", 2640, 2640, 3495, 735, "", 0x000000, kNone, kDefaultFont, kLeft, 0, 30, N_("Time zones"), {}, layout::kShown, true},
    {"chkTimeZone", Kind::kCheck, "", 120, 2640, 2775, 255, N_("Enable World Time Correction"), 0x000000, 0x80FF80, kDefaultFont, kLeft, 0, 29},
    {"fraSource", Kind::kFrame, "", 120, 240, 2895, 2295, N_("Source Time"), 0x000000, 0xFFFF00, kFrameFont, kLeft, 0, 22, {}, {}, layout::kShown, true},
    {"fraTarget", Kind::kFrame, "", 3240, 240, 2895, 2295, N_("Target Time"), 0x000000, 0xFFFF00, kFrameFont, kLeft, 0, 21, {}, {}, layout::kShown, true},

    // The message editor.
    {"cmdCloseMsg", Kind::kButton, "fraMsg", 4800, 240, 855, 375, N_("&Close"), 0xFF0000, kNone, kDefaultFont, kCentre, 0, 43, N_("Close message editor")},
    {"txtMsg", Kind::kText, "fraMsg", 120, 240, 4575, 375, "", kNone, kNone, kDefaultFont, kLeft, 0, 41, N_("Message")},
    {"lblMsghelp", Kind::kLabel, "fraMsg", 120, 720, 4935, 495,
     // TRANSLATORS: an AP Physics exam is a school's final physics exam.
     N_("This message will appear under the date and time in the main screen to explain the "
        "counter.    Ex. \"... days until AP Physics exam.\""),
     kNone, 0xFFFFFF, kDefaultFont, kWrap, 0, 42, {}, {}, layout::kShown, true},

    // The zone panel: row 0 the source zone, row 1 the target zone.
    {"cmbTimeZone_1", Kind::kList, "fraTimeZone", 1680, 360, 1815, 315, "", kNone, kNone, kDefaultFont, kLeft, 0, 33, N_("Target time zone")},
    {"cmbTimeZone_0", Kind::kList, "fraTimeZone", 1680, 0, 1815, 315, "", kNone, kNone, kDefaultFont, kLeft, 0, 31, N_("Source time zone")},
    {"lblZone_3", Kind::kLabel, "fraTimeZone", 0, 360, 615, 255, N_("Target:"), kNone, 0xFFFF00, kZoneCaptionFont, kLeft, 0, 36, {}, {}, layout::kShown, true},
    {"lblZone_2", Kind::kLabel, "fraTimeZone", 0, 0, 615, 255, N_("Source:"), kNone, 0xFFFF00, kZoneCaptionFont, kLeft, 0, 35, {}, {}, layout::kShown, true},
    {"lblZone_1", Kind::kLabel, "fraTimeZone", 600, 360, 975, 255, "GMT +00:00", kNone, 0xFF8000, kDefaultFont, kRight, 0, 34, N_("Target offset from GMT"), {}, layout::kShown, true},
    {"lblZone_0", Kind::kLabel, "fraTimeZone", 600, 0, 975, 255, "GMT +00:00", kNone, 0xFF8000, kDefaultFont, kRight, 0, 32, N_("Source offset from GMT"), {}, layout::kShown, true},

    // The source side.
    {"optTgtNow_0", Kind::kOption, "fraSource", 120, 240, 2655, 255, N_("Use Current Time"), 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 0, N_("Source current time"), {}, layout::kChecked},
    {"optTgtSpc_0", Kind::kOption, "fraSource", 120, 480, 1695, 255, N_("Specific Time"), 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 1, N_("Source specific time")},
    {"fraSpc_0", Kind::kPanel, "fraSource", 120, 960, 2655, 1215, "", 0x000000, kNone, kDefaultFont, kLeft, 0, 23, N_("Source date and time"), {}, layout::kShown, true},
    {"cmdMsg_0", Kind::kButton, "fraSource", 360, 1200, 2175, 375, N_("Click to Enter Message"), kNone, kNone, kDefaultFont, kCentre, 0, 39, N_("Source side: enter message")},

    // The target side.
    {"optTgtNow_1", Kind::kOption, "fraTarget", 120, 240, 1695, 255, N_("Use Current Time"), 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 11, N_("Target current time"), {}, layout::kChecked},
    {"optTgtSpc_1", Kind::kOption, "fraTarget", 120, 480, 1695, 255, N_("Specific Time"), 0x000000, 0x80FFFF, kOptionFont, kLeft, 0, 12, N_("Target specific time")},
    {"fraSpc_1", Kind::kPanel, "fraTarget", 120, 840, 2655, 1215, "", 0x000000, kNone, kDefaultFont, kLeft, 0, 26, N_("Target date and time"), {}, layout::kShown, true},
    {"cmdMsg_1", Kind::kButton, "fraTarget", 360, 1200, 2175, 375, N_("Click to Enter Message"), kNone, kNone, kDefaultFont, kCentre, 0, 38, N_("Target side: enter message")},

    // The source side's specific-time panel.
    {"txtYear_0", Kind::kText, "fraSpc_0", 240, 120, 585, 360, "1981", 0xFFC080, kNone, kFieldFont, kRight, 4, 2, N_("Source year")},
    {"cmbMonth_0", Kind::kCombo, "fraSpc_0", 960, 120, 735, 315, "12", 0xFFFF80, kNone, kDefaultFont, kLeft, 0, 3, N_("Source month")},
    {"cmbDay_0", Kind::kCombo, "fraSpc_0", 1800, 120, 735, 315, "28", 0x80FF80, kNone, kDefaultFont, kLeft, 0, 4, N_("Source day")},
    {"optAM_0", Kind::kOption, "fraSpc_0", 240, 600, 615, 255, N_("AM"), 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 5, N_("Source AM"), {}, layout::kChecked},
    {"optPM_0", Kind::kOption, "fraSpc_0", 240, 840, 615, 255, N_("PM"), 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 6, N_("Source PM")},
    {"txtHour_0", Kind::kText, "fraSpc_0", 960, 675, 375, 375, "12", 0x80FFFF, kNone, kFieldFont, kRight, 2, 7, N_("Source hour")},
    {"lblColon_0", Kind::kLabel, "fraSpc_0", 1320, 675, 255, 375, ":", kNone, 0x80FF80, kColonFont, kCentre, 0, 24, {}, {}, layout::kShown, true},
    {"txtMin_0", Kind::kText, "fraSpc_0", 1560, 675, 375, 375, "00", 0x8080FF, kNone, kFieldFont, kRight, 2, 8, N_("Source minute")},
    {"lblColon_1", Kind::kLabel, "fraSpc_0", 1920, 675, 255, 375, ":", kNone, 0x80FF80, kColonFont, kCentre, 0, 25, {}, {}, layout::kShown, true},
    {"txtSec_0", Kind::kText, "fraSpc_0", 2160, 675, 375, 375, "00", 0xFF80FF, kNone, kFieldFont, kRight, 2, 9, N_("Source second")},

    // The target side's specific-time panel.
    {"txtYear_1", Kind::kText, "fraSpc_1", 240, 120, 585, 360, "2000", 0xFFE0C0, kNone, kFieldFont, kRight, 4, 13, N_("Target year")},
    {"cmbMonth_1", Kind::kCombo, "fraSpc_1", 960, 120, 735, 315, "6", 0xFFFFC0, kNone, kDefaultFont, kLeft, 0, 14, N_("Target month")},
    {"cmbDay_1", Kind::kCombo, "fraSpc_1", 1800, 120, 735, 315, "20", 0xC0FFC0, kNone, kDefaultFont, kLeft, 0, 15, N_("Target day")},
    {"optAM_1", Kind::kOption, "fraSpc_1", 240, 600, 615, 255, N_("AM"), 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 16, N_("Target AM"), {}, layout::kChecked},
    {"optPM_1", Kind::kOption, "fraSpc_1", 240, 840, 615, 255, N_("PM"), 0x000000, 0xFFFF00, kAmPmFont, kLeft, 0, 17, N_("Target PM")},
    {"txtHour_1", Kind::kText, "fraSpc_1", 960, 720, 375, 375, "12", 0xC0FFFF, kNone, kFieldFont, kRight, 2, 18, N_("Target hour")},
    {"lblColon_2", Kind::kLabel, "fraSpc_1", 1320, 720, 255, 375, ":", kNone, 0x80FF80, kColonFont, kCentre, 0, 27, {}, {}, layout::kShown, true},
    {"txtMin_1", Kind::kText, "fraSpc_1", 1560, 720, 375, 375, "00", 0xC0C0FF, kNone, kFieldFont, kRight, 2, 19, N_("Target minute")},
    {"lblColon_3", Kind::kLabel, "fraSpc_1", 1920, 720, 255, 375, ":", kNone, 0x80FF80, kColonFont, kCentre, 0, 28, {}, {}, layout::kShown, true},
    {"txtSec_1", Kind::kText, "fraSpc_1", 2160, 720, 375, 375, "00", 0xFFC0FF, kNone, kFieldFont, kRight, 2, 20, N_("Target second")},
};

// A moment's date and time read left to right in every language.
constexpr std::string_view kLeftToRight[] = {"fraSpc_0", "fraSpc_1"};

}  // namespace

const layout::Form kForm{
    "frmOption", N_("Options"), 6255, 3510, 0x000000, kDialogFont, {}, kRows, {}, kLeftToRight,
};

// Each entry reads whole in the closed list, beside its arrow: where a
// region's name is too wide for the box (Mountain Time, Eastern US), a city
// of its zone stands for it.
const std::array<std::string_view, 25> kZoneEntries = {
    "-12:00", "-11:00", N_("-10:00 (Hawaii)"), N_("-09:00 (Alaska)"), N_("-08:00 (Pacific US)"),
    N_("-07:00 (Denver)"), N_("-06:00 (Central US)"), N_("-05:00 (New York)"),
    N_("-04:00 (Santiago)"), "-03:00", "-02:00", "-01:00", N_("+00:00 (GMT)"), N_("+01:00 (Rome)"),
    N_("+02:00 (Jerusalem)"), N_("+03:00 (Baghdad)"), "+04:00", "+05:00", "+06:00", "+07:00",
    N_("+08:00 (Taipei)"), N_("+09:00 (Seoul)"), N_("+10:00 (Sydney)"), "+11:00", "+12:00"};

std::vector<Entry> Entries(std::string_view control) {
  std::vector<Entry> entries;
  auto numbers = [&entries](int last) {
    for (int n = 1; n <= last; ++n) entries.push_back({std::to_string(n), n});
  };
  if (control.starts_with("cmbMonth_")) numbers(kMonthEntries);
  if (control.starts_with("cmbDay_")) numbers(kDayEntries);
  if (control.starts_with("cmbTimeZone_"))
    for (int hours = -12; hours <= 12; ++hours)
      entries.push_back({std::string(kZoneEntries[static_cast<std::size_t>(hours + 12)]), hours});
  return entries;
}

}  // namespace options
