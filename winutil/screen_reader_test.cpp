#include "winutil/screen_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using layout::Heard;
using layout::Kind;
using layout::NameFrom;
using layout::Role;
using layout::Row;

struct HeardCase {
  const char* what;
  Row row;
  Role role;
  NameFrom name;
  const char* description;
  bool valueIsText;
};

// What each kind of control is heard as, with and without a spoken name;
// "Press F9." stands for a window's own description of the control.
const HeardCase kHeardCases[] = {
    {"label with a spoken name", {.name = "lblTime", .kind = Kind::kLabel, .text = "00:00:00", .spoken = "Time counted"}, Role::kStaticText, NameFrom::kShownText, "Time counted", false},
    {"label without one", {.name = "lblHelp", .kind = Kind::kLabel, .text = "Help"}, Role::kStaticText, NameFrom::kShownText, "", false},
    {"picture", {.name = "imgGlobe", .kind = Kind::kImage, .spoken = "About"}, Role::kGraphic, NameFrom::kSpoken, "Press F9.", false},
    {"button named by its caption", {.name = "cmdDone", .kind = Kind::kButton, .text = "&Done"}, Role::kPushButton, NameFrom::kCaption, "Press F9.", false},
    {"button with a spoken name", {.name = "cmdMsg", .kind = Kind::kButton, .text = "Click", .spoken = "Source side"}, Role::kPushButton, NameFrom::kSpoken, "Press F9.", false},
    {"check box", {.name = "chkYear", .kind = Kind::kCheck, .text = "Show Year"}, Role::kCheckBox, NameFrom::kCaption, "Press F9.", false},
    {"option button", {.name = "optNow", .kind = Kind::kOption, .text = "Now", .spoken = "Source now"}, Role::kRadioButton, NameFrom::kSpoken, "Press F9.", false},
    {"text box", {.name = "txtYear", .kind = Kind::kText, .text = "1981", .spoken = "Source year"}, Role::kEditableText, NameFrom::kSpoken, "Press F9.", true},
    {"combo box", {.name = "cmbDay", .kind = Kind::kCombo, .text = "28", .spoken = "Source day"}, Role::kComboBox, NameFrom::kSpoken, "Press F9.", true},
    {"list", {.name = "cmbZone", .kind = Kind::kList, .spoken = "Source zone"}, Role::kComboBox, NameFrom::kSpoken, "Press F9.", true},
    {"frame", {.name = "fraSource", .kind = Kind::kFrame, .text = "Source Time"}, Role::kGrouping, NameFrom::kCaption, "Press F9.", false},
    {"panel", {.name = "fraSpc", .kind = Kind::kPanel, .spoken = "Source date"}, Role::kGrouping, NameFrom::kSpoken, "Press F9.", false},
    {"line", {.name = "Line1", .kind = Kind::kLine, .spoken = "Rule"}, Role::kSeparator, NameFrom::kSpoken, "Press F9.", false},
};

TEST(ScreenReader, EachKindOfControlIsHeardAsItsRoleNameAndDescription) {
  for (const HeardCase& c : kHeardCases) {
    SCOPED_TRACE(c.what);
    const Heard heard = layout::HeardAs(c.row, "Press F9.");
    EXPECT_EQ(heard.role, c.role);
    EXPECT_EQ(heard.name, c.name);
    EXPECT_EQ(std::string(heard.description), c.description);
    EXPECT_EQ(heard.valueIsText, c.valueIsText);
  }
}

std::vector<std::string> Names(const std::vector<const Row*>& rows) {
  std::vector<std::string> names;
  for (const Row* row : rows) names.emplace_back(row->name);
  return names;
}

// Listed in stacking order, not in reading order: a picture at the same
// place as a label but listed after it, a box in a frame, a row to the
// right of another at the same top.
const Row kRows[] = {
    {.name = "lblLow", .kind = Kind::kLabel, .left = 0, .top = 900},
    {.name = "lblRight", .kind = Kind::kLabel, .left = 800, .top = 100},
    {.name = "lblTop", .kind = Kind::kLabel, .left = 300, .top = 0},
    {.name = "fraBox", .kind = Kind::kFrame, .left = 0, .top = 400},
    {.name = "txtRight", .kind = Kind::kText, .parent = "fraBox", .left = 500, .top = 10},
    {.name = "txtLeft", .kind = Kind::kText, .parent = "fraBox", .left = 10, .top = 10},
    {.name = "imgLeft", .kind = Kind::kImage, .left = 0, .top = 100},
    {.name = "imgUnder", .kind = Kind::kImage, .left = 800, .top = 100},
};

TEST(ScreenReader, ReadsEachContainerFromTheTopDownAndFromTheLeft) {
  const layout::Form form{.name = "frmTest", .rows = kRows};
  EXPECT_EQ(Names(layout::ReadingOrder(form)),
            (std::vector<std::string>{"lblTop", "imgLeft", "lblRight", "imgUnder", "fraBox", "lblLow"}));
  EXPECT_EQ(Names(layout::ReadingOrder(form, "fraBox")), (std::vector<std::string>{"txtLeft", "txtRight"}));
}

TEST(ScreenReader, AWindowsOwnReadingOrderComesFirstAndWhatItLeavesOutFollows) {
  const std::string_view reading[] = {"lblLow", "txtLeft", "lblRight", "nothing"};
  const layout::Form form{.name = "frmTest", .rows = kRows, .reading = reading};
  // A row held by a frame stays in its frame; an unknown name is skipped.
  EXPECT_EQ(Names(layout::ReadingOrder(form)),
            (std::vector<std::string>{"lblLow", "lblRight", "lblTop", "fraBox", "imgLeft", "imgUnder"}));
  EXPECT_EQ(Names(layout::ReadingOrder(form, "fraBox")), (std::vector<std::string>{"txtLeft", "txtRight"}));
}

}  // namespace
