#include "counter/layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "winutil/screen_reader.h"

TEST(CounterLayout, RowsAreWellFormed) {
  for (const std::string& problem : layout::Problems(counter::kForm)) ADD_FAILURE() << problem;
}

TEST(CounterLayout, SetupIsTheOnlyControlThatTakesTheFocusAndThePictureLiesLowest) {
  for (const layout::Row& row : counter::kForm.rows)
    EXPECT_EQ(layout::TakesFocus(row.kind), row.name == "cmdSetup") << row.name;
  EXPECT_EQ(counter::kForm.rows.back().name, "Image1");
}

// A screen reader reads every control once, the interval and the message
// first.
TEST(CounterLayout, AScreenReaderReadsTheIntervalFirstAndEveryControlOnce) {
  const std::vector<const layout::Row*> order = layout::ReadingOrder(counter::kForm);
  std::set<std::string_view> read;
  for (const layout::Row* row : order) EXPECT_TRUE(read.insert(row->name).second) << row->name;
  EXPECT_EQ(read.size(), counter::kForm.rows.size());
  ASSERT_GE(order.size(), 3U);
  EXPECT_EQ(order[0]->name, "lblDispDay");
  EXPECT_EQ(order[1]->name, "lblDispTime");
  EXPECT_EQ(order[2]->name, "lblMessage");
}
