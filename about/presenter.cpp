#include "about/presenter.h"

#include <optional>

#include "about/names.h"
#include "winutil/top_most.h"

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
    {kContacts[0], Hover::kContact0},
    {kContacts[1], Hover::kContact1},
    {kLine, Hover::kBothYellow},
    {kPicture, Hover::kBothYellow},
    {kExplanations[0], Hover::kBothYellow},
    {kExplanations[1], Hover::kBothYellow},
    {kCredit, Hover::kBothYellow},
    {kTitle, Hover::kUnchanged},
    {kVersion, Hover::kUnchanged},
    {kDate, Hover::kUnchanged},
};

std::optional<Hover> HoverOf(std::string_view surface) {
  for (const SurfaceHover& entry : kHovers)
    if (entry.surface == surface) return entry.hover;
  return std::nullopt;
}

}  // namespace

void Presenter::Open() {
  opened_ = true;
  view_.PlaceOverCounter();
  if (topmost::KeepsOnTop(onTop_)) view_.PassTopMost(true);
}

void Presenter::Closing() {
  if (closed_) return;
  closed_ = true;
  if (opened_ && topmost::KeepsOnTop(onTop_)) view_.PassTopMost(false);
}

Press Presenter::PressOf(int button) {
  switch (button) {
    case mouse::kLeftButton:
      return Press::kDrag;
    case mouse::kRightButton:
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
