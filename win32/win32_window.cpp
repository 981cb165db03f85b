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
  SetWindowPos(window, topmost::KeepsOnTop(flag) ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace win32
