#include "win32/placing.h"

#include <cmath>

#include "win32/form.h"
#include "win32/win32_window.h"
#include "winutil/centring.h"
#include "winutil/layout.h"
#include "winutil/top_most.h"

namespace win32 {
namespace {

double ToTwips(LONG pixels, int dpi) { return layout::FromPixels(static_cast<double>(pixels), dpi); }
int FromTwips(double twips, int dpi) { return layout::ToPixels(twips, dpi); }

}  // namespace

void CenterOverMain(HWND dialog, HWND main) {
  const int dpi = DpiOf(main);
  RECT frame{};
  RECT box{};
  GetWindowRect(main, &frame);
  GetWindowRect(dialog, &box);
  const centring::Frame mainTwips{ToTwips(frame.left, dpi), ToTwips(frame.top, dpi),
                                  ToTwips(frame.right - frame.left, dpi), ToTwips(frame.bottom - frame.top, dpi)};
  const centring::TopLeft topLeft = centring::CenteredTopLeft(
      ToTwips(box.right - box.left, dpi), ToTwips(box.bottom - box.top, dpi), mainTwips);
  SetWindowPos(dialog, nullptr, FromTwips(topLeft.left, dpi), FromTwips(topLeft.top, dpi), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PassTopMostToDialog(HWND dialog, HWND main, std::int16_t onTop) {
  if (!topmost::KeepsOnTop(onTop)) return;
  SetTopMost(main, 0);
  SetTopMost(dialog, -1);
}

void ReturnTopMostToMain(HWND dialog, HWND main, std::int16_t onTop) {
  if (!topmost::KeepsOnTop(onTop)) return;
  SetTopMost(dialog, 0);
  SetTopMost(main, -1);
}

}  // namespace win32
