// The keyboard on a built form: the keyboard order for Tab, Enter,
// option buttons moved with the arrows, access keys; and the focus moves
// that count as entering or leaving a control.
#include <algorithm>
#include <cwctype>

#include "win32/form.h"
#include "winutil/sight.h"

namespace win32 {
namespace {

using layout::Kind;

bool Pressed(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

bool Form::IsTabStop(const Control& control) const {
  if (!layout::TakesFocus(control.row->kind) || control.window == nullptr) return false;
  for (const Control* level = &control; level != nullptr; level = level->container)
    if (!IsShown(*level) || !IsEnabled(*level)) return false;
  return true;
}

Control* Form::NextTabStop(const Control* from, bool forward) {
  const std::string_view name = from != nullptr ? from->row->name : std::string_view{};
  const std::string_view next =
      tabStops_ ? tabStops_(name, forward)
                : layout::NextInKeyboardOrder(layout_, name, forward, [this](std::string_view candidate) {
                    const Control* control = Find(candidate);
                    return control != nullptr && IsTabStop(*control);
                  });
  return next.empty() ? nullptr : Find(next);
}

bool Form::MoveFocus(bool forward) {
  Control* next = NextTabStop(FindByWindow(GetFocus()), forward);
  if (next == nullptr) return false;
  Focus(*next);
  // Tab into a box selects its whole text, as the system's dialogs do.
  if (next->row->kind == Kind::kText) SendMessageW(next->window, EM_SETSEL, 0, -1);
  if (next->row->kind == Kind::kCombo) SendMessageW(next->window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  return true;
}

bool Form::Key(Control& control, UINT message, WPARAM key) {
  const Kind kind = control.row->kind;
  const bool dropped = (kind == Kind::kCombo || kind == Kind::kList) &&
                       SendMessageW(control.window, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
  if (message == WM_KEYDOWN && shortcut_ && shortcut_(key)) return true;
  if (message == WM_CHAR) {
    // Tab, Enter and Escape are keys of the window, not characters of a box.
    return key == L'\t' || key == L'\r' || key == 27;
  }
  if (message == WM_SYSKEYDOWN) {
    if (key < 'A' || key > 'Z') return false;
    for (auto& button : controls_) {
      const std::wstring& text = button->text;
      const std::size_t amp = text.find(L'&');
      if (button->row->kind != Kind::kButton || amp == std::wstring::npos || amp + 1 >= text.size()) continue;
      if (static_cast<WPARAM>(std::towupper(text[amp + 1])) != key || !IsTabStop(*button)) continue;
      SendMessageW(button->window, BM_CLICK, 0, 0);
      return true;
    }
    return false;
  }
  switch (key) {
    case VK_TAB:
      MoveFocus(!Pressed(VK_SHIFT));
      return true;
    case VK_RETURN:
      if (dropped) return false;
      if (kind == Kind::kButton) {
        SendMessageW(control.window, BM_CLICK, 0, 0);
      } else if (enter_) {
        enter_();
      }
      return true;
    case VK_ESCAPE:
      return !dropped;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: {
      if (kind != Kind::kOption) return false;
      // The other buttons of the group, in table order, round and round.
      std::vector<Control*> group;
      for (auto& other : controls_)
        if (other->row->kind == Kind::kOption && other->container == control.container) group.push_back(other.get());
      const bool forward = key == VK_DOWN || key == VK_RIGHT;
      std::size_t at = 0;
      while (group[at] != &control) ++at;
      Control& next = *group[(at + (forward ? 1 : group.size() - 1)) % group.size()];
      Focus(next);
      Select(next);
      SendMessageW(window_, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(next.window));
      return true;
    }
    default:
      return false;
  }
}

void Form::FocusMoved(Control& control, bool entered, HWND other) {
  // The focus coming from the window itself or one of its controls (a
  // combo box's dropped list included); from elsewhere it is the window
  // becoming active again (after another program or a message box), which
  // leaves a box's selection as it was.
  const bool fromThisWindow = other != nullptr && (other == window_ || IsChild(window_, other) != FALSE ||
                                                   FindByWindow(other) != nullptr);
  if (entered) {
    focus_control_ = &control;
    if (fromThisWindow &&
        std::find(selectOnEntry_.begin(), selectOnEntry_.end(), &control) != selectOnEntry_.end()) {
      SendMessageW(control.window, EM_SETSEL, 0, -1);
      // The press that brought the focus goes on to place the caret.
      if (Pressed(VK_LBUTTON)) selectOnRelease_ = &control;
    }
  } else if (FindByWindow(other) != nullptr) {
    focus_control_ = nullptr;  // the control taking it says so
  }
  // Only moves between two controls of this window count: a dropped list,
  // a message box or another window taking the focus and handing it back
  // do not.
  const Control* counterpart = FindByWindow(other);
  if (counterpart == nullptr || counterpart == &control) return;
  if (focus_) focus_(control, entered);
}

void Form::Released(Control& control) {
  if (selectOnRelease_ != &control) return;
  selectOnRelease_ = nullptr;
  SendMessageW(control.window, EM_SETSEL, 0, -1);
}

}  // namespace win32
