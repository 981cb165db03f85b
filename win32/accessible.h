// What a screen reader is told of a window built from a layout table,
// through Microsoft Active Accessibility: the window, each frame and each
// control of its own answer WM_GETOBJECT with an object of the program's
// own, whose children are the rows in the order the eye reads them (the
// drawn labels, pictures and lines as simple elements of their container),
// named and described as winutil/screen_reader.h says. The accessibility
// library is loaded when a screen reader first asks, not at start.
#pragma once

#include "win32/form.h"

namespace win32 {

// WM_GETOBJECT sent to `window`: the form's own window (`control`
// nullptr), a frame's or a control's. True, and the result, when it was
// answered.
bool AnswerGetObject(Form& form, HWND window, Control* control, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The child id a drawn control has in the object of its container (1 for
// the first child); 0 when it is no child there (decoration).
long ChildId(Form& form, const Control& control);

}  // namespace win32
