#include "about/presenter.h"

#include <optional>

namespace about {
namespace {

// What the pointer over a surface does to the two contact labels.
enum class Hover : std::uint8_t { kContact0, kContact1, kBothYellow, kUnchanged };

struct SurfaceHover {
  std::string_view surface;
  Hover hover;
};

constexpr SurfaceHover kHovers[] = {
    {"", Hover::kBothYellow},  // the box's background
    {"lblContact_0", Hover::kContact0},
    {"lblContact_1", Hover::kContact1},
    {"Line1", Hover::kBothYellow},
    {"Image1", Hover::kBothYellow},
    {"lblExplain_0", Hover::kBothYellow},
    {"lblExplain_1", Hover::kBothYellow},
    {"lblName", Hover::kBothYellow},
    {"lblTitle", Hover::kUnchanged},
    {"lblVersion", Hover::kUnchanged},
    {"lblDate", Hover::kUnchanged},
};

std::optional<Hover> HoverOf(std::string_view surface) {
  for (const SurfaceHover& entry : kHovers)
    if (entry.surface == surface) return entry.hover;
  return std::nullopt;
}

}  // namespace

Press Presenter::PressOf(int button) {
  switch (button) {
    case 1:
      return Press::kDrag;
    case 2:
      return Press::kClose;
    default:
      return Press::kNothing;
  }
}

bool Presenter::PointerOver(std::string_view surface) {
  const Hover hover = HoverOf(surface).value_or(Hover::kUnchanged);
  if (hover == Hover::kUnchanged) return false;
  const std::array<std::int32_t, 2> before = colours_;
  colours_ = {hover == Hover::kContact0 ? kPointedContactColour : kContactColour,
              hover == Hover::kContact1 ? kPointedContactColour : kContactColour};
  return colours_ != before;
}

bool Presenter::Knows(std::string_view surface) { return HoverOf(surface).has_value(); }

}  // namespace about
