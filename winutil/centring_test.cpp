#include "winutil/centring.h"

#include <gtest/gtest.h>

namespace {

using centring::CenteredTopLeft;
using centring::Frame;
using centring::TopLeft;

// The About box's outer size.
constexpr double kBoxWidth = 5880;
constexpr double kBoxHeight = 3405;

TEST(CenteredTopLeft, CentresAndClampsTheTopAndLeftEdges) {
  struct Case {
    const char* name;
    double width, height;
    Frame main;
    TopLeft expected;
  };
  const Case cases[] = {
      {"top 300 clamps to 1", kBoxWidth, kBoxHeight, {3000, 300, 5130, 2010}, {2625, 1}},
      {"top 1200 keeps the half", kBoxWidth, kBoxHeight, {3000, 1200, 5130, 2010}, {2625, 502.5f}},
      {"left below 0 clamps to 1", kBoxWidth, kBoxHeight, {300, 1200, 5130, 2010}, {1, 502.5f}},
      {"left exactly 0 clamps to 1", kBoxWidth, kBoxHeight, {375, 1200, 5130, 2010}, {1, 502.5f}},
      {"top exactly 0 clamps to 1", kBoxWidth, kBoxHeight, {3000, 697.5, 5130, 2010}, {2625, 1}},
      {"left just above 0 stays", kBoxWidth, kBoxHeight, {375.5, 1200, 5130, 2010}, {0.5f, 502.5f}},
      {"narrower dialog inside", 3000, 1000, {3000, 1200, 5130, 2010}, {4065, 1705}},
      {"right and bottom not clamped", kBoxWidth, kBoxHeight, {30000, 20000, 5130, 2010},
       {29625, 19302.5f}},
  };
  for (const Case& c : cases) {
    const TopLeft got = CenteredTopLeft(c.width, c.height, c.main);
    EXPECT_EQ(got.left, c.expected.left) << c.name;
    EXPECT_EQ(got.top, c.expected.top) << c.name;
  }
}

// A wider dialog extends past both sides of the counter window by half the
// difference, and their centres coincide.
TEST(CenteredTopLeft, WiderDialogExtendsEquallyOnBothSides) {
  const Frame main{3000, 1500, 5130, 2010};
  const TopLeft topLeft = CenteredTopLeft(kBoxWidth, kBoxHeight, main);
  EXPECT_EQ(main.left - topLeft.left, (kBoxWidth - main.width) / 2);
  EXPECT_EQ(topLeft.left + kBoxWidth - (main.left + main.width), (kBoxWidth - main.width) / 2);
  EXPECT_EQ(topLeft.top + kBoxHeight / 2, main.top + main.height / 2);
}

}  // namespace
