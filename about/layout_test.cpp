#include "about/layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "about/names.h"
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

// The names that the rules and both frontends use are the box's rows, and
// every row has one.
TEST(AboutLayout, EverySurfaceIsNamedForTheRulesAndTheFrontends) {
  const std::string_view named[] = {about::kTitle,           about::kLine,           about::kVersion,
                                    about::kCredit,          about::kPicture,        about::kContacts[0],
                                    about::kContacts[1],     about::kExplanations[0], about::kExplanations[1],
                                    about::kDate};
  std::set<std::string_view> names;
  for (const std::string_view name : named) {
    EXPECT_NE(layout::Find(about::kForm, name), nullptr) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), about::kForm.rows.size());
  EXPECT_EQ(layout::Find(about::kForm, about::kPicture)->kind, layout::Kind::kImage);
  EXPECT_EQ(layout::Find(about::kForm, about::kLine)->kind, layout::Kind::kLine);
}
