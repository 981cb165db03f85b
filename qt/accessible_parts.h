// What a screen reader is told of the parts of a window that the toolkit
// describes by their kind of widget rather than by what they are, from
// what the layout says each control is heard as (winutil/screen_reader.h).
#pragma once

#include <string_view>

#include "winutil/layout.h"
#include "winutil/screen_reader.h"

class QWidget;

// Gives the control of `row` its spoken name and description as `heard`
// says (layout::HeardAs unless the window says otherwise): a label is
// named by the text it shows (read when asked for: a new text tells a
// screen reader nothing), with its spoken name as the description; any
// other control is named by its spoken name and described by what `heard`
// gives.
void DescribeControl(QWidget& control, const layout::Row& row, const layout::Heard& heard);
void DescribeControl(QWidget& control, const layout::Row& row);

// A screen reader reads the window's own controls in the form's reading
// order.
void SetReadingOrder(QWidget& window, const layout::Form& form);

// For the window and everything in it:
// - a borderless frame that holds controls (a panel) is a grouping, not a
//   frame, which screen readers take for a top-level window;
// - a label whose text has no letter or digit (a colon between the hour
//   and the minute) is decoration and is left out of its panel's children;
// - the text part of a list with typing is named as its list is;
// - a text box's text is read whole (the toolkit's own description cuts it
//   short by a character in Orca);
// - a button's, check box's or option button's action does what a click
//   does: the focus moves to it as under the mouse, then it is clicked;
// - a control that shows is told to a screen reader as visible as well as
//   showing, also where the reader met it while it was hidden.
// Run once the window's controls and their spoken names are set.
void DescribeForScreenReaders(QWidget& window);
