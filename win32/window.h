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
#include <optional>

namespace win32 {

class Window {
public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const { return window_; }

protected:
  // Registers the class (once, with `icon` and `smallIcon` as its icons)
  // and creates the window; the handler runs from WM_NCCREATE on. Sizes are
  // the outer frame's, in pixels.
  bool Create(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle, HWND owner,
              int x, int y, int width, int height, HICON icon = nullptr, HICON smallIcon = nullptr);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // From a press of the left button at `press` (client pixels) the window
  // follows the pointer while the button is held: the mouse is captured, and
  // the release, a motion without the button or the loss of the capture ends
  // it. A press and release without motion moves nothing, however soon the
  // release comes (the system's own move loop, asked for by a press on the
  // title bar, can outlive a quick click under some window managers).
  void BeginDrag(POINT press);
  bool Dragging() const { return drag_.has_value(); }

private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Moves the window for a message of the drag; true when the message was
  // the drag's alone.
  bool Drag(UINT message, WPARAM wParam, LPARAM lParam);

  struct DragStart {
    POINT pointer;  // screen pixels
    POINT window;   // the window's top left corner then
  };
  HWND window_ = nullptr;
  std::optional<DragStart> drag_;
};

// Shows `dialog` modally over `owner` (which takes no input meanwhile) and
// hands out the thread's messages, the owner's timer included, while
// `open()` holds; a WM_QUIT ends it and is posted again for the caller.
void RunModal(HWND dialog, HWND owner, const std::function<bool()>& open);

// Gives the window a client area of `client` pixels, its frame as the
// system draws it now (a frame drawn for another dpi than the window's, as
// under Wine, is measured, not assumed); `topLeft` moves it too. A window
// of that size already, not to be moved, is left as it is.
void SetClientSize(HWND window, SIZE client, const POINT* topLeft = nullptr);

}  // namespace win32
