// What a screen reader is told of each control, free of any toolkit: its
// role, where its name and description come from, and the order in which
// a window's controls are read. Both frontends hand the same to their
// platform's screen readers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "winutil/layout.h"

namespace layout {

enum class Role : std::uint8_t {
  kPushButton,
  kGrouping,  // a frame or a panel
  kCheckBox,
  kRadioButton,
  kStaticText,
  kEditableText,
  kComboBox,  // with or without typing
  kGraphic,
  kSeparator,
};

enum class NameFrom : std::uint8_t {
  kShownText,  // what the control shows now: a label is named by what it says
  kSpoken,     // the row's spoken name: what the control is
  kCaption,    // its caption, without the access key's "&"
};

struct Heard {
  Role role = Role::kStaticText;
  NameFrom name = NameFrom::kCaption;
  // The description, as the layout writes it (translated by the frontend);
  // empty: none.
  std::string_view description{};
  // A text box's or a list's text is its value, read after its name.
  bool valueIsText = false;
};

// What a screen reader hears of the control of `row`. A label says its
// text as its name and what it is (its spoken name) as its description;
// every other control is named by its spoken name, or where it has none by
// its caption, and takes `described` (how the keyboard reaches what the
// mouse does there) as its description.
Heard HeardAs(const Row& row, std::string_view described = {});

// The rows held directly by `container` ("" for the window itself) in the
// order a screen reader reads them: the form's own reading order where it
// gives one for the window, otherwise as the eye reads them, from the top
// down and, at the same top, from the left (the upper of two controls in
// the same place first).
std::vector<const Row*> ReadingOrder(const Form& form, std::string_view container = {});

}  // namespace layout
