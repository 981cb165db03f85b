#include "win32/win32_window.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <vector>

namespace {

// The messages a window was sent that move it in the stacking or activate it.
std::vector<UINT> placingMessages;
WNDPROC staticProc = nullptr;

LRESULT CALLBACK Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING || message == WM_ACTIVATE || message == WM_NCACTIVATE ||
      message == WM_SETFOCUS)
    placingMessages.push_back(message);
  return CallWindowProcA(staticProc, window, message, wParam, lParam);
}

// A real top-level window of the system's STATIC class, destroyed at the end.
class Win32WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "Spanwright test", WS_POPUP | WS_VISIBLE, 40, 50,
                              120, 80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (window_ != nullptr) DestroyWindow(window_);
  }
  bool IsTopMost() const { return (GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
  RECT Bounds() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r;
  }

  HWND window_ = nullptr;
};

TEST_F(Win32WindowTest, OnlyMinusOneEntersTheTopmostBand) {
  struct Case {
    std::int16_t flag;
    bool topMost;
  };
  // Each step starts from the state the one before left, so every "off"
  // value is applied to a window that is topmost at that moment.
  const Case steps[] = {{-1, true}, {1, false}, {-1, true}, {0, false}, {0, false},
                        {-1, true}, {-2, false}, {-1, true}, {-1, true}, {32767, false}};
  const RECT before = Bounds();
  for (const Case& step : steps) {
    win32::SetTopMost(window_, step.flag);
    EXPECT_EQ(IsTopMost(), step.topMost) << "flag " << step.flag;
  }
  const RECT after = Bounds();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

// Shown or not yet shown (as the counter window is when its start-up applies
// the stored flag), a window outside the band that is told to stay outside
// is sent nothing: not moved in the stacking, not activated. Told to go in,
// or taken out once in, it is.
TEST_F(Win32WindowTest, StayingOutOfTheBandSendsTheWindowNothing) {
  struct Case {
    bool shown;
    std::int16_t before;  // applied first (0: nothing applied)
    std::int16_t flag;
    bool sent;
  };
  const Case cases[] = {{false, 0, 0, false}, {false, 0, 1, false}, {true, 0, 0, false}, {true, 0, -2, false},
                        {true, 0, -1, true},  {true, -1, 0, true},  {false, -1, 0, true}};
  for (const Case& c : cases) {
    HWND window = CreateWindowExA(0, "STATIC", "Spanwright test", WS_POPUP | (c.shown ? WS_VISIBLE : 0), 60, 70,
                                  120, 80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    if (c.before != 0) win32::SetTopMost(window, c.before);
    staticProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording)));
    placingMessages.clear();
    win32::SetTopMost(window, c.flag);
    EXPECT_EQ(!placingMessages.empty(), c.sent)
        << (c.shown ? "shown" : "hidden") << ", from " << c.before << " to " << c.flag << ": "
        << placingMessages.size() << " messages";
    EXPECT_EQ((GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.flag == -1);
    EXPECT_EQ(IsWindowVisible(window) != FALSE, c.shown);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(staticProc));
    DestroyWindow(window);
  }
}

}  // namespace
