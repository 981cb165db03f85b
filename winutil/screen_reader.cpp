#include "winutil/screen_reader.h"

#include <algorithm>

namespace layout {
namespace {

Role RoleOf(Kind kind) {
  switch (kind) {
    case Kind::kButton:
      return Role::kPushButton;
    case Kind::kFrame:
    case Kind::kPanel:
      return Role::kGrouping;
    case Kind::kCheck:
      return Role::kCheckBox;
    case Kind::kOption:
      return Role::kRadioButton;
    case Kind::kLabel:
      return Role::kStaticText;
    case Kind::kText:
      return Role::kEditableText;
    case Kind::kCombo:
    case Kind::kList:
      return Role::kComboBox;
    case Kind::kImage:
      return Role::kGraphic;
    case Kind::kLine:
      return Role::kSeparator;
  }
  return Role::kStaticText;
}

}  // namespace

Heard HeardAs(const Row& row, std::string_view described) {
  Heard heard{.role = RoleOf(row.kind)};
  if (row.kind == Kind::kLabel) {
    heard.name = NameFrom::kShownText;
    heard.description = row.spoken;
    return heard;
  }
  heard.name = row.spoken.empty() ? NameFrom::kCaption : NameFrom::kSpoken;
  heard.description = described;
  heard.valueIsText = row.kind == Kind::kText || row.kind == Kind::kCombo || row.kind == Kind::kList;
  return heard;
}

std::vector<const Row*> ReadingOrder(const Form& form, std::string_view container) {
  std::vector<const Row*> order;
  if (container.empty() && !form.reading.empty()) {
    for (const std::string_view name : form.reading)
      if (const Row* row = Find(form, name); row != nullptr && row->parent.empty()) order.push_back(row);
    // Rows the reading order leaves out follow in their own order.
    for (const Row& row : form.rows)
      if (row.parent.empty() && std::find(order.begin(), order.end(), &row) == order.end()) order.push_back(&row);
    return order;
  }
  for (const Row& row : form.rows)
    if (row.parent == container) order.push_back(&row);
  // Stable: of two rows at the same place, the upper (listed first) stays first.
  std::stable_sort(order.begin(), order.end(), [](const Row* a, const Row* b) {
    return a->top != b->top ? a->top < b->top : a->left < b->left;
  });
  return order;
}

}  // namespace layout
