#include "about/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "winutil/screen_reader.h"

TEST(AboutLayout, RowsAreWellFormedAndEverySurfaceDragsTheBox) {
  for (const std::string& problem : layout::Problems(about::kForm)) ADD_FAILURE() << problem;
  for (const layout::Row& row : about::kForm.rows) {
    EXPECT_TRUE(row.drags) << row.name;
    EXPECT_FALSE(layout::TakesFocus(row.kind)) << row.name;
  }
}

// A screen reader reads the box as the eye does: the title first, every
// text once, the date last.
TEST(AboutLayout, AScreenReaderReadsTheTitleFirstAndTheDateLast) {
  const std::vector<const layout::Row*> order = layout::ReadingOrder(about::kForm);
  ASSERT_EQ(order.size(), about::kForm.rows.size());
  EXPECT_EQ(order.front()->name, "lblTitle");
  EXPECT_EQ(order.back()->name, "lblDate");
  for (std::size_t k = 1; k < order.size(); ++k) EXPECT_LE(order[k - 1]->top, order[k]->top) << order[k]->name;
}
