#include "winutil/sight.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace layout {

Sight::Sight(const Form& form, std::function<bool(std::string_view)> showing)
    : form_(form), showing_(std::move(showing)) {}

bool Sight::InSight(std::string_view control) const {
  for (const Row* row = Find(form_, control); row != nullptr;
       row = Find(form_, row->parent)) {
    if (!showing_(row->name)) return false;
    if (row->parent.empty()) return true;
  }
  return false;  // not a control of the window
}

Sight::Area Sight::AreaOf(const Row& row) const {
  Area area{row.left, row.top, row.left + row.width, row.top + row.height};
  for (const Row* parent = Find(form_, row.parent); parent != nullptr;
       parent = Find(form_, parent->parent)) {
    area = {area.left + parent->left, area.top + parent->top, area.right + parent->left,
            area.bottom + parent->top};
  }
  return area;
}

bool Sight::Covered(std::string_view control) const {
  const Row* row = Find(form_, control);
  if (row == nullptr) return false;
  const Area own = AreaOf(*row);
  // At each level, the rows of the same container listed before it lie above it.
  for (const Row* level = row; level != nullptr; level = Find(form_, level->parent)) {
    for (const Row& above : form_.rows) {
      if (&above == level) break;
      if (above.parent != level->parent || !showing_(above.name)) continue;
      const Area area = AreaOf(above);
      if (area.left <= own.left && area.top <= own.top && area.right >= own.right &&
          area.bottom >= own.bottom)
        return true;
    }
    if (level->parent.empty()) break;
  }
  return false;
}

std::string_view NextInKeyboardOrder(const Form& form, std::string_view from, bool forward,
                                     const std::function<bool(std::string_view)>& stops) {
  std::vector<const Row*> order;
  for (const Row& row : form.rows)
    if (TakesFocus(row.kind)) order.push_back(&row);
  std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->tab < b->tab; });
  const std::size_t size = order.size();
  const auto found = std::find_if(order.begin(), order.end(), [from](const auto* row) { return row->name == from; });
  // From a control outside the order, the walk starts at either end.
  const std::size_t at = found != order.end() ? static_cast<std::size_t>(found - order.begin())
                         : forward            ? size - 1
                                              : 0;
  for (std::size_t step = 1; step <= size; ++step) {
    const std::size_t k = forward ? (at + step) % size : (at + size - step % size) % size;
    if (order[k]->name != from && stops(order[k]->name)) return order[k]->name;
  }
  return {};
}

}  // namespace layout
