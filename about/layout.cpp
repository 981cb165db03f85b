#include "about/layout.h"

namespace about {
namespace {

using layout::Align;
using layout::Font;
using layout::Kind;
using layout::N_;
using layout::Row;

constexpr std::int32_t kNone = layout::kNoColour;
constexpr std::int32_t kRed = 0xFF0000;
constexpr std::int32_t kYellow = 0xFFFF00;
constexpr Font kBoxFont{};
constexpr auto kWrap = Align::kWrap;
constexpr std::string_view kVersionText = "V. " SPANWRIGHT_VERSION;  // the project's, in every language
// Columns: name, kind, container, left, top, width, height (twips), text,
// background, foreground, font, alignment, length limit, keyboard order,
// spoken name, tool tip, first state, drags the box. The line is one pixel
// high and counts as background.
constexpr Row kRows[] = {
    // TRANSLATORS: the program's date, 25 January 2000 (MM: 2000 in Roman numerals).
    {"lblDate", Kind::kLabel, "", 4560, 3120, 975, 255, N_("Jan 25, MM"), kNone, kRed, kBoxFont, kWrap, 0, layout::kNoTab, N_("Date"), {}, layout::kShown, true},
    {"lblContact_1", Kind::kLabel, "", 1440, 1440, 3015, 255, "quillmarsh.example/spanwright", kNone, kYellow, kBoxFont, kWrap, 0, layout::kNoTab, N_("Web address"), {}, layout::kShown, true},
    {"lblContact_0", Kind::kLabel, "", 1440, 1200, 1935, 255, "sw@quillmarsh.example", kNone, kYellow, kBoxFont, kWrap, 0, layout::kNoTab, N_("E-mail address"), {}, layout::kShown, true},
    {"lblExplain_1", Kind::kLabel, "", 1080, 2520, 4455, 855,
     N_("Spanwright and its pictures are free to use, copy, change and give away, as long as this "
        "notice goes with them; they come without any warranty. Comments and error reports are "
        "most welcome."),
     kNone, 0x80FFFF, kBoxFont, kWrap, 0, layout::kNoTab, N_("Notice"), {}, layout::kShown, true},
    {"lblExplain_0", Kind::kLabel, "", 1080, 1680, 4455, 1095,
     N_("The Spanwright is designed to calculate the exact time between two events.  Using it you "
        "can easily keep track of how many SECONDS you have lived, or how much more time you have "
        "to wait until graduation, or the new Millennium."),
     kNone, 0x80FFFF, kBoxFont, kWrap, 0, layout::kNoTab, N_("What the program is for"), {}, layout::kShown, true},
    {"Image1", Kind::kImage, "", 0, 1080, 1485, 1620, "", kNone, kNone, kBoxFont, Align::kLeft, 0, layout::kNoTab, N_("Picture"), {}, layout::kShown, true},
    {"lblName", Kind::kLabel, "", 1320, 840, 2655, 255, N_("By the Quillmarsh team"), kNone, 0x00FF00, {"MS Sans Serif", 9.75, false}, kWrap, 0, layout::kNoTab, N_("Credit"), {}, layout::kShown, true},
    {"lblVersion", Kind::kLabel, "", 4680, 480, 615, 255, kVersionText, kNone, kYellow, {"Arial", 9.75, false}, kWrap, 0, layout::kNoTab, N_("Version"), {}, layout::kShown, true},
    {"Line1", Kind::kLine, "", 840, 720, 4560 - 840, layout::kTwipsPerPixel, "", 0xFF8000, kNone, kBoxFont, Align::kLeft, 0, layout::kNoTab, N_("Rule under the title"), {}, layout::kShown, true},
    {"lblTitle", Kind::kLabel, "", 840, 120, 3735, 615, "Spanwright", kNone, kRed, {"Times New Roman", 26.25, true}, kWrap, 0, layout::kNoTab, N_("Program name"), {}, layout::kShown, true},
};

}  // namespace

// The labels naming no font were laid out for a small, narrow dialog face;
// Arial's widths (or its metric match) at this size keep every text within
// its box, where wider sans faces spill over into the label below.
const layout::Form kForm{
    "frmAbout", N_("About"), 5880, 3405, 0x000000, {"Arial", 7.5, false}, N_("About"), kRows,
};

}  // namespace about
