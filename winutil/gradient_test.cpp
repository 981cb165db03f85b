#include "winutil/gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// The counter window's client area.
constexpr double kWidth = 5010;
constexpr double kHeight = 1605;

const GradientBox* BoxAt(const std::vector<GradientBox>& boxes, int x) {
  for (const GradientBox& box : boxes)
    if (box.left == x - 1) return &box;
  return nullptr;
}

struct BlueCase {
  int x;
  int blue;
};

TEST(GradientBoxes, BlueOfTheCounterWindow) {
  const BlueCase cases[] = {{0, 0},      {100, 5},    {1000, 51}, {2504, 127},
                            {2506, 128}, {4990, 254}, {5010, 255}};
  const std::vector<GradientBox> boxes = GradientBoxes(kWidth, kHeight);
  for (const BlueCase& c : cases) {
    const GradientBox* box = BoxAt(boxes, c.x);
    ASSERT_NE(box, nullptr) << "x " << c.x;
    EXPECT_EQ(box->blue, c.blue) << "x " << c.x;
    EXPECT_EQ(box->right, c.x + 2);
    EXPECT_EQ(box->top, -1);
    EXPECT_EQ(box->bottom, 1605);
  }
}

TEST(GradientBoxes, CoverTheWholeWidth) {
  const std::vector<GradientBox> boxes = GradientBoxes(kWidth, kHeight);
  ASSERT_EQ(boxes.size(), std::size_t{2506});
  EXPECT_EQ(boxes.front().left, -1);
  EXPECT_EQ(boxes.back().left, 5009);
  EXPECT_EQ(boxes.back().right, 5012);
  for (std::size_t i = 1; i < boxes.size(); ++i)
    ASSERT_EQ(boxes[i].left, boxes[i - 1].right - 1) << "box " << i;  // one unit of overlap
}

// Against the closed form 255 x / w: the single-precision sums may move a
// level across a half, never further; and the level never leaves 0..255.
TEST(GradientBoxes, FollowTheClosedFormForAnyWidth) {
  for (int width = 1; width <= 6000; ++width) {
    const std::vector<GradientBox> boxes = GradientBoxes(width, 100);
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(width / 2 + 1));
    int previous = 0;
    for (const GradientBox& box : boxes) {
      const int x = box.left + 1;
      const double exact = 255.0 * x / width;
      ASSERT_LE(std::abs(box.blue - exact), 1.0) << "width " << width << ", x " << x;
      ASSERT_GE(box.blue, previous);
      ASSERT_LE(box.blue, 255);
      previous = box.blue;
    }
    if (width % 2 == 0) {
      ASSERT_EQ(boxes.back().blue, 255) << "width " << width;
    }
  }
}

TEST(GradientBoxes, SizesRoundHalvesToEven) {
  struct Case {
    double width, height;
    int lastLeft, bottom;
  };
  const Case cases[] = {{5010.5, 1605.5, 5009, 1606},
                        {5011.5, 1604.5, 5011, 1604},
                        {5010.6, 1604.4, 5009, 1604},
                        {1.0e6, 1.0e6, 32765, 32767}};  // beyond 16 bits
  for (const Case& c : cases) {
    const std::vector<GradientBox> boxes = GradientBoxes(c.width, c.height);
    ASSERT_FALSE(boxes.empty()) << c.width;
    EXPECT_EQ(boxes.back().left, c.lastLeft) << c.width;
    EXPECT_EQ(boxes.back().bottom, c.bottom) << c.height;
  }
}

TEST(GradientBoxes, NoWidthDrawsNothing) {
  for (double width : {0.0, 0.5, -15.0, std::nan("")})
    EXPECT_TRUE(GradientBoxes(width, 1605).empty()) << width;
}

}  // namespace
