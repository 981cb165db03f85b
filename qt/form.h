// Builds a window's controls from its layout (winutil/layout.h): each row's
// control by its kind, with its object name, place, font, colours, caption
// or first text, tool tip, spoken name and description, first state,
// stacking and keyboard order, inside the frame or panel that holds it.
// What a window does with its controls (their events, its presenter) stays
// the window's own.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "winutil/layout.h"
#include "winutil/screen_reader.h"

// Every control of a built window by its object name.
struct BuiltForm {
  std::map<std::string, QWidget*, std::less<>> controls;
  // The control of each row, in the order of the layout.
  std::vector<QWidget*> inOrder;

  // The control of that name, if it is a T; nullptr otherwise.
  template <class T = QWidget>
  T* Get(std::string_view name) const {
    const auto found = controls.find(name);
    return found == controls.end() ? nullptr : qobject_cast<T*>(found->second);
  }
};

// What a window gives of its own to the building of its form.
struct FormParts {
  // Makes the control of a row of a kind the window draws its own way (a
  // caption, a picture) inside `parent`; nullptr: the row's kind as the
  // builder makes it. A label the window makes is given the row's text
  // (where it has one), font and colours, and keeps its own alignment.
  std::function<QWidget*(const layout::Row& row, QWidget& parent)> make;
  // What a screen reader hears of a row; empty: layout::HeardAs.
  std::function<layout::Heard(const layout::Row& row)> heard;
  // In a right-to-left language the window and its controls read from the
  // right, each control as the layout says (layout::RightToLeft).
  bool mirrored = false;
};

// Gives `window` the form's object name, title, spoken name, size,
// background and font (a form naming none keeps the window's), builds the
// control of every row on it, and sets the reading order of the window
// and of its frames and panels.
BuiltForm BuildForm(QWidget& window, const layout::Form& form, const FormParts& parts = {});
