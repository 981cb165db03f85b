#include "about/layout.h"

#include <gtest/gtest.h>

#include <string>

TEST(AboutLayout, RowsAreWellFormedAndEverySurfaceDragsTheBox) {
  for (const std::string& problem : layout::Problems(about::kForm)) ADD_FAILURE() << problem;
  for (const layout::Row& row : about::kForm.rows) {
    EXPECT_TRUE(row.drags) << row.name;
    EXPECT_FALSE(layout::TakesFocus(row.kind)) << row.name;
  }
}
