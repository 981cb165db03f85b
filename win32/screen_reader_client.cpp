#include "win32/screen_reader_client.h"

#include <ole2.h>
#include <oleacc.h>

#include "win32/text.h"

namespace reader {
namespace {

std::string Take(BSTR text) {
  if (text == nullptr) return {};
  std::string narrow = win32::Narrow(std::wstring_view(text, SysStringLen(text)));
  SysFreeString(text);
  return narrow;
}

Item Describe(IAccessible& object, long child, int depth) {
  VARIANT id{};
  id.vt = VT_I4;
  id.lVal = child;
  Item item;
  item.depth = depth;
  BSTR text = nullptr;
  if (object.get_accName(id, &text) == S_OK) item.name = Take(text);
  text = nullptr;
  if (object.get_accDescription(id, &text) == S_OK) item.description = Take(text);
  text = nullptr;
  if (object.get_accValue(id, &text) == S_OK) item.value = Take(text);
  VARIANT role{};
  if (SUCCEEDED(object.get_accRole(id, &role)) && role.vt == VT_I4) item.role = role.lVal;
  VariantClear(&role);
  VARIANT state{};
  if (SUCCEEDED(object.get_accState(id, &state)) && state.vt == VT_I4) item.state = state.lVal;
  VariantClear(&state);
  return item;
}

void Walk(IAccessible& object, int depth, std::vector<Item>& items) {
  items.push_back(Describe(object, CHILDID_SELF, depth));
  LONG count = 0;
  if (FAILED(object.get_accChildCount(&count)) || count <= 0) return;
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  LONG obtained = 0;
  if (FAILED(AccessibleChildren(&object, 0, count, children.data(), &obtained))) return;
  for (LONG i = 0; i < obtained; ++i) {
    VARIANT& child = children[static_cast<std::size_t>(i)];
    if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
      IAccessible* inner = nullptr;
      if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner)))) {
        Walk(*inner, depth + 1, items);
        inner->Release();
      }
    } else if (child.vt == VT_I4) {
      items.push_back(Describe(object, child.lVal, depth + 1));
    }
    VariantClear(&child);
  }
}

}  // namespace

std::vector<Item> Read(HWND window) {
  static const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)started;
  std::vector<Item> items;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr)
    return items;
  Walk(*object, 0, items);
  object->Release();
  return items;
}

std::string RoleName(long role) {
  switch (role) {
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_WINDOW: return "window";
    case ROLE_SYSTEM_DIALOG: return "dialog";
    case ROLE_SYSTEM_GROUPING: return "grouping";
    case ROLE_SYSTEM_STATICTEXT: return "static text";
    case ROLE_SYSTEM_TEXT: return "editable text";
    case ROLE_SYSTEM_PUSHBUTTON: return "push button";
    case ROLE_SYSTEM_CHECKBUTTON: return "check box";
    case ROLE_SYSTEM_RADIOBUTTON: return "radio button";
    case ROLE_SYSTEM_COMBOBOX: return "combo box";
    case ROLE_SYSTEM_LIST: return "list";
    case ROLE_SYSTEM_LISTITEM: return "list item";
    case ROLE_SYSTEM_GRAPHIC: return "graphic";
    case ROLE_SYSTEM_SEPARATOR: return "separator";
    default: return "role " + std::to_string(role);
  }
}

std::string Line(const Item& item) {
  std::string line(static_cast<std::size_t>(item.depth) * 2, ' ');
  line += RoleName(item.role) + " \"" + item.name + "\"";
  if (!item.description.empty()) line += " (" + item.description + ")";
  if (!item.value.empty()) line += " value \"" + item.value + "\"";
  const std::pair<long, const char*> states[] = {
      {STATE_SYSTEM_CHECKED, "checked"},       {STATE_SYSTEM_PRESSED, "pressed"},
      {STATE_SYSTEM_INVISIBLE, "invisible"},   {STATE_SYSTEM_UNAVAILABLE, "unavailable"},
      {STATE_SYSTEM_DEFAULT, "default"},       {STATE_SYSTEM_FOCUSED, "focused"},
  };
  for (const auto& [flag, word] : states)
    if ((item.state & flag) != 0) line += std::string(" ") + word;
  return line;
}

std::string Lines(const std::vector<Item>& items) {
  std::string lines;
  for (const Item& item : items) lines += Line(item) + "\n";
  return lines;
}

const Item* WithDescription(const std::vector<Item>& items, std::string_view description) {
  for (const Item& item : items)
    if (item.description == description) return &item;
  return nullptr;
}

const Item* Named(const std::vector<Item>& items, std::string_view name) {
  for (const Item& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

}  // namespace reader
