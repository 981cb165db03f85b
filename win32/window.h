// A top-level window kept small: one window procedure that hands each
// message to the object's own handler, which dispatches to short ones.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>

namespace win32 {

class Window {
public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const { return window_; }

protected:
  // Registers the class (once) and creates the window; the handler runs from
  // WM_NCCREATE on. Sizes are the outer frame's, in pixels.
  bool Create(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle, HWND owner,
              int x, int y, int width, int height);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
};

// Shows `dialog` modally over `owner` (which takes no input meanwhile) and
// hands out the thread's messages, the owner's timer included, while
// `open()` holds; a WM_QUIT ends it and is posted again for the caller.
void RunModal(HWND dialog, HWND owner, const std::function<bool()>& open);

// Gives the window a client area of `client` pixels, its frame as the
// system draws it now (a frame drawn for another dpi than the window's, as
// under Wine, is measured, not assumed); `topLeft` moves it too.
void SetClientSize(HWND window, SIZE client, const POINT* topLeft = nullptr);

}  // namespace win32
