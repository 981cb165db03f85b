// What a screen reader hears of the three windows, read as Narrator and
// NVDA read it: through the objects the windows hand out for WM_GETOBJECT
// (AccessibleObjectFromWindow, then each object's children), not through
// the program's own structures.
#include <gtest/gtest.h>

#include <ole2.h>
#include <oleacc.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win32/about_window.h"
#include "win32/counter_window.h"
#include "win32/options_window.h"
#include "win32/screen_reader_client.h"

namespace {

using win32::CounterWindow;

// Hands out the thread's messages for a while; a WM_QUIT is dropped.
void Pump(int milliseconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  MSG message;
  do {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  } while (GetTickCount64() < end);
}

CounterSettings Stored() {
  CounterSettings settings;
  settings.theSourceTime = "19811228130000";
  settings.theTargetTime = "Now";
  settings.SourceTZ = "+00:00";
  settings.TargetTZ = "+00:00";
  settings.theMessage = "Exam day";
  return settings;
}

// The window's object as a screen reader holds it between two readings.
class Object {
public:
  explicit Object(HWND window) {
    reader::Read(window);  // starts COM on this thread
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(&object_));
  }
  ~Object() {
    if (object_ != nullptr) object_->Release();
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  IAccessible* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // The child id of the simple element with this description; 0: none.
  long ChildDescribed(std::wstring_view description) const {
    LONG count = 0;
    object_->get_accChildCount(&count);
    for (long id = 1; id <= count; ++id) {
      BSTR text = nullptr;
      if (object_->get_accDescription(Id(id), &text) != S_OK) continue;
      const bool found = description == text;
      SysFreeString(text);
      if (found) return id;
    }
    return 0;
  }
  std::wstring Name(long id) const {
    BSTR text = nullptr;
    if (object_->get_accName(Id(id), &text) != S_OK) return L"(none)";
    std::wstring name(text, SysStringLen(text));
    SysFreeString(text);
    return name;
  }
  long State(long id) const {
    VARIANT state{};
    return SUCCEEDED(object_->get_accState(Id(id), &state)) && state.vt == VT_I4 ? state.lVal : -1;
  }
  static VARIANT Id(long id) {
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
  }

private:
  IAccessible* object_ = nullptr;
};

class CounterHeard : public ::testing::Test {
public:
  void Create(CounterWindow::Clock clock) {
    counter::Store store{[](CounterSettings& settings) {
                           settings = Stored();
                           return counterstore::Loaded{};
                         },
                         [](std::int16_t) {}};
    window_ = std::make_unique<CounterWindow>([this](CounterWindow&) { ++optionsOpened_; },
                                              [this](CounterWindow&) { ++aboutOpened_; }, std::move(clock),
                                              std::move(store));
    ASSERT_TRUE(window_->Create());
    ShowWindow(window_->Handle(), SW_SHOW);
  }
  void TearDown() override {
    window_.reset();
    Pump(0);
  }
  void PressControlT() {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(window_->Controls().Find("cmdSetup")->window, WM_KEYDOWN, 'T', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }

  std::unique_ptr<CounterWindow> window_;
  int optionsOpened_ = 0;
  int aboutOpened_ = 0;
};

TEST_F(CounterHeard, EachPartIsNamedInReadingOrderAndTheLabelsSayTheirTexts) {
  Create([] { return ClockReading{2001, 12, 28, 13, 0, 5}; });
  window_->Tick();
  EXPECT_EQ(reader::Lines(reader::Read(window_->Handle())),
            "client \"Time... is a vector dimension... that never heads back...\"\n"
            "  static text \"7305 Days\" (Days counted)\n"
            "  static text \"00:00:05\" (Time counted)\n"
            "  static text \"Exam day\" (Message)\n"
            "  graphic \"About\" (Press the globe, or press F1, for the About box.)\n"
            "  check box \"Keep on top: double-click\" (Double-click the picture, or press Ctrl+T, to keep the "
            "window above all others, and again to stop.)\n"
            "  push button \"Setup\" focused\n");
}

TEST_F(CounterHeard, TheTimeReadASecondLaterHasMoved) {
  Create(&CounterWindow::LocalClock);
  Pump(400);  // the timer's first ticks
  const Object counter(window_->Handle());
  ASSERT_TRUE(counter);
  const long time = counter.ChildDescribed(L"Time counted");
  ASSERT_NE(time, 0);
  const std::wstring first = counter.Name(time);
  Pump(1100);
  const std::wstring second = counter.Name(time);
  EXPECT_EQ(first.size(), 8u);
  EXPECT_NE(first, second);
}

// The picture's state says whether the window is kept on top, and changes
// with Ctrl+T and with a double-click; each change is announced once, and
// the ticks announce nothing.
std::vector<std::pair<DWORD, LONG>> events;  // (event, child id) of the counter's client object
HWND watched = nullptr;
void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (window == watched && object == OBJID_CLIENT && event >= EVENT_OBJECT_CREATE && event <= EVENT_OBJECT_END)
    events.emplace_back(event, child);
}

TEST_F(CounterHeard, TheOnTopStateTogglesAndIsAnnouncedOnce) {
  Create([] { return ClockReading{2001, 12, 28, 13, 0, 5}; });
  watched = window_->Handle();
  events.clear();
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &Heard, GetCurrentProcessId(), 0,
                                       WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  const Object counter(window_->Handle());
  ASSERT_TRUE(counter);
  const long picture = counter.ChildDescribed(
      L"Double-click the picture, or press Ctrl+T, to keep the window above all others, and again to stop.");
  ASSERT_NE(picture, 0);
  constexpr long kOn = STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED;
  EXPECT_EQ(counter.State(picture) & kOn, 0);
  Pump(1100);  // ticks: the time changes four times a second, unannounced
  EXPECT_TRUE(events.empty()) << events.size() << " events, the first " << events.front().first;

  PressControlT();
  EXPECT_EQ(counter.State(picture) & kOn, kOn);
  const int dpi = window_->Controls().Dpi();
  const LPARAM onPicture = MAKELPARAM(layout::ToPixels(900, dpi), layout::ToPixels(700, dpi));
  SendMessageW(window_->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, onPicture);
  EXPECT_EQ(counter.State(picture) & kOn, 0);
  Pump(300);
  UnhookWinEvent(hook);
  const std::vector<std::pair<DWORD, LONG>> expected{{EVENT_OBJECT_STATECHANGE, picture},
                                                     {EVENT_OBJECT_STATECHANGE, picture}};
  EXPECT_EQ(events, expected);
}

// A screen reader's action on the globe, the picture and Setup does what
// their clicks do, once the reader has its answer.
TEST_F(CounterHeard, AnActionOnAPictureDoesWhatItsClickDoes) {
  Create([] { return ClockReading{2001, 12, 28, 13, 0, 5}; });
  window_->Tick();
  const Object counter(window_->Handle());
  ASSERT_TRUE(counter);
  const long globe = counter.ChildDescribed(L"Press the globe, or press F1, for the About box.");
  const long picture = counter.ChildDescribed(
      L"Double-click the picture, or press Ctrl+T, to keep the window above all others, and again to stop.");
  ASSERT_NE(globe, 0);
  ASSERT_NE(picture, 0);
  EXPECT_EQ(counter->accDoDefaultAction(Object::Id(globe)), S_OK);
  EXPECT_EQ(aboutOpened_, 0);
  Pump(50);
  EXPECT_EQ(aboutOpened_, 1);
  EXPECT_EQ(counter->accDoDefaultAction(Object::Id(picture)), S_OK);
  Pump(50);
  EXPECT_EQ(window_->Settings().onTop, -1);
  EXPECT_EQ(counter.State(picture) & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED);
  const Object setup(window_->Controls().Find("cmdSetup")->window);
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->accDoDefaultAction(Object::Id(CHILDID_SELF)), S_OK);
  Pump(50);
  EXPECT_EQ(optionsOpened_, 1);
  // A label has no action of its own.
  const long time = counter.ChildDescribed(L"Time counted");
  EXPECT_EQ(counter->accDoDefaultAction(Object::Id(time)), DISP_E_MEMBERNOTFOUND);
}

// A reader that follows the pointer finds the label under it, where it is
// drawn, and the button as an object of its own.
TEST_F(CounterHeard, ThePointFindsTheLabelDrawnThere) {
  Create([] { return ClockReading{2001, 12, 28, 13, 0, 5}; });
  window_->Tick();
  const Object counter(window_->Handle());
  ASSERT_TRUE(counter);
  const long time = counter.ChildDescribed(L"Time counted");
  ASSERT_NE(time, 0);
  LONG left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(counter->accLocation(&left, &top, &width, &height, Object::Id(time)), S_OK);
  const int dpi = window_->Controls().Dpi();
  POINT corner{layout::ToPixels(1320, dpi), layout::ToPixels(240, dpi)};  // the label's place in the table
  ClientToScreen(window_->Handle(), &corner);
  EXPECT_EQ(left, corner.x);
  EXPECT_EQ(top, corner.y);
  EXPECT_EQ(width, layout::ToPixels(3495, dpi));
  EXPECT_EQ(height, layout::ToPixels(975, dpi));

  VARIANT hit{};
  ASSERT_EQ(counter->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, time);
  RECT setup{};
  GetWindowRect(window_->Controls().Find("cmdSetup")->window, &setup);
  ASSERT_EQ(counter->accHitTest(setup.left + 3, setup.top + 3, &hit), S_OK);
  ASSERT_EQ(hit.vt, VT_DISPATCH);
  IAccessible* button = nullptr;
  ASSERT_EQ(hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&button)), S_OK);
  VARIANT role{};
  EXPECT_EQ(button->get_accRole(Object::Id(CHILDID_SELF), &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
  button->Release();
  VariantClear(&hit);
}

class DialogHeard : public ::testing::Test {
public:
  void SetUp() override {
    counter_ = CreateWindowExW(0, L"STATIC", L"counter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 342, 134,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  void TearDown() override {
    dialog_.reset();
    box_.reset();
    DestroyWindow(counter_);
    Pump(0);
  }
  void OpenOptions() {
    settings_ = Stored();
    dialog_ = std::make_unique<win32::OptionsWindow>(counter_, settings_, [](std::string_view) {},
                                                     [](const CounterSettings&) { return 0; });
    ASSERT_TRUE(dialog_->Open());
  }

  HWND counter_ = nullptr;
  CounterSettings settings_;
  std::unique_ptr<win32::OptionsWindow> dialog_;
  std::unique_ptr<win32::AboutWindow> box_;
};

TEST_F(DialogHeard, TheOptionsNameEverySideFieldAndZone) {
  OpenOptions();
  // The source side set to 28 December 1981, 13:00:00; the target to now,
  // its panel hidden; the message editor and the zone panel closed.
  EXPECT_EQ(reader::Lines(reader::Read(dialog_->Handle())),
            "dialog \"Options\"\n"
            "  grouping \"Source Time\"\n"
            "    radio button \"Source current time\"\n"
            "    radio button \"Source specific time\" checked focused\n"
            "    grouping \"Source date and time\"\n"
            "      editable text \"Source year\" value \"1981\"\n"
            "      combo box \"Source month\" value \"12\"\n"
            "        editable text \"Source month\" value \"12\"\n"
            "      combo box \"Source day\" value \"28\"\n"
            "        editable text \"Source day\" value \"28\"\n"
            "      radio button \"Source AM\"\n"
            "      editable text \"Source hour\" value \"1\"\n"
            "      editable text \"Source minute\" value \"00\"\n"
            "      editable text \"Source second\" value \"00\"\n"
            "      radio button \"Source PM\" checked\n"
            "    push button \"Source side: enter message\"\n"
            "  grouping \"Target Time\"\n"
            "    radio button \"Target current time\" checked\n"
            "    radio button \"Target specific time\"\n"
            "    grouping \"Target date and time\" invisible unavailable\n"
            "      editable text \"Target year\" value \"2000\" invisible unavailable\n"
            "      combo box \"Target month\" value \"6\" invisible unavailable\n"
            "        editable text \"Target month\" value \"6\" invisible unavailable\n"
            "      combo box \"Target day\" value \"20\" invisible unavailable\n"
            "        editable text \"Target day\" value \"20\" invisible unavailable\n"
            "      radio button \"Target AM\" checked invisible unavailable\n"
            "      editable text \"Target hour\" value \"12\" invisible unavailable\n"
            "      editable text \"Target minute\" value \"00\" invisible unavailable\n"
            "      editable text \"Target second\" value \"00\" invisible unavailable\n"
            "      radio button \"Target PM\" invisible unavailable\n"
            "    push button \"Target side: enter message\"\n"
            "  grouping \"Enter Your Message Here:\" invisible unavailable\n"
            "    editable text \"Message\" invisible unavailable\n"
            "    push button \"Close message editor\" invisible unavailable\n"
            "    static text \"This message will appear under the date and time in the main screen to explain "
            "the counter.    Ex. \"... days until AP Physics exam.\"\" invisible\n"
            "  check box \"Enable World Time Correction\"\n"
            "  grouping \"Time zones\" invisible unavailable\n"
            "    static text \"Source:\" invisible\n"
            "    static text \"GMT +00:00\" (Source offset from GMT) invisible\n"
            "    combo box \"Source time zone\" invisible unavailable\n"
            "    static text \"Target:\" invisible\n"
            "    static text \"GMT +00:00\" (Target offset from GMT) invisible\n"
            "    combo box \"Target time zone\" invisible unavailable\n"
            "  check box \"Show Year\"\n"
            "  push button \"Done\" default\n");
}

TEST_F(DialogHeard, TheZoneChosenIsReadWhereItShows) {
  settings_ = Stored();
  settings_.SourceTZ = "+08:00";
  settings_.TargetTZ = "-05:00";
  dialog_ = std::make_unique<win32::OptionsWindow>(counter_, settings_, [](std::string_view) {},
                                                   [](const CounterSettings&) { return 0; });
  ASSERT_TRUE(dialog_->Open());
  const std::vector<reader::Item> items = reader::Read(dialog_->Handle());
  const reader::Item* source = reader::WithDescription(items, "Source offset from GMT");
  const reader::Item* target = reader::WithDescription(items, "Target offset from GMT");
  ASSERT_NE(source, nullptr);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(source->name, "GMT +08:00");
  EXPECT_EQ(target->name, "GMT -05:00");
  EXPECT_EQ(source->state & STATE_SYSTEM_INVISIBLE, 0);
  // The lists choose nothing until the user does: the labels are the only
  // place the zones show.
  const reader::Item* list = reader::Named(items, "Target time zone");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->value, "");
}

TEST_F(DialogHeard, ADefaultActionDoesWhatAClickDoes) {
  OpenOptions();
  const Object year(dialog_->Controls().Find("chkYear")->window);
  ASSERT_TRUE(year);
  ASSERT_EQ(settings_.ifShowYear, 0);
  EXPECT_EQ(year->accDoDefaultAction(Object::Id(CHILDID_SELF)), S_OK);
  Pump(100);
  EXPECT_EQ(settings_.ifShowYear, 1);
  EXPECT_EQ(year.State(CHILDID_SELF) & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED);
}

TEST_F(DialogHeard, TheAboutBoxReadsEachTextInOrder) {
  box_ = std::make_unique<win32::AboutWindow>(counter_, 0);
  ASSERT_TRUE(box_->Open());
  std::string lines = reader::Lines(reader::Read(box_->Handle()));
  EXPECT_EQ(lines,
            "dialog \"About\" focused\n"
            "  static text \"Spanwright\" (Program name)\n"
            "  static text \"V. " SPANWRIGHT_VERSION "\" (Version)\n"
            "  separator \"Rule under the title\"\n"
            "  static text \"By the Quillmarsh team\" (Credit)\n"
            "  graphic \"Picture\"\n"
            "  static text \"sw@quillmarsh.example\" (E-mail address)\n"
            "  static text \"quillmarsh.example/spanwright\" (Web address)\n"
            "  static text \"The Spanwright is designed to calculate the exact time between two events.  Using it "
            "you can easily keep track of how many SECONDS you have lived, or how much more time you have to wait "
            "until graduation, or the new Millennium.\" (What the program is for)\n"
            "  static text \"Spanwright and its pictures are free to use, copy, change and give away, as long as "
            "this notice goes with them; they come without any warranty. Comments and error reports are most "
            "welcome.\" (Notice)\n"
            "  static text \"Jan 25, MM\" (Date)\n");
}

}  // namespace
