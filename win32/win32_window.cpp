#include "win32/win32_window.h"

#include "winutil/top_most.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace win32 {

void SetTopMost(HWND window, std::int16_t flag) {
  const bool onTop = topmost::KeepsOnTop(flag);
  // A window out of the band already is left alone: the call would change
  // nothing of its place, yet it would activate the window, which at
  // start-up is not yet shown and is activated again when it shows. Into
  // the band it always goes, also when it is there already: under Wine the
  // window manager's band may have been lost (see the counter window).
  if (!onTop && (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) return;
  SetWindowPos(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace win32
