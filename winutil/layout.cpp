#include "winutil/layout.h"

#include <set>
#include <utility>

namespace layout {

double FittedPoints(double points, const std::function<bool(double points)>& fits, double floor) {
  for (double size = points; size > floor; size -= kFitStepPoints)
    if (fits(size)) return size;
  return points;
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
