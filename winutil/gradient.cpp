#include "winutil/gradient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Nearest whole number, halves to the even neighbour, whatever the
// floating-point environment's rounding mode.
double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  if (rest > 0.5) return down + 1.0;
  if (rest < 0.5) return down;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

// A size in the window's units as a 16-bit whole number; sizes beyond the
// range are held at its ends.
int ToInt16(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfEven(value);
  return static_cast<int>(std::clamp(rounded, double{std::numeric_limits<std::int16_t>::min()},
                                     double{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

std::vector<GradientBox> GradientBoxes(double clientWidth, double clientHeight) {
  const int height = ToInt16(clientHeight);
  const int width = ToInt16(clientWidth);
  std::vector<GradientBox> boxes;
  if (width <= 0) return boxes;  // nothing to cover, and no step to divide by

  // The blue level climbs by 510 / w every two units (two boxes per blue
  // step of the 0 to 255 range), summed in single precision.
  const float step = static_cast<float>(510.0 / width);
  float level = 0.0f;
  boxes.reserve(static_cast<std::size_t>(width / 2 + 1));
  for (int x = 0; x <= width; x += 2) {
    const int blue = static_cast<int>(std::min(RoundHalfEven(level), 255.0));
    boxes.push_back({x - 1, -1, x + 2, height, blue});
    level += step;
  }
  return boxes;
}
