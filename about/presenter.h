// What the About box decides beyond drawing, free of any toolkit: where it
// opens and when it takes the keep-on-top band and hands it back, the
// colours of its two contact labels as the pointer moves over its surfaces,
// and what a press of each mouse button does. A frontend builds the box from
// about::kForm, implements the View, hands the pointer's movements and
// presses here and shows the colours it gives.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "about/view.h"
#include "winutil/mouse_buttons.h"

namespace about {

inline constexpr std::int32_t kContactColour = 0xFFFF00;  // yellow, as each opening starts
inline constexpr std::int32_t kPointedContactColour = 0xFF0000;  // red, under the pointer

// What a press of a mouse button on any surface of the box does.
enum class Press : std::uint8_t {
  kNothing,
  kDrag,   // the box follows the pointer until the button is released
  kClose,  // the box closes
};

class Presenter {
public:
  // `onTop` is the counter window's keep-on-top flag, which stays as it is
  // while the box is open.
  Presenter(View& view, std::int16_t onTop) : view_(view), onTop_(onTop) {}

  // The opening: the box placed over the counter window and, while the
  // counter window keeps on top, the keep-on-top band handed to the box.
  void Open();
  // The closing step, however the box ends: the band goes back, once.
  void Closing();
  bool Closed() const { return closed_; }

  // The press of a button by its code (winutil/mouse_buttons.h): the left
  // one drags, the right one closes, any other does nothing.
  static Press PressOf(int button);

  // The pointer moves over a surface named as in the layout ("" for the
  // box's background): the contact label under it turns red and the other
  // one yellow; the background, the line, the picture, the explanations and
  // the credit turn both yellow; the title, the version and the date leave
  // both as they are. Returns true when a colour changed.
  bool PointerOver(std::string_view surface);

  // The colour (#RRGGBB) of lblContact_0 (index 0) or lblContact_1.
  std::int32_t ContactColour(int index) const { return colours_.at(static_cast<std::size_t>(index)); }

  // Whether the rules know the surface; every row of the layout is one.
  static bool Knows(std::string_view surface);

private:
  View& view_;
  std::int16_t onTop_;
  bool opened_ = false;
  bool closed_ = false;
  std::array<std::int32_t, 2> colours_{kContactColour, kContactColour};
};

}  // namespace about
