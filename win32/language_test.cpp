// The Windows options dialog in every language of the catalogs, under
// Wine: each caption, the title and the zone entries come from the catalog
// in use, and every text, English included, fits its control as the system
// draws it: a caption inside a button's focus frame, a zone entry beside the
// closed list's arrow, the open list as wide as its entries.
// Texts in Japanese are measured with the CJK face Debian draws them with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "about/layout.h"
#include "counter/daytext.h"
#include "counter/layout.h"
#include "counter/names.h"
#include "options/layout.h"
#include "translation/catalog.h"
#include "translation/translation.h"
#include "win32/form.h"
#include "win32/options_window.h"
#include "win32/text.h"

namespace {

using translation::Catalog;
using win32::Control;

// The program's own English first, then every catalog.
std::vector<std::string> Languages() {
  std::vector<std::string> languages{"en"};
  std::stringstream list(SPANWRIGHT_LANGUAGES);
  for (std::string language; std::getline(list, language, ',');) languages.push_back(language);
  return languages;
}

Catalog CatalogOf(const std::string& language) {
  if (language == "en") return Catalog();
  const auto file = std::filesystem::path(SPANWRIGHT_CATALOG_DIR) / language / "LC_MESSAGES" / "spanwright.mo";
  auto catalog = Catalog::FromFile(file);
  EXPECT_TRUE(catalog.has_value()) << file;
  return catalog ? std::move(*catalog) : Catalog();
}

bool HasCjk(std::wstring_view text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x2E80 && c <= 0xFFEF; });
}

// How far the ink of the text's characters reaches below the baseline.
int InkBelowBaseline(HDC dc, std::wstring_view text) {
  int below = 0;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (wchar_t c : text) {
    GLYPHMETRICS metrics{};
    if (GetGlyphOutlineW(dc, c, GGO_METRICS, &metrics, 0, nullptr, &identity) == GDI_ERROR) continue;
    below = std::max(below, static_cast<int>(metrics.gmBlackBoxY) - static_cast<int>(metrics.gmptGlyphOrigin.y));
  }
  return below;
}

// What a text needs, in pixels, drawn with the control's font (for CJK
// texts, the same size of the CJK face), on one line or wrapped at `width`.
// A wrapped text needs its lines down to the ink of the last one: a CJK
// face's tall ascent and line spacing are not what the system draws with.
SIZE Needed(HFONT font, std::wstring_view text, int width, bool wrap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT cjk = nullptr;
  if (HasCjk(text)) {
    LOGFONTW face{};
    GetObjectW(font, sizeof(face), &face);
    wcscpy_s(face.lfFaceName, L"Noto Sans CJK JP");
    cjk = CreateFontIndirectW(&face);
  }
  HGDIOBJ old = SelectObject(dc, cjk != nullptr ? cjk : font);
  RECT rect{0, 0, width, 0};
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect,
            DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  if (wrap && cjk != nullptr && rect.bottom > 0) {
    // The system draws letters its font lacks from a linked face on that
    // font's baseline and at its line spacing.
    TEXTMETRICW drawn{}, own{};
    GetTextMetricsW(dc, &drawn);
    const int below = InkBelowBaseline(dc, text);
    SelectObject(dc, font);
    GetTextMetricsW(dc, &own);
    const LONG lines = std::max<LONG>(1, rect.bottom / std::max<LONG>(1, drawn.tmHeight));
    rect.bottom = (lines - 1) * own.tmHeight + own.tmAscent + std::max(1, below) + 1;
  }
  SelectObject(dc, old);
  if (cjk != nullptr) DeleteObject(cjk);
  DeleteDC(dc);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The room a kind of control leaves its caption: the check mark and its
// gap, a button's frame and edges, a frame's insets, a list's arrow.
int Room(const layout::Row& row, int width) {
  switch (row.kind) {
    case layout::Kind::kCheck:
    case layout::Kind::kOption: return width - GetSystemMetrics(SM_CXMENUCHECK) - 4;
    // The black frame of the default or focused button, the three pixels to
    // the dotted focus frame inside it, that frame's line, and a pixel of air
    // on each side of the caption.
    case layout::Kind::kButton: return width - 2 * (1 + 3 + 1 + 1);
    case layout::Kind::kFrame: return width - 2 * 8 - 4;
    case layout::Kind::kList:
    case layout::Kind::kCombo: return width - GetSystemMetrics(SM_CXVSCROLL) - 6;
    default: return width;
  }
}

// The characters of `text` the font `font` has no glyph for, as the DC of
// `window` draws them; marks of direction, which no face draws, left out.
std::wstring Lacking(HWND window, HFONT font, std::wstring_view text) {
  std::wstring drawn;
  for (wchar_t c : text)
    if (!(c >= 0x200B && c <= 0x200F) && !(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069)) drawn += c;
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<WORD> glyphs(drawn.size());
  std::wstring lacking;
  if (GetGlyphIndicesW(dc, drawn.c_str(), static_cast<int>(drawn.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
    lacking = L"(no glyphs)";
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if (glyphs[i] == 0xFFFF) lacking += drawn[i];
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return lacking;
}

// A control's texts (its own, and a list's entries), each with the face
// that draws it where that face lacks some of its letters.
std::string Boxes(win32::Form& form, Control& control) {
  std::vector<std::wstring> texts{win32::Widen(form.Text(control))};
  if (!control.drawnText.empty()) texts.push_back(control.drawnText);
  // A frame's caption is drawn by the form, a control's own text by its window.
  const auto kind = control.row->kind;
  const bool own = control.window != nullptr && kind != layout::Kind::kFrame && kind != layout::Kind::kPanel;
  HWND window = control.window != nullptr ? control.window : form.Window();
  HFONT font = own ? reinterpret_cast<HFONT>(SendMessageW(control.window, WM_GETFONT, 0, 0)) : control.font;
  if (kind == layout::Kind::kCombo || kind == layout::Kind::kList) {
    const auto count = SendMessageW(control.window, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const auto length = SendMessageW(control.window, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
      std::wstring entry(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
      SendMessageW(control.window, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry.data()));
      entry.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
      texts.push_back(entry);
    }
  }
  std::string faults;
  for (const std::wstring& text : texts) {
    const std::wstring lacking = Lacking(window, font, text);
    if (lacking.empty()) continue;
    LOGFONTW face{};
    GetObjectW(font, sizeof(face), &face);
    faults += "\n  " + std::string(control.row->name) + " \"" + win32::Narrow(text) + "\" in " +
              win32::Narrow(face.lfFaceName) + " lacks \"" + win32::Narrow(lacking) + "\"";
  }
  return faults;
}

std::string Boxes(win32::Form& form) {
  std::string faults;
  for (auto& control : form.Controls()) faults += Boxes(form, *control);
  return faults;
}

// Every caption's need against its room, the faults in words.
class Fit {
public:
  explicit Fit(int dpi) : dpi_(dpi) {}
  void Check(const layout::Row& row, HFONT font, std::string_view source, std::string_view shown) {
    const int width = layout::ToPixels(row.width, dpi_), height = layout::ToPixels(row.height, dpi_);
    const bool wrap = row.kind == layout::Kind::kLabel && row.align == layout::Align::kWrap;
    const int room = Room(row, width);
    const SIZE need = Needed(font, win32::Widen(shown), room, wrap);
    // A wrapped text's lines: where the English itself takes more lines
    // than its box holds (the face is wider than the one it was laid out
    // for), the translation takes no more than the English.
    const SIZE english = Needed(font, win32::Widen(source), room, wrap);
    if (need.cx <= room && need.cy <= std::max<LONG>(height, english.cy)) return;
    faults_ += "\n  " + std::string(row.name) + " \"" + std::string(shown) + "\": needs " + std::to_string(need.cx) +
               " x " + std::to_string(need.cy) + " of " + std::to_string(room) + " x " + std::to_string(height);
  }
  const std::string& Faults() const { return faults_; }

private:
  int dpi_;
  std::string faults_;
};

// Every row of a window that shows a caption shows the catalog's, and it fits.
std::string CheckCaptions(win32::Form& form, const Catalog& catalog) {
  Fit fit(form.Dpi());
  std::string wrong;
  for (const layout::Row& row : form.Layout().rows) {
    if (row.text.empty() || row.kind == layout::Kind::kText || row.kind == layout::Kind::kCombo) continue;
    Control& control = *form.Find(row.name);
    if (form.Text(control) != catalog.Text(row.text)) wrong += "\n  " + std::string(row.name) + " shows " + form.Text(control);
    fit.Check(row, control.font, row.text, catalog.Text(row.text));
  }
  return wrong + fit.Faults();
}

class WindowsLanguageTest : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override {
    translation::Use(CatalogOf(GetParam()));
    counter_ = CreateWindowExW(0, L"STATIC", L"counter", WS_OVERLAPPEDWINDOW, 300, 300, 342, 134, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    settings_.theSourceTime = "19811228130000";
    settings_.theTargetTime = "Now";
    settings_.SourceTZ = settings_.TargetTZ = "+00:00";
    dialog_ = std::make_unique<win32::OptionsWindow>(counter_, settings_, [](std::string_view) {},
                                                     [](const CounterSettings&) { return 0; });
    ASSERT_TRUE(dialog_->Open());
  }
  void TearDown() override {
    dialog_.reset();
    DestroyWindow(counter_);
    translation::Use(Catalog());
  }
  Control& At(std::string_view name) { return *dialog_->Controls().Find(name); }
  std::wstring EntryText(const Control& list, int index) {
    const auto length = SendMessageW(list.window, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    SendMessageW(list.window, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    return text;
  }

  HWND counter_ = nullptr;
  CounterSettings settings_;
  std::unique_ptr<win32::OptionsWindow> dialog_;
};

TEST_P(WindowsLanguageTest, TextsComeFromTheCatalogAndFit) {
  const Catalog& catalog = translation::Current();
  ASSERT_EQ(catalog.Empty(), GetParam() == "en");
  wchar_t title[256]{};
  GetWindowTextW(dialog_->Handle(), title, 256);
  EXPECT_EQ(std::wstring(title), win32::Widen(catalog.Text(options::kForm.title)));
  std::string faults = CheckCaptions(dialog_->Controls(), catalog);
  Fit fit(dialog_->Controls().Dpi());
  Control& zones = At("cmbTimeZone_0");
  for (std::size_t i = 0; i < options::kZoneEntries.size(); ++i) {
    const std::string_view entry = options::kZoneEntries[i];
    EXPECT_EQ(EntryText(zones, static_cast<int>(i)), win32::Widen(catalog.Text(entry)));
    fit.Check(*zones.row, zones.font, entry, catalog.Text(entry));
  }
  faults += fit.Faults();
  EXPECT_TRUE(faults.empty()) << GetParam() << ":" << faults;
}

// The open list is as wide as its widest entry, with its margins and the
// scroll bar beside it, in every language.
TEST_P(WindowsLanguageTest, TheOpenZoneListShowsItsEntriesWhole) {
  const int dpi = dialog_->Controls().Dpi();
  for (const char* name : {"cmbTimeZone_0", "cmbTimeZone_1"}) {
    Control& zones = At(name);
    LONG widest = 0;
    std::string widestEntry;
    for (std::string_view entry : options::kZoneEntries) {
      const LONG width = Needed(zones.font, win32::Widen(translation::Text(entry)), 1000, false).cx;
      if (width > widest) widest = width, widestEntry = translation::Text(entry);
    }
    const LRESULT dropped = SendMessageW(zones.window, CB_GETDROPPEDWIDTH, 0, 0);
    EXPECT_GE(dropped, widest + 2 * MulDiv(2, dpi, 96) + GetSystemMetrics(SM_CXVSCROLL))
        << GetParam() << " " << name << ": \"" << widestEntry << "\" needs " << widest << " px";
  }
}

// The counter window's and the About box's rows, built on a plain window.
TEST_P(WindowsLanguageTest, TheOtherWindowsCaptionsFit) {
  for (const layout::Form* layout : {&counter::kForm, &about::kForm}) {
    HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    {
      win32::Form form(host, *layout);
      const std::string faults = CheckCaptions(form, translation::Current());
      EXPECT_TRUE(faults.empty()) << GetParam() << " " << layout->name << ":" << faults;
    }
    DestroyWindow(host);
  }
}

// Every text of the options dialog and the counter window, the counter's
// day text for several counts included, is drawn with a face that has all
// its letters: where the row's face lacks them, one that has them.
TEST_P(WindowsLanguageTest, EveryTextIsDrawnWithAFaceThatHasItsLetters) {
  std::string faults = Boxes(dialog_->Controls());
  HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  {
    win32::Form form(host, counter::kForm);
    faults += Boxes(form);
    Control& day = *form.Find(counter::kDayText);
    std::vector<modTimeProcessor::Interval> intervals;
    for (std::int64_t days : {1, 2, 5, 100, 7305}) intervals.push_back({.days = days});
    intervals.push_back({.withYears = true, .years = 20, .yearDays = 1});
    for (const modTimeProcessor::Interval& interval : intervals) {
      form.SetText(day, counter::TranslatedDayText(interval));
      faults += Boxes(form, day);
    }
    // A text the row's face has is drawn with that face, as before.
    form.SetText(day, "12 Days");
    LOGFONTW face{};
    GetObjectW(day.font, sizeof(face), &face);
    EXPECT_EQ(std::wstring(face.lfFaceName), L"Arial Black") << GetParam();
  }
  DestroyWindow(host);
  EXPECT_TRUE(faults.empty()) << GetParam() << ":" << faults;
}

// Arabic and Hebrew mirror the dialog: the source side on the right, the
// buttons' marks right of their texts, the zone list's arrow on its left,
// while a moment's date and time boxes keep their order; every other
// language keeps the English places.
TEST_P(WindowsLanguageTest, RightToLeftLanguagesMirrorTheDialog) {
  const bool mirrored = layout::LanguageDirection(GetParam()) == layout::Direction::kRightToLeft;
  EXPECT_EQ(mirrored, GetParam() == "ar" || GetParam() == "he");
  const int dpi = dialog_->Controls().Dpi();
  auto place = [&](std::string_view name) {
    RECT r{};
    GetWindowRect(At(name).window, &r);
    MapWindowPoints(nullptr, GetParent(At(name).window), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT source = place("fraSource"), target = place("fraTarget");
  EXPECT_EQ(source.left > target.left, mirrored) << GetParam();
  const layout::Row& sourceRow = *layout::Find(options::kForm, "fraSource");
  const int left = mirrored ? layout::ToPixels(options::kForm.width, dpi) - layout::ToPixels(sourceRow.left, dpi) -
                                  layout::ToPixels(sourceRow.width, dpi)
                            : layout::ToPixels(sourceRow.left, dpi);
  EXPECT_EQ(source.left, left) << GetParam();
  // The year box lies left of the month box, in every language.
  EXPECT_LT(place("txtYear_0").left, place("cmbMonth_0").left) << GetParam();
  const auto style = [&](std::string_view name) { return GetWindowLongPtrW(At(name).window, GWL_STYLE); };
  const auto exStyle = [&](std::string_view name) { return GetWindowLongPtrW(At(name).window, GWL_EXSTYLE); };
  EXPECT_EQ((style("chkYear") & BS_RIGHTBUTTON) != 0, mirrored) << GetParam();
  EXPECT_EQ((style("optTgtNow_0") & BS_RIGHTBUTTON) != 0, mirrored) << GetParam();
  EXPECT_EQ((exStyle("cmbTimeZone_0") & WS_EX_LAYOUTRTL) != 0, mirrored) << GetParam();
  EXPECT_EQ(exStyle("cmbMonth_0") & WS_EX_LAYOUTRTL, 0) << GetParam();
  EXPECT_EQ(style("optAM_0") & BS_RIGHTBUTTON, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, WindowsLanguageTest, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return info.param; });

// The measure catches what it is for: a caption longer than its control.
TEST(WindowsFit, ATooLongCaptionNeedsMoreThanItsRoom) {
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const layout::Row* year = layout::Find(options::kForm, "chkYear");
  ASSERT_NE(year, nullptr);
  const int room = Room(*year, layout::ToPixels(year->width));
  EXPECT_LE(Needed(font, L"Show Year", room, false).cx, room);
  EXPECT_GT(Needed(font, L"Show the years and the days", room, false).cx, room);
  EXPECT_GT(Needed(font, L"年と日を両方とも表示する", room, false).cx, room);
}

}  // namespace
