// The About box with the system's controls over its rules: placed over the
// counter window, the contact colours under the pointer, the right button
// closing it, and the keep-on-top band handed over and back.
#include "win32/about_window.h"

#include "win32/counter_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "winutil/layout.h"

namespace {

using win32::AboutWindow;

bool TopMost(HWND window) { return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

class AboutWindowTest : public ::testing::Test {
public:
  void Open(std::int16_t onTop, int left = 300, int top = 300) {
    counter_ = CreateWindowExW(0, L"STATIC", L"counter", WS_POPUP | WS_VISIBLE, left, top, 342, 134, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (onTop == -1) SetWindowPos(counter_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    box_ = std::make_unique<AboutWindow>(counter_, onTop);
    ASSERT_TRUE(box_->Open());
  }
  void TearDown() override {
    box_.reset();
    if (counter_ != nullptr) DestroyWindow(counter_);
  }
  void Move(int x, int y) {  // twips
    const int dpi = box_->Controls().Dpi();
    SendMessageW(box_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(layout::ToPixels(x, dpi), layout::ToPixels(y, dpi)));
  }
  COLORREF Colour(const char* name) { return box_->Controls().Find(name)->foreground; }

  HWND counter_ = nullptr;
  std::unique_ptr<AboutWindow> box_;
};

TEST_F(AboutWindowTest, CentredOverTheCounterWindow) {
  struct Case {
    int left, top;
    int x, y;  // the box's top left, in pixels
  };
  // 342 x 134 at 300, 300: the box of 392 x 227 lies 25 and 46.5 pixels
  // further out on each side; near the screen's edge 1 twip holds it.
  for (const Case c : {Case{300, 300, 275, 254}, Case{10, 20, 0, 0}}) {
    Open(0, c.left, c.top);
    RECT r;
    GetWindowRect(box_->Handle(), &r);
    EXPECT_EQ(r.left, c.x) << c.left;
    EXPECT_EQ(r.top, c.y) << c.top;
    EXPECT_EQ(r.right - r.left, 392);
    EXPECT_EQ(r.bottom - r.top, 227);
    TearDown();
  }
}

TEST_F(AboutWindowTest, TheContactUnderThePointerTurnsRed) {
  Open(0);
  const COLORREF red = RGB(255, 0, 0), yellow = RGB(255, 255, 0);
  EXPECT_EQ(Colour("lblContact_0"), yellow);
  struct Step {
    int x, y;  // twips
    COLORREF contact0, contact1;
  };
  const Step steps[] = {
      {1500, 1300, red, yellow},     // the e-mail address
      {1500, 1540, yellow, red},     // straight onto the web address
      {900, 300, yellow, red},       // the title leaves both
      {5000, 3200, yellow, red},     // the date too
      {200, 1500, yellow, yellow},   // the picture resets both
      {1500, 1300, red, yellow},
      {5800, 700, yellow, yellow},   // the background too
  };
  for (const Step& step : steps) {
    Move(step.x, step.y);
    EXPECT_EQ(Colour("lblContact_0"), step.contact0) << step.x << "," << step.y;
    EXPECT_EQ(Colour("lblContact_1"), step.contact1) << step.x << "," << step.y;
  }
}

TEST_F(AboutWindowTest, TheRightButtonClosesIt) {
  Open(0);
  SendMessageW(box_->Handle(), WM_MBUTTONDOWN, 0, MAKELPARAM(100, 100));
  EXPECT_FALSE(box_->Closed());
  SendMessageW(box_->Handle(), WM_RBUTTONDOWN, 0, MAKELPARAM(100, 100));
  EXPECT_TRUE(box_->Closed());
}

// Escape closes it, sent where the keyboard's focus is; other keys do nothing.
TEST_F(AboutWindowTest, EscapeClosesIt) {
  Open(0);
  ASSERT_EQ(GetFocus(), box_->Handle());
  for (const WPARAM key : {WPARAM{VK_RETURN}, WPARAM{'A'}, WPARAM{VK_F1}, WPARAM{VK_SPACE}, WPARAM{VK_ESCAPE}}) {
    SendMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    SendMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    EXPECT_EQ(box_->Closed(), key == VK_ESCAPE) << key;
  }
}

// A change of dpi: the box's size, the places under the pointer and the
// picture's drawing follow it.
TEST_F(AboutWindowTest, ScalesWithTheDpi) {
  Open(0);
  RECT suggested{40, 50, 700, 500};
  SendMessageW(box_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT client;
  GetClientRect(box_->Handle(), &client);
  EXPECT_EQ(client.right, layout::ToPixels(5880, 144));
  EXPECT_EQ(client.bottom, layout::ToPixels(3405, 144));
  RECT frame;
  GetWindowRect(box_->Handle(), &frame);
  EXPECT_EQ(frame.left, 40);
  EXPECT_EQ(frame.top, 50);
  const win32::Control& picture = *box_->Controls().Find("Image1");
  ASSERT_EQ(picture.pictures.size(), 1u);
  EXPECT_EQ(picture.pictures[0].Width(), std::lround(99 * 1.5));
  Move(1500, 1300);  // the e-mail address, in the new pixels
  EXPECT_EQ(Colour("lblContact_0"), RGB(255, 0, 0));
}

// As the counter window opens it: the band goes to the box while it is open
// and back to the counter window once it has gone.
TEST(AboutOverTheCounter, TheKeepOnTopBandGoesToTheBoxAndBack) {
  CounterSettings stored;
  stored.theSourceTime = "19811228130000";
  stored.theTargetTime = "Now";
  stored.SourceTZ = stored.TargetTZ = "+00:00";
  stored.onTop = -1;
  bool boxOnTop = false, counterOnTop = true, opened = false;
  win32::CounterWindow counter(
      nullptr,
      [&](win32::CounterWindow& main) {
        AboutWindow box(main.Handle(), main.Settings().onTop);
        ASSERT_TRUE(box.Open());
        opened = true;
        boxOnTop = TopMost(box.Handle());
        counterOnTop = TopMost(main.Handle());
        PostMessageW(box.Handle(), WM_RBUTTONDOWN, 0, MAKELPARAM(10, 10));
        box.RunModal();
      },
      &win32::CounterWindow::LocalClock,
      counter::Store{[&](CounterSettings& settings) {
                       settings = stored;
                       return false;
                     },
                     [](std::int16_t) {}});
  ASSERT_TRUE(counter.Create());
  ShowWindow(counter.Handle(), SW_SHOW);
  EXPECT_TRUE(TopMost(counter.Handle()));
  SendMessageW(counter.Handle(), WM_KEYDOWN, VK_F1, 0);  // the About box's key
  ASSERT_TRUE(opened);
  EXPECT_TRUE(boxOnTop);
  EXPECT_FALSE(counterOnTop);
  EXPECT_TRUE(TopMost(counter.Handle()));
}

}  // namespace
