// The counter window with the system's controls over its presenter: the
// start-up decision, the ticks under the window's own timer, the logic
// error's box that does not stop the counting, presses, keys, closing and a
// change of dpi.
#include "win32/counter_window.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "win32/resources.h"
#include "win32/text.h"
#include "win32/thread_boxes.h"

namespace {

using win32::CounterWindow;

// Hands out the thread's messages for a while; a WM_QUIT is dropped.
void Pump(int milliseconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  MSG message;
  while (GetTickCount64() < end) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

bool TopMost(HWND window) { return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

class CounterWindowTest : public ::testing::Test {
public:
  void Create(CounterSettings stored, bool replaced) {
    stored_ = std::move(stored);
    replaced_ = replaced;
    counter::Store store{[this](CounterSettings& settings) {
                           settings = stored_;
                           return counterstore::Loaded{replaced_, readFailure_};
                         },
                         [this](std::int16_t onTop) { savedOnTop_.push_back(onTop); }};
    window_ = std::make_unique<CounterWindow>(
        [this](CounterWindow& counter) {
          ++optionsOpened_;
          optionsWhileHidden_ = IsWindowVisible(counter.Handle()) == FALSE;
        },
        [this](CounterWindow&) { ++aboutOpened_; },
        [this] {
          ++clockReadings_;
          return clock_;
        },
        std::move(store));
    ASSERT_TRUE(window_->Create());
    ShowWindow(window_->Handle(), SW_SHOW);
  }
  void TearDown() override {
    window_.reset();
    Pump(0);
  }
  static CounterSettings Stored(std::string source, std::string sourceZone = "+00:00",
                                std::string targetZone = "+00:00") {
    CounterSettings settings;
    settings.theSourceTime = std::move(source);
    settings.theTargetTime = "Now";
    settings.SourceTZ = std::move(sourceZone);
    settings.TargetTZ = std::move(targetZone);
    settings.theMessage = "Exam day";
    return settings;
  }
  std::string Caption(std::string_view name) { return win32::Narrow(window_->Controls().Find(name)->text); }
  POINT At(int x, int y) {
    const int dpi = window_->Controls().Dpi();
    return {layout::ToPixels(x, dpi), layout::ToPixels(y, dpi)};
  }
  void Send(UINT message, POINT point) {
    SendMessageW(window_->Handle(), message, 0, MAKELPARAM(point.x, point.y));
  }

  std::unique_ptr<CounterWindow> window_;
  CounterSettings stored_;
  bool replaced_ = false;
  std::int32_t readFailure_ = 0;  // the store's status when it could not be read
  ClockReading clock_{2001, 12, 28, 13, 0, 5};
  int clockReadings_ = 0;
  int optionsOpened_ = 0;
  int aboutOpened_ = 0;
  bool optionsWhileHidden_ = false;
  std::vector<std::int16_t> savedOnTop_;
};

TEST_F(CounterWindowTest, FirstRunOpensTheOptionsBeforeTheWindowShows) {
  Create(Stored("19811228130000"), true);
  EXPECT_EQ(optionsOpened_, 1);
  EXPECT_TRUE(optionsWhileHidden_);
}

// What the box on the screen says, answered with OK.
std::wstring readFailureBox;
int readFailureBoxes = 0;
void CALLBACK AnswerReadFailure(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = win32::ThreadMessageBox();
  if (box == nullptr) return;
  wchar_t text[512]{};
  GetDlgItemTextW(box, 0xFFFF, text, 512);
  readFailureBox = text;
  ++readFailureBoxes;
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// Stored settings that could not be read: one box says why before the
// window shows, no options dialog opens by itself, and closing saves no
// keep-on-top over what is stored.
TEST_F(CounterWindowTest, UnreadSettingsAreToldBeforeTheWindowShows) {
  readFailure_ = ERROR_ACCESS_DENIED;
  readFailureBoxes = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &AnswerReadFailure);
  Create(Stored("19811228130000"), true);
  KillTimer(nullptr, timer);
  EXPECT_EQ(readFailureBoxes, 1);
  EXPECT_EQ(readFailureBox.rfind(L"The stored settings could not be read (access is denied)", 0), 0u);
  EXPECT_EQ(optionsOpened_, 0);
  SendMessageW(window_->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(window_->Handle(), nullptr);
  EXPECT_TRUE(savedOnTop_.empty());
}

TEST_F(CounterWindowTest, StoredSettingsStartCountingWithoutADialog) {
  CounterSettings stored = Stored("19811228130000");
  stored.onTop = -1;
  Create(stored, false);
  EXPECT_EQ(optionsOpened_, 0);
  EXPECT_EQ(Caption("lblMessage"), "Exam day");
  EXPECT_TRUE(TopMost(window_->Handle()));
  std::wstring title(80, L'\0');
  title.resize(static_cast<std::size_t>(GetWindowTextW(window_->Handle(), title.data(), 80)));
  EXPECT_EQ(title, L"Time... is a vector dimension... that never heads back...");
  RECT client;
  GetClientRect(window_->Handle(), &client);
  EXPECT_EQ(client.right, layout::ToPixels(5010, window_->Controls().Dpi()));
  EXPECT_EQ(client.bottom, layout::ToPixels(1605, window_->Controls().Dpi()));
  EXPECT_EQ(GetWindowLongW(window_->Handle(), GWL_STYLE) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
}

// What the thread's top-level windows were sent while still hidden.
struct Sent {
  HWND window;
  UINT message;
  SIZE client;  // the window's client area as the message is sent
};
std::vector<Sent> sentWhileHidden;
LRESULT CALLBACK RecordWhileHidden(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && GetParent(sent->hwnd) == nullptr && !IsWindowVisible(sent->hwnd)) {
    RECT client{};
    GetClientRect(sent->hwnd, &client);
    sentWhileHidden.push_back({sent->hwnd, sent->message, {client.right, client.bottom}});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
// Runs `create` with the recording on.
template <typename Create>
void RecordingWhileHidden(Create create) {
  sentWhileHidden.clear();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &RecordWhileHidden, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  create();
  UnhookWindowsHookEx(hook);
}

// Kept out of the topmost band (any flag but -1), the window is not
// activated by its start-up before it shows; it is when it shows.
TEST_F(CounterWindowTest, AWindowOutOfTheTopmostBandIsActivatedOnlyWhenItShows) {
  for (const std::int16_t onTop : {std::int16_t{0}, std::int16_t{1}}) {
    CounterSettings stored = Stored("19811228130000");
    stored.onTop = onTop;
    RecordingWhileHidden([&] { Create(stored, false); });
    const auto activations = std::count_if(sentWhileHidden.begin(), sentWhileHidden.end(), [](const Sent& sent) {
      return sent.message == WM_ACTIVATE || sent.message == WM_NCACTIVATE;
    });
    EXPECT_EQ(activations, 0) << "onTop " << onTop;
    EXPECT_FALSE(TopMost(window_->Handle()));
    EXPECT_EQ(GetActiveWindow(), window_->Handle()) << "onTop " << onTop;
    window_.reset();
    Pump(0);
  }
}

// The window is made at its size: whenever it is placed before it first
// shows (as it is shown, at the least), its client area is already the
// table's size for its dpi.
TEST_F(CounterWindowTest, TheWindowIsNotResizedBeforeItShows) {
  RecordingWhileHidden([&] { Create(Stored("19811228130000"), false); });
  const HWND window = window_->Handle();
  const int dpi = window_->Controls().Dpi();
  int placings = 0;
  for (const Sent& sent : sentWhileHidden) {
    if (sent.window != window || sent.message != WM_WINDOWPOSCHANGING) continue;
    ++placings;
    EXPECT_EQ(sent.client.cx, layout::ToPixels(5010, dpi)) << "placing " << placings;
    EXPECT_EQ(sent.client.cy, layout::ToPixels(1605, dpi)) << "placing " << placings;
  }
  EXPECT_GE(placings, 1);
}

// The program's icon is the window class's, at the sizes of the screen:
// the window has it from the start and is sent no other before it shows.
TEST_F(CounterWindowTest, TheWindowHasTheProgramsIconFromTheStart) {
  RecordingWhileHidden([&] { Create(Stored("19811228130000"), false); });
  const HWND window = window_->Handle();
  EXPECT_EQ(std::count_if(sentWhileHidden.begin(), sentWhileHidden.end(),
                          [&](const Sent& sent) { return sent.window == window && sent.message == WM_SETICON; }),
            0);
  const auto dpi = static_cast<UINT>(window_->Controls().Dpi());
  struct Case {
    int index;
    int metric;
  };
  for (const Case& c : {Case{GCLP_HICON, SM_CXICON}, Case{GCLP_HICONSM, SM_CXSMICON}}) {
    const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, c.index));
    ASSERT_NE(icon, nullptr) << c.index;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, GetSystemMetricsForDpi(c.metric, dpi)) << c.index;
    EXPECT_EQ(colour.bmHeight, GetSystemMetricsForDpi(c.metric, dpi)) << c.index;
    // The program's drawing, not the system's: an icon of the program's own
    // resource at that size has the same pixels.
    HICON own = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(SPANWRIGHT_ICON),
                                              IMAGE_ICON, colour.bmWidth, colour.bmHeight, LR_DEFAULTCOLOR));
    ASSERT_NE(own, nullptr);
    ICONINFO ownInfo{};
    ASSERT_TRUE(GetIconInfo(own, &ownInfo));
    const auto pixels = [](HBITMAP bitmap, int side) {
      std::vector<DWORD> bits(static_cast<std::size_t>(side) * side);
      BITMAPINFO format{};
      format.bmiHeader.biSize = sizeof(format.bmiHeader);
      format.bmiHeader.biWidth = side;
      format.bmiHeader.biHeight = -side;
      format.bmiHeader.biPlanes = 1;
      format.bmiHeader.biBitCount = 32;
      HDC screen = GetDC(nullptr);
      GetDIBits(screen, bitmap, 0, static_cast<UINT>(side), bits.data(), &format, DIB_RGB_COLORS);
      ReleaseDC(nullptr, screen);
      return bits;
    };
    EXPECT_EQ(pixels(info.hbmColor, colour.bmWidth), pixels(ownInfo.hbmColor, colour.bmWidth)) << c.index;
    for (HBITMAP bitmap : {info.hbmColor, info.hbmMask, ownInfo.hbmColor, ownInfo.hbmMask}) DeleteObject(bitmap);
    DestroyIcon(own);
  }
}

TEST_F(CounterWindowTest, TheTimerTicksFourTimesASecond) {
  Create(Stored("19811228130000"), false);
  const int before = clockReadings_;
  Pump(1100);
  EXPECT_GE(clockReadings_ - before, 3);
  EXPECT_LE(clockReadings_ - before, 6);
  EXPECT_EQ(Caption("lblDispDay"), "7305 Days");
  EXPECT_EQ(Caption("lblDispTime"), "00:00:05");
  EXPECT_TRUE(window_->Controls().Find("imgGlobe")->shown);
}

// The libraries of the windows' less used parts (the screen readers' COM,
// the tool tips' common controls, the system's imaging) as this program
// started, before anything of it ran: none is loaded with it, as none is
// with the program, which links the same parts.
const wchar_t* const kLaterLibraries[] = {L"ole32.dll",    L"combase.dll",  L"rpcrt4.dll",       L"oleacc.dll",
                                          L"oleaut32.dll", L"comctl32.dll", L"windowscodecs.dll"};
const std::vector<std::wstring> loadedAtStart = [] {
  std::vector<std::wstring> loaded;
  for (const wchar_t* library : kLaterLibraries)
    if (GetModuleHandleW(library) != nullptr) loaded.emplace_back(library);
  return loaded;
}();

TEST(CounterProgram, StartsWithoutTheLibrariesOfItsLessUsedParts) {
  EXPECT_TRUE(loadedAtStart.empty()) << win32::Narrow(loadedAtStart.empty() ? L"" : loadedAtStart.front());
  // Each of them can be told apart from a library that is not loaded.
  for (const wchar_t* library : kLaterLibraries) {
    HMODULE module = LoadLibraryW(library);
    EXPECT_NE(module, nullptr) << win32::Narrow(library);
    EXPECT_EQ(GetModuleHandleW(library), module) << win32::Narrow(library);
    if (module != nullptr) FreeLibrary(module);
  }
}

// The accessibility library (and the automation one it needs) is loaded
// when a screen reader first asks for the window's object, not at start.
TEST_F(CounterWindowTest, TheAccessibilityLibraryLoadsWhenFirstAsked) {
  const wchar_t* const libraries[] = {L"oleacc.dll", L"oleaut32.dll"};
  auto loaded = [&](bool expected, const char* when) {
    for (const wchar_t* library : libraries)
      EXPECT_EQ(GetModuleHandleW(library) != nullptr, expected) << win32::Narrow(library) << " " << when;
  };
  Create(Stored("19811228130000"), false);
  window_->Tick();
  Pump(300);
  loaded(false, "after the start and a tick");
  EXPECT_EQ(SendMessageW(window_->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);
  loaded(false, "after the frame's object");  // the system's own
  EXPECT_NE(SendMessageW(window_->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
  loaded(true, "after the client's object");
}

TEST_F(CounterWindowTest, EachTickTurnsTheGlobeOneFrame) {
  Create(Stored("19811228130000"), false);
  const win32::Control& globe = *window_->Controls().Find("imgGlobe");
  EXPECT_FALSE(globe.shown);  // until the first tick
  std::vector<std::size_t> frames;
  for (int tick = 0; tick < 9; ++tick) {
    window_->Tick();
    frames.push_back(globe.picture);
  }
  EXPECT_EQ(frames, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
  EXPECT_EQ(globe.pictures.size(), 8u);
}

// A tick asks for a repaint of the globe, and of a text only when that text
// changed: nothing else of the window is drawn again four times a second.
TEST_F(CounterWindowTest, ATickRepaintsOnlyWhatChanged) {
  Create(Stored("19811228130000"), false);
  window_->Tick();  // the globe shows and the texts are set
  struct Case {
    int seconds, days;  // how far the clock moves before the tick
    std::vector<std::string_view> repainted;
  };
  const Case cases[] = {{0, 0, {"imgGlobe"}}, {1, 0, {"imgGlobe", "lblDispTime"}}, {0, 1, {"imgGlobe", "lblDispDay"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s, " << c.days << " days");
    ValidateRect(window_->Handle(), nullptr);
    clock_.second += c.seconds;
    clock_.day += c.days;
    window_->Tick();
    HRGN expected = CreateRectRgn(0, 0, 0, 0);
    for (std::string_view name : c.repainted) {
      const RECT& place = window_->Controls().Find(name)->place;
      HRGN part = CreateRectRgnIndirect(&place);
      CombineRgn(expected, expected, part, RGN_OR);
      DeleteObject(part);
    }
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetUpdateRgn(window_->Handle(), update, FALSE), ERROR);
    EXPECT_TRUE(EqualRgn(update, expected));
    DeleteObject(update);
    DeleteObject(expected);
  }
}

// Answers the logic error's box after a while, counting the ticks that ran
// while it was open.
CounterWindowTest* current = nullptr;
int boxes = 0;
int readingsWhenOpened = -1;
int readingsWhileOpen = 0;
HWND answered = nullptr;  // the box told to close, which may linger a moment
void CALLBACK WatchBox(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = win32::ThreadMessageBox();
  if (box == nullptr || box == answered) return;
  if (readingsWhenOpened < 0) {
    readingsWhenOpened = current->clockReadings_;
    ++boxes;
    return;
  }
  if (current->clockReadings_ - readingsWhenOpened >= 3) {
    readingsWhileOpen = current->clockReadings_ - readingsWhenOpened;
    readingsWhenOpened = -1;
    answered = box;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
}

TEST_F(CounterWindowTest, TheLogicErrorBoxDoesNotStopTheCounting) {
  // Year 0000 taken to GMT from +01:00 leaves the four-digit years: the zone
  // correction reports its logic error.
  Create(Stored("00000101000000", "+01:00", "+00:00"), false);
  current = this;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &WatchBox);
  // Until the box has been open for three readings and answered (a loaded
  // machine may be slow to show it), then a while for a second box.
  const ULONGLONG deadline = GetTickCount64() + 15000;
  while (readingsWhileOpen == 0 && GetTickCount64() < deadline) Pump(100);
  Pump(1500);
  KillTimer(nullptr, timer);
  EXPECT_EQ(boxes, 1);  // once for the same moments and zones
  EXPECT_GE(readingsWhileOpen, 3);
  EXPECT_FALSE(Caption("lblDispTime").empty());
}

TEST_F(CounterWindowTest, PressesDoWhatTheirSurfaceSays) {
  Create(Stored("19811228130000"), false);
  window_->Tick();  // the globe shows
  const POINT picture = At(1000, 700);  // left of the time, below the days
  Send(WM_LBUTTONDBLCLK, picture);
  EXPECT_TRUE(TopMost(window_->Handle()));
  Send(WM_LBUTTONDBLCLK, picture);
  EXPECT_FALSE(TopMost(window_->Handle()));
  Send(WM_RBUTTONDBLCLK, picture);
  EXPECT_FALSE(TopMost(window_->Handle()));
  // Any button on the globe opens the About box.
  Send(WM_RBUTTONDOWN, At(400, 300));
  Send(WM_MBUTTONDOWN, At(400, 300));
  EXPECT_EQ(aboutOpened_, 2);
  EXPECT_EQ(window_->Settings().onTop, 0);
}

TEST_F(CounterWindowTest, TheGlobeShowsItsOwnPointer) {
  Create(Stored("19811228130000"), false);
  window_->Tick();
  auto pointerAt = [&](int x, int y) {
    POINT screen = At(x, y);
    ClientToScreen(window_->Handle(), &screen);
    SetCursorPos(screen.x, screen.y);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    SendMessageW(window_->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window_->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  HCURSOR globe = pointerAt(400, 300);
  ASSERT_NE(globe, LoadCursorW(nullptr, IDC_ARROW));
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(globe, &info));
  EXPECT_EQ(info.xHotspot, 5u);  // the finger's tip, on a 96 dpi screen
  EXPECT_EQ(info.yHotspot, 0u);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_NE(pointerAt(3000, 600), globe);  // elsewhere the window's own
}

TEST_F(CounterWindowTest, KeysOpenTheAboutBoxAndKeepOnTop) {
  Create(Stored("19811228130000"), false);
  HWND setup = window_->Controls().Find("cmdSetup")->window;
  SendMessageW(setup, WM_KEYDOWN, VK_F1, 0);
  EXPECT_EQ(aboutOpened_, 1);
  BYTE keys[256]{};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(setup, WM_KEYDOWN, 'T', 0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_TRUE(TopMost(window_->Handle()));
  SendMessageW(setup, WM_KEYDOWN, 'T', 0);  // without Ctrl: nothing
  EXPECT_TRUE(TopMost(window_->Handle()));
  SendMessageW(window_->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(setup));
  EXPECT_EQ(optionsOpened_, 1);
}

// A press on the background drags the window by exactly the pointer's
// motion while the left button is held; the release, a motion without the
// button or the loss of the capture ends the drag, so that a quick click
// moves nothing and leaves no window following the pointer.
TEST_F(CounterWindowTest, ADragEndsWithTheButton) {
  struct Step {
    enum Kind { kMove, kMoveWithoutButton, kRelease, kLoseCapture } kind;
    int dx = 0, dy = 0;  // from the press, in screen pixels
  };
  struct Case {
    const char* label;
    std::vector<Step> steps;
    POINT moved;  // the window's motion at the end
  };
  const Case cases[] = {
      {"click", {{Step::kRelease}, {Step::kMoveWithoutButton, 40, 30}}, {0, 0}},
      {"drag", {{Step::kMove, 10, 5}, {Step::kMove, 30, 20}, {Step::kRelease}, {Step::kMoveWithoutButton, 70, 60}},
       {30, 20}},
      {"release the window did not hear",
       {{Step::kMove, 10, 5}, {Step::kMoveWithoutButton, 50, 50}, {Step::kMove, 80, 80}},
       {10, 5}},
      {"capture lost", {{Step::kMove, 12, 7}, {Step::kLoseCapture}, {Step::kMove, 60, 60}}, {12, 7}},
      {"by an odd way and back", {{Step::kMove, 41, 31}, {Step::kMove, 0, 0}, {Step::kRelease}}, {0, 0}},
      {"by an odd way", {{Step::kMove, 41, 31}, {Step::kMove, 27, -13}, {Step::kRelease}}, {27, -13}},
  };
  Create(Stored("19811228130000"), false);
  // At every dpi the window moves by the pointer's way in screen pixels,
  // from a place that no scaled coordinate meets.
  for (const int dpi : {96, 144, 192}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.label << " at " << dpi << " dpi");
      if (dpi != window_->Controls().Dpi()) {
        RECT suggested{100, 100, 900, 500};
        SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      }
      SetWindowPos(window_->Handle(), nullptr, 101, 121, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      RECT before{};
      GetWindowRect(window_->Handle(), &before);
      POINT press = At(75, 1500);  // the background, below the Setup button
      SendMessageW(window_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
      ClientToScreen(window_->Handle(), &press);
      ASSERT_EQ(GetCapture(), window_->Handle()) << "the press starts no drag";
      for (const Step& step : c.steps) {
        POINT at{press.x + step.dx, press.y + step.dy};
        ScreenToClient(window_->Handle(), &at);  // where the window is now
        switch (step.kind) {
          case Step::kMove:
            SendMessageW(window_->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            break;
          case Step::kMoveWithoutButton:
            SendMessageW(window_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
            break;
          case Step::kRelease:
            SendMessageW(window_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
            break;
          case Step::kLoseCapture:
            ReleaseCapture();
            break;
        }
      }
      RECT after{};
      GetWindowRect(window_->Handle(), &after);
      EXPECT_EQ(after.left - before.left, c.moved.x);
      EXPECT_EQ(after.top - before.top, c.moved.y);
      EXPECT_EQ(GetCapture(), nullptr);
    }
  }
}

TEST_F(CounterWindowTest, ClosingStoresKeepOnTop) {
  Create(Stored("19811228130000"), false);
  Send(WM_LBUTTONDBLCLK, At(1000, 700));
  SendMessageW(window_->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(savedOnTop_, (std::vector<std::int16_t>{-1}));
  EXPECT_EQ(window_->Handle(), nullptr);
}

TEST_F(CounterWindowTest, ScalesWithTheDpi) {
  Create(Stored("19811228130000"), false);
  RECT suggested{100, 100, 700, 400};
  SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT client;
  GetClientRect(window_->Handle(), &client);
  EXPECT_EQ(client.right, 501);
  EXPECT_EQ(client.bottom, 161);
  const win32::Control& picture = *window_->Controls().Find("Image1");
  ASSERT_EQ(picture.pictures.size(), 1u);
  EXPECT_EQ(picture.pictures[0].Width(), 149);
  EXPECT_EQ(picture.pictures[0].Height(), 162);
}

// The window's background, as it paints itself (WM_PRINTCLIENT), along its
// bottom row of pixels: black at the left edge, blue at the right, the blue
// never falling between; after a change of dpi the ramp spans the new width.
TEST_F(CounterWindowTest, TheBackgroundRampsFromBlackToBlueAtEveryDpi) {
  Create(Stored("19811228130000"), false);
  for (const int dpi : {96, 144, 192}) {
    SCOPED_TRACE(dpi);
    if (dpi != window_->Controls().Dpi()) {
      RECT suggested{100, 100, 900, 500};
      SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    RECT client;
    GetClientRect(window_->Handle(), &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window_->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // The picture stands on the bottom row; elsewhere the row is background.
    const int pictureLeft = layout::ToPixels(840, dpi), pictureRight = layout::ToPixels(840 + 1485, dpi);
    const int y = client.bottom - 1;
    int previous = -1, levels = 0, first = -1, last = -1;
    for (int x = 0; x < client.right; ++x) {
      if (x >= pictureLeft && x < pictureRight) continue;
      const COLORREF pixel = GetPixel(dc, x, y);
      EXPECT_EQ(GetRValue(pixel), 0) << x;
      EXPECT_EQ(GetGValue(pixel), 0) << x;
      const int blue = GetBValue(pixel);
      EXPECT_GE(blue, previous) << x;
      if (blue != previous) ++levels;
      if (first < 0) first = blue;
      previous = last = blue;
    }
    EXPECT_LE(first, 2);
    EXPECT_GE(last, 252);
    EXPECT_GT(levels, 100);  // a fine ramp, not a few bands
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
}

// A message too wide for its label: drawn smaller, then cut with an
// ellipsis, always against the label's right edge, at 96 and 144 dpi; the
// same messages as on Linux.
TEST_F(CounterWindowTest, ALongMessageIsDrawnSmallerThenCutKeepingItsAlignment) {
  const std::wstring hebrew = L"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD";
  std::wstring hebrewLong;
  for (int k = 0; k < 12; ++k) hebrewLong += (k > 0 ? L" " : L"") + hebrew;
  struct Case {
    const char* name;
    std::wstring message;
    bool smaller;
    bool cut;
    bool rightToLeft;
  };
  const Case cases[] = {
      {"46 characters", L"days until AP Physics exam, and then holidays!", false, false, false},
      {"46 capitals", L"UNTIL THE PHYSICS EXAM AND THE END OF THE YEAR", true, false, false},
      {"47 wide characters", std::wstring(44, L'W') + L"...", true, true, false},
      {"right to left", hebrew, false, false, true},
      {"right to left, too wide", hebrewLong, true, true, true},
  };
  for (const Case& c : cases) {
    for (const int dpi : {96, 144}) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << dpi << " dpi");
      CounterSettings stored = Stored("19811228130000");
      stored.theMessage = win32::Narrow(c.message);
      Create(stored, false);
      if (dpi != window_->Controls().Dpi()) {
        RECT suggested{100, 100, 900, 500};
        SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      }
      const win32::Control& label = *window_->Controls().Find("lblMessage");
      EXPECT_EQ(label.text, c.message);
      EXPECT_EQ(label.cut, c.cut);
      EXPECT_EQ(label.rightToLeft, c.rightToLeft);
      if (c.cut) {
        ASSERT_FALSE(label.drawnText.empty());
        EXPECT_EQ(label.drawnText.back(), L'\u2026');
        EXPECT_EQ(c.message.substr(0, label.drawnText.size() - 1), label.drawnText.substr(0, label.drawnText.size() - 1));
      } else {
        EXPECT_EQ(label.drawnText, c.message);
      }
      // A cut text shows whole as the label's tip once the pointer comes
      // over it (the tips are made then); a whole one has none.
      const RECT& place = label.place;
      SendMessageW(window_->Handle(), WM_MOUSEMOVE, 0,
                   MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2));
      std::wstring shown;
      if (HWND tips = window_->Controls().Tips()) {
        wchar_t tip[200]{};
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V1_SIZE;
        tool.hwnd = window_->Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(&label);
        tool.lpszText = tip;
        SendMessageW(tips, TTM_GETTEXTW, 200, reinterpret_cast<LPARAM>(&tool));
        if (tool.lpszText != nullptr) shown = tool.lpszText;
      }
      EXPECT_EQ(shown, c.cut ? c.message : L"");
      LOGFONTW font{};
      GetObjectW(label.font, sizeof(font), &font);
      const int ownHeight = MulDiv(975, dpi, 7200);  // 9.75 points
      EXPECT_EQ(std::abs(font.lfHeight) < ownHeight, c.smaller) << font.lfHeight;
      EXPECT_GE(std::abs(font.lfHeight), MulDiv(750, dpi, 7200));

      // The ink, as the window paints itself: the text begins where the
      // label's right alignment puts it, inside the label.
      RECT client;
      GetClientRect(window_->Handle(), &client);
      HDC screen = GetDC(nullptr);
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
      HGDIOBJ old = SelectObject(dc, bitmap);
      SendMessageW(window_->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
      HGDIOBJ oldFont = SelectObject(dc, label.font);
      SIZE extent{};
      GetTextExtentPoint32W(dc, label.drawnText.c_str(), static_cast<int>(label.drawnText.size()), &extent);
      SelectObject(dc, oldFont);
      int left = -1, right = -1;
      // Below the large time, which lies over the label's upper part.
      const int top = layout::ToPixels(240 + 975, dpi);
      for (int y = top; y < label.place.bottom; ++y) {
        for (int x = label.place.left - 20; x < label.place.right + 20; ++x) {
          const COLORREF pixel = GetPixel(dc, x, y);
          if (GetRValue(pixel) > 160 && GetGValue(pixel) > 160 && GetBValue(pixel) < 120) {
            if (left < 0 || x < left) left = x;
            right = std::max(right, x);
          }
        }
      }
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
      ReleaseDC(nullptr, screen);
      EXPECT_LE(extent.cx, label.place.right - label.place.left);
      EXPECT_GT(left, label.place.left);
      EXPECT_NEAR(left, label.place.right - extent.cx, MulDiv(2, dpi, 96)) << "ink from " << left;
      // and ends at the edge, where the face draws narrower or wider than it
      // measures (as Wine's stand-in faces may).
      EXPECT_GE(right, label.place.right - MulDiv(4, dpi, 96)) << "ink to " << right;
      EXPECT_LT(right, label.place.right) << "ink to " << right;
      TearDown();
    }
  }
}

}  // namespace
