#include "options/layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
