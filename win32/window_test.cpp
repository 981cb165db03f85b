// The program's windows each hear their own messages, however many are
// open, on however many threads, and as windows close and others open.
#include "win32/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "win32/text.h"

namespace {

constexpr UINT kHello = WM_APP + 7;

// A window that keeps the numbers it is told.
class Listener : public win32::Window {
public:
  explicit Listener(int number) : number_(number) {
    EXPECT_TRUE(Create(L"SpanwrightWindowTest", L"listener", WS_POPUP, 0, nullptr, 0, 0, 10, 10));
  }
  int number() const { return number_; }
  const std::vector<WPARAM>& heard() const { return heard_; }

protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kHello) return Window::HandleMessage(message, wParam, lParam);
    heard_.push_back(wParam);
    return number_;
  }

private:
  int number_;
  std::vector<WPARAM> heard_;
};

// Each window is told its own number once and answers with it.
void ExpectEachHearsItsOwn(const std::vector<std::unique_ptr<Listener>>& open) {
  for (const auto& listener : open) {
    const auto number = static_cast<WPARAM>(listener->number());
    EXPECT_EQ(SendMessageW(listener->Handle(), kHello, number, 0), listener->number());
  }
  for (const auto& listener : open) {
    ASSERT_FALSE(listener->heard().empty()) << listener->number();
    EXPECT_EQ(listener->heard().back(), static_cast<WPARAM>(listener->number()));
  }
}

TEST(Window, EachHearsItsOwnMessagesAsWindowsOpenAndClose) {
  std::vector<std::unique_ptr<Listener>> open;
  for (int number = 1; number <= 20; ++number) open.push_back(std::make_unique<Listener>(number));
  ExpectEachHearsItsOwn(open);
  // Every other one closes, by its object or by its window, and new ones
  // open in their stead (the system may hand the old handles out again).
  for (std::size_t i = 0; i < open.size(); i += 2) {
    if (i % 4 == 0) DestroyWindow(open[i]->Handle());
    open[i] = std::make_unique<Listener>(100 + static_cast<int>(i));
  }
  ExpectEachHearsItsOwn(open);
  for (const auto& listener : open) {
    if (listener->number() >= 100) {
      EXPECT_EQ(listener->heard().size(), 1u) << listener->number();
    } else {
      EXPECT_EQ(listener->heard().size(), 2u) << listener->number();
    }
  }
}

TEST(Window, WindowsOfOtherThreadsHearTheirOwn) {
  std::vector<std::unique_ptr<Listener>> here;
  for (int number = 1; number <= 3; ++number) here.push_back(std::make_unique<Listener>(number));
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int round = 0; round < 50; ++round) {
        std::vector<std::unique_ptr<Listener>> open;
        for (int k = 0; k < 3; ++k) open.push_back(std::make_unique<Listener>(1000 * (t + 1) + k));
        for (const auto& listener : open)
          if (SendMessageW(listener->Handle(), kHello, 0, 0) != listener->number()) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  ExpectEachHearsItsOwn(here);
}

// Texts cross to the system as UTF-16: each the same whatever the text
// before it was in the same room.
TEST(Text, WidenedTextsKeepNothingOfTheOneBefore) {
  struct Case {
    std::string utf8;
    std::wstring utf16;
  };
  const Case cases[] = {
      {"12:34:56", L"12:34:56"},
      {"7", L"7"},
      {"", L""},
      {"caf\xc3\xa9 \xe6\x97\xa5", L"caf\u00e9 \u65e5"},
      {"\xf0\x9f\x99\x82!", L"\U0001F642!"},
      {"a\xff" "b", L"a\uFFFDb"},
      {"6940 Days", L"6940 Days"},
  };
  std::wstring room;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    win32::WidenInto(c.utf8, room);
    EXPECT_EQ(room, c.utf16);
    EXPECT_EQ(win32::Widen(c.utf8), c.utf16);
    EXPECT_EQ(win32::Narrow(room), c.utf8.find('\xff') == std::string::npos ? c.utf8 : "a\xef\xbf\xbd" "b");
  }
}

}  // namespace
