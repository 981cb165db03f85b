// The controls built from the three windows' tables, on real windows under
// the system's (or Wine's) window manager: kinds, styles, texts, places at
// several dpi, stacking, the keyboard order, option groups, focus moves,
// what is under the mouse and what is drawn.
#include "win32/form.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "about/layout.h"
#include "counter/layout.h"
#include "options/layout.h"
#include "win32/resources.h"
#include "win32/text.h"

namespace {

using layout::Kind;
using win32::Control;
using win32::Form;

// A top-level window that holds a form and lets it paint and colour, as
// the program's windows do.
class Host {
public:
  explicit Host(const layout::Form& table) {
    static const ATOM registered = [] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = &Host::Proc;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"SpanwrightFormTest";
      windowClass.style = CS_DBLCLKS;
      return RegisterClassW(&windowClass);
    }();
    (void)registered;
    window_ = CreateWindowExW(0, L"SpanwrightFormTest", L"test", WS_POPUP | WS_CLIPCHILDREN, 20, 20, 400, 300,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
    form_ = std::make_unique<Form>(window_, table);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form_.get()));
    const SIZE size = form_->ClientSize(form_->Dpi());
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
  }
  ~Host() {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  Form& form() { return *form_; }
  Control& operator[](std::string_view name) {
    Control* control = form_->Find(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  HWND window() const { return window_; }

  // What the window shows, drawn through WM_PRINTCLIENT into a bitmap.
  std::vector<COLORREF> Capture(HWND container, SIZE& size) {
    RECT client;
    GetClientRect(container, &client);
    size = {client.right, client.bottom};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(container, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
  }

private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (LRESULT result = 0; form != nullptr && form->Handle(message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  std::unique_ptr<Form> form_;
};

std::wstring ClassOf(HWND window) {
  wchar_t name[64]{};
  GetClassNameW(window, name, 64);
  return name;
}

LONG StyleOf(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

const layout::Form* const kTables[] = {&counter::kForm, &options::kForm, &about::kForm};

TEST(Form, EveryRowBecomesItsControl) {
  for (const layout::Form* table : kTables) {
    Host host(*table);
    for (const layout::Row& row : table->rows) {
      SCOPED_TRACE(std::string(table->name) + "." + std::string(row.name));
      const Control& control = host[row.name];
      ASSERT_EQ(control.row, &row);
      const bool drawn = row.kind == Kind::kLabel || row.kind == Kind::kImage || row.kind == Kind::kLine;
      ASSERT_EQ(control.IsDrawn(), drawn);
      if (drawn) {
        EXPECT_EQ(win32::Narrow(control.text), row.text);
        EXPECT_EQ(control.shown, (row.state & layout::kHidden) == 0);
        continue;
      }
      const HWND parent = row.parent.empty() ? host.window() : host[row.parent].window;
      EXPECT_EQ(GetParent(control.window), parent);
      EXPECT_EQ((StyleOf(control.window) & WS_VISIBLE) != 0, (row.state & layout::kHidden) == 0);
      EXPECT_EQ(IsWindowEnabled(control.window) != FALSE, (row.state & layout::kDisabled) == 0);
      const LONG style = StyleOf(control.window);
      switch (row.kind) {
        case Kind::kButton:
          EXPECT_EQ(ClassOf(control.window), L"Button");
          EXPECT_EQ(style & BS_TYPEMASK, row.background != layout::kNoColour ? BS_OWNERDRAW : BS_PUSHBUTTON);
          EXPECT_EQ(host.form().Text(control), row.text);
          break;
        case Kind::kCheck:
        case Kind::kOption:
          EXPECT_EQ(style & BS_TYPEMASK, row.kind == Kind::kCheck ? BS_AUTOCHECKBOX : BS_RADIOBUTTON);
          EXPECT_EQ(host.form().IsChecked(control), (row.state & layout::kChecked) != 0);
          EXPECT_EQ(host.form().Text(control), row.text);
          break;
        case Kind::kText:
          EXPECT_EQ(ClassOf(control.window), L"Edit");
          EXPECT_EQ((style & ES_RIGHT) != 0, row.align == layout::Align::kRight);
          if (row.maxLength > 0) {
            EXPECT_EQ(SendMessageW(control.window, EM_GETLIMITTEXT, 0, 0), row.maxLength);
          }
          EXPECT_EQ(host.form().Text(control), row.text);
          break;
        case Kind::kCombo:
        case Kind::kList:
          EXPECT_EQ(ClassOf(control.window), L"ComboBox");
          EXPECT_EQ(style & 3, row.kind == Kind::kCombo ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
          EXPECT_EQ(host.form().Text(control), row.text);
          if (row.kind == Kind::kCombo) {
            EXPECT_NE(control.focusWindow, control.window);  // its edit box
          }
          break;
        case Kind::kFrame:
        case Kind::kPanel:
          EXPECT_EQ(ClassOf(control.window), L"SpanwrightFrame");
          EXPECT_EQ(win32::Narrow(control.text), row.text);
          break;
        default:
          ADD_FAILURE() << "drawn kind with a window";
      }
    }
  }
}

// A control's place within its container, in pixels.
RECT PlaceOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(Form, PlacesAndFontsFollowTheDpi) {
  Host host(options::kForm);
  for (int dpi : {96, 144, 192, 120}) {
    SCOPED_TRACE(dpi);
    host.form().Rescale(dpi);
    EXPECT_EQ(host.form().Dpi(), dpi);
    const SIZE client = host.form().ClientSize(dpi);
    EXPECT_EQ(client.cx, layout::ToPixels(6255, dpi));
    EXPECT_EQ(client.cy, layout::ToPixels(3510, dpi));
    for (const char* name : {"cmdDone", "fraSource", "txtYear_0", "optPM_1", "chkYear", "fraSpc_1"}) {
      const layout::Row& row = *host[name].row;
      const RECT r = PlaceOf(host[name].window);
      EXPECT_EQ(r.left, layout::ToPixels(row.left, dpi)) << name;
      EXPECT_EQ(r.top, layout::ToPixels(row.top, dpi)) << name;
      EXPECT_EQ(r.right - r.left, layout::ToPixels(row.width, dpi)) << name;
      EXPECT_EQ(r.bottom - r.top, layout::ToPixels(row.height, dpi)) << name;
    }
    // A drawn label's box and every font follow too.
    const Control& colon = host["lblColon_1"];
    EXPECT_EQ(colon.place.left, layout::ToPixels(1920, dpi));
    LOGFONTW font{};
    GetObjectW(host["txtYear_0"].font, sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, -static_cast<LONG>(std::lround(9.75 * dpi / 72.0)));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(host["txtYear_0"].window, WM_GETFONT, 0, 0)), host["txtYear_0"].font);
    GetObjectW(host["fraSource"].font, sizeof(font), &font);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Times New Roman");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
  }
}

TEST(Form, WindowsStackAsTheTableLists) {
  Host host(options::kForm);
  // Within each container, every window lies above the next one listed.
  std::vector<std::pair<const Control*, HWND>> seen;
  for (const auto& control : host.form().Controls()) {
    if (control->window == nullptr) continue;
    for (const auto& [earlier, window] : seen) {
      if (earlier->container != control->container) continue;
      bool below = false;
      for (HWND next = GetWindow(window, GW_HWNDNEXT); next != nullptr; next = GetWindow(next, GW_HWNDNEXT))
        below = below || next == control->window;
      EXPECT_TRUE(below) << control->row->name << " should lie below " << earlier->row->name;
    }
    seen.emplace_back(control.get(), control->window);
  }
}

std::vector<std::string> TabCycle(Form& form, const char* from, bool forward) {
  std::vector<std::string> names;
  const Control* at = form.Find(from);
  for (int i = 0; i < 40; ++i) {
    at = form.NextTabStop(at, forward);
    if (at == nullptr) break;
    names.emplace_back(at->row->name);
    if (at->row->name == from) break;
  }
  return names;
}

TEST(Form, TabFollowsTheKeyboardColumnPastWhatCannotTakeTheFocus) {
  Host host(options::kForm);
  Form& form = host.form();
  // Without rules of the window's own: every shown and enabled control in
  // the table's keyboard order, the hidden message editor's left out.
  form.Show(host["fraSpc_1"], false);
  form.Enable(host["fraTimeZone"], false);
  const std::vector<std::string> order = {
      "optTgtSpc_0", "txtYear_0", "cmbMonth_0", "cmbDay_0", "optAM_0", "optPM_0", "txtHour_0", "txtMin_0",
      "txtSec_0", "cmdDone", "optTgtNow_1", "optTgtSpc_1", "chkTimeZone", "chkYear", "cmdMsg_1", "cmdMsg_0",
      "optTgtNow_0"};
  EXPECT_EQ(TabCycle(form, "optTgtNow_0", true), order);
  std::vector<std::string> back(order.rbegin() + 1, order.rend());
  back.push_back("optTgtNow_0");
  EXPECT_EQ(TabCycle(form, "optTgtNow_0", false), back);

  // Where the window's rules name the next stop, Tab goes there.
  form.SetTabStops([](std::string_view from, bool forward) -> std::string_view {
    return from == "txtYear_0" && forward ? "chkYear" : "";
  });
  form.Focus(host["txtYear_0"]);
  ASSERT_EQ(GetFocus(), host["txtYear_0"].window);
  SendMessageW(host["txtYear_0"].window, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(GetFocus(), host["chkYear"].window);
  SendMessageW(host["chkYear"].window, WM_KEYDOWN, VK_TAB, 0);  // the rules name none: it stays
  EXPECT_EQ(GetFocus(), host["chkYear"].window);
}

TEST(Form, OptionButtonsOfAContainerAreOneGroup) {
  Host host(options::kForm);
  Form& form = host.form();
  form.Select(host["optPM_0"]);
  EXPECT_TRUE(form.IsChecked(host["optPM_0"]));
  EXPECT_FALSE(form.IsChecked(host["optAM_0"]));
  EXPECT_TRUE(form.IsChecked(host["optAM_1"]));      // the other side's pair
  EXPECT_TRUE(form.IsChecked(host["optTgtNow_0"]));  // the same side's other pair
  // An arrow key moves the focus and the choice to the other of the pair.
  form.Focus(host["optPM_0"]);
  SendMessageW(host["optPM_0"].window, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_TRUE(form.IsChecked(host["optAM_0"]));
  EXPECT_FALSE(form.IsChecked(host["optPM_0"]));
  EXPECT_EQ(GetFocus(), host["optAM_0"].window);
}

TEST(Form, FocusMovesBetweenItsControlsCountAndOthersDoNot) {
  Host host(options::kForm);
  Form& form = host.form();
  std::vector<std::pair<std::string, bool>> seen;
  form.OnFocus([&](Control& control, bool entered) { seen.emplace_back(control.row->name, entered); });
  form.Focus(host["txtYear_0"]);
  ASSERT_EQ(GetFocus(), host["txtYear_0"].window) << "the window could not take the focus";
  seen.clear();

  form.Focus(host["cmbMonth_0"]);  // into a combo box's own edit box
  form.MoveFocus(true);             // Tab to the day
  using Moves = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(seen, (Moves{{"txtYear_0", false}, {"cmbMonth_0", true}, {"cmbMonth_0", false}, {"cmbDay_0", true}}));
  EXPECT_EQ(GetFocus(), host["cmbDay_0"].focusWindow);

  // Another window taking the focus and handing it back is no move.
  seen.clear();
  HWND other = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(other);
  SetFocus(other);
  DestroyWindow(other);
  SetForegroundWindow(host.window());
  form.Focus(host["cmbDay_0"]);
  EXPECT_TRUE(seen.empty());
}

TEST(Form, SurfaceUnderThePointerFollowsTheStacking) {
  struct Case {
    const layout::Form* table;
    int x, y;  // twips
    const char* surface;  // nullptr: the window's background
  };
  const Case cases[] = {
      {&counter::kForm, 2000, 600, "lblDispTime"},  // over the picture
      {&counter::kForm, 1000, 700, "Image1"},       // left of the time, below the days
      {&counter::kForm, 900, 300, "lblDispDay"},
      {&counter::kForm, 400, 300, nullptr},         // the globe is hidden until the first tick
      {&counter::kForm, 4900, 1500, nullptr},
      {&options::kForm, 2900, 400, "fraSource"},
      {&options::kForm, 120 + 120 + 1330, 240 + 960 + 700, "lblColon_0"},
      {&options::kForm, 2640 + 700, 2640 + 50, "lblZone_0"},
      {&options::kForm, 6200, 3450, nullptr},
      {&about::kForm, 1500, 1250, "lblContact_0"},
      {&about::kForm, 100, 1200, "Image1"},
      {&about::kForm, 2000, 722, "Line1"},
  };
  for (const Case& c : cases) {
    Host host(*c.table);
    const POINT point{layout::ToPixels(c.x, host.form().Dpi()), layout::ToPixels(c.y, host.form().Dpi())};
    const Control* hit = host.form().SurfaceAt(point);
    const std::string got = hit != nullptr ? std::string(hit->row->name) : "(background)";
    EXPECT_EQ(got, c.surface != nullptr ? c.surface : "(background)") << c.table->name << " at " << c.x << "," << c.y;
  }
  Host counter(counter::kForm);
  counter.form().Show(counter["imgGlobe"], true);
  const POINT globe{layout::ToPixels(400, 96), layout::ToPixels(300, 96)};
  EXPECT_EQ(counter.form().SurfaceAt(globe), &counter["imgGlobe"]);
}

// The tips' control is made when the pointer first comes over a row that
// has a tip, not before (nor over a row without one), and follows every row
// that has one from then on.
TEST(Form, RowsWithATipShowIt) {
  Host host(counter::kForm);
  host.form().Show(host["imgGlobe"], true);
  const auto moveTo = [&host](int twipsX, int twipsY) {
    const int x = layout::ToPixels(twipsX, host.form().Dpi()), y = layout::ToPixels(twipsY, host.form().Dpi());
    SendMessageW(host.window(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  };
  EXPECT_EQ(host.form().Tips(), nullptr);
  moveTo(3000, 1400);  // the message, whole: no tip to show
  EXPECT_EQ(host.form().Tips(), nullptr);
  moveTo(400, 300);  // the globe
  ASSERT_NE(host.form().Tips(), nullptr);
  EXPECT_EQ(SendMessageW(host.form().Tips(), TTM_GETTOOLCOUNT, 0, 0), 2);  // the globe, and the message when cut
  wchar_t text[80]{};
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V1_SIZE;
  tool.hwnd = host.window();
  tool.uId = reinterpret_cast<UINT_PTR>(&host["imgGlobe"]);
  tool.lpszText = text;
  SendMessageW(host.form().Tips(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(std::wstring(text), L"About");
  ASSERT_TRUE(SendMessageW(host.form().Tips(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(tool.rect.left, layout::ToPixels(240, 96));
  host.form().Rescale(192);
  SendMessageW(host.form().Tips(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(tool.rect.left, layout::ToPixels(240, 192));  // the tip's place follows the dpi
  moveTo(3000, 1400);
  EXPECT_EQ(SendMessageW(host.form().Tips(), TTM_GETTOOLCOUNT, 0, 0), 2);  // made once
  Host options(options::kForm);
  SendMessageW(options.window(), WM_MOUSEMOVE, 0, MAKELPARAM(40, 40));
  EXPECT_EQ(options.form().Tips(), nullptr);
}

TEST(Form, LabelsAreDrawnTransparentInTheirColour) {
  Host host(counter::kForm);
  const COLORREF green = RGB(0, 128, 0);
  host.form().SetBackground([&](HDC dc, const RECT& client) {
    HBRUSH brush = CreateSolidBrush(green);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
  });
  host.form().SetText(host["lblDispTime"], "12:34:56");
  SIZE size{};
  const std::vector<COLORREF> pixels = host.Capture(host.window(), size);
  const RECT box = host["lblDispTime"].place;
  int yellow = 0, other = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = std::max<LONG>(box.left, layout::ToPixels(840 + 1485, 96)); x < box.right; ++x) {
      const COLORREF pixel = pixels[static_cast<std::size_t>(y * size.cx + x)];
      if (pixel == RGB(255, 255, 0)) ++yellow;
      else if (pixel != green) ++other;  // the glyphs' smoothed edges
    }
  }
  EXPECT_GT(yellow, 200);  // a 36 point text
  EXPECT_LT(other, yellow);
  EXPECT_EQ(pixels[static_cast<std::size_t>((box.bottom - 2) * size.cx + box.right - 2)], green);
}

// What PaintTo draws of `area` into a 32-bit bitmap of the container's
// client size that holds kUntouched everywhere before.
constexpr DWORD kUntouched = 0x00010203;

std::vector<DWORD> PaintedArea(Form& form, HWND container, const RECT& area) {
  RECT client;
  GetClientRect(container, &client);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  EXPECT_NE(bitmap, nullptr);
  if (bitmap == nullptr) return {};
  auto* pixels = static_cast<DWORD*>(bits);
  const std::size_t count = static_cast<std::size_t>(client.right) * static_cast<std::size_t>(client.bottom);
  std::fill(pixels, pixels + count, kUntouched);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  form.PaintTo(container, dc, area);
  GdiFlush();
  std::vector<DWORD> painted(pixels, pixels + count);
  for (DWORD& pixel : painted) pixel &= 0x00FFFFFF;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return painted;
}

// A part of a window or frame painted on its own (as a tick repaints the
// globe alone) shows exactly what the whole paint shows there, and nothing
// outside it is touched: the background, labels, pictures, lines and a
// frame's border and caption all land at their places.
TEST(Form, APaintedPartMatchesTheWholePaint) {
  struct Case {
    const layout::Form* table;
    const char* container;  // "": the window itself
  };
  const Case cases[] = {{&counter::kForm, ""}, {&options::kForm, "fraSource"},
                        {&about::kForm, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table->name) + "." + c.container);
    Host host(*c.table);
    Form& form = host.form();
    if (c.table == &counter::kForm) {
      // A background that differs from pixel to pixel, so that a part
      // painted off its place shows.
      form.SetBackground([](HDC dc, const RECT& client) {
        for (int y = 0; y < client.bottom; y += 3) {
          for (int x = 0; x < client.right; x += 5) {
            const RECT cell{x, y, x + 5, y + 3};
            HBRUSH brush = CreateSolidBrush(RGB(x % 256, y % 256, (x + y) % 256));
            FillRect(dc, &cell, brush);
            DeleteObject(brush);
          }
        }
      });
      std::vector<int> frames;
      for (int frame = 0; frame < 8; ++frame) frames.push_back(SPANWRIGHT_GLOBE_BASE + 10 * frame);
      form.SetPictures(host["imgGlobe"], std::move(frames), 32, 32);
      form.ShowPicture(host["imgGlobe"], 3);
      form.Show(host["imgGlobe"], true);
      form.SetText(host["lblDispTime"], "12:34:56");
    }
    const Control* holder = *c.container != '\0' ? &host[c.container] : nullptr;
    const HWND container = holder != nullptr ? holder->window : host.window();
    RECT client;
    GetClientRect(container, &client);
    const std::vector<DWORD> whole = PaintedArea(form, container, client);
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(std::count(whole.begin(), whole.end(), kUntouched), 0);
    // The places of what the container draws, each moved a little so that
    // it straddles its edges, a band across the middle and a corner (a
    // frame's border and caption).
    std::vector<RECT> areas = {{client.right / 5, client.bottom / 3, client.right * 3 / 4, client.bottom / 2},
                               {2, 1, client.right / 2, client.bottom / 4}};
    for (const auto& control : form.Controls())
      if (control->container == holder && control->IsDrawn()) {
        RECT moved = control->place;
        OffsetRect(&moved, 3, -2);
        areas.push_back(moved);
      }
    for (const RECT& area : areas) {
      SCOPED_TRACE(testing::Message() << "area " << area.left << "," << area.top << " - " << area.right << ","
                                      << area.bottom);
      const std::vector<DWORD> part = PaintedArea(form, container, area);
      ASSERT_EQ(part.size(), whole.size());
      int wrong = 0, outside = 0;
      for (LONG y = 0; y < client.bottom; ++y) {
        for (LONG x = 0; x < client.right; ++x) {
          const std::size_t at = static_cast<std::size_t>(y * client.right + x);
          const bool in = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
          if (in && part[at] != whole[at]) ++wrong;
          if (!in && part[at] != kUntouched) ++outside;
        }
      }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(outside, 0);
    }
  }
}

// A label given text after text, as the counter's labels are on every
// tick, is drawn exactly as one given only its last text: its measure,
// face, fitted size and the places of its characters are the last text's.
TEST(Form, ALabelShowsItsLastTextAsIfGivenOnlyThat) {
  struct Case {
    const char* label;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      // Right-aligned, wider than its box (shows its beginning), and back.
      {"lblDispTime", {"12:34:56", "1234567890123456", "7:08"}},
      {"lblDispTime", {"7:08", "1234567890123456"}},
      // A face that lacks letters of the text, then one that has them all.
      {"lblDispDay", {"6940 Days", "6940 \xe6\x97\xa5", "6941 Days"}},
      {"lblDispDay", {"6941 Days", "6940 \xe6\x97\xa5"}},
      // Fitted to its width: cut, then short, then a little longer.
      {"lblMessage", {std::string(60, 'W'), "A", "A message"}},
      {"lblMessage", {"A", std::string(60, 'W')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " ending with " + c.texts.back());
    Host given(counter::kForm);
    for (const std::string& text : c.texts) {
      given.form().SetText(given[c.label], text);
      RECT client;
      GetClientRect(given.window(), &client);
      PaintedArea(given.form(), given.window(), client);  // each text drawn in turn
    }
    Host fresh(counter::kForm);
    fresh.form().SetText(fresh[c.label], c.texts.back());
    RECT client;
    GetClientRect(fresh.window(), &client);
    const std::vector<DWORD> expected = PaintedArea(fresh.form(), fresh.window(), client);
    const std::vector<DWORD> shown = PaintedArea(given.form(), given.window(), client);
    ASSERT_EQ(shown.size(), expected.size());
    std::size_t different = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) different += shown[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(different, 0u);
  }
}

TEST(Form, ColouredButtonsAndBoxes) {
  Host host(options::kForm);
  // A button's own face colour, drawn by the form.
  RedrawWindow(host.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HWND done = host["cmdDone"].window;
  HDC dc = GetDC(done);
  RECT r;
  GetClientRect(done, &r);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, r.right, r.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SendMessageW(done, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  EXPECT_EQ(GetPixel(memory, 6, r.bottom / 2), RGB(0x80, 0xFF, 0xFF));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(done, dc);

  // A box's and an option button's colours as the system asks for them.
  struct Case {
    const char* name;
    UINT message;
    COLORREF background, text;
  };
  const Case cases[] = {{"txtYear_1", WM_CTLCOLOREDIT, RGB(0xFF, 0xE0, 0xC0), CLR_INVALID},
                        {"cmbMonth_0", WM_CTLCOLOREDIT, RGB(0xFF, 0xFF, 0x80), CLR_INVALID},
                        {"optTgtNow_0", WM_CTLCOLORSTATIC, RGB(0, 0, 0), RGB(0x80, 0xFF, 0xFF)},
                        {"chkYear", WM_CTLCOLORSTATIC, RGB(0, 0, 0), RGB(0x80, 0xFF, 0x80)}};
  for (const Case& c : cases) {
    HDC screen = GetDC(nullptr);
    HWND asking = host[c.name].focusWindow;
    const auto brush = reinterpret_cast<HBRUSH>(host.form().Colours(c.message, screen, asking));
    ASSERT_NE(brush, nullptr) << c.name;
    LOGBRUSH logical{};
    GetObjectW(brush, sizeof(logical), &logical);
    EXPECT_EQ(logical.lbColor, c.background) << c.name;
    EXPECT_EQ(GetBkColor(screen), c.background) << c.name;
    if (c.text != CLR_INVALID) {
      EXPECT_EQ(GetTextColor(screen), c.text) << c.name;
    }
    ReleaseDC(nullptr, screen);
  }
  EXPECT_EQ(host.form().Colours(WM_CTLCOLOREDIT, nullptr, host["txtMsg"].window), 0);  // the system's
}

// A face the form draws wears its dotted focus rectangle whenever the
// button has the focus, also where the system asks for none (Windows does
// until a key is pressed), as the buttons look on every desktop.
TEST(Form, ADrawnButtonAlwaysShowsItsFocus) {
  Host host(options::kForm);
  Form& form = host.form();
  HWND done = host["cmdDone"].window;
  RECT r;
  GetClientRect(done, &r);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  auto dotsOnTheFocusRow = [&](UINT state) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = done;
    item.hDC = memory;
    item.rcItem = r;
    EXPECT_TRUE(form.DrawButton(item));
    // The rectangle's top row lies 3 pixels inside the black frame.
    const int y = 1 + MulDiv(3, form.Dpi(), 96);
    int dots = 0;
    for (int x = r.right / 4; x < r.right * 3 / 4; ++x)
      if (GetPixel(memory, x, y) != RGB(0x80, 0xFF, 0xFF)) ++dots;
    return dots;
  };
  EXPECT_EQ(dotsOnTheFocusRow(0), 0);  // no focus: the bare face
  const int focused = dotsOnTheFocusRow(ODS_FOCUS);
  EXPECT_GT(focused, r.right / 8);
  EXPECT_EQ(dotsOnTheFocusRow(ODS_FOCUS | ODS_NOFOCUSRECT), focused);
  EXPECT_EQ(dotsOnTheFocusRow(ODS_FOCUS | ODS_NOFOCUSRECT | ODS_NOACCEL), focused);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// The button Enter presses wears the classic default frame, one black pixel
// all round outside its raised edge, whether it has the focus or not; any
// other drawn push button wears it while it has the focus, as push buttons
// do on Windows.
TEST(Form, TheDefaultButtonAndAFocusedOneWearTheDefaultFrame) {
  Host host(options::kForm);
  Form& form = host.form();
  struct Case {
    const char* button;
    UINT state;
    bool framed;
  };
  const Case cases[] = {{"cmdDone", 0, true},           {"cmdDone", ODS_FOCUS, true},
                        {"cmdDone", ODS_SELECTED, true}, {"cmdCloseMsg", 0, false},
                        {"cmdCloseMsg", ODS_FOCUS, true}, {"cmdCloseMsg", ODS_SELECTED | ODS_FOCUS, true}};
  const COLORREF black = RGB(0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " in state " << c.state);
    HWND button = host[c.button].window;
    RECT r;
    GetClientRect(button, &r);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = c.state;
    item.hwndItem = button;
    item.hDC = memory;
    item.rcItem = r;
    EXPECT_TRUE(form.DrawButton(item));
    // The outermost ring, and the top and left of the ring inside it where
    // the edge shows its light (raised) or its grey (pressed) side.
    int blackOnTheRing = 0, ring = 0, blackTopLeft = 0, blackInside = 0;
    for (int x = 0; x < r.right; ++x)
      for (int y : {0, static_cast<int>(r.bottom) - 1}) {
        ++ring;
        blackOnTheRing += GetPixel(memory, x, y) == black ? 1 : 0;
        if (y == 0) blackTopLeft += GetPixel(memory, x, y) == black ? 1 : 0;
      }
    for (int y = 1; y + 1 < r.bottom; ++y)
      for (int x : {0, static_cast<int>(r.right) - 1}) {
        ++ring;
        blackOnTheRing += GetPixel(memory, x, y) == black ? 1 : 0;
        if (x == 0) blackTopLeft += GetPixel(memory, x, y) == black ? 1 : 0;
      }
    for (int x = 2; x + 2 < r.right; ++x) blackInside += GetPixel(memory, x, 1) == black ? 1 : 0;
    for (int y = 2; y + 2 < r.bottom; ++y) blackInside += GetPixel(memory, 1, y) == black ? 1 : 0;
    if (c.framed) {
      EXPECT_EQ(blackOnTheRing, ring);
      EXPECT_EQ(blackInside, 0);  // the edge lies inside the frame
    } else {
      EXPECT_EQ(blackTopLeft, 0);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }
}

// The height a wrapped label's text takes in `font` across the label's
// width, as its container draws it.
LONG WrappedHeight(const Control& label, HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT needed{0, 0, label.place.right - label.place.left, 0};
  DrawTextW(dc, label.text.c_str(), static_cast<int>(label.text.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_LEFT | DT_TOP | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return needed.bottom;
}

// The same face as `font`, `pixels` high.
HFONT Resized(HFONT font, LONG pixels) {
  LOGFONTW face{};
  GetObjectW(font, sizeof(face), &face);
  face.lfHeight = -pixels;
  return CreateFontIndirectW(&face);
}

// The options dialog's help text wraps inside its box; where the face is
// wider than the one the layout was drawn for, it takes a smaller size that
// fits, at every dpi, and no smaller than it needs: a pixel more would not
// fit. A shorter text takes the table's size again.
TEST(Form, AWrappedLabelFitsItsBoxAtEveryDpi) {
  Host host(options::kForm);
  Form& form = host.form();
  Control& help = host["lblMsghelp"];
  const std::string english(help.row->text);
  const double points = options::kForm.font.points;
  struct Case {
    int dpi;
    std::string text;
  };
  const Case cases[] = {{96, english}, {144, english}, {192, english}, {120, english},
                        {144, "Short."}, {96, english}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.text);
    form.Rescale(c.dpi);
    form.SetText(help, c.text);
    const LONG height = help.place.bottom - help.place.top;
    const LONG own = std::lround(points * c.dpi / 72.0);
    EXPECT_EQ(height, layout::ToPixels(help.row->height, c.dpi));
    EXPECT_LE(WrappedHeight(help, help.font), height);
    LOGFONTW face{};
    GetObjectW(help.font, sizeof(face), &face);
    const LONG drawn = -face.lfHeight;
    EXPECT_LE(drawn, own);
    EXPECT_GE(drawn, static_cast<LONG>(layout::kFitFloorPoints * c.dpi / 72.0));
    if (c.text == "Short.") {
      EXPECT_EQ(drawn, own);
    }
    if (drawn < own) {
      HFONT larger = Resized(help.font, drawn + 1);
      EXPECT_GT(WrappedHeight(help, larger), height);
      DeleteObject(larger);
    }
  }
}

// A box's text keeps off its border, a right-aligned number as much as a
// left-aligned text, at every dpi: margins of 2 pixels of a 96 dpi screen
// or more on both sides, as the boxes have on every desktop.
TEST(Form, BoxesKeepTheirTextOffTheBorder) {
  Host host(options::kForm);
  for (const int dpi : {96, 144, 192}) {
    host.form().Rescale(dpi);
    for (const auto& control : host.form().Controls()) {
      if (control->row->kind != Kind::kText) continue;
      const auto margins = static_cast<DWORD>(SendMessageW(control->window, EM_GETMARGINS, 0, 0));
      EXPECT_GE(LOWORD(margins), MulDiv(2, dpi, 96)) << control->row->name << " at " << dpi;
      EXPECT_GE(HIWORD(margins), MulDiv(2, dpi, 96)) << control->row->name << " at " << dpi;
      EXPECT_LE(LOWORD(margins) + HIWORD(margins), MulDiv(8, dpi, 96)) << control->row->name << " at " << dpi;
    }
  }
}

// The program's manifest asks for no visual styles: the controls come from
// the classic common controls (before version 6), which draw the colours
// the windows give them.
TEST(Form, ClassicControlsWithoutVisualStyles) {
  Host host(counter::kForm);
  // A button of version 6 measures its ideal size; a classic one does not.
  SIZE ideal{};
  EXPECT_EQ(SendMessageW(host["cmdSetup"].window, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)), FALSE);
}

}  // namespace
