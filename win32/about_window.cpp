#include "win32/about_window.h"

#include <windowsx.h>

#include "about/layout.h"
#include "about/names.h"
#include "translation/translation.h"
#include "win32/placing.h"
#include "win32/resources.h"
#include "win32/text.h"
#include "winutil/mouse_buttons.h"

namespace win32 {
namespace {

constexpr wchar_t kClass[] = L"SpanwrightAbout";
// No border and no title bar; owned by the counter window, so not in the
// task bar.
constexpr DWORD kStyle = WS_POPUP;

}  // namespace

AboutWindow::AboutWindow(HWND counter, std::int16_t onTop) : counter_(counter), presenter_(*this, onTop) {}

AboutWindow::~AboutWindow() { Close(); }

bool AboutWindow::Open() {
  const std::wstring title = Widen(translation::Text(about::kForm.title));
  if (!Window::Create(kClass, title.c_str(), kStyle, 0, counter_, 0, 0, 100, 100)) return false;
  presenter_.Open();
  ShowWindow(Handle(), SW_SHOW);
  return true;
}

void AboutWindow::RunModal() {
  win32::RunModal(Handle(), counter_, [this] { return !closed_; });
}

LRESULT AboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; form_ != nullptr && form_->Handle(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnPress(mouse::kLeftButton, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      OnPress(mouse::kRightButton, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      OnPress(mouse::kMiddleButton, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      OnPointer({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_DPICHANGED: {
      const int dpi = HIWORD(wParam);
      form_->Rescale(dpi);
      const SIZE size = form_->ClientSize(dpi);
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_KEYDOWN:
      // Escape closes the box, as it closes a dialog.
      if (wParam == VK_ESCAPE) {
        Close();
        return 0;
      }
      break;
    case WM_CLOSE:
      Close();
      return 0;
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void AboutWindow::OnCreate() {
  form_ = std::make_unique<Form>(Handle(), about::kForm);
  const SIZE size = form_->ClientSize(form_->Dpi());
  SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  form_->SetPictures(*form_->Find(about::kPicture), {SPANWRIGHT_PICTURE_BASE}, 99, 108);
}

void AboutWindow::OnPress(int button, POINT point) {
  switch (about::Presenter::PressOf(button)) {
    case about::Press::kDrag:
      BeginDrag(point);
      break;
    case about::Press::kClose:
      Close();
      break;
    case about::Press::kNothing:
      break;
  }
}

void AboutWindow::OnPointer(POINT point) {
  const Control* surface = form_->SurfaceAt(point);
  if (!presenter_.PointerOver(surface != nullptr ? surface->row->name : std::string_view{})) return;
  for (int i = 0; i < 2; ++i)
    form_->SetForeground(*form_->Find(about::kContacts[static_cast<std::size_t>(i)]),
                         ColourOf(presenter_.ContactColour(i)));
}

void AboutWindow::Close() {
  closed_ = true;
  // The band goes back once, while the box is still there to give it.
  if (Handle() != nullptr) presenter_.Closing();
}

void AboutWindow::PlaceOverCounter() { CenterOverMain(Handle(), counter_); }

void AboutWindow::PassTopMost(bool toBox) {
  constexpr std::int16_t kOn = -1;
  if (toBox)
    PassTopMostToDialog(Handle(), counter_, kOn);
  else
    ReturnTopMostToMain(Handle(), counter_, kOn);
}

}  // namespace win32
