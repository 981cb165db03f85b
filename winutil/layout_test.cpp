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
}

}  // namespace

namespace {

// A window of 600 twips holding a frame at 60, a box in it, and a panel
// kept left to right with a box of its own.
const layout::Row kMirrorRows[] = {
    {.name = "fraSide", .kind = Kind::kFrame, .left = 60, .top = 30, .width = 300, .height = 300},
    {.name = "lblIn", .kind = Kind::kLabel, .parent = "fraSide", .left = 15, .top = 15, .width = 150, .height = 30, .align = layout::Align::kWrap},
    {.name = "fraKept", .kind = Kind::kPanel, .parent = "fraSide", .left = 30, .top = 90, .width = 240, .height = 90},
    {.name = "txtKept", .kind = Kind::kText, .parent = "fraKept", .left = 15, .top = 15, .width = 60, .height = 30, .align = layout::Align::kRight, .tab = 0},
};
constexpr std::string_view kKept[] = {"fraKept"};
const layout::Form kMirrorForm{.name = "frmTest", .width = 600, .height = 600, .rows = kMirrorRows, .leftToRight = kKept};

}  // namespace

TEST(LayoutDirection, ArabicAndHebrewReadRightToLeft) {
  const std::pair<const char*, layout::Direction> cases[] = {
      {"ar", layout::Direction::kRightToLeft},    {"he", layout::Direction::kRightToLeft},
      {"he_IL", layout::Direction::kRightToLeft}, {"fa", layout::Direction::kRightToLeft},
      {"de", layout::Direction::kLeftToRight},    {"", layout::Direction::kLeftToRight},
      {"hu", layout::Direction::kLeftToRight},    {"arn", layout::Direction::kLeftToRight},
  };
  for (const auto& [language, direction] : cases) EXPECT_EQ(layout::LanguageDirection(language), direction) << language;
}

TEST(LayoutDirection, LeftToRightPlacesAreTheTwipsInPixels) {
  for (const Row& row : kMirrorForm.rows) {
    for (int dpi : {96, 144}) {
      const layout::Box box = layout::ToPixels(kMirrorForm, row, layout::Direction::kLeftToRight, dpi);
      EXPECT_EQ(box, (layout::Box{layout::ToPixels(row.left, dpi), layout::ToPixels(row.top, dpi),
                                  layout::ToPixels(row.width, dpi), layout::ToPixels(row.height, dpi)}))
          << row.name << " at " << dpi;
      EXPECT_EQ(layout::Aligned(kMirrorForm, row, layout::Direction::kLeftToRight), row.align) << row.name;
    }
  }
}

TEST(LayoutDirection, RightToLeftMirrorsEachRowInItsContainerButTheKeptOnes) {
  struct Case {
    const char* name;
    layout::Box box;  // at 96 dpi, right to left
    layout::Align align;
    bool rightToLeft;
  };
  const Case cases[] = {
      // 600 - 60 - 300 twips: 16 pixels from the window's left edge.
      {"fraSide", {16, 2, 20, 20}, layout::Align::kRight, true},
      // Within the frame's 20 pixels: 20 - 1 - 10.
      {"lblIn", {9, 1, 10, 2}, layout::Align::kWrapRight, true},
      {"fraKept", {2, 6, 16, 6}, layout::Align::kRight, true},
      // The kept panel's rows stay where they are, reading left to right.
      {"txtKept", {1, 1, 4, 2}, layout::Align::kRight, false},
  };
  for (const Case& c : cases) {
    const Row& row = *layout::Find(kMirrorForm, c.name);
    EXPECT_EQ(layout::ToPixels(kMirrorForm, row, layout::Direction::kRightToLeft), c.box) << c.name;
    EXPECT_EQ(layout::RightToLeft(kMirrorForm, row, layout::Direction::kRightToLeft), c.rightToLeft) << c.name;
    if (row.align != layout::Align::kLeft) {
      EXPECT_EQ(layout::Aligned(kMirrorForm, row, layout::Direction::kRightToLeft), c.align) << c.name;
    }
  }
  // A mirrored box keeps its size in pixels at every density, and lies as
  // far from its container's right edge as it lay from the left one.
  for (int dpi : {96, 120, 144, 192}) {
    const Row& label = *layout::Find(kMirrorForm, "lblIn");
    const layout::Box ltr = layout::ToPixels(kMirrorForm, label, layout::Direction::kLeftToRight, dpi);
    const layout::Box rtl = layout::ToPixels(kMirrorForm, label, layout::Direction::kRightToLeft, dpi);
    EXPECT_EQ(rtl.width, ltr.width);
    EXPECT_EQ(layout::ToPixels(300, dpi) - (rtl.left + rtl.width), ltr.left) << dpi;
  }
}
