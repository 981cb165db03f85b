// The look of the program's controls where the desktop's theme must not
// decide it: option buttons' and check boxes' indicators, the arrows of
// drop-down lists, frames, and the focus frame.
#pragma once

#include <QColor>

class QStyle;

// The one style object: the platform-neutral look (Fusion), with these
// drawn as on a classic desktop whatever the desktop's palette:
// - option buttons and check boxes: white sunken indicators with a black
//   mark;
// - drop-down lists: a light grey arrow button with a black arrow, and a
//   list without typing as a light grey field with black text;
// - frames with a caption: an etched line, a dark one and a light one;
// - the focus: a dotted frame in black or white, whichever stands out more
//   against the face it is drawn on, whenever a control has the focus
//   (not only after a key has moved it there); text boxes and lists draw
//   their outline in that colour.
// Every line is a whole number of device pixels wide, at least one logical
// pixel, so that it stays sharp and visible at any scale.
QStyle& ClassicStyle();

// Makes the classic style the application's, so that every window and
// message box is drawn with it. Later calls do nothing.
void UseClassicStyle();

// Black or white, whichever contrasts more with `face`.
QColor ContrastingInk(const QColor& face);
