#include "options/layout.h"

#include "options/names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

TEST(OptionsLayout, RowsAreWellFormed) {
  for (const std::string& problem : layout::Problems(options::kForm)) ADD_FAILURE() << problem;
}

TEST(OptionsLayout, EachZoneEntryStartsWithItsHours) {
  for (int hours = -12; hours <= 12; ++hours) {
    const std::string_view entry = options::kZoneEntries[static_cast<std::size_t>(hours + 12)];
    char zone[8];
    std::snprintf(zone, sizeof zone, "%+03d:00", hours);
    EXPECT_EQ(entry.substr(0, 6), zone);
  }
}

TEST(OptionsLayout, EachSidePanelCoversItsMessageButton) {
  for (const char* side : {"0", "1"}) {
    const layout::Row* panel = layout::Find(options::kForm, std::string("fraSpc_") + side);
    const layout::Row* button = layout::Find(options::kForm, std::string("cmdMsg_") + side);
    ASSERT_TRUE(panel != nullptr && button != nullptr);
    EXPECT_EQ(panel->parent, button->parent);
    EXPECT_LE(panel->left, button->left);
    EXPECT_LE(panel->top, button->top);
    EXPECT_GE(panel->left + panel->width, button->left + button->width);
    EXPECT_GE(panel->top + panel->height, button->top + button->height);
    EXPECT_LT(panel - options::kForm.rows.data(), button - options::kForm.rows.data()) << "the panel lies above";
  }
}

// The names that the rules and both frontends use are the dialog's rows, of
// the kinds they take them for.
TEST(OptionsLayout, TheNamedControlsAreItsRows) {
  using layout::Kind;
  std::vector<std::pair<std::string_view, Kind>> named = {
      {options::kDone, Kind::kButton},       {options::kMessageFrame, Kind::kFrame},
      {options::kCloseMessage, Kind::kButton}, {options::kMessageBox, Kind::kText},
      {options::kShowYear, Kind::kCheck},    {options::kZonePanel, Kind::kPanel},
      {options::kCorrection, Kind::kCheck}};
  for (const options::SideNames& side : options::kSides) {
    named.insert(named.end(), {{side.frame, Kind::kFrame}, {side.now, Kind::kOption}, {side.specific, Kind::kOption},
                               {side.panel, Kind::kPanel}, {side.message, Kind::kButton}, {side.year, Kind::kText},
                               {side.month, Kind::kCombo}, {side.day, Kind::kCombo}, {side.am, Kind::kOption},
                               {side.pm, Kind::kOption}, {side.hour, Kind::kText}, {side.minute, Kind::kText},
                               {side.second, Kind::kText}, {side.zoneList, Kind::kList},
                               {side.zoneLabel, Kind::kLabel}});
  }
  for (const std::string_view box : options::kSelectedOnEntry) named.emplace_back(box, Kind::kText);
  for (const auto& [name, kind] : named) {
    const layout::Row* row = layout::Find(options::kForm, name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->kind, kind) << name;
  }
}
