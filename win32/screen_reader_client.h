// A screen reader's view of a window, as Narrator and NVDA read it through
// Microsoft Active Accessibility: the window's object and its children,
// depth first, with what each says. For the tests and the session test.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace reader {

struct Item {
  int depth = 0;  // 0: the window's own object
  long role = 0;
  std::string name, description, value;  // UTF-8
  long state = 0;
};

// The tree of the window's client object; empty when it gives none.
std::vector<Item> Read(HWND window);

// "static text", "push button", …; "role N" for one not listed.
std::string RoleName(long role);
// One line: indentation, role, name in quotes, then the description, the
// value and the states that a reader says ("checked", "invisible", …).
std::string Line(const Item& item);
std::string Lines(const std::vector<Item>& items);

// The first item with this description; nullptr when none has it.
const Item* WithDescription(const std::vector<Item>& items, std::string_view description);
const Item* Named(const std::vector<Item>& items, std::string_view name);

}  // namespace reader
