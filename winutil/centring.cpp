#include "winutil/centring.h"

namespace centring {

TopLeft CenteredTopLeft(double dialogWidth, double dialogHeight, const Frame& main) {
  const float mainLeft = static_cast<float>(main.left);
  const float mainTop = static_cast<float>(main.top);
  const float mainWidth = static_cast<float>(main.width);
  const float mainHeight = static_cast<float>(main.height);
  const float width = static_cast<float>(dialogWidth);
  const float height = static_cast<float>(dialogHeight);

  float top = mainTop - (height - mainHeight) / 2.0f;
  float left = mainLeft - (width - mainWidth) / 2.0f;
  if (top <= 0.0f) top = 1.0f;
  if (left <= 0.0f) left = 1.0f;
  return {left, top};
}

}  // namespace centring
