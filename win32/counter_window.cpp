#include "win32/counter_window.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "counter/layout.h"
#include "counter/names.h"
#include "time/time_processor.h"
#include "win32/pictures.h"
#include "win32/resources.h"
#include "translation/translation.h"
#include "win32/text.h"
#include "win32/win32_window.h"
#include "winutil/gradient.h"
#include "winutil/mouse_buttons.h"
#include "winutil/top_most.h"

namespace win32 {
namespace {

constexpr wchar_t kClass[] = L"SpanwrightCounter";
constexpr UINT_PTR kRefreshTimer = 1;
// Fixed single border with a title, the window menu and a close box; no
// minimise or maximise box, not resizable.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
// Posted by a tick that asks for the logic error's box: the box opens after
// the tick, and its own message loop goes on ticking.
constexpr UINT kShowLogicError = WM_APP + 1;

// A key as the counter's rules write it ("F1", "Ctrl+T").
bool Matches(std::string_view keys, WPARAM key, bool control) {
  constexpr std::string_view kControl = "Ctrl+";
  const bool wantsControl = keys.rfind(kControl, 0) == 0;
  if (wantsControl) keys.remove_prefix(kControl.size());
  if (wantsControl != control) return false;
  if (keys.size() == 1) return key == static_cast<WPARAM>(keys[0]);
  if (keys.size() >= 2 && keys[0] == 'F') {
    int number = 0;
    for (char digit : keys.substr(1)) number = number * 10 + (digit - '0');
    return number >= 1 && number <= 24 && key == static_cast<WPARAM>(VK_F1 + number - 1);
  }
  return false;
}

// The program's icon at the size of a small (title bar) or large icon for
// `dpi`; destroy it with DestroyIcon.
HICON ProgramIcon(bool small, int dpi) {
  const int side = GetSystemMetricsForDpi(small ? SM_CXSMICON : SM_CXICON, static_cast<UINT>(dpi));
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(SPANWRIGHT_ICON), IMAGE_ICON,
                                       side, side, LR_DEFAULTCOLOR));
}

}  // namespace

ClockReading CounterWindow::LocalClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);  // one reading: date and time of day from the same instant
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

CounterWindow::CounterWindow(Opener openOptions, Opener openAbout, Clock clock, counter::Store store)
    : openOptions_(std::move(openOptions)),
      openAbout_(std::move(openAbout)),
      clock_(std::move(clock)),
      presenter_(std::move(store)) {}

CounterWindow::~CounterWindow() {
  DeleteGradient();
  if (globeCursor_ != nullptr) DestroyCursor(globeCursor_);
  for (HICON icon : icons_)
    if (icon != nullptr) DestroyIcon(icon);
}

bool CounterWindow::Create() {
  const std::wstring title = Widen(translation::Text(counter::kForm.title));
  // Made at its size for the screen it most likely opens on, so that it is
  // not resized before it first shows; its own dpi is known once it exists
  // (OnCreate sets the size for that).
  const UINT dpi = GetDpiForSystem();
  RECT frame{0, 0, layout::ToPixels(counter::kForm.width, static_cast<int>(dpi)),
             layout::ToPixels(counter::kForm.height, static_cast<int>(dpi))};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
  // The icons are the class's, for that screen too, so that the window has
  // them from the start rather than changing icons before it shows. Loaded
  // once, they last as long as the class.
  static const HICON icons[2] = {ProgramIcon(false, static_cast<int>(dpi)), ProgramIcon(true, static_cast<int>(dpi))};
  if (!Window::Create(kClass, title.c_str(), kStyle, kExStyle, nullptr, CW_USEDEFAULT, CW_USEDEFAULT,
                      frame.right - frame.left, frame.bottom - frame.top, icons[0], icons[1]))
    return false;
  StartUp();
  return true;
}

LRESULT CounterWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; form_ != nullptr && form_->Handle(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_TIMER:
      if (wParam == kRefreshTimer) Tick();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        if (const Control* button = form_->FindByWindow(reinterpret_cast<HWND>(lParam)))
          Run(counter::Presenter::Clicked(button->row->name));
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      OnPress(message, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && OnSetCursor()) return TRUE;
      break;
    case WM_SETFOCUS:
      if (Control* setup = form_->Find(counter::kSetup)) form_->Focus(*setup);
      return 0;
    case kShowLogicError:
      ShowLogicError();
      return 0;
    case WM_KEYDOWN:
      if (OnKey(wParam)) return 0;
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      KillTimer(Handle(), kRefreshTimer);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void CounterWindow::OnCreate() {
  form_ = std::make_unique<Form>(Handle(), counter::kForm);
  const int dpi = form_->Dpi();
  SetClientSize(Handle(), form_->ClientSize(dpi));
  form_->SetBackground([this](HDC dc, const RECT& area) { PaintBackground(dc, area); });
  Control& picture = *form_->Find(counter::kOnTopPicture);
  form_->SetPictures(picture, {SPANWRIGHT_PICTURE_BASE}, layout::ToPixels(picture.row->width), layout::ToPixels(picture.row->height));
  std::vector<int> frames;
  for (int frame = 0; frame < 8; ++frame) frames.push_back(SPANWRIGHT_GLOBE_BASE + 10 * frame);
  globe_ = form_->Find(counter::kGlobe);
  timeLabel_ = form_->Find(counter::kTimeText);
  dayLabel_ = form_->Find(counter::kDayText);
  form_->SetPictures(*globe_, std::move(frames), layout::ToPixels(globe_->row->width), layout::ToPixels(globe_->row->height));
  for (const layout::Row& row : counter::kForm.rows)
    if (Control* control = form_->Find(row.name)) form_->Hear(*control, counter::HeardAs(row));
  if (dpi != static_cast<int>(GetDpiForSystem())) SetIcons();  // not the class's screen
  // The globe's pointer and the background are made when first wanted (the
  // pointer over the globe, the first paint), after the window shows; so
  // are the pictures read.
  form_->OnShortcut([this](WPARAM key) { return OnKey(key); });
  form_->OnAction([this](Control& picture) { Run(counter::Presenter::Action(picture.row->name)); });
  SetTimer(Handle(), kRefreshTimer, static_cast<UINT>(counter::kRefreshMs), nullptr);
}

void CounterWindow::SetIcons() {
  for (int i = 0; i < 2; ++i) {
    if (icons_[i] != nullptr) DestroyIcon(icons_[i]);
    icons_[i] = ProgramIcon(i == 0, form_->Dpi());
    SendMessageW(Handle(), WM_SETICON, i == 0 ? ICON_SMALL : ICON_BIG, reinterpret_cast<LPARAM>(icons_[i]));
  }
}

void CounterWindow::DeleteGradient() {
  if (gradientDc_ != nullptr) {
    SelectObject(gradientDc_, gradientOld_);
    DeleteDC(gradientDc_);
    gradientDc_ = nullptr;
  }
  if (gradient_ != nullptr) DeleteObject(gradient_);
  gradient_ = nullptr;
}

void CounterWindow::MakeGradient() {
  const int dpi = form_->Dpi();
  const SIZE client = form_->ClientSize(dpi);
  DeleteGradient();
  // The boxes written straight into the bitmap's pixels, then kept selected
  // in a DC of their own that every paint copies from.
  void* bits = nullptr;
  gradient_ = MakeBitmap(client, &bits);
  if (gradient_ == nullptr) return;
  auto* pixels = static_cast<DWORD*>(bits);
  for (const GradientBox& box : GradientBoxes(counter::kForm.width, counter::kForm.height)) {
    const LONG left = std::max<LONG>(layout::ToPixels(box.left, dpi), 0);
    const LONG top = std::max<LONG>(layout::ToPixels(box.top, dpi), 0);
    const LONG right = std::min<LONG>(layout::ToPixels(box.right, dpi), client.cx);
    const LONG bottom = std::min<LONG>(layout::ToPixels(box.bottom, dpi), client.cy);
    for (LONG y = top; y < bottom; ++y)
      std::fill(pixels + y * client.cx + left, pixels + y * client.cx + std::max(left, right),
                static_cast<DWORD>(box.blue));
  }
  gradientDc_ = CreateCompatibleDC(nullptr);
  if (gradientDc_ != nullptr) gradientOld_ = SelectObject(gradientDc_, gradient_);
}

void CounterWindow::PaintBackground(HDC dc, const RECT& area) {
  if (gradientDc_ == nullptr) MakeGradient();
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, gradientDc_, area.left, area.top,
         SRCCOPY);
}

void CounterWindow::StartUp() {
  const counter::Opening opening = presenter_.Start();
  ShowMessage(opening.message);
  ApplyOnTop(opening.onTop);
  if (!opening.readFailure.empty()) {
    // Before the window first shows: the box has no owner to be hidden behind.
    const std::wstring text = Widen(opening.readFailure);
    MessageBoxW(nullptr, text.c_str(), L"Spanwright", MB_OK);
  }
  if (opening.optionsFirst) {
    // The dialog centres itself over the counter, which takes its place in
    // the middle of the screen first.
    RECT frame{};
    GetWindowRect(Handle(), &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    SetWindowPos(Handle(), nullptr, (area.left + area.right - (frame.right - frame.left)) / 2,
                 (area.top + area.bottom - (frame.bottom - frame.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Open(openOptions_);
  }
}

void CounterWindow::Open(const Opener& dialog) {
  if (!dialog) return;
  dialog(*this);
  // Wine leaves a window that owns a pop-up out of the window manager's
  // keep-on-top band, so the band handed back while the dialog still
  // existed did not reach it; with the dialog gone it is applied again.
  if (topmost::KeepsOnTop(Settings().onTop)) SetTopMost(Handle(), Settings().onTop);
}

void CounterWindow::ApplyOnTop(std::int16_t onTop) {
  SetTopMost(Handle(), onTop);
  // The picture that toggles it says to a screen reader whether it is on.
  if (Control* picture = form_->Find(counter::kOnTopPicture)) form_->SetPressed(*picture, onTop != 0);
}

void CounterWindow::ShowMessage(const std::string& message) {
  if (Control* label = form_->Find(counter::kMessage)) form_->SetText(*label, message);
}

void CounterWindow::Tick() {
  const counter::Frame& frame = presenter_.Tick(clock_());
  // The one globe surface draws the next frame; only its rectangle is
  // repainted, and a text only when it changed.
  form_->ShowPicture(*globe_, static_cast<std::size_t>(frame.globeFrame));
  form_->Show(*globe_, true);
  if (frame.timeChanged) form_->SetText(*timeLabel_, frame.timeText);
  if (frame.dayChanged) form_->SetText(*dayLabel_, frame.dayText);
  if (frame.showLogicError) PostMessageW(Handle(), kShowLogicError, 0, 0);
}

void CounterWindow::ShowLogicError() {
  const std::wstring text = Widen(translation::Text(modTimeProcessor::kLogicError));
  MessageBoxW(Handle(), text.c_str(), L"Spanwright", MB_OK);
  presenter_.LogicErrorClosed();
}

void CounterWindow::OnPress(UINT message, POINT point) {
  const Control* surface = form_->SurfaceAt(point);
  int button = mouse::kLeftButton;
  if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK) button = mouse::kRightButton;
  if (message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK) button = mouse::kMiddleButton;
  const bool doubleClick = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
  Run(counter::Presenter::Press(surface != nullptr ? surface->row->name : std::string_view{}, button, doubleClick),
      point);
}

bool CounterWindow::OnKey(WPARAM key) {
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  for (const counter::Shortcut& shortcut : counter::kShortcuts) {
    if (!Matches(shortcut.keys, key, control)) continue;
    Run(shortcut.command);
    return true;
  }
  return false;
}

void CounterWindow::Run(counter::Command command, POINT press) {
  switch (command) {
    case counter::Command::kNothing:
      break;
    case counter::Command::kDrag:
      BeginDrag(press);
      break;
    case counter::Command::kOpenOptions:
      Open(openOptions_);
      break;
    case counter::Command::kOpenAbout:
      Open(openAbout_);
      break;
    case counter::Command::kToggleOnTop:
      ApplyOnTop(presenter_.ToggleOnTop());
      break;
  }
}

bool CounterWindow::OnSetCursor() {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(Handle(), &point);
  const Control* surface = form_->SurfaceAt(point);
  if (surface == nullptr || surface->row->name != counter::kGlobe) return false;
  if (globeCursor_ == nullptr) globeCursor_ = GlobeCursor(form_->Dpi());
  if (globeCursor_ == nullptr) return false;
  SetCursor(globeCursor_);
  return true;
}

void CounterWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  form_->Rescale(dpi);
  const POINT topLeft{suggested.left, suggested.top};
  SetClientSize(Handle(), form_->ClientSize(dpi), &topLeft);
  if (globeCursor_ != nullptr) DestroyCursor(globeCursor_);
  globeCursor_ = nullptr;
  SetIcons();
  DeleteGradient();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void CounterWindow::OnClose() {
  presenter_.Close();
  KillTimer(Handle(), kRefreshTimer);
  DestroyWindow(Handle());
}

}  // namespace win32
