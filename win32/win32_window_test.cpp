#include "win32/win32_window.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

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

// A window class that records the title-bar presses it receives instead of
// running the system's move loop, which would wait for a real button.
struct CaptionPress {
  int count = 0;
  WPARAM hitTest = 0;
};
CaptionPress captionPress;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCLBUTTONDOWN) {
    ++captionPress.count;
    captionPress.hitTest = wParam;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(Win32CaptionDrag, ReleasesTheCaptureAndPressesTheTitleBar) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "SpanwrightRecordingWindow";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Spanwright test",
                                WS_POPUP | WS_VISIBLE, 40, 50, 120, 80, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  SetCapture(window);
  ASSERT_EQ(GetCapture(), window);

  captionPress = {};
  win32::StartCaptionDrag(window);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(captionPress.count, 1);
  EXPECT_EQ(captionPress.hitTest, WPARAM{HTCAPTION});

  DestroyWindow(window);
  UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
}

}  // namespace
