#include "counter/layout.h"

#include "counter/names.h"

namespace counter {
namespace {

using layout::Align;
using layout::Font;
using layout::Kind;
using layout::N_;
using layout::Row;

constexpr std::int32_t kNone = layout::kNoColour;
constexpr std::int32_t kCaptionColour = 0xFFFF00;

// Columns: name, kind, container, left, top, width, height (twips), text,
// background, foreground, font, alignment, length limit, keyboard order,
// spoken name, tool tip, first state, drags the window.
constexpr Row kRows[] = {
    {"cmdSetup", Kind::kButton, "", 120, 720, 735, 375, N_("Setup"), 0xFFC0C0, kNone, {}, Align::kCentre, 0, 0, N_("Setup")},
    {"imgGlobe", Kind::kImage, "", 240, 120, 480, 480, "", kNone, kNone, {}, Align::kLeft, 0, layout::kNoTab, N_("About"), N_("About"), layout::kHidden},
    {"lblMessage", Kind::kLabel, "", 360, 1080, 4455, 375, "", kNone, kCaptionColour, {"Arial", 9.75, false}, Align::kRight, 0, layout::kNoTab, N_("Message"), {}, layout::kShown, true, true},
    {"lblDispDay", Kind::kLabel, "", 840, 0, 3855, 495, "0000 Days", kNone, kCaptionColour, {"Arial Black", 15.75, false}, Align::kRight, 0, layout::kNoTab, N_("Days counted"), {}, layout::kShown, true},
    {"lblDispTime", Kind::kLabel, "", 1320, 240, 3495, 975, "00:00:00", kNone, kCaptionColour, {"Arial Black", 36, false}, Align::kRight, 0, layout::kNoTab, N_("Time counted"), {}, layout::kShown, true},
    {"Image1", Kind::kImage, "", 840, 0, 1485, 1620, "", kNone, kNone, {}, Align::kLeft, 0, layout::kNoTab, N_("Keep on top: double-click")},
};

// Each names the key bound to the same command (counter/presenter.h).
constexpr Description kDescribed[] = {
    // TRANSLATORS: read by a screen reader on the turning globe; F1 is the
    // key, "About" the About box's name as translated.
    {kGlobe, N_("Press the globe, or press F1, for the About box.")},
    // TRANSLATORS: read by a screen reader on the picture; name the key as
    // the user's keyboard labels it (Ctrl+T, in German Strg+T).
    {kOnTopPicture, N_("Double-click the picture, or press Ctrl+T, to keep the window above all others, and again to stop.")},
};

// The eye reads the interval first, the day count over the time, then the
// message under them, and only then the pictures and the button at the left.
constexpr std::string_view kReading[] = {kDayText, kTimeText, kMessage, kGlobe, kOnTopPicture, kSetup};

}  // namespace

const std::span<const Description> kDescriptions = kDescribed;

layout::Heard HeardAs(const layout::Row& row) {
  std::string_view described;
  for (const Description& d : kDescribed)
    if (d.control == row.name) described = d.text;
  layout::Heard heard = layout::HeardAs(row, described);
  if (row.name == kOnTopPicture) heard.role = layout::Role::kCheckBox;
  return heard;
}

const layout::Form kForm{
    // TRANSLATORS: the counter window's title, a saying: time runs in one
    // direction only and never goes back.
    "frmMain", N_("Time... is a vector dimension... that never heads back..."), 5010, 1605, 0x000080, {}, {}, kRows, kReading,
};

}  // namespace counter
