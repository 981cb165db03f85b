// What a built form's controls show and how they stand: texts, colours,
// pictures, shown and enabled, checked and selected, the focus.
#include "win32/form.h"

#include "win32/accessible.h"
#include "win32/text.h"

namespace win32 {

using layout::Kind;

void Form::SetPictures(Control& image, std::vector<int> resources, int width, int height) {
  image.pictureResources = std::move(resources);
  image.pictureSize = {width, height};
  LoadPictures(image);
}

void Form::LoadPictures(Control& control) {
  control.pictures.clear();
  for (int resource : control.pictureResources)
    control.pictures.emplace_back(resource, control.pictureSize.cx, control.pictureSize.cy, dpi_);
  Invalidate(control);
}

void Form::ShowPicture(Control& image, std::size_t index) {
  if (index == image.picture) return;
  image.picture = index;
  Invalidate(image);
}

POINT Form::Origin(const Control* container) const {
  POINT origin{0, 0};
  for (const Control* level = container; level != nullptr; level = level->container) {
    origin.x += level->place.left;
    origin.y += level->place.top;
  }
  return origin;
}

void Form::Invalidate(const Control& control) {
  HWND target = ContainerWindow(control);
  if (control.window != nullptr) target = control.window;
  RECT area = control.window != nullptr ? RECT{0, 0, control.place.right - control.place.left,
                                               control.place.bottom - control.place.top}
                                        : control.place;
  InvalidateRect(target, &area, FALSE);
}

void Form::SetText(Control& control, std::string_view text) {
  std::wstring& wide = spare_;
  WidenInto(text, wide);
  if (control.window != nullptr && control.row->kind != Kind::kFrame) {
    if (Text(control) != text) SetWindowTextW(control.window, wide.c_str());
    const bool changed = wide != control.text;
    control.text = std::move(wide);
    if (changed) PickFace(control);
    return;
  }
  if (wide == control.text) return;
  control.text.swap(wide);  // both keep their room for the next text
  control.measuredIn = nullptr;
  PickFace(control);
  if (control.row->kind == Kind::kLabel && control.row->align == layout::Align::kWrap) FitText(control);
  if (control.row->kind == Kind::kLabel && control.row->fitsLine) FitLine(control);
  Invalidate(control);
}

std::string Form::Text(const Control& control) const {
  if (control.window == nullptr || control.row->kind == Kind::kFrame || control.row->kind == Kind::kPanel)
    return Narrow(control.text);
  const int length = GetWindowTextLengthW(control.window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control.window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return Narrow(text);
}

void Form::SetForeground(Control& control, COLORREF colour) {
  if (control.foreground == colour) return;
  control.foreground = colour;
  Invalidate(control);
}

void Form::SetPressed(Control& control, bool pressed) {
  if (control.pressed == pressed) return;
  control.pressed = pressed;
  // Only a screen reader that listens hears of it; nothing is loaded for it.
  if (const long id = ChildId(*this, control); id != 0)
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, ContainerWindow(control), OBJID_CLIENT, id);
}

void Form::Show(Control& control, bool shown) {
  if (control.window != nullptr) {
    ShowWindow(control.window, shown ? SW_SHOWNA : SW_HIDE);
    control.shown = shown;
    return;
  }
  if (control.shown == shown) return;
  control.shown = shown;
  Invalidate(control);
}

void Form::Enable(Control& control, bool enabled) {
  if (control.window != nullptr) EnableWindow(control.window, enabled ? TRUE : FALSE);
}

bool Form::IsShown(const Control& control) const {
  if (control.window != nullptr) return (GetWindowLongW(control.window, GWL_STYLE) & WS_VISIBLE) != 0;
  return control.shown;
}

bool Form::IsEnabled(const Control& control) const {
  return control.window == nullptr || IsWindowEnabled(control.window) != FALSE;
}

bool Form::IsChecked(const Control& control) const {
  return control.window != nullptr && SendMessageW(control.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Form::SetChecked(Control& control, bool checked) {
  if (control.window == nullptr) return;
  if (control.row->kind == Kind::kOption && checked) {
    Select(control);
    return;
  }
  SendMessageW(control.window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Form::Select(Control& option) {
  for (auto& other : controls_) {
    if (other->row->kind != Kind::kOption || other->container != option.container) continue;
    SendMessageW(other->window, BM_SETCHECK, other.get() == &option ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void Form::Focus(Control& control) {
  if (control.focusWindow != nullptr) SetFocus(control.focusWindow);
}

}  // namespace win32
