#include "win32/window.h"

#include <windowsx.h>

#include <array>
#include <atomic>

namespace win32 {
namespace {

// The objects of the windows now open, found by their handles without a
// call into the system on every message. Each slot is filled and emptied
// by the thread of its window alone, the only one that looks for it; a
// window that finds no free slot is found through its user data.
struct Slot {
  std::atomic<HWND> window{nullptr};
  std::atomic<Window*> self{nullptr};
};
std::array<Slot, 8> gOpen;

void Remember(HWND window, Window* self) {
  for (Slot& slot : gOpen) {
    HWND empty = nullptr;
    if (!slot.window.compare_exchange_strong(empty, window, std::memory_order_acq_rel)) continue;
    slot.self.store(self, std::memory_order_relaxed);  // before the window's next message
    return;
  }
}

void Forget(HWND window) {
  for (Slot& slot : gOpen)
    if (slot.window.load(std::memory_order_relaxed) == window) slot.window.store(nullptr, std::memory_order_release);
}

Window* Find(HWND window) {
  for (Slot& slot : gOpen)
    if (slot.window.load(std::memory_order_acquire) == window) return slot.self.load(std::memory_order_relaxed);
  return reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

Window::~Window() {
  if (window_ != nullptr) {
    Forget(window_);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool Window::Create(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle, HWND owner,
                    int x, int y, int width, int height, HICON icon, HICON smallIcon) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  if (!GetClassInfoExW(instance, className, &windowClass)) {
    windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &Window::Proc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.lpszClassName = className;
    if (RegisterClassExW(&windowClass) == 0) return false;
  }
  return CreateWindowExW(exStyle, className, title, style, x, y, width, height, owner, nullptr, instance, this) !=
         nullptr;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    Remember(window, self);
  }
  Window* self = Find(window);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (self->drag_ && self->Drag(message, wParam, lParam)) return 0;
  const LRESULT result = self->HandleMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    Forget(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
  }
  return result;
}

void Window::BeginDrag(POINT press) {
  RECT frame{};
  if (window_ == nullptr || !GetWindowRect(window_, &frame)) return;
  ClientToScreen(window_, &press);
  drag_ = DragStart{press, {frame.left, frame.top}};
  SetCapture(window_);
}

bool Window::Drag(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      if ((wParam & MK_LBUTTON) == 0) {  // released where the window did not hear it
        drag_.reset();
        if (GetCapture() == window_) ReleaseCapture();
        return false;
      }
      POINT pointer{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window_, &pointer);
      const DragStart start = *drag_;
      SetWindowPos(window_, nullptr, start.window.x + pointer.x - start.pointer.x,
                   start.window.y + pointer.y - start.pointer.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return true;
    }
    case WM_LBUTTONUP:
      drag_.reset();
      if (GetCapture() == window_) ReleaseCapture();
      return false;
    case WM_CAPTURECHANGED:
      drag_.reset();
      return false;
    default:
      return false;
  }
}

void RunModal(HWND dialog, HWND owner, const std::function<bool()>& open) {
  if (owner != nullptr) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  MSG message;
  bool quit = false;
  while (open()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Enabled again before the dialog goes, so that the owner takes the
  // activation back.
  if (owner != nullptr) EnableWindow(owner, TRUE);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

void SetClientSize(HWND window, SIZE client, const POINT* topLeft) {
  RECT outer{};
  RECT inner{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &inner);
  const int width = client.cx + (outer.right - outer.left) - inner.right;
  const int height = client.cy + (outer.bottom - outer.top) - inner.bottom;
  if (topLeft == nullptr && width == outer.right - outer.left && height == outer.bottom - outer.top) return;
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (topLeft == nullptr ? SWP_NOMOVE : 0);
  SetWindowPos(window, nullptr, topLeft != nullptr ? topLeft->x : 0, topLeft != nullptr ? topLeft->y : 0, width,
               height, flags);
}

}  // namespace win32
