#include "counter/layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "counter/names.h"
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

// The names that the rules and both frontends use are the layout's rows,
// of the kinds they take them for, and every row has one.
TEST(CounterLayout, EveryRowIsNamedForTheRulesAndTheFrontends) {
  using layout::Kind;
  const struct {
    std::string_view name;
    Kind kind;
  } named[] = {{counter::kSetup, Kind::kButton},       {counter::kGlobe, Kind::kImage},
               {counter::kOnTopPicture, Kind::kImage}, {counter::kMessage, Kind::kLabel},
               {counter::kDayText, Kind::kLabel},      {counter::kTimeText, Kind::kLabel}};
  std::set<std::string_view> names;
  for (const auto& [name, kind] : named) {
    const layout::Row* row = layout::Find(counter::kForm, name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->kind, kind) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), counter::kForm.rows.size());
}

// The globe and the picture are heard by their names with their keys as
// their descriptions; the picture, which holds keep-on-top, as a check box.
TEST(CounterLayout, ThePicturesAreHeardWithTheirKeysAndThePictureAsACheckBox) {
  const layout::Heard globe = counter::HeardAs(*layout::Find(counter::kForm, "imgGlobe"));
  EXPECT_EQ(globe.role, layout::Role::kGraphic);
  EXPECT_NE(globe.description.find("F1"), std::string_view::npos);
  const layout::Heard picture = counter::HeardAs(*layout::Find(counter::kForm, counter::kOnTopPicture));
  EXPECT_EQ(picture.role, layout::Role::kCheckBox);
  EXPECT_EQ(picture.name, layout::NameFrom::kSpoken);
  EXPECT_NE(picture.description.find("Ctrl+T"), std::string_view::npos);
  const layout::Heard time = counter::HeardAs(*layout::Find(counter::kForm, "lblDispTime"));
  EXPECT_EQ(time.name, layout::NameFrom::kShownText);
  EXPECT_EQ(time.description, "Time counted");
}
