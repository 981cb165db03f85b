#include "winutil/layout.h"

#include <set>
#include <utility>

namespace layout {

double FittedPoints(double points, const std::function<bool(double points)>& fits) {
  for (double size = points; size > kFitFloorPoints; size -= kFitStepPoints)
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
