#include "win32/counter_window.h"

#include <windowsx.h>

#include <utility>

#include "counter/CounterStore.h"
#include "counter/layout.h"
#include "time/TimeProcessor.h"
#include "translation/Translation.h"
#include "win32/resources.h"
#include "win32/text.h"
#include "winutil/Win32Window.h"
#include "winutil/gradient.h"

namespace win32 {
namespace {

constexpr wchar_t kClass[] = L"SpanwrightCounter";
constexpr UINT_PTR kRefreshTimer = 1;
// Fixed single border with a title, the window menu and a close box; no
// minimise or maximise box, not resizable.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;

}  // namespace

ClockReading CounterWindow::LocalClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);  // one reading: date and time of day from the same instant
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

CounterWindow::CounterWindow(Opener openOptions, Opener openAbout, Clock clock)
    : openOptions_(std::move(openOptions)), openAbout_(std::move(openAbout)), clock_(std::move(clock)) {}

CounterWindow::~CounterWindow() {
  if (gradient_ != nullptr) DeleteObject(gradient_);
  if (globeCursor_ != nullptr) DestroyCursor(globeCursor_);
  for (HICON icon : icons_)
    if (icon != nullptr) DestroyIcon(icon);
}

bool CounterWindow::Create() {
  const std::wstring title = Widen(translation::Text(counter::kForm.title));
  if (!Window::Create(kClass, title.c_str(), kStyle, kExStyle, nullptr, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100))
    return false;
  StartUp();
  return true;
}

LRESULT CounterWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_TIMER:
      if (wParam == kRefreshTimer) Tick();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      form_->Paint(Handle());
      return 0;
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(Handle(), &client);
      form_->PaintTo(Handle(), reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && form_->FindByWindow(reinterpret_cast<HWND>(lParam)) == form_->Find("cmdSetup")) {
        if (openOptions_) openOptions_(*this);
      }
      return 0;
    case WM_DRAWITEM:
      return form_->DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return form_->Colours(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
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
      if (Control* setup = form_->Find("cmdSetup")) form_->Focus(*setup);
      return 0;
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
  const SIZE outer = OuterSize(form_->ClientSize(dpi), kStyle, kExStyle, dpi);
  SetWindowPos(Handle(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  form_->SetBackground([this](HDC dc, const RECT& client) { PaintBackground(dc, client); });
  form_->SetPictures(*form_->Find("Image1"), {SPANWRIGHT_PICTURE_BASE}, 99, 108);
  std::vector<int> frames;
  for (int frame = 0; frame < 8; ++frame) frames.push_back(SPANWRIGHT_GLOBE_BASE + 10 * frame);
  form_->SetPictures(*form_->Find("imgGlobe"), std::move(frames), 32, 32);
  globeCursor_ = GlobeCursor(dpi);
  SetIcons();
  MakeGradient();
  SetTimer(Handle(), kRefreshTimer, static_cast<UINT>(counter::kRefreshMs), nullptr);
}

void CounterWindow::SetIcons() {
  const int dpi = form_->Dpi();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const int sizes[2] = {GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi)),
                        GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi))};
  for (int i = 0; i < 2; ++i) {
    if (icons_[i] != nullptr) DestroyIcon(icons_[i]);
    icons_[i] = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(SPANWRIGHT_ICON), IMAGE_ICON, sizes[i],
                                              sizes[i], LR_DEFAULTCOLOR));
    SendMessageW(Handle(), WM_SETICON, i == 0 ? ICON_SMALL : ICON_BIG, reinterpret_cast<LPARAM>(icons_[i]));
  }
}

void CounterWindow::MakeGradient() {
  const int dpi = form_->Dpi();
  const SIZE client = form_->ClientSize(dpi);
  if (gradient_ != nullptr) DeleteObject(gradient_);
  HDC screen = GetDC(Handle());
  gradient_ = CreateCompatibleBitmap(screen, client.cx, client.cy);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, gradient_);
  for (const GradientBox& box : GradientBoxes(counter::kForm.width, counter::kForm.height)) {
    const RECT r{layout::ToPixels(box.left, dpi), layout::ToPixels(box.top, dpi), layout::ToPixels(box.right, dpi),
                 layout::ToPixels(box.bottom, dpi)};
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, box.blue));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(Handle(), screen);
}

void CounterWindow::PaintBackground(HDC dc, const RECT& client) {
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, gradient_);
  BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

void CounterWindow::StartUp() {
  const bool needsOptions = counterstore::LoadCounterSettings(settings_);
  ShowMessage(settings_.theMessage);
  globeFrame_ = 0;
  SetTopMost(Handle(), settings_.onTop);
  if (needsOptions && openOptions_) {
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
    openOptions_(*this);
  }
}

void CounterWindow::ShowMessage(const std::string& message) {
  if (Control* label = form_->Find("lblMessage")) form_->SetText(*label, message);
}

void CounterWindow::Tick() {
  globeFrame_ = static_cast<std::int16_t>(globeFrame_ + 1 > 7 ? 0 : globeFrame_ + 1);
  Control& globe = *form_->Find("imgGlobe");
  form_->ShowPicture(globe, static_cast<std::size_t>(globeFrame_));
  form_->Show(globe, true);
  const CounterDisplay texts = CounterTexts(settings_, clock_());
  form_->SetText(*form_->Find("lblDispTime"), texts.timeText);
  form_->SetText(*form_->Find("lblDispDay"), texts.dayText);
  ReportLogicError(texts.logicError);
}

void CounterWindow::ReportLogicError(bool failed) {
  // Shown once for the same moments and zones, and never twice at once: a
  // failing correction fails again on every tick, and the box's own message
  // loop goes on ticking.
  if (!failed) {
    logicErrorShownFor_.reset();
    return;
  }
  std::array<std::string, 4> failing{settings_.theSourceTime, settings_.theTargetTime, settings_.SourceTZ,
                                     settings_.TargetTZ};
  if (reporting_ || logicErrorShownFor_ == failing) return;
  logicErrorShownFor_ = std::move(failing);
  reporting_ = true;
  const std::wstring text = Widen(translation::Text(modTimeProcessor::kLogicError));
  MessageBoxW(Handle(), text.c_str(), L"Spanwright", MB_OK);
  reporting_ = false;
}

void CounterWindow::OnPress(UINT message, POINT point) {
  Control* surface = form_->SurfaceAt(point);
  const std::string_view name = surface != nullptr ? surface->row->name : std::string_view{};
  if (name == "imgGlobe") {
    // Any button opens the box on its press.
    if (openAbout_) openAbout_(*this);
    return;
  }
  if (name == "Image1") {
    if (message == WM_LBUTTONDBLCLK) ToggleOnTop();
    return;  // the picture never drags the window
  }
  const bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
  if (left && (surface == nullptr || surface->row->drags)) StartCaptionDrag(Handle());
}

bool CounterWindow::OnSetCursor() {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(Handle(), &point);
  const Control* surface = form_->SurfaceAt(point);
  if (surface == nullptr || surface->row->name != "imgGlobe" || globeCursor_ == nullptr) return false;
  SetCursor(globeCursor_);
  return true;
}

void CounterWindow::ToggleOnTop() {
  settings_.onTop = static_cast<std::int16_t>(~settings_.onTop);
  SetTopMost(Handle(), settings_.onTop);
}

void CounterWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  form_->Rescale(dpi);
  const SIZE outer = OuterSize(form_->ClientSize(dpi), kStyle, kExStyle, dpi);
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  if (globeCursor_ != nullptr) DestroyCursor(globeCursor_);
  globeCursor_ = GlobeCursor(dpi);
  SetIcons();
  MakeGradient();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void CounterWindow::OnClose() {
  counterstore::SaveOnTop(settings_.onTop);
  KillTimer(Handle(), kRefreshTimer);
  DestroyWindow(Handle());
}

}  // namespace win32
