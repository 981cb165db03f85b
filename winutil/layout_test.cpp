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

// A face of known widths: "W" and the ellipsis 10 units at 10 points, a
// Hebrew point or mark nothing, any other character 6; widths grow with the
// size.
double FakeWidth(double points, std::string_view text) {
  double units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    const std::string_view c = text.substr(at, length);
    at += length;
    const bool hebrewPoint = c >= "\u0591" && c <= "\u05C7";
    units += c == "W" || c == "\u2026" ? 10 : hebrewPoint ? 0 : 6;
  }
  return units * points / 10;
}

TEST(LayoutFit, ALineTooWideIsDrawnSmallerThenCutAtItsEnd) {
  const std::string wide(47, 'W');
  const std::string hebrew = "\u05D4\u05B8\u05D0\u05B8\u05E8\u05E5 \u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD";
  struct Case {
    const char* name;
    std::string text;
    double room;
    double points;     // drawn at
    std::size_t kept;  // bytes of the text kept before the ellipsis; npos: whole
  };
  constexpr std::size_t kWhole = std::string::npos;
  const Case cases[] = {
      // 46 characters are 276 units: 269.1 at 9.75 points, 262.2 at 9.5, 207 at 7.5.
      {"46 characters fit at the label's size", std::string(46, 'e'), 270, 9.75, kWhole},
      {"a quarter point smaller", std::string(46, 'e'), 265, 9.5, kWhole},
      {"the smallest size that fits", std::string(46, 'e'), 208, 7.5, kWhole},
      // 47 wide characters are 352.5 units at 7.5 points: cut to 37 and the ellipsis.
      {"47 wide characters", wide, 297, 7.5, 38},
      {"the cut drops the blanks before the ellipsis", "WWWWWWWWW      WWWWWWWWWWWWWWWWWW", 100, 7.5, 9},
      // Four letters, a blank and four more, with points on five of them: 54
      // units, 40.5 at 7.5 points. The points stay with their letters.
      {"Hebrew whole at a smaller size", hebrew, 41, 7.5, kWhole},
      {"Hebrew cut after a pointed letter", hebrew, 35, 7.5, std::string("\u05D4\u05B8\u05D0\u05B8\u05E8\u05E5 \u05E9\u05C1\u05B8").size()},
      {"nothing fits but the ellipsis", "WW", 7.5, 7.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> tried;
    const layout::FittedLine fitted = layout::FitLine(c.text, 9.75, c.room, [&](double points, std::string_view t) {
      if (t == c.text) tried.push_back(points);
      return FakeWidth(points, t);
    });
    EXPECT_DOUBLE_EQ(fitted.points, c.points);
    EXPECT_EQ(fitted.whole, c.kept == kWhole);
    EXPECT_EQ(fitted.rightToLeft, c.text == hebrew);
    EXPECT_LE(FakeWidth(fitted.points, fitted.text), c.room);
    // Sizes tried a quarter point apart, from the label's own down.
    for (std::size_t k = 0; k < tried.size(); ++k) EXPECT_DOUBLE_EQ(tried[k], 9.75 - 0.25 * static_cast<double>(k));
    if (c.kept == kWhole) {
      EXPECT_EQ(fitted.text, c.text);
      continue;
    }
    EXPECT_EQ(tried.back(), layout::kLineFloorPoints);
    EXPECT_EQ(fitted.text, c.text.substr(0, c.kept) + "\u2026");
  }
}

TEST(LayoutFit, ATextReadsFromTheRightWhenItsFirstLetterDoes) {
  const std::pair<const char*, bool> cases[] = {
      {"exam", false},
      {"", false},
      {"2024: \u05E9\u05DC\u05D5\u05DD", true},           // digits and signs decide nothing
      {"\u05E9\u05DC\u05D5\u05DD exam", true},
      {"exam \u05E9\u05DC\u05D5\u05DD", false},
      {"\u00AB\u0645\u0631\u062D\u0628\u0627\u00BB", true},  // Arabic in quotation marks
      {"\u00C9t\u00E9", false},
      {"\u65E5\u672C", false},
  };
  for (const auto& [text, fromRight] : cases) EXPECT_EQ(layout::StartsRightToLeft(text), fromRight) << text;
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
