// A window's controls built from its layout table: the boxes, buttons and
// lists as the system's own controls, the frames as child windows that show,
// hide and disable what they hold, and the labels, pictures and lines drawn
// on the surface of the window or frame that holds them (so that they are
// transparent over the gradient and the pictures, and double-buffered).
// Places and fonts follow the window's dots per inch.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win32/pictures.h"
#include "winutil/layout.h"
#include "winutil/screen_reader.h"

namespace win32 {

// One row of the table as built.
class Form;

struct Control {
  Form* form = nullptr;
  const layout::Row* row = nullptr;
  Control* container = nullptr;  // the frame that holds it; nullptr: the window itself
  HWND window = nullptr;         // its own window; nullptr for what is drawn
  HWND focusWindow = nullptr;    // the window that takes the keyboard focus (a combo's box)
  RECT place{};                  // in its container's pixels
  bool shown = true;             // drawn rows: whether they are drawn
  std::wstring text;             // drawn labels and frames: the caption
  COLORREF foreground = CLR_INVALID;  // CLR_INVALID: the system's
  COLORREF background = CLR_INVALID;
  HFONT font = nullptr;
  // The face its text is drawn with where the row's face lacks letters of
  // it; empty: the row's own.
  std::wstring face;
  // Pictures: the resources of its drawings (PNG bases), their size in
  // pixels of a 96 dpi screen, the drawings for the window's dpi, and the
  // one shown.
  std::vector<int> pictureResources;
  SIZE pictureSize{};
  std::vector<Picture> pictures;
  std::size_t picture = 0;
  std::wstring tip;  // its tool tip; empty: none
  // Labels of one line fitted to their width: the text as drawn (whole, or
  // its beginning and an ellipsis), and whether it reads from the right.
  std::wstring drawnText;
  bool cut = false;
  bool rightToLeft = false;
  // ... and, measured as it was fitted, each drawn character's advance, the
  // drawn text's width and the font's line height.
  std::vector<int> advances;
  int drawnWidth = 0;
  int lineHeight = 0;
  // Other labels: the text's width in `measuredIn`, measured when it is
  // first drawn in that font; a new text measures again.
  mutable LONG textWidth = 0;
  mutable HFONT measuredIn = nullptr;
  // What a screen reader hears of it: its role, where its name comes from,
  // its description; as the layout says, unless its window says more.
  layout::Heard heard;
  bool pressed = false;  // a drawn picture that stands for a state that is on

  bool IsDrawn() const { return window == nullptr; }
};

class Form {
public:
  // Focus entering (true) or leaving (false) a control, for moves between
  // controls of this window only.
  using FocusHandler = std::function<void(Control& control, bool entered)>;
  // Paints `area` of the window's own background (the frames paint theirs).
  using BackgroundPainter = std::function<void(HDC dc, const RECT& area)>;

  // Creates every row's control on `window`, placed for the window's dpi.
  Form(HWND window, const layout::Form& form);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const layout::Form& Layout() const { return layout_; }
  // This form while it exists, nullptr after: what a screen reader's
  // objects, which may outlive the window, hold.
  std::shared_ptr<Form*> Alive() const { return alive_; }
  HWND Window() const { return window_; }
  int Dpi() const { return dpi_; }
  // The client area's size in pixels for `dpi`.
  SIZE ClientSize(int dpi) const;
  // Places, fonts and pictures for a new dpi.
  void Rescale(int dpi);
  // Makes a list's dropped part as wide as its widest entry needs, beside
  // its scroll bar, and never narrower than the box; the list takes a face
  // that has its entries' letters first.
  void FitDroppedWidth(Control& list);

  Control* Find(std::string_view name);
  const Control* Find(std::string_view name) const;
  // The control whose window (or whose combo box's edit or list) this is.
  Control* FindByWindow(HWND window);
  std::vector<std::unique_ptr<Control>>& Controls() { return controls_; }
  // The tool tips of the rows that have one, made when the pointer first
  // comes over such a row (nullptr until then).
  HWND Tips() const { return tips_; }
  // The pointer moved to `client` in the window (its frames pass theirs on).
  void PointerMoved(WPARAM keys, POINT client);

  // A picture control's drawings; `resources` are PNG bases, `width` and
  // `height` the drawing's size on a 96 dpi screen.
  void SetPictures(Control& image, std::vector<int> resources, int width, int height);
  void ShowPicture(Control& image, std::size_t index);
  void SetBackground(BackgroundPainter painter) { background_ = std::move(painter); }
  void OnFocus(FocusHandler handler) { focus_ = std::move(handler); }
  // A screen reader's action on a drawn picture: `handler` runs once the
  // reader has its answer (the action may open a modal window), as the
  // picture's click would.
  void OnAction(std::function<void(Control& picture)> handler) { action_ = std::move(handler); }
  bool HasAction() const { return static_cast<bool>(action_); }
  void RequestAction(const Control& picture);
  // Enter pressed in a control that is not a push button; Escape and Alt+F4
  // reach the window as usual.
  void OnEnter(std::function<void()> handler) { enter_ = std::move(handler); }
  // A key pressed in any control, before the control sees it; true when the
  // window took it.
  void OnShortcut(std::function<bool(WPARAM key)> handler) { shortcut_ = std::move(handler); }

  // Texts: a drawn caption is repainted where it changes; a control's own
  // window gets its text through SetWindowTextW.
  void SetText(Control& control, std::string_view text);
  std::string Text(const Control& control) const;
  void SetForeground(Control& control, COLORREF colour);
  // What a screen reader hears of a control beyond its name, as the layout
  // writes it (translated when it is read).
  void Hear(Control& control, const layout::Heard& heard) { control.heard = heard; }
  // A drawn picture's state for a screen reader (checked and pressed when
  // on); a change is announced to it.
  void SetPressed(Control& control, bool pressed);
  void Show(Control& control, bool shown);
  void Enable(Control& control, bool enabled);
  bool IsShown(const Control& control) const;  // its own state
  bool IsEnabled(const Control& control) const;

  // Option buttons that share a container are one group: selecting one
  // clears the others.
  void Select(Control& option);
  bool IsChecked(const Control& control) const;
  void SetChecked(Control& control, bool checked);

  // The keyboard: whether Tab may stop at the control (it takes the focus,
  // and it and what holds it are shown and enabled), and the next such
  // control in the table's keyboard order; or, where the window's rules
  // decide it, the control those rules name (empty: none).
  using TabStops = std::function<std::string_view(std::string_view from, bool forward)>;
  void SetTabStops(TabStops next) { tabStops_ = std::move(next); }
  bool IsTabStop(const Control& control) const;
  Control* NextTabStop(const Control* from, bool forward);
  bool MoveFocus(bool forward);
  void Focus(Control& control);

  // The top drawn row or frame under a point of the window's client area,
  // by the table's stacking; nullptr for the window's own background.
  Control* SurfaceAt(POINT client);

  // The messages every window built from a table handles alike: its
  // background, painting, the coloured buttons' faces and the controls'
  // colours. True (and the result) when `message` was one of them.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Message handlers the window and the frames share.
  // WM_ERASEBKGND, WM_PAINT and WM_PRINTCLIENT of the window or a frame;
  // true (and the result) when `message` was one of them.
  bool PaintMessage(HWND container, UINT message, WPARAM wParam, LRESULT& result);
  LRESULT Colours(UINT message, HDC dc, HWND control);  // WM_CTLCOLOR*; 0: the system's
  bool DrawButton(const DRAWITEMSTRUCT& item);          // WM_DRAWITEM
  void Paint(HWND container);                           // WM_PAINT of the window or a frame
  // WM_PRINTCLIENT, and what WM_PAINT draws: the container's surface and
  // what is drawn on it, into `dc`.
  void PaintTo(HWND container, HDC dc, const RECT& area);

  // The keyboard as the controls see it (Tab, Enter, arrows between option
  // buttons, Alt and an access key); true when handled.
  bool Key(Control& control, UINT message, WPARAM key);
  // Focus moves seen by a control's window.
  void FocusMoved(Control& control, bool entered, HWND other);
  // A left button released over a control's window.
  void Released(Control& control);

  // The control that has the window's focus, also while another window is
  // active (a message box); nullptr when none has.
  Control* FocusControl() const { return focus_control_; }
  // A text box that shows its whole text selected whenever it takes the
  // focus from the window or another of its controls, also after the click
  // that gave it the focus; the window becoming active again gives the
  // focus back with the selection as it was.
  void SelectOnEntry(Control& box) { selectOnEntry_.push_back(&box); }

private:
  void Build();
  Control& Add(const layout::Row& row);
  void CreateWindowFor(Control& control);
  // Makes the tool tips' control with a tool for every row that has a tip;
  // false when it cannot be made.
  bool AddTips();
  void Place();
  // The row's font; `face` (when not empty) in place of its family.
  HFONT FontFor(const layout::Font& font, const std::wstring& face = {});
  // The control's face for its text and its list's entries, and its font.
  void PickFace(Control& control);
  // A face that has every letter of `text` where `font` lacks some;
  // empty where it has them all (or no face has them).
  std::wstring FaceFor(const layout::Font& font, const std::wstring& text);
  void SetFont(Control& control);  // the control's font, and a box's margins for it
  // A label that wraps: its font made smaller, by the rule every frontend
  // shares, until its text fits the label's box.
  void FitText(Control& label);
  // A label of one line: its font and drawn text, by the same rule, for its width.
  void FitLine(Control& label);
  void LoadPictures(Control& control);
  void Invalidate(const Control& control);
  HWND ContainerWindow(const Control& control) const;
  POINT Origin(const Control* container) const;  // a container's top left in the window's pixels
  Control* HitIn(Control* container, POINT client);
  void PaintRows(const Control* container, HDC dc, const RECT& area);  // the rows that meet `area`
  void PaintFrame(const Control& frame, HDC dc, const RECT& client);
  void PaintLabel(const Control& label, HDC dc);
  // The bitmap a container is painted into before it is shown, made for
  // `size` on the first paint and kept.
  HDC BufferFor(HWND container, HDC target, SIZE size);

  HWND window_;
  std::shared_ptr<Form*> alive_;
  HWND tips_ = nullptr;  // the tool tips of the rows that have one
  const layout::Form& layout_;
  // Right to left in Arabic and Hebrew: the rows mirrored, their texts read
  // and aligned from the right.
  layout::Direction direction_;
  int dpi_;
  std::vector<std::unique_ptr<Control>> controls_;  // in table order
  struct CachedFont {
    layout::Font font;
    std::wstring face;
    HFONT handle;
  };
  struct CachedFace {
    layout::Font font;
    std::wstring text;
    std::wstring face;
  };
  std::wstring spare_;  // a new text's room, handed back by the text it replaces
  std::vector<CachedFace> faces_;  // the texts the row's face lacks letters of
  // The letters each of the table's faces was found to have: a text made of
  // them alone (a counted time from its second to the next) asks the
  // system nothing.
  struct KnownLetters {
    layout::Font font;
    std::wstring letters;  // sorted
  };
  std::vector<KnownLetters> known_;
  std::vector<CachedFont> fonts_;
  std::vector<std::pair<COLORREF, HBRUSH>> brushes_;
  struct PaintBuffer {
    HWND container = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    SIZE size{};
    void Release();
  };
  std::vector<PaintBuffer> buffers_;
  BackgroundPainter background_;
  FocusHandler focus_;
  std::function<void()> enter_;
  std::function<void(Control&)> action_;
  std::function<bool(WPARAM key)> shortcut_;
  TabStops tabStops_;
  Control* focus_control_ = nullptr;
  std::vector<const Control*> selectOnEntry_;
  Control* selectOnRelease_ = nullptr;  // a box focused by a press of the left button
};

// COLORREF of a table colour (#RRGGBB); CLR_INVALID for none.
COLORREF ColourOf(std::int32_t rgb);
// The window's dots per inch.
int DpiOf(HWND window);

}  // namespace win32
