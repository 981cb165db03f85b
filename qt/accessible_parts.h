// What a screen reader is told of the parts of a window that the toolkit
// describes by their kind of widget rather than by what they are.
#pragma once

class QWidget;

// For the window and everything in it:
// - a borderless frame that holds controls (a panel) is a grouping, not a
//   frame, which screen readers take for a top-level window;
// - a label whose text has no letter or digit (a colon between the hour
//   and the minute) is decoration and is left out of its panel's children;
// - the text part of a list with typing is named as its list is.
// Run once the window's controls and their spoken names are set.
void DescribeForScreenReaders(QWidget& window);
