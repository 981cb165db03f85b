#include "winutil/layout.h"

#include <algorithm>
#include <set>
#include <utility>

#include "time/utf8.h"

namespace layout {

double FittedPoints(double points, const std::function<bool(double points)>& fits, double floor) {
  for (double size = points; size > floor; size -= kFitStepPoints)
    if (fits(size)) return size;
  return points;
}

Direction LanguageDirection(std::string_view language) {
  const std::string_view code = language.substr(0, language.find_first_of("_@."));
  for (std::string_view rightToLeft : {"ar", "he", "fa", "ur", "yi", "ps", "sd", "ug", "dv", "ckb"})
    if (code == rightToLeft) return Direction::kRightToLeft;
  return Direction::kLeftToRight;
}

bool RightToLeft(const Form& form, const Row& row, Direction direction) {
  if (direction != Direction::kRightToLeft) return false;
  for (const std::string_view kept : form.leftToRight)
    if (row.parent == kept) return false;
  return true;
}

Box ToPixels(const Form& form, const Row& row, Direction direction, int dpi) {
  Box box{ToPixels(row.left, dpi), ToPixels(row.top, dpi), ToPixels(row.width, dpi), ToPixels(row.height, dpi)};
  if (RightToLeft(form, row, direction)) {
    const Row* container = row.parent.empty() ? nullptr : Find(form, row.parent);
    const int width = ToPixels(container != nullptr ? container->width : form.width, dpi);
    box.left = width - box.left - box.width;
  }
  return box;
}

Align Aligned(const Form& form, const Row& row, Direction direction) {
  if (!RightToLeft(form, row, direction)) return row.align;
  switch (row.align) {
    case Align::kLeft: return Align::kRight;
    case Align::kRight: return Align::kLeft;
    case Align::kWrap: return Align::kWrapRight;
    case Align::kWrapRight: return Align::kWrap;
    case Align::kCentre: return Align::kCentre;
  }
  return row.align;
}

namespace {

constexpr std::string_view kEllipsis = "\u2026";

// The code point that begins at `at` in a UTF-8 text, and its length; a
// byte that begins no well-formed sequence stands for itself.
std::pair<char32_t, std::size_t> CodePointAt(std::string_view text, std::size_t at) {
  const std::size_t length = utf8::CharBytes(text, at);
  const auto lead = static_cast<unsigned char>(text[at]);
  if (length == 1) return {lead, 1};
  char32_t point = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return {point, length};
}

// Marks and joiners that belong to the character before them: a text is
// never cut in front of one.
bool JoinsThePrevious(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05BD) ||
         c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4 || c == 0x05C5 || c == 0x05C7 ||
         (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || c == 0x200C || c == 0x200D ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0x3099 && c <= 0x309A) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
         (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0xDC00 && c <= 0xDFFF);
}

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000; }

}  // namespace

bool StartsRightToLeft(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto [c, length] = CodePointAt(text, at);
    at += length;
    const bool fromRight = (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
                           (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
                           (c >= 0x1E800 && c <= 0x1EFFF);
    const bool neutral = c < 0x41 || (c > 0x5A && c < 0x61) || (c > 0x7A && c < 0xAA) ||
                         (c > 0xAA && c < 0xB5) || (c > 0xB5 && c < 0xBA) || (c > 0xBA && c < 0xC0) ||
                         c == 0xD7 || c == 0xF7 || (c >= 0x0300 && c <= 0x036F) ||
                         (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
                         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F000 && c <= 0x1FAFF);
    // Hebrew and Arabic points and marks decide nothing.
    const bool mark = JoinsThePrevious(c) || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
    if (fromRight && !mark) return true;
    if (!fromRight && !neutral && !mark) return false;
  }
  return false;
}

FittedLine FitLine(std::string_view text, double points, double room, const LineWidth& width) {
  const bool rightToLeft = StartsRightToLeft(text);
  if (width(points, text) <= room) return {points, std::string(text), true, rightToLeft};
  // Smaller by the rule of every fitted text, down to 7.5 points itself.
  bool fits = false;
  const double fitted = FittedPoints(
      points - kFitStepPoints, [&](double size) { return fits = width(size, text) <= room; },
      kLineFloorPoints - kFitStepPoints);
  if (fits) return {fitted, std::string(text), true, rightToLeft};
  const double size = std::min(points, kLineFloorPoints);
  // Each character: where it ends, and whether it is a blank. A mark or a
  // joiner goes with the character before it.
  struct Character {
    std::size_t end;
    bool blank;
  };
  std::vector<Character> characters;
  for (std::size_t at = 0; at < text.size();) {
    const auto [point, length] = CodePointAt(text, at);
    at += length;
    if (!characters.empty() && JoinsThePrevious(point))
      characters.back().end = at;
    else
      characters.push_back({at, IsBlank(point)});
  }
  // The longest beginning that fits with the ellipsis, without the blanks
  // it ends in; at the least the ellipsis alone.
  for (std::size_t count = characters.size(); count-- > 0;) {
    if (characters[count].blank) continue;
    std::string cut = std::string(text.substr(0, characters[count].end)) + std::string(kEllipsis);
    if (width(size, cut) <= room) return {size, std::move(cut), false, rightToLeft};
  }
  return {size, std::string(kEllipsis), false, rightToLeft};
}

const Row* Find(const Form& form, std::string_view name) {
  for (const Row& row : form.rows)
    if (row.name == name) return &row;
  return nullptr;
}

std::vector<std::string> Problems(const Form& form) {
  std::vector<std::string> problems;
  auto problem = [&](const Row& row, std::string_view what) {
    problems.push_back(std::string(form.name) + "." + std::string(row.name) + ": " + std::string(what));
  };
  std::set<std::string_view> names;
  std::set<int> tabs;
  int defaults = 0;
  for (const Row& row : form.rows) {
    if (row.name.empty()) problem(row, "has no name");
    if (!names.insert(row.name).second) problem(row, "name used twice");
    if (!row.parent.empty()) {
      // Only rows already seen count: a container comes before what it holds.
      const Row* parent = nullptr;
      for (const Row& earlier : form.rows) {
        if (&earlier == &row) break;
        if (earlier.name == row.parent) parent = &earlier;
      }
      if (parent == nullptr)
        problem(row, "its container is not listed before it");
      else if (parent->kind != Kind::kFrame && parent->kind != Kind::kPanel)
        problem(row, "its container is neither a frame nor a panel");
    }
    if (row.width <= 0 || row.height <= 0) problem(row, "has no size");
    if (row.tab != kNoTab && !tabs.insert(row.tab).second) problem(row, "keyboard place used twice");
    if (row.tab == kNoTab && TakesFocus(row.kind)) problem(row, "takes the focus but has no keyboard place");
    if ((row.state & kDefaultButton) != 0 && (row.kind != Kind::kButton || ++defaults > 1))
      problem(row, "a second default button, or a default that is no button");
  }
  if (form.width <= 0 || form.height <= 0) problems.push_back(std::string(form.name) + ": has no size");
  return problems;
}

}  // namespace layout
