#include "winutil/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using layout::Kind;
using layout::Row;

// A well-formed form of four rows, and what each fault does to it.
struct Case {
  const char* name;
  std::vector<Row> rows;
  const char* problem;  // part of the one expected problem; nullptr: none
};

std::vector<Row> Good() {
  return {
      {.name = "cmdOk", .kind = Kind::kButton, .width = 100, .height = 50, .tab = 1, .state = layout::kDefaultButton},
      {.name = "fraBox", .kind = Kind::kFrame, .width = 500, .height = 500},
      {.name = "txtIn", .kind = Kind::kText, .parent = "fraBox", .width = 100, .height = 50, .tab = 0},
      {.name = "lblIn", .kind = Kind::kLabel, .parent = "fraBox", .width = 100, .height = 50},
  };
}

std::vector<Row> With(std::vector<Row> rows, std::size_t index, Row row) {
  rows[index] = row;
  return rows;
}

class LayoutProblems : public testing::TestWithParam<Case> {};

TEST_P(LayoutProblems, FindsTheOneFault) {
  const Case& c = GetParam();
  const layout::Form form{.name = "frmTest", .width = 600, .height = 600, .rows = c.rows};
  const std::vector<std::string> problems = layout::Problems(form);
  if (c.problem == nullptr) {
    EXPECT_TRUE(problems.empty()) << problems.front();
  } else {
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LayoutProblems,
    testing::Values(
        Case{"good", Good(), nullptr},
        Case{"twice", With(Good(), 3, {.name = "txtIn", .kind = Kind::kLabel, .parent = "fraBox", .width = 1, .height = 1}), "twice"},
        Case{"containerAfter", [] {
               std::vector<Row> rows = Good();
               std::swap(rows[1], rows[2]);
               return rows;
             }(), "not listed before"},
        Case{"containerIsAButton", With(Good(), 3, {.name = "lblIn", .kind = Kind::kLabel, .parent = "cmdOk", .width = 1, .height = 1}), "neither a frame"},
        Case{"noSize", With(Good(), 3, {.name = "lblIn", .kind = Kind::kLabel, .parent = "fraBox", .width = 0, .height = 1}), "no size"},
        Case{"tabTwice", With(Good(), 2, {.name = "txtIn", .kind = Kind::kText, .parent = "fraBox", .width = 1, .height = 1, .tab = 1}), "keyboard place used twice"},
        Case{"focusWithoutTab", With(Good(), 2, {.name = "txtIn", .kind = Kind::kText, .parent = "fraBox", .width = 1, .height = 1}), "no keyboard place"},
        Case{"defaultOnALabel", With(Good(), 3, {.name = "lblIn", .kind = Kind::kLabel, .parent = "fraBox", .width = 1, .height = 1, .state = layout::kDefaultButton}), "default"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LayoutPixels, FifteenTwipsAPixelThenScaledForTheScreen) {
  EXPECT_EQ(layout::ToPixels(5010), 334);
  EXPECT_EQ(layout::ToPixels(1605), 107);
  EXPECT_EQ(layout::ToPixels(7), 0);
  EXPECT_EQ(layout::ToPixels(8), 1);
  EXPECT_EQ(layout::ToPixels(5010, 96), 334);
  EXPECT_EQ(layout::ToPixels(5010, 144), 501);
  EXPECT_EQ(layout::ToPixels(1605, 144), 161);  // 160.5 rounds away from zero
  EXPECT_EQ(layout::ToPixels(5010, 192), 668);
}

// A wrapped text steps down a quarter point at a time from its own size and
// takes the first size that fits, never 6.5 points or less; where nothing
// fits it keeps its own size. `fits` holds at `largestFitting` and below.
TEST(LayoutFit, StepsDownAQuarterPointToTheFirstSizeThatFits) {
  struct Case {
    double points, largestFitting, expected;
    std::vector<double> tried;
  };
  const Case cases[] = {
      {8.25, 9.0, 8.25, {8.25}},                            // fits at its own size
      {8.25, 7.6, 7.5, {8.25, 8.0, 7.75, 7.5}},              // between two steps
      {8.25, 7.0, 7.0, {8.25, 8.0, 7.75, 7.5, 7.25, 7.0}},  // on a step
      {7.5, 6.75, 6.75, {7.5, 7.25, 7.0, 6.75}},            // the smallest size tried
      {7.5, 6.5, 7.5, {7.5, 7.25, 7.0, 6.75}},              // 6.5 is never tried
      {7.0, 0.0, 7.0, {7.0, 6.75}},                         // nothing fits
      {6.5, 9.0, 6.5, {}},                                  // already at the floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " pt, fitting at " << c.largestFitting << " pt or less");
    std::vector<double> tried;
    const double fitted = layout::FittedPoints(c.points, [&](double size) {
      tried.push_back(size);
      return size <= c.largestFitting;
    });
    EXPECT_DOUBLE_EQ(fitted, c.expected);
    EXPECT_EQ(tried, c.tried);
  }
  // A floor of the caller's own: the sizes tried lie above it.
  std::vector<double> tried;
  EXPECT_DOUBLE_EQ(layout::FittedPoints(9.75, [&](double size) { return tried.push_back(size), false; }, 8.75),
                   9.75);
  EXPECT_EQ(tried, (std::vector<double>{9.75, 9.5, 9.25, 9.0}));
  EXPECT_DOUBLE_EQ(layout::FittedPoints(9.75, [](double size) { return size <= 9.0; }, 8.75), 9.0);
  EXPECT_DOUBLE_EQ(layout::FittedPoints(9.75, [](double size) { return size <= 8.75; }, 8.75), 9.75);
}

}  // namespace
