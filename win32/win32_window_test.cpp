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

}  // namespace
