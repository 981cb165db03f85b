// What the form draws: the window's and the frames' surfaces with the
// labels, pictures and lines they hold, the faces of coloured buttons, and
// the colours of the system's controls.
#include <algorithm>
#include <vector>

#include "win32/accessible.h"
#include "win32/form.h"
#include "win32/text.h"

#include <commctrl.h>
#include <windowsx.h>

namespace win32 {
namespace {

using layout::Align;
using layout::Kind;

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

UINT TextFormat(Align align) {
  switch (align) {
    case Align::kLeft: return DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    case Align::kCentre: return DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    case Align::kRight: return DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    case Align::kWrap: return DT_LEFT | DT_TOP | DT_WORDBREAK;
    case Align::kWrapRight: return DT_RIGHT | DT_TOP | DT_WORDBREAK;
  }
  return DT_LEFT;
}

}  // namespace

bool Form::PaintMessage(HWND container, UINT message, WPARAM wParam, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;  // painted whole in WM_PAINT
      return true;
    case WM_PAINT:
      Paint(container);
      result = 0;
      return true;
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(container, &client);
      PaintTo(container, reinterpret_cast<HDC>(wParam), client);
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

namespace {
const UINT kActionMessage = RegisterWindowMessageW(L"SpanwrightAccessibleAction");
}  // namespace

void Form::RequestAction(const Control& picture) {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].get() == &picture) PostMessageW(window_, kActionMessage, i, 0);
}

bool Form::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (PaintMessage(window_, message, wParam, result)) return true;
  if (message == kActionMessage && kActionMessage != 0) {
    if (action_ && wParam < controls_.size()) action_(*controls_[wParam]);
    result = 0;
    return true;
  }
  switch (message) {
    case WM_GETOBJECT:
      return AnswerGetObject(*this, window_, nullptr, wParam, lParam, result);
    case WM_DRAWITEM:
      result = DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
      return true;
    case WM_NOTIFY: {
      // The tip of a fitted label: its whole text where it is cut, else none.
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      if (tips_ == nullptr || info->hdr.hwndFrom != tips_ || info->hdr.code != TTN_GETDISPINFOW) return false;
      static wchar_t none[] = L"";
      const auto* label = reinterpret_cast<const Control*>(info->hdr.idFrom);
      info->lpszText = label->cut ? const_cast<wchar_t*>(label->text.c_str()) : none;
      result = 0;
      return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      result = Colours(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
      return result != 0;  // otherwise the system's colours
    case WM_MOUSEMOVE:
      PointerMoved(wParam, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return false;  // the window sees it too
    default:
      return false;
  }
}

void Form::Paint(HWND container) {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(container, &paint);
  PaintTo(container, screen, paint.rcPaint);
  EndPaint(container, &paint);
}

HDC Form::BufferFor(HWND container, HDC target, SIZE size) {
  auto found = std::find_if(buffers_.begin(), buffers_.end(),
                            [container](const PaintBuffer& buffer) { return buffer.container == container; });
  if (found != buffers_.end() && found->size.cx == size.cx && found->size.cy == size.cy) return found->dc;
  if (found == buffers_.end()) found = buffers_.insert(buffers_.end(), PaintBuffer{container});
  found->Release();
  found->size = size;
  // 32 bits a pixel, whatever the first target was (a paint, a print, a
  // test's bitmap): what is drawn is the same for every target.
  void* bits = nullptr;
  found->dc = CreateCompatibleDC(target);
  found->bitmap = MakeBitmap(size, &bits);
  if (found->dc == nullptr || found->bitmap == nullptr) {
    found->Release();
    return nullptr;
  }
  found->old = SelectObject(found->dc, found->bitmap);
  SetBkMode(found->dc, TRANSPARENT);
  return found->dc;
}

void Form::PaintBuffer::Release() {
  if (dc != nullptr) {
    if (old != nullptr) SelectObject(dc, old);
    DeleteDC(dc);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  dc = nullptr;
  bitmap = nullptr;
  old = nullptr;
}

void Form::PaintTo(HWND container, HDC target, const RECT& area) {
  const Control* frame = container == window_ ? nullptr : FindByWindow(container);
  const SIZE size = frame != nullptr ? SIZE{frame->place.right - frame->place.left, frame->place.bottom - frame->place.top}
                                     : ClientSize(dpi_);
  const RECT client{0, 0, size.cx, size.cy};
  // Drawn into a bitmap of the container's size first, then the area shown
  // at once: nothing flickers. The bitmap and its DC are kept from paint to
  // paint; only the area is drawn afresh and copied, so what lies outside
  // it is never shown from there.
  HDC dc = BufferFor(container, target, size);
  if (dc == nullptr) return;
  if (frame != nullptr) {
    PaintFrame(*frame, dc, client);
  } else if (background_) {
    background_(dc, area);
  } else {
    const COLORREF colour = ColourOf(layout_.background);
    HBRUSH brush = CreateSolidBrush(colour != CLR_INVALID ? colour : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
  }
  PaintRows(frame, dc, area);
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left, area.top,
         SRCCOPY);
}

void Form::PaintRows(const Control* container, HDC dc, const RECT& area) {
  // From the bottom of the stacking order up: the first listed lies on top.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    const Control& control = **it;
    if (control.container != container || !control.IsDrawn() || !control.shown) continue;
    const RECT& place = control.place;
    if (place.left >= area.right || area.left >= place.right || place.top >= area.bottom || area.top >= place.bottom)
      continue;
    switch (control.row->kind) {
      case Kind::kLabel:
        PaintLabel(control, dc);
        break;
      case Kind::kImage:
        if (control.picture < control.pictures.size())
          control.pictures[control.picture].Draw(dc, control.place.left, control.place.top);
        break;
      case Kind::kLine: {
        HBRUSH brush = CreateSolidBrush(control.background);
        FillRect(dc, &control.place, brush);
        DeleteObject(brush);
        break;
      }
      default:
        break;
    }
  }
}

void Form::PaintLabel(const Control& label, HDC dc) {
  // The buffer's DC draws text over what lies below (set when it is made),
  // and holds whichever of the form's fonts was used last.
  SelectObject(dc, label.font);
  SetTextColor(dc, label.foreground != CLR_INVALID ? label.foreground : GetSysColor(COLOR_WINDOWTEXT));
  RECT place = label.place;
  const Align align = layout::Aligned(layout_, *label.row, direction_);
  UINT format = TextFormat(align) | DT_NOPREFIX;
  if (label.row->fitsLine) {
    // Fitted to its width, in its alignment; a text that reads from the
    // right keeps its ellipsis and end signs on its own side.
    if (label.rightToLeft) {
      DrawTextW(dc, label.drawnText.c_str(), static_cast<int>(label.drawnText.size()), &place,
                format | DT_RTLREADING);
    } else {
      // Each character where the measure that fitted the text puts it, so
      // that a face drawn wider or narrower than it measures (as under
      // Wine) still ends at the label's edge, its ellipsis in sight.
      const int width = place.right - place.left;
      const int x = align == Align::kRight    ? place.right - label.drawnWidth
                    : align == Align::kCentre ? place.left + (width - label.drawnWidth) / 2
                                              : place.left;
      const int y = place.top + (place.bottom - place.top - label.lineHeight) / 2;
      ExtTextOutW(dc, x, y, ETO_CLIPPED, &place, label.drawnText.c_str(), static_cast<UINT>(label.drawnText.size()),
                  label.advances.empty() ? nullptr : label.advances.data());
    }
    return;
  }
  // A text that starts in a right-to-left script reads from the right in a
  // mirrored window; any other, such as an offset from GMT, keeps its order.
  if (layout::RightToLeft(layout_, *label.row, direction_) && layout::StartsRightToLeft(Narrow(label.text)))
    format |= DT_RTLREADING;
  if (label.row->align == Align::kRight) {
    // A text wider than its label shows its beginning.
    if (label.measuredIn != label.font) {
      SIZE size{};
      GetTextExtentPoint32W(dc, label.text.c_str(), static_cast<int>(label.text.size()), &size);
      label.textWidth = size.cx;
      label.measuredIn = label.font;
    }
    if (label.textWidth > place.right - place.left) format = (format & ~DT_RIGHT) | DT_LEFT;
  }
  DrawTextW(dc, label.text.c_str(), static_cast<int>(label.text.size()), &place, format);
}

void Form::PaintFrame(const Control& frame, HDC dc, const RECT& client) {
  const COLORREF colour = frame.background != CLR_INVALID ? frame.background : GetSysColor(COLOR_BTNFACE);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  if (frame.row->kind != Kind::kFrame) return;
  // An etched border from half the caption's height down, the caption over it.
  HGDIOBJ oldFont = SelectObject(dc, frame.font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  RECT border = client;
  border.top = metrics.tmHeight / 2;
  DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
  if (!frame.text.empty()) {
    const int inset = MulDiv(8, dpi_, 96);
    SIZE size{};
    GetTextExtentPoint32W(dc, frame.text.c_str(), static_cast<int>(frame.text.size()), &size);
    RECT caption{inset, 0, inset + size.cx + MulDiv(4, dpi_, 96), metrics.tmHeight};
    if (layout::RightToLeft(layout_, *frame.row, direction_))
      OffsetRect(&caption, client.right - caption.right - inset, 0);  // the caption from the right
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, colour);
    SetTextColor(dc, frame.foreground != CLR_INVALID ? frame.foreground : GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, frame.text.c_str(), static_cast<int>(frame.text.size()), &caption,
              DT_CENTER | DT_TOP | DT_SINGLELINE |
                  (layout::RightToLeft(layout_, *frame.row, direction_) ? DT_RTLREADING : 0));
    SetBkMode(dc, TRANSPARENT);  // as the labels over it are drawn
  }
  SelectObject(dc, oldFont);
}

bool Form::DrawButton(const DRAWITEMSTRUCT& item) {
  Control* button = FindByWindow(item.hwndItem);
  if (button == nullptr || item.CtlType != ODT_BUTTON) return false;
  RECT face = item.rcItem;
  HBRUSH brush = CreateSolidBrush(button->background);
  FillRect(item.hDC, &face, brush);
  DeleteObject(brush);
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool isDefault = (button->row->state & layout::kDefaultButton) != 0;
  if (isDefault || (item.itemState & ODS_FOCUS) != 0) {
    // The default button, and a focused one, wear a black frame.
    FrameRect(item.hDC, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&face, -1, -1);
  }
  DrawEdge(item.hDC, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  RECT text = face;
  if (pressed) OffsetRect(&text, 1, 1);
  HGDIOBJ oldFont = SelectObject(item.hDC, button->font);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, (item.itemState & ODS_DISABLED) != 0 ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));
  const int length = GetWindowTextLengthW(item.hwndItem);
  std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(item.hwndItem, caption.data(), length + 1)));
  // The access key's underline and the focus show whatever the system
  // says of the keyboard cues, as the buttons look on every desktop.
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text, format);
  SelectObject(item.hDC, oldFont);
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = face;
    InflateRect(&focus, -MulDiv(3, dpi_, 96), -MulDiv(3, dpi_, 96));
    DrawFocusRect(item.hDC, &focus);
  }
  return true;
}

LRESULT Form::Colours(UINT /*message*/, HDC dc, HWND window) {
  const Control* control = FindByWindow(window);
  if (control == nullptr || control->background == CLR_INVALID) return 0;
  SetBkColor(dc, control->background);
  if (control->foreground != CLR_INVALID) SetTextColor(dc, control->foreground);
  for (const auto& [colour, brush] : brushes_)
    if (colour == control->background) return reinterpret_cast<LRESULT>(brush);
  HBRUSH brush = CreateSolidBrush(control->background);
  brushes_.emplace_back(control->background, brush);
  return reinterpret_cast<LRESULT>(brush);
}

Control* Form::SurfaceAt(POINT client) { return HitIn(nullptr, client); }

Control* Form::HitIn(Control* container, POINT client) {
  const POINT origin = Origin(container);
  const POINT local{client.x - origin.x, client.y - origin.y};
  for (auto& entry : controls_) {
    Control& control = *entry;
    if (control.container != container || !Contains(control.place, local)) continue;
    const Kind kind = control.row->kind;
    if (kind == Kind::kFrame || kind == Kind::kPanel) {
      if (!IsWindowVisible(control.window)) continue;
      Control* inside = HitIn(&control, client);
      return inside != nullptr ? inside : &control;
    }
    if (control.IsDrawn() ? control.shown : IsWindowVisible(control.window) != FALSE) return &control;
  }
  return nullptr;
}

}  // namespace win32
