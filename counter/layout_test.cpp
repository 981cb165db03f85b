#include "counter/layout.h"

#include <gtest/gtest.h>

#include <string>

TEST(CounterLayout, RowsAreWellFormed) {
  for (const std::string& problem : layout::Problems(counter::kForm)) ADD_FAILURE() << problem;
}

TEST(CounterLayout, SetupIsTheOnlyControlThatTakesTheFocusAndThePictureLiesLowest) {
  for (const layout::Row& row : counter::kForm.rows)
    EXPECT_EQ(layout::TakesFocus(row.kind), row.name == "cmdSetup") << row.name;
  EXPECT_EQ(counter::kForm.rows.back().name, "Image1");
}
