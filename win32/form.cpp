#include "win32/form.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "translation/translation.h"
#include "win32/accessible.h"
#include "win32/text.h"

namespace win32 {
namespace {

constexpr wchar_t kFrameClass[] = L"SpanwrightFrame";
constexpr wchar_t kOldProc[] = L"SpanwrightOldProc";

using layout::Kind;

// Null until the form has stored the address, which it does after CreateWindowExW returns, so
// messages sent during creation find no control and get default handling.
Control* ControlOf(HWND window) {
  return reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// What the controls send their container goes to the window, which holds
// every rule; mouse messages go there too, in its client's pixels.
LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  Control* control = ControlOf(frame);
  if (control == nullptr) return DefWindowProcW(frame, message, wParam, lParam);
  Form& form = *control->form;
  if (LRESULT result = 0; form.PaintMessage(frame, message, wParam, result)) return result;
  switch (message) {
    case WM_GETOBJECT:
      if (LRESULT result = 0; AnswerGetObject(form, frame, control, wParam, lParam, result)) return result;
      return DefWindowProcW(frame, message, wParam, lParam);
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return SendMessageW(form.Window(), message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE: {
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      MapWindowPoints(frame, form.Window(), &point, 1);
      return SendMessageW(form.Window(), message, wParam, MAKELPARAM(point.x, point.y));
    }
    default:
      return DefWindowProcW(frame, message, wParam, lParam);
  }
}

void RegisterFrameClass() {
  // A local static runs its initialiser once per process, so a second form does not try to
  // register the same class name again.
  static const bool registered = [] {
    WNDCLASSW frameClass{};
    // Without this style the system sends no double-click messages to a frame, and the second
    // press would arrive as a plain button-down.
    frameClass.style = CS_DBLCLKS;
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = GetModuleHandleW(nullptr);
    frameClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frameClass.lpszClassName = kFrameClass;
    return RegisterClassW(&frameClass) != 0;
  }();
  (void)registered;
}

// The controls' own windows: focus moves and the keyboard reach the form
// before the control.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto old = reinterpret_cast<WNDPROC>(GetPropW(window, kOldProc));
  Control* control = ControlOf(window);
  if (control != nullptr) {
    switch (message) {
      case WM_SETFOCUS:
      case WM_KILLFOCUS: {
        const LRESULT result = CallWindowProcW(old, window, message, wParam, lParam);
        control->form->FocusMoved(*control, message == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
        return result;
      }
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
      case WM_CHAR:
        if (control->form->Key(*control, message, wParam)) return 0;
        break;
      case WM_LBUTTONUP: {
        const LRESULT result = CallWindowProcW(old, window, message, wParam, lParam);
        control->form->Released(*control);
        return result;
      }
      case WM_GETDLGCODE:
        return CallWindowProcW(old, window, message, wParam, lParam) | DLGC_WANTALLKEYS;
      case WM_GETOBJECT:
        if (LRESULT result = 0; AnswerGetObject(*control->form, window, control, wParam, lParam, result)) return result;
        break;
      case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropW(window, kOldProc);
        break;
      default:
        break;
    }
  }
  return CallWindowProcW(old, window, message, wParam, lParam);
}

// A list with typing's own window (its text part has the control's
// procedure): what a screen reader asks of it.
// Subclassed as the controls are, without the common controls' helpers: a
// window that uses none of their controls starts without loading them.
constexpr wchar_t kListOldProc[] = L"SpanwrightListOldProc";

LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto old = reinterpret_cast<WNDPROC>(GetPropW(window, kListOldProc));
  if (message == WM_GETOBJECT) {
    if (auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
      if (LRESULT result = 0; AnswerGetObject(*control->form, window, control, wParam, lParam, result)) return result;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemovePropW(window, kListOldProc);
  }
  return CallWindowProcW(old, window, message, wParam, lParam);
}

void Subclass(HWND window, Control& control) {
  // Stored before the procedure is swapped, so that ControlProc finds its control from its first
  // message on.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
  const LONG_PTR old = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProc));
  SetPropW(window, kOldProc, reinterpret_cast<HANDLE>(old));
}

int Px(int twips, int dpi) { return layout::ToPixels(twips, dpi); }

// The characters of a text that are drawn: no control characters, no
// marks of direction or joining, which no face need have.
bool IsMark(wchar_t c) {
  return c < 0x20 || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
         c == 0xFEFF;
}

std::wstring Drawn(const std::wstring& text) {
  std::wstring drawn;
  for (wchar_t c : text)
    if (!IsMark(c)) drawn += c;
  return drawn;
}

// The characters of `text` the font selected into `dc` has no glyph for.
std::wstring Lacking(HDC dc, const std::wstring& text) {
  std::vector<WORD> glyphs(text.size());
  if (GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
    return {};
  std::wstring lacking;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (glyphs[i] == 0xFFFF) lacking += text[i];
  return lacking;
}

bool Within(const std::wstring& text, std::initializer_list<std::pair<wchar_t, wchar_t>> ranges) {
  return std::any_of(text.begin(), text.end(), [&](wchar_t c) {
    return std::any_of(ranges.begin(), ranges.end(), [c](const auto& range) { return c >= range.first && c <= range.second; });
  });
}

// The faces that ship with Windows for the script of the letters a face
// lacks, best first, and the character set that names the script.
struct Script {
  BYTE charset;
  std::vector<const wchar_t*> faces;
  // A face made for several of the scripts names the one it draws so
  // ("... JP"); empty: any.
  std::wstring_view region = {};
};

Script ScriptOf(const std::wstring& lacking) {
  const bool kana = Within(lacking, {{0x3040, 0x30FF}, {0x31F0, 0x31FF}, {0xFF66, 0xFF9F}});
  const bool hangul = Within(lacking, {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xAC00, 0xD7AF}});
  const bool han = Within(lacking, {{0x2E80, 0x2FFF}, {0x3000, 0x303F}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
                                    {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}});
  const std::string& language = translation::Current().Language();
  const Script japanese{SHIFTJIS_CHARSET, {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"}, L" JP"};
  const Script korean{HANGUL_CHARSET, {L"Malgun Gothic"}, L" KR"};
  if (kana) return japanese;
  if (hangul) return korean;
  if (han) {
    if (language == "ja") return japanese;
    if (language == "ko") return korean;
    if (language == "zh_TW" || language == "zh_HK") return {CHINESEBIG5_CHARSET, {L"Microsoft JhengHei UI"}, L" TC"};
    return {GB2312_CHARSET, {L"Microsoft YaHei UI"}, L" SC"};
  }
  if (Within(lacking, {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFE}}))
    return {ARABIC_CHARSET, {L"Segoe UI", L"Tahoma"}};
  if (Within(lacking, {{0x0590, 0x05FF}, {0xFB1D, 0xFB4F}})) return {HEBREW_CHARSET, {L"Segoe UI", L"Tahoma"}};
  if (Within(lacking, {{0x0370, 0x03FF}, {0x1F00, 0x1FFF}})) return {GREEK_CHARSET, {L"Segoe UI"}};
  if (Within(lacking, {{0x0400, 0x052F}})) return {RUSSIAN_CHARSET, {L"Segoe UI"}};
  if (Within(lacking, {{0x0102, 0x0103}, {0x01A0, 0x01B0}, {0x1EA0, 0x1EFF}})) return {VIETNAMESE_CHARSET, {L"Segoe UI"}};
  return {DEFAULT_CHARSET, {L"Segoe UI"}};
}

int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
  auto& list = *reinterpret_cast<std::vector<std::wstring>*>(names);
  const std::wstring name = font->lfFaceName;
  // Vertical faces ("@...") lay their letters on their side; faces of one
  // pitch are for code.
  const bool fixed = (font->lfPitchAndFamily & 3) == FIXED_PITCH;
  if (!name.empty() && name[0] != L'@' && !fixed && std::find(list.begin(), list.end(), name) == list.end())
    list.push_back(name);
  return 1;
}

}  // namespace

// The table keeps red in the high byte, a COLORREF keeps it in the low one: 0x112233 becomes
// RGB(0x11, 0x22, 0x33), which is stored as 0x332211.
COLORREF ColourOf(std::int32_t rgb) {
  if (rgb == layout::kNoColour) return CLR_INVALID;
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// GetDpiForWindow gives 0 for an invalid window; that and a null window count as 96, the unscaled
// size.
int DpiOf(HWND window) {
  const UINT dpi = window != nullptr ? GetDpiForWindow(window) : 0;
  return dpi != 0 ? static_cast<int>(dpi) : 96;
}

Form::Form(HWND window, const layout::Form& form)
    : window_(window),
      alive_(std::make_shared<Form*>(this)),
      layout_(form),
      direction_(layout::LanguageDirection(translation::Current().Language())),
      dpi_(DpiOf(window)) {
  RegisterFrameClass();
  Build();
}

Form::~Form() {
  *alive_ = nullptr;
  if (tips_ != nullptr) DestroyWindow(tips_);
  for (PaintBuffer& buffer : buffers_) buffer.Release();
  // The controls' windows go with the window; what the form made goes here.
  for (const CachedFont& font : fonts_) DeleteObject(font.handle);
  for (const auto& [colour, brush] : brushes_) DeleteObject(brush);
}

// Takes the dpi as an argument instead of using dpi_, so a size can be asked for before Rescale is
// called.
SIZE Form::ClientSize(int dpi) const { return {Px(layout_.width, dpi), Px(layout_.height, dpi)}; }

void Form::Build() {
  controls_.reserve(layout_.rows.size());
  for (const layout::Row& row : layout_.rows) Add(row);
  // Windows stack as the table lists them: the first of a container on top.
  std::vector<std::pair<const Control*, HWND>> lowest;  // per container, the window placed last
  for (const auto& control : controls_) {
    if (control->window == nullptr) continue;
    auto level = std::find_if(lowest.begin(), lowest.end(),
                              [&](const auto& entry) { return entry.first == control->container; });
    HWND above = level == lowest.end() ? HWND_TOP : level->second;
    SetWindowPos(control->window, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (level == lowest.end())
      lowest.emplace_back(control->container, control->window);
    else
      level->second = control->window;
  }
  Place();
}

bool Form::AddTips() {
  if (tips_ != nullptr) return true;
  // The common controls' library is loaded only now: a window whose tips
  // are never wanted starts without it and is the lighter for it.
  HMODULE library = LoadLibraryW(L"comctl32.dll");
  using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  const auto init = library != nullptr ? reinterpret_cast<Init>(reinterpret_cast<void*>(
                                             GetProcAddress(library, "InitCommonControlsEx")))
                                       : nullptr;
  if (init == nullptr) return false;
  const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
  init(&classes);
  // Owned by no window: under Wine an owned pop-up keeps its owner out of
  // the window manager's keep-on-top band. The control puts itself above
  // every window when it shows.
  tips_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr),
                          nullptr);
  if (tips_ == nullptr) return false;
  for (auto& control : controls_) {
    // A label fitted to one line shows its whole text as the tip where it is cut.
    const bool fitted = control->row->kind == Kind::kLabel && control->row->fitsLine;
    if (control->row->tip.empty() && !fitted) continue;
    if (!control->row->tip.empty()) control->tip = Widen(translation::Text(control->row->tip));
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V1_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = ContainerWindow(*control);
    tool.uId = reinterpret_cast<UINT_PTR>(control.get());
    tool.rect = control->place;
    tool.lpszText = control->tip.empty() ? LPSTR_TEXTCALLBACKW : control->tip.data();
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  return true;
}

void Form::PointerMoved(WPARAM keys, POINT client) {
  if (tips_ != nullptr) return;  // the control follows the pointer itself
  Control* surface = SurfaceAt(client);
  // A row with a tip, or a fitted label whose text is cut.
  const bool wanted = surface != nullptr && (!surface->row->tip.empty() || (surface->row->fitsLine && surface->cut));
  if (!wanted || !AddTips()) return;
  // The move that brought the pointer here, as the control would have seen
  // it, so that the tip shows after its usual delay.
  const POINT origin = Origin(surface->container);
  MSG move{};
  move.hwnd = ContainerWindow(*surface);
  move.message = WM_MOUSEMOVE;
  move.wParam = keys;
  move.lParam = MAKELPARAM(client.x - origin.x, client.y - origin.y);
  move.time = static_cast<DWORD>(GetMessageTime());
  move.pt = {client.x, client.y};
  ClientToScreen(window_, &move.pt);
  SendMessageW(tips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

Control& Form::Add(const layout::Row& row) {
  auto control = std::make_unique<Control>();
  control->form = this;
  control->row = &row;
  control->heard = layout::HeardAs(row);
  control->container = row.parent.empty() ? nullptr : Find(row.parent);
  // A caption in the user's language; a box's first text is data.
  const bool data = row.kind == Kind::kText || row.kind == Kind::kCombo;
  control->text = Widen(data ? row.text : translation::Text(row.text));
  control->foreground = ColourOf(row.foreground);
  control->background = ColourOf(row.background);
  control->shown = (row.state & layout::kHidden) == 0;
  PickFace(*control);
  controls_.push_back(std::move(control));
  Control& added = *controls_.back();
  CreateWindowFor(added);
  return added;
}

void Form::CreateWindowFor(Control& control) {
  const layout::Row& row = *control.row;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  const wchar_t* windowClass = nullptr;
  switch (row.kind) {
    case Kind::kButton:
      windowClass = L"BUTTON";
      // Faces of their own colour are drawn by the form.
      style |= control.background != CLR_INVALID ? BS_OWNERDRAW : BS_PUSHBUTTON;
      break;
    case Kind::kCheck:
      windowClass = L"BUTTON";
      style |= BS_AUTOCHECKBOX;
      break;
    case Kind::kOption:
      windowClass = L"BUTTON";
      style |= BS_RADIOBUTTON;  // the form keeps a group to one selection
      break;
    case Kind::kText:
      windowClass = L"EDIT";
      style |= ES_AUTOHSCROLL |
               (layout::Aligned(layout_, row, direction_) == layout::Align::kRight ? ES_RIGHT : ES_LEFT);
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case Kind::kCombo:
      windowClass = L"COMBOBOX";
      style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
      break;
    case Kind::kList:
      windowClass = L"COMBOBOX";
      style |= CBS_DROPDOWNLIST | WS_VSCROLL;
      break;
    case Kind::kFrame:
    case Kind::kPanel:
      windowClass = kFrameClass;
      style |= WS_CLIPCHILDREN;
      exStyle |= WS_EX_CONTROLPARENT;
      break;
    case Kind::kLabel:
    case Kind::kImage:
    case Kind::kLine:
      return;  // drawn by its container
  }
  if (layout::RightToLeft(layout_, row, direction_)) {
    // Read from the right: a box's mark right of its text, a list's arrow
    // on its left.
    if (row.kind == Kind::kCheck || row.kind == Kind::kOption) style |= BS_RIGHTBUTTON | BS_RIGHT;
    if (row.kind == Kind::kCombo || row.kind == Kind::kList) exStyle |= WS_EX_LAYOUTRTL;
  }
  if (control.shown) style |= WS_VISIBLE;
  if ((row.state & layout::kDisabled) != 0) style |= WS_DISABLED;
  const std::wstring text = row.kind == Kind::kFrame || row.kind == Kind::kPanel ? L"" : control.text;
  control.window = CreateWindowExW(exStyle, windowClass, text.c_str(), style, 0, 0, 1, 1,
                                   ContainerWindow(control), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (control.window == nullptr) return;
  SetFont(control);
  control.focusWindow = control.window;
  if (row.kind == Kind::kFrame || row.kind == Kind::kPanel) {
    SetWindowLongPtrW(control.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    return;
  }
  if (row.kind == Kind::kCombo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(control.window, &info) && info.hwndItem != nullptr) {
      control.focusWindow = info.hwndItem;
      SetWindowLongPtrW(control.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
      const LONG_PTR old = SetWindowLongPtrW(control.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListProc));
      SetPropW(control.window, kListOldProc, reinterpret_cast<HANDLE>(old));
    }
  }
  if (row.kind == Kind::kText && row.maxLength > 0) SendMessageW(control.window, EM_LIMITTEXT, static_cast<WPARAM>(row.maxLength), 0);
  if (row.kind == Kind::kCombo && !control.text.empty()) SetWindowTextW(control.window, control.text.c_str());
  if ((row.state & layout::kChecked) != 0) SendMessageW(control.window, BM_SETCHECK, BST_CHECKED, 0);
  Subclass(control.focusWindow, control);
}

void Form::SetFont(Control& control) {
  SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), FALSE);
  // A box's text keeps 2 pixels (of a 96 dpi screen) off each side of its
  // border, a right-aligned number too; a new font resets the margins.
  if (control.row->kind == Kind::kText) {
    // 2 pixels at 96 dpi become 3 at 144.
    const int margin = MulDiv(2, dpi_, 96);
    SendMessageW(control.window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
  }
}

void Form::FitText(Control& label) {
  const layout::Font& own = label.row->font.family.empty() ? layout_.font : label.row->font;
  label.font = FontFor(own, label.face);
  if (own.family.empty() || label.text.empty()) return;  // the platform's face has no size of the table's
  const RECT& box = label.place;
  HDC dc = GetDC(window_);
  const double points = layout::FittedPoints(own.points, [&](double size) {
    layout::Font trial = own;
    trial.points = size;
    HGDIOBJ old = SelectObject(dc, FontFor(trial, label.face));
    RECT needed{0, 0, box.right - box.left, 0};
    DrawTextW(dc, label.text.c_str(), static_cast<int>(label.text.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_LEFT | DT_TOP | DT_NOPREFIX);
    SelectObject(dc, old);
    return needed.bottom <= box.bottom - box.top;
  });
  ReleaseDC(window_, dc);
  layout::Font fitted = own;
  fitted.points = points;
  label.font = FontFor(fitted, label.face);
}

void Form::FitLine(Control& label) {
  const layout::Font& own = label.row->font.family.empty() ? layout_.font : label.row->font;
  HDC dc = GetDC(window_);
  const layout::FittedLine line =
      layout::FitLine(Narrow(label.text), own.points, label.place.right - label.place.left,
                      [&](double points, std::string_view text) {
                        layout::Font trial = own;
                        trial.points = points;
                        HGDIOBJ old = SelectObject(dc, FontFor(trial, label.face));
                        const std::wstring wide = Widen(text);
                        SIZE size{};
                        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
                        SelectObject(dc, old);
                        return static_cast<double>(size.cx);
                      });
  layout::Font fitted = own;
  fitted.points = line.points;
  label.font = FontFor(fitted, label.face);
  label.drawnText = Widen(line.text);
  label.cut = !line.whole;
  label.rightToLeft = line.rightToLeft;
  // Where each character of it goes, kept for every paint.
  HGDIOBJ old = SelectObject(dc, label.font);
  const int length = static_cast<int>(label.drawnText.size());
  std::vector<int> ends(static_cast<std::size_t>(length));
  SIZE size{};
  GetTextExtentExPointW(dc, label.drawnText.c_str(), length, 0, nullptr, ends.data(), &size);
  label.advances.resize(ends.size());
  for (std::size_t k = 0; k < ends.size(); ++k) label.advances[k] = ends[k] - (k > 0 ? ends[k - 1] : 0);
  label.drawnWidth = size.cx;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  label.lineHeight = metrics.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
}

// A container that has no window of its own is replaced by the form's window, so the result can be
// used as a parent.
HWND Form::ContainerWindow(const Control& control) const {
  return control.container != nullptr && control.container->window != nullptr ? control.container->window : window_;
}

HFONT Form::FontFor(const layout::Font& font, const std::wstring& faceName) {
  for (const CachedFont& cached : fonts_)
    if (cached.font == font && cached.face == faceName) return cached.handle;
  LOGFONTW face{};
  if (font.family.empty()) {
    // The platform's dialog face, for this dpi.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                   static_cast<UINT>(dpi_)))
      face = metrics.lfMessageFont;
    else
      face.lfHeight = -MulDiv(8, dpi_, 72);
  } else {
    face.lfHeight = -static_cast<LONG>(std::lround(font.points * dpi_ / 72.0));
    // Arial Black has one weight, the heaviest; a stand-in face shows it so.
    face.lfWeight = font.bold ? FW_BOLD : font.family == "Arial Black" ? FW_BLACK : FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfQuality = CLEARTYPE_QUALITY;
    face.lfOutPrecision = OUT_TT_PRECIS;
    const std::wstring family = Widen(font.family);
    family.copy(face.lfFaceName, std::min<std::size_t>(family.size(), LF_FACESIZE - 1));
  }
  if (!faceName.empty()) {
    std::fill(std::begin(face.lfFaceName), std::end(face.lfFaceName), L'\0');
    faceName.copy(face.lfFaceName, std::min<std::size_t>(faceName.size(), LF_FACESIZE - 1));
  }
  HFONT handle = CreateFontIndirectW(&face);
  fonts_.push_back({font, faceName, handle});
  return handle;
}

void Form::PickFace(Control& control) {
  const layout::Font& own = control.row->font.family.empty() ? layout_.font : control.row->font;
  const Kind kind = control.row->kind;
  if (control.window == nullptr || (kind != Kind::kCombo && kind != Kind::kList)) {
    control.face = FaceFor(own, control.text);
  } else {
    std::wstring text = control.text;
    const auto count = SendMessageW(control.window, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const auto length = SendMessageW(control.window, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
      if (length <= 0) continue;
      std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(control.window, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry.data()));
      entry.resize(static_cast<std::size_t>(length));
      text += entry;
    }
    control.face = FaceFor(own, text);
  }
  HFONT font = FontFor(own, control.face);
  if (font == control.font) return;
  control.font = font;
  if (control.window != nullptr) SetFont(control);
}

std::wstring Form::FaceFor(const layout::Font& font, const std::wstring& text) {
  auto known = std::find_if(known_.begin(), known_.end(), [&](const KnownLetters& k) { return k.font == font; });
  if (known == known_.end()) known = known_.insert(known_.end(), KnownLetters{font, {}});
  const auto has = [&](wchar_t c) {
    return IsMark(c) || std::binary_search(known->letters.begin(), known->letters.end(), c);
  };
  if (std::all_of(text.begin(), text.end(), has)) return {};
  const std::wstring drawn = Drawn(text);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontFor(font));
  // Asked with the text: the printable ASCII letters, once for each face,
  // so that the numbers it is given next are known to it already.
  std::wstring asked = drawn;
  if (known->letters.empty())
    for (wchar_t c = 0x20; c < 0x7F; ++c) asked += c;
  const std::wstring missing = Lacking(dc, asked);
  std::wstring lacking;
  for (wchar_t c : drawn)
    if (missing.find(c) != std::wstring::npos) lacking += c;
  for (wchar_t c : asked)
    if (missing.find(c) == std::wstring::npos) known->letters += c;
  std::sort(known->letters.begin(), known->letters.end());
  known->letters.erase(std::unique(known->letters.begin(), known->letters.end()), known->letters.end());
  std::wstring found;
  if (!lacking.empty()) {
    const auto cached = std::find_if(faces_.begin(), faces_.end(),
                                     [&](const CachedFace& face) { return face.font == font && face.text == drawn; });
    if (cached != faces_.end()) {
      found = cached->face;
    } else {
      LOGFONTW base{};
      GetObjectW(FontFor(font), sizeof(base), &base);
      // A face of the same size and weight, installed (the system gives
      // that face, not a stand-in), with every letter of the text: the
      // text's width in it; -1 where it is none such.
      auto widthIn = [&](const std::wstring& name) -> LONG {
        LOGFONTW trial = base;
        std::fill(std::begin(trial.lfFaceName), std::end(trial.lfFaceName), L'\0');
        name.copy(trial.lfFaceName, std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
        HFONT made = CreateFontIndirectW(&trial);
        if (made == nullptr) return -1;
        SelectObject(dc, made);
        wchar_t given[LF_FACESIZE]{};
        GetTextFaceW(dc, LF_FACESIZE, given);
        SIZE size{-1, 0};
        if (lstrcmpiW(given, trial.lfFaceName) == 0 && Lacking(dc, drawn).empty())
          GetTextExtentPoint32W(dc, drawn.c_str(), static_cast<int>(drawn.size()), &size);
        SelectObject(dc, old);
        DeleteObject(made);
        return size.cx;
      };
      const Script script = ScriptOf(lacking);
      for (const wchar_t* name : script.faces)
        if (found.empty() && widthIn(name) >= 0) found = name;
      if (found.empty()) {
        // Else, of the installed faces for the script that have them, the
        // one that draws the text narrowest, as near as may be to the room
        // the row's face was given; a face for several scripts that names
        // this one before the others.
        LOGFONTW wanted{};
        wanted.lfCharSet = script.charset;
        std::vector<std::wstring> names;
        EnumFontFamiliesExW(dc, &wanted, AddFamily, reinterpret_cast<LPARAM>(&names), 0);
        if (!script.region.empty())
          std::stable_partition(names.begin(), names.end(), [&](const std::wstring& name) {
            return name.find(script.region) != std::wstring::npos;
          });
        LONG narrowest = -1;
        for (const std::wstring& name : names) {
          const LONG width = widthIn(name);
          if (width >= 0 && (narrowest < 0 || width < narrowest)) narrowest = width, found = name;
        }
      }
      faces_.push_back({font, drawn, found});
    }
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return found;
}

void Form::Rescale(int dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  // The buffers hold the old fonts, and their sizes change.
  for (PaintBuffer& buffer : buffers_) buffer.Release();
  buffers_.clear();
  std::vector<CachedFont> old = std::move(fonts_);
  fonts_.clear();
  for (auto& control : controls_) {
    const layout::Font& font = control->row->font.family.empty() ? layout_.font : control->row->font;
    control->measuredIn = nullptr;  // its old font's handle may be given again
    control->font = FontFor(font, control->face);
    if (control->window != nullptr) SetFont(*control);
    if (!control->pictureResources.empty()) LoadPictures(*control);
  }
  for (const CachedFont& font : old) DeleteObject(font.handle);
  Place();
  InvalidateRect(window_, nullptr, FALSE);
}

void Form::Place() {
  for (auto& control : controls_) {
    const layout::Row& row = *control->row;
    const layout::Box box = layout::ToPixels(layout_, row, direction_, dpi_);
    control->place = {box.left, box.top, box.left + box.width, box.top + box.height};
    if (tips_ != nullptr && (!control->tip.empty() || (row.kind == Kind::kLabel && row.fitsLine))) {
      TOOLINFOW tool{};
      tool.cbSize = TTTOOLINFOW_V1_SIZE;
      tool.hwnd = ContainerWindow(*control);
      tool.uId = reinterpret_cast<UINT_PTR>(control.get());
      tool.rect = control->place;
      SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (row.kind == Kind::kLabel && row.align == layout::Align::kWrap) FitText(*control);
    if (row.kind == Kind::kLabel && row.fitsLine) FitLine(*control);
    if (control->window == nullptr) continue;
    const RECT& r = control->place;
    int height = r.bottom - r.top;
    if (row.kind == Kind::kCombo || row.kind == Kind::kList) {
      // The selection field keeps the table's height; the window also holds
      // the dropped list below it.
      SendMessageW(control->window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, height - 6));
      height *= 9;
    }
    SetWindowPos(control->window, nullptr, r.left, r.top, r.right - r.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (row.kind == Kind::kCombo || row.kind == Kind::kList) FitDroppedWidth(*control);
  }
}

void Form::FitDroppedWidth(Control& list) {
  PickFace(list);
  const auto count = SendMessageW(list.window, CB_GETCOUNT, 0, 0);
  HDC dc = GetDC(list.window);
  HGDIOBJ oldFont = SelectObject(dc, list.font);
  LONG widest = 0;
  for (LRESULT i = 0; i < count; ++i) {
    const auto length = SendMessageW(list.window, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length <= 0) continue;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list.window, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(length), &size);
    widest = std::max(widest, size.cx);
  }
  SelectObject(dc, oldFont);
  ReleaseDC(list.window, dc);
  // The entry's margins and the list's borders, and the scroll bar beside it.
  const int needed = static_cast<int>(widest) + MulDiv(8, dpi_, 96) + GetSystemMetrics(SM_CXVSCROLL);
  const int box = list.place.right - list.place.left;
  SendMessageW(list.window, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max(needed, box)), 0);
}

// A linear search in table order; if a name occurs twice the first row wins, and an unknown name
// gives nullptr.
Control* Form::Find(std::string_view name) {
  for (auto& control : controls_)
    if (control->row->name == name) return control.get();
  return nullptr;
}

const Control* Form::Find(std::string_view name) const {
  return const_cast<Form*>(this)->Find(name);
}

Control* Form::FindByWindow(HWND window) {
  if (window == nullptr) return nullptr;
  for (auto& control : controls_) {
    if (control->window == nullptr) continue;
    if (control->window == window || control->focusWindow == window) return control.get();
    if (control->row->kind == Kind::kCombo || control->row->kind == Kind::kList) {
      // The dropped list is a separate window that neither handle of the control covers, so the
      // combo has to be asked for it.
      COMBOBOXINFO info{};
      info.cbSize = sizeof(info);
      if (GetComboBoxInfo(control->window, &info) && (info.hwndList == window || info.hwndItem == window))
        return control.get();
    }
  }
  return nullptr;
}

}  // namespace win32
