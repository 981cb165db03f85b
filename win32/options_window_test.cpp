// The options dialog with the system's controls, driven through real focus
// changes, key messages and clicks: opening, the side panels, the leaving
// rules, Tab, the option pairs, Done's outcomes, the ways that do not close
// it, and a change of dpi.
#include "win32/options_window.h"

#include "win32/about_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "options/layout.h"
#include "win32/text.h"
#include "win32/thread_boxes.h"

namespace {

using win32::Control;
using win32::OptionsWindow;

// Answers the message boxes that a step opens, and counts them.
int alerts = 0;
std::wstring lastAlert;
void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = win32::ThreadMessageBox();
  if (box == nullptr) return;
  wchar_t text[512]{};
  GetDlgItemTextW(box, 0xFFFF, text, 512);  // the box's static text
  lastAlert = text;
  ++alerts;
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

class OptionsWindowTest : public ::testing::Test {
public:
  void Open(CounterSettings settings) {
    settings_ = std::move(settings);
    counter_ = CreateWindowExW(0, L"STATIC", L"counter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 342, 134,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    dialog_ = std::make_unique<OptionsWindow>(
        counter_, settings_, [this](std::string_view text) { shownMessage_ = std::string(text); },
        [this](const CounterSettings& saved) {
          saved_.push_back(saved);
          return saveStatus_;
        });
    ASSERT_TRUE(dialog_->Open());
    timer_ = SetTimer(nullptr, 0, 50, &AnswerBoxes);
    alerts = 0;
  }
  void TearDown() override {
    KillTimer(nullptr, timer_);
    dialog_.reset();
    if (counter_ != nullptr) DestroyWindow(counter_);
  }

  Control& operator[](std::string_view name) { return *dialog_->Controls().Find(name); }
  bool Shown(std::string_view name) { return IsWindowVisible((*this)[name].window) != FALSE; }
  bool Enabled(std::string_view name) { return IsWindowEnabled((*this)[name].window) != FALSE; }
  std::string Text(std::string_view name) { return dialog_->Controls().Text((*this)[name]); }
  void Type(std::string_view name, std::string_view text) {
    SetWindowTextW((*this)[name].window, win32::Widen(text).c_str());
  }
  void Focus(std::string_view name) { dialog_->Controls().Focus((*this)[name]); }
  std::string Focused() {
    const Control* focus = dialog_->Controls().FindByWindow(GetFocus());
    return focus != nullptr ? std::string(focus->row->name) : std::string("(none)");
  }
  void Key(std::string_view name, WPARAM key) { SendMessageW((*this)[name].focusWindow, WM_KEYDOWN, key, 0); }
  void Click(std::string_view name) { SendMessageW((*this)[name].window, BM_CLICK, 0, 0); }
  std::pair<DWORD, DWORD> Selection(std::string_view name) {
    DWORD start = 0, end = 0;
    SendMessageW((*this)[name].window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  // `act` with a key held for the messages it sends.
  static void WithKeyHeld(int key, const std::function<void()>& act) {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[key] = 0x80;
    SetKeyboardState(keys);
    act();
    keys[key] = 0;
    SetKeyboardState(keys);
  }
  static void WithShift(const std::function<void()>& act) { WithKeyHeld(VK_SHIFT, act); }
  // A press and a release of the left button inside the control, near its
  // left edge.
  void PressAndRelease(std::string_view name) {
    HWND window = (*this)[name].window;
    RECT client;
    GetClientRect(window, &client);
    const LPARAM point = MAKELPARAM(client.right / 5, client.bottom / 2);
    WithKeyHeld(VK_LBUTTON, [&] { SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point); });
    SendMessageW(window, WM_LBUTTONUP, 0, point);
  }
  int Entries(std::string_view name) {
    return static_cast<int>(SendMessageW((*this)[name].window, CB_GETCOUNT, 0, 0));
  }
  static CounterSettings Settings(std::string source, std::string target, std::string sourceZone = "+00:00",
                                  std::string targetZone = "+00:00") {
    CounterSettings settings;
    settings.theSourceTime = std::move(source);
    settings.theTargetTime = std::move(target);
    settings.SourceTZ = std::move(sourceZone);
    settings.TargetTZ = std::move(targetZone);
    return settings;
  }

  HWND counter_ = nullptr;
  CounterSettings settings_;
  std::unique_ptr<OptionsWindow> dialog_;
  std::vector<CounterSettings> saved_;
  std::int32_t saveStatus_ = 0;  // what the store answers a save
  std::optional<std::string> shownMessage_;
  UINT_PTR timer_ = 0;
};

TEST_F(OptionsWindowTest, OpensFromTheSettingsWithTheFirstFocus) {
  Open(Settings("19811228130000", "Now", "+08:00", "-05:00"));
  EXPECT_TRUE(Shown("fraSpc_0"));
  EXPECT_FALSE(Shown("fraSpc_1"));
  EXPECT_EQ(Text("txtYear_0"), "1981");
  EXPECT_EQ(Text("cmbMonth_0"), "12");
  EXPECT_EQ(Text("cmbDay_0"), "28");
  EXPECT_EQ(Text("txtHour_0"), "1");
  EXPECT_TRUE(dialog_->Controls().IsChecked((*this)["optPM_0"]));
  EXPECT_TRUE(dialog_->Controls().IsChecked((*this)["optTgtSpc_0"]));
  EXPECT_FALSE(dialog_->Controls().IsChecked((*this)["optTgtNow_0"]));
  EXPECT_EQ(win32::Narrow((*this)["lblZone_0"].text), "GMT +08:00");
  EXPECT_EQ(win32::Narrow((*this)["lblZone_1"].text), "GMT -05:00");
  EXPECT_TRUE(Shown("fraTimeZone"));
  EXPECT_EQ(Entries("cmbMonth_0"), 12);
  EXPECT_EQ(Entries("cmbDay_1"), 31);
  EXPECT_EQ(Entries("cmbTimeZone_0"), 25);
  EXPECT_EQ(Text("cmbTimeZone_0"), "");  // no zone chosen
  EXPECT_EQ(Focused(), "optTgtSpc_0");
  // Owned by the counter window, without border or title bar.
  EXPECT_EQ(GetWindow(dialog_->Handle(), GW_OWNER), counter_);
  EXPECT_EQ(GetWindowLongW(dialog_->Handle(), GWL_STYLE) & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0);
}

TEST_F(OptionsWindowTest, SidePanelsFollowTheFocusOfTheirOwnSide) {
  Open(Settings("19811228130000", "20000620000000"));
  Focus("optTgtNow_1");
  EXPECT_FALSE(Shown("fraSpc_1"));
  EXPECT_FALSE(Enabled("fraSpc_1"));
  EXPECT_TRUE(Shown("fraSpc_0"));  // the other side is untouched
  EXPECT_TRUE(dialog_->Controls().IsChecked((*this)["optTgtSpc_1"]));  // the focus, not the choice
  Focus("optTgtSpc_1");
  EXPECT_TRUE(Shown("fraSpc_1"));
  EXPECT_TRUE(Enabled("fraSpc_1"));
}

TEST_F(OptionsWindowTest, LeavingAFieldRunsItsRule) {
  Open(Settings("19811228130000", "Now"));
  Focus("txtHour_0");
  Type("txtHour_0", "13");
  Key("txtHour_0", VK_TAB);  // to the minutes
  EXPECT_EQ(Focused(), "txtMin_0");
  EXPECT_EQ(Text("txtHour_0"), "12");
  // Month 2 in a year not divisible by 4: the day list ends at 28.
  Focus("txtYear_0");
  Type("txtYear_0", "2001");
  Focus("cmbMonth_0");
  Type("cmbMonth_0", "2");
  Focus("cmbDay_0");
  EXPECT_EQ(Entries("cmbDay_0"), 28);
  Type("cmbDay_0", "30");
  Focus("txtYear_0");
  EXPECT_EQ(Text("cmbDay_0"), "28");
  // A text box entered shows its whole text selected.
  DWORD start = 1, end = 0;
  SendMessageW((*this)["txtYear_0"].window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
}

TEST_F(OptionsWindowTest, TabStopsOnlyWhereAUserCanSeeAndChoose) {
  Open(Settings("19811228130000", "Now"));
  std::vector<std::string> order;
  for (int i = 0; i < 20; ++i) {
    order.push_back(Focused());
    Key(order.back(), VK_TAB);
  }
  const std::vector<std::string> expected = {
      "optTgtSpc_0", "txtYear_0",  "cmbMonth_0",  "cmbDay_0",  "optPM_0",  "txtHour_0", "txtMin_0",
      "txtSec_0",    "cmdDone",    "optTgtNow_1", "chkTimeZone", "chkYear", "cmdMsg_1",  "optTgtSpc_0",
      "txtYear_0",   "cmbMonth_0", "cmbDay_0",    "optPM_0",   "txtHour_0", "txtMin_0"};
  EXPECT_EQ(order, expected);
  // Shift+Tab goes back: here with Shift held for the key's message.
  Focus("optTgtNow_1");
  BYTE keys[256]{};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  Key("optTgtNow_1", VK_TAB);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(Focused(), "cmdDone");
}

// The dialog loses the activation to another window and gets it back:
// the focus returns to the control that had it, with the box's caret or
// selection as the user left it, and no leaving rule runs.
TEST_F(OptionsWindowTest, FocusComesBackWhereItWasWhenTheDialogIsActiveAgain) {
  struct Case {
    const char* control;
    const char* typed;  // nullptr: the text stays
    DWORD selectionStart, selectionEnd;  // a box's selection before and after; 0, 0 elsewhere
  };
  const Case cases[] = {
      {"txtYear_0", nullptr, 1, 3},
      {"txtHour_0", "13", 2, 2},  // leaving for a control would make it 12
      {"txtSec_1", nullptr, 0, 0},
      {"cmbDay_0", nullptr, 0, 0},
      {"chkYear", nullptr, 0, 0},
      {"cmdDone", nullptr, 0, 0},
      {"optTgtNow_1", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Open(Settings("19811228130000", "20000620000000"));
    Focus(c.control);
    ASSERT_EQ(Focused(), c.control);
    const bool box = (*this)[c.control].row->kind == layout::Kind::kText;
    const std::string before = c.typed != nullptr ? std::string(c.typed) : Text(c.control);
    if (c.typed != nullptr) Type(c.control, c.typed);
    if (box) SendMessageW((*this)[c.control].window, EM_SETSEL, c.selectionStart, c.selectionEnd);

    HWND other = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 80, 40, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    SetActiveWindow(other);
    SetFocus(other);
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(Focused(), "(none)");
    SetForegroundWindow(dialog_->Handle());
    SetActiveWindow(dialog_->Handle());
    ASSERT_EQ(GetActiveWindow(), dialog_->Handle());
    EXPECT_EQ(Focused(), c.control);
    EXPECT_EQ(Text(c.control), before);
    if (box) {
      EXPECT_EQ(Selection(c.control), std::make_pair(c.selectionStart, c.selectionEnd));
    }
    // Closing the other window hands the activation back the same way.
    SetForegroundWindow(other);
    SetActiveWindow(other);
    DestroyWindow(other);
    SetActiveWindow(dialog_->Handle());
    EXPECT_EQ(Focused(), c.control);
    EXPECT_TRUE(saved_.empty());
    TearDown();
  }
}

// A time box entered from another control of the dialog shows its whole
// text selected, by the keyboard, by the mouse (also after the click) or
// by the dialog's own move; one that already had the focus, or the
// message box clicked into, keeps the caret where the click put it.
TEST_F(OptionsWindowTest, BoxesEnteredShowTheirWholeTextSelected) {
  struct Case {
    const char* name;
    const char* box;
    std::function<void(OptionsWindowTest&)> act;  // ends with the focus in `box`
    bool whole;                                   // false: a caret, nothing selected
  };
  const Case cases[] = {
      {"Tab from the option button", "txtYear_0",
       [](OptionsWindowTest& t) {
         t.Focus("optTgtSpc_0");
         t.Key("optTgtSpc_0", VK_TAB);
       },
       true},
      {"Shift+Tab from the month", "txtYear_0",
       [](OptionsWindowTest& t) {
         t.Focus("cmbMonth_0");
         t.WithShift([&] { t.Key("cmbMonth_0", VK_TAB); });
       },
       true},
      {"Tab from the hour", "txtMin_0",
       [](OptionsWindowTest& t) {
         t.Focus("txtHour_0");
         t.Key("txtHour_0", VK_TAB);
       },
       true},
      {"a click from another control", "txtSec_0",
       [](OptionsWindowTest& t) {
         t.Focus("txtMin_0");
         t.PressAndRelease("txtSec_0");
       },
       true},
      {"a click while the day's list is dropped", "txtHour_0",
       [](OptionsWindowTest& t) {
         t.Focus("cmbDay_0");
         SendMessageW(t["cmbDay_0"].window, CB_SHOWDROPDOWN, TRUE, 0);
         t.PressAndRelease("txtHour_0");
       },
       true},
      {"the refusal's move to the year", "txtYear_0",
       [](OptionsWindowTest& t) {
         t.Type("txtYear_0", "2001");
         t.Type("cmbMonth_0", "2");
         t.Type("cmbDay_0", "29");
         t.Focus("txtSec_0");
         t.Click("cmdDone");
       },
       true},
      {"a click into the box that has the focus", "txtHour_0",
       [](OptionsWindowTest& t) {
         t.Focus("txtHour_0");
         SendMessageW(t["txtHour_0"].window, EM_SETSEL, 0, 0);
         t.PressAndRelease("txtHour_0");
       },
       false},
      {"a click into the message", "txtMsg",
       [](OptionsWindowTest& t) {
         t.Click("cmdMsg_0");
         t.Type("txtMsg", "a message");
         t.Focus("cmdCloseMsg");
         t.PressAndRelease("txtMsg");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(Settings("19811228133015", "Now"));
    c.act(*this);
    ASSERT_EQ(Focused(), c.box);
    const auto [start, end] = Selection(c.box);
    if (c.whole) {
      EXPECT_EQ(start, 0u);
      EXPECT_EQ(end, static_cast<DWORD>(Text(c.box).size()));
      EXPECT_GT(end, 0u);
    } else {
      EXPECT_EQ(start, end);
    }
    TearDown();
  }
}

// Each dialog opens centred over the counter window's outer frame (title
// bar and border included), and while it is open the counter window takes
// no input; it takes it again once the dialog has gone.
TEST(DialogsOverTheCounter, CentredOverItsFrameAndModal) {
  struct Case {
    const char* name;
    // Opens the dialog over `counter`, runs its modal loop with `during`
    // called from inside it, and returns the dialog's frame as opened.
    std::function<RECT(HWND counter, const std::function<void(HWND dialog)>& during)> run;
  };
  static std::function<void()> inside;
  const TIMERPROC fire = [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (inside) inside();
  };
  const Case cases[] = {
      {"options",
       [&](HWND counter, const std::function<void(HWND)>& during) {
         CounterSettings settings;
         settings.theSourceTime = "19811228130000";
         settings.theTargetTime = "Now";
         settings.SourceTZ = settings.TargetTZ = "+00:00";
         OptionsWindow dialog(counter, settings, nullptr, [](const CounterSettings&) { return 0; });
         EXPECT_TRUE(dialog.Open());
         RECT frame{};
         GetWindowRect(dialog.Handle(), &frame);
         inside = [&] {
           during(dialog.Handle());
           SendMessageW(dialog.Controls().Find("cmdDone")->window, BM_CLICK, 0, 0);
         };
         SetTimer(nullptr, 0, 10, fire);
         dialog.RunModal();
         EXPECT_TRUE(dialog.Closed());
         return frame;
       }},
      {"About",
       [&](HWND counter, const std::function<void(HWND)>& during) {
         win32::AboutWindow box(counter, 0);
         EXPECT_TRUE(box.Open());
         RECT frame{};
         GetWindowRect(box.Handle(), &frame);
         inside = [&] {
           during(box.Handle());
           SendMessageW(box.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
         };
         SetTimer(nullptr, 0, 10, fire);
         box.RunModal();
         return frame;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND counter = CreateWindowExW(0, L"STATIC", L"counter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 342, 134,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    RECT outer{};
    GetWindowRect(counter, &outer);
    RECT client{};
    GetClientRect(counter, &client);
    ASSERT_GT(outer.bottom - outer.top, client.bottom);  // a frame around the client area
    bool ranInside = false;
    const RECT frame = c.run(counter, [&](HWND dialog) {
      ranInside = true;
      EXPECT_FALSE(IsWindowEnabled(counter));
      EXPECT_TRUE(IsWindowVisible(dialog));
    });
    EXPECT_TRUE(ranInside);
    EXPECT_TRUE(IsWindowEnabled(counter));
    // Centres within a pixel of each other.
    EXPECT_LE(std::abs((frame.left + frame.right) - (outer.left + outer.right)), 2);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (outer.top + outer.bottom)), 2);
    inside = nullptr;
    DestroyWindow(counter);
  }
}

TEST_F(OptionsWindowTest, OptionPairsKeepOneChoice) {
  Open(Settings("19811228130000", "20000620000000"));
  Click("optAM_0");
  EXPECT_TRUE(dialog_->Controls().IsChecked((*this)["optAM_0"]));
  EXPECT_FALSE(dialog_->Controls().IsChecked((*this)["optPM_0"]));
  EXPECT_TRUE(dialog_->Controls().IsChecked((*this)["optAM_1"]));  // the other side's pair
  EXPECT_TRUE(dialog_->Controls().IsChecked((*this)["optTgtSpc_0"]));
}

TEST_F(OptionsWindowTest, DoneSavesOrRefusesAndSaysWhere) {
  struct Case {
    const char* name;
    std::function<void(OptionsWindowTest&)> act;
    bool saved;
    int alerts;
    const char* focus;  // after a refusal
    const char* source;  // the counter's moments afterwards
    const char* target;
    bool clickDone = true;  // false: the step itself pressed Done
  };
  const Case cases[] = {
      {"valid moments save and close", [](OptionsWindowTest&) {}, true, 0, nullptr, "19811228130000", "Now"},
      {"29 February 2001 is refused with !",
       [](OptionsWindowTest& t) {
         t.Type("txtYear_0", "2001");
         t.Type("cmbMonth_0", "2");
         t.Type("cmbDay_0", "29");
         t.Click("optTgtSpc_1");
       },
       false, 1, "txtYear_0", "19811228130000", "Now"},
      {"Enter in a box presses Done without running its rule",
       [](OptionsWindowTest& t) {
         t.Focus("txtMin_0");
         t.Type("txtMin_0", "75");  // the minute rule would carry it
         t.Key("txtMin_0", VK_RETURN);
       },
       false, 1, "txtYear_0", "19811228130000", "Now", false},
      // A stop at the target: the counter counts from the new source.
      {"a refused target keeps the new source",
       [](OptionsWindowTest& t) {
         t.Type("txtYear_0", "1982");
         t.Click("optTgtSpc_1");
         t.Type("cmbMonth_1", "04");
         t.Type("cmbDay_1", "31");
       },
       false, 1, "txtYear_1", "19821228130000", "Now"},
      // A stop at a zone: the counter holds both new moments.
      {"a zone left unchosen is refused without a message",
       [](OptionsWindowTest& t) {
         t.Type("txtYear_0", "1982");
         t.Click("optTgtSpc_1");
         const std::pair<const char*, const char*> fields[] = {{"txtYear_1", "2000"}, {"cmbMonth_1", "6"},
                                                               {"cmbDay_1", "20"},    {"txtHour_1", "12"},
                                                               {"txtMin_1", "00"},    {"txtSec_1", "00"}};
         for (const auto& [box, text] : fields) t.Type(box, text);
         t.Click("optAM_1");
         t.Click("chkTimeZone");
         t.Focus("cmbTimeZone_0");
         t.Focus("chkYear");  // leaving the list without a choice: "GMT "
       },
       false, 0, "cmbTimeZone_0", "19821228130000", "20000620000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saved_.clear();
    Open(Settings("19811228130000", "Now"));
    c.act(*this);
    if (c.clickDone) Click("cmdDone");
    // The box's own loop answers it; the refusal's focus follows.
    EXPECT_EQ(alerts, c.alerts);
    if (c.alerts > 0) {
      EXPECT_EQ(lastAlert, L"!");
    }
    EXPECT_EQ(saved_.size(), c.saved ? 1u : 0u);
    EXPECT_EQ(dialog_->Closed(), c.saved);
    if (c.focus != nullptr) {
      EXPECT_EQ(Focused(), c.focus);
    }
    EXPECT_EQ(settings_.theSourceTime, c.source);
    EXPECT_EQ(settings_.theTargetTime, c.target);
    TearDown();
  }
}

// A Done whose save fails says why in one message box and closes; the
// counter holds the new settings.
TEST_F(OptionsWindowTest, FailedSaveIsToldInOneBox) {
  saveStatus_ = ERROR_ACCESS_DENIED;
  Open(Settings("19811228130000", "20300101000000"));
  Click("optTgtNow_1");
  Click("cmdDone");
  EXPECT_EQ(alerts, 1);
  EXPECT_EQ(lastAlert.rfind(L"The settings could not be saved (access is denied)", 0), 0u);
  EXPECT_EQ(saved_.size(), 1u);
  EXPECT_TRUE(dialog_->Closed());
  EXPECT_EQ(settings_.theTargetTime, "Now");
}

// On a first run the dialog shows before the counter window: alone on
// screen it has a button in the task bar and a place in Alt+Tab, with the
// program's icon (the counter window's own, or else its class's); over the
// counter window it has neither.
TEST_F(OptionsWindowTest, AloneOnScreenItStandsForTheProgram) {
  HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
  HICON smallIcon = LoadIconW(nullptr, IDI_INFORMATION);
  WNDCLASSEXW withIcons{};
  withIcons.cbSize = sizeof(withIcons);
  withIcons.lpfnWndProc = DefWindowProcW;
  withIcons.hInstance = GetModuleHandleW(nullptr);
  withIcons.hIcon = icon;
  withIcons.hIconSm = smallIcon;
  withIcons.lpszClassName = L"SpanwrightTestCounterWithIcons";
  ASSERT_NE(RegisterClassExW(&withIcons), 0);
  struct Case {
    bool counterShown;
    bool classIcons;  // the counter's icons are its class's, not its own
  };
  for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    const bool counterShown = c.counterShown;
    SCOPED_TRACE(std::string(counterShown ? "over the counter window" : "alone") +
                 (c.classIcons ? ", the class's icons" : ", its own icon"));
    settings_ = Settings("19811228130000", "Now");
    counter_ = CreateWindowExW(0, c.classIcons ? withIcons.lpszClassName : L"STATIC", L"counter",
                               WS_OVERLAPPEDWINDOW | (counterShown ? WS_VISIBLE : 0), 300, 300, 342, 134, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!c.classIcons) SendMessageW(counter_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    dialog_ = std::make_unique<OptionsWindow>(
        counter_, settings_, [](std::string_view) {}, [](const CounterSettings&) { return 0; });
    ASSERT_TRUE(dialog_->Open());
    const LONG_PTR style = GetWindowLongPtrW(dialog_->Handle(), GWL_EXSTYLE);
    EXPECT_EQ((style & WS_EX_APPWINDOW) != 0, !counterShown);
    EXPECT_EQ(GetWindow(dialog_->Handle(), GW_OWNER), counter_);  // owned all the same
    const auto shownIcon = reinterpret_cast<HICON>(SendMessageW(dialog_->Handle(), WM_GETICON, ICON_BIG, 0));
    EXPECT_EQ(shownIcon, counterShown ? nullptr : icon);
    if (c.classIcons) {
      const auto shownSmall = reinterpret_cast<HICON>(SendMessageW(dialog_->Handle(), WM_GETICON, ICON_SMALL, 0));
      EXPECT_EQ(shownSmall, counterShown ? nullptr : smallIcon);
    }
    TearDown();
    counter_ = nullptr;
  }
  UnregisterClassW(withIcons.lpszClassName, withIcons.hInstance);
}

TEST_F(OptionsWindowTest, EscapeAndCloseDoNothing) {
  Open(Settings("19811228130000", "Now"));
  Focus("txtYear_0");
  Key("txtYear_0", VK_ESCAPE);
  SendMessageW(dialog_->Handle(), WM_CLOSE, 0, 0);
  SendMessageW(dialog_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(dialog_->Closed());
  EXPECT_TRUE(IsWindowVisible(dialog_->Handle()));
  EXPECT_TRUE(saved_.empty());
}

TEST_F(OptionsWindowTest, MessageEditorCommitsToTheCounter) {
  Open(Settings("Now", "Now"));
  Click("cmdMsg_0");
  EXPECT_TRUE(Shown("fraMsg"));
  Type("txtMsg", "123456789012345678901234567890123456789012345678901234567890");
  Click("cmdCloseMsg");
  EXPECT_FALSE(Shown("fraMsg"));
  ASSERT_TRUE(shownMessage_.has_value());
  EXPECT_EQ(*shownMessage_, "12345678901234567890123456789012345678901234...");
  EXPECT_EQ(settings_.theMessage, *shownMessage_);
}

// The message editor opened from the keyboard covers the button that
// opened it and the specific-time fields: the focus moves on into the
// editor, and Tab never stops under it.
TEST_F(OptionsWindowTest, WhatTheEditorCoversTakesNoFocus) {
  for (const char* button : {"cmdMsg_0", "cmdMsg_1"}) {
    SCOPED_TRACE(button);
    Open(Settings("19811228130000", "20000620000000"));
    Focus(button);
    ASSERT_EQ(Focused(), button);
    Key(button, VK_RETURN);
    ASSERT_TRUE(Shown("fraMsg"));
    EXPECT_EQ(Focused(), "txtMsg");
    std::vector<std::string> visited;
    for (int i = 0; i < 12; ++i) {
      Key(Focused(), VK_TAB);
      visited.push_back(Focused());
    }
    for (const std::string& control : visited) {
      const layout::Row* row = (*this)[control].row;
      const bool underTheEditor = row->parent == "fraSpc_0" || row->parent == "fraSpc_1" ||
                                  control == "cmdMsg_0" || control == "cmdMsg_1";
      EXPECT_FALSE(underTheEditor) << control;
    }
    EXPECT_NE(std::find(visited.begin(), visited.end(), "cmdCloseMsg"), visited.end());
    EXPECT_NE(std::find(visited.begin(), visited.end(), "cmdDone"), visited.end());
    TearDown();
  }
}

TEST_F(OptionsWindowTest, ScalesWithTheDpi) {
  Open(Settings("19811228130000", "Now"));
  RECT suggested{10, 20, 600, 400};
  SendMessageW(dialog_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT client;
  GetClientRect(dialog_->Handle(), &client);
  EXPECT_EQ(client.right, layout::ToPixels(6255, 144));
  EXPECT_EQ(client.bottom, layout::ToPixels(3510, 144));
  RECT year;
  GetWindowRect((*this)["txtYear_0"].window, &year);
  EXPECT_EQ(year.right - year.left, layout::ToPixels(585, 144));
}

}  // namespace
