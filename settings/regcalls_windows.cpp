// The registry calls on Windows: the wide functions, so that a text keeps
// every character whatever the system's code page. A value that an older
// program stored through the ANSI functions reads correctly too: the
// registry holds texts in UTF-16 and converted it when it was stored.
#include <string>
#include <vector>

#include "settings/regcalls.h"
#include "settings/regtext.h"
#include "settings/utf16.h"

namespace regcalls {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Wide(std::string_view utf8) {
  const std::u16string units = utf16::FromUtf8(utf8);
  return std::wstring(units.begin(), units.end());
}

LONG Put(HKEY key, const std::wstring& name, const Data& data) {
  if (const auto* text = std::get_if<std::string>(&data)) {
    const std::wstring units = Wide(*text);
    // The terminating zero is a UTF-16 unit, counted in the size.
    return RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(units.c_str()),
                          static_cast<DWORD>((units.size() + 1) * sizeof(wchar_t)));
  }
  const std::int32_t number = std::get<std::int32_t>(data);
  return RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                        sizeof number);
}

}  // namespace

HKEY Open(std::string_view path, REGSAM access) {
  HKEY key = nullptr;
  RegOpenKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, access, &key);
  return key;
}

HKEY Create(HKEY root, std::string_view path, REGSAM access) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  RegCreateKeyExW(root, Wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                  &key, &disposition);
  return key;
}

LONG Set(HKEY key, std::string_view name, const Data& data) { return Put(key, Wide(name), data); }

LONG SetTogether(HKEY root, std::string_view path, REGSAM access,
                 std::span<const NamedData> values) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  LONG status = RegCreateKeyExW(root, Wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                access, nullptr, &key, &disposition);
  if (status != ERROR_SUCCESS) return status;
  auto note = [&status](LONG result) {
    if (status == ERROR_SUCCESS) status = result;
  };
  if (values.size() > 1) {
    const std::wstring first = Wide(values.front().name);
    note(Put(key, first, std::string()));
    for (const NamedData& v : values.subspan(1)) note(Put(key, Wide(v.name), v.data));
    note(Put(key, first, values.front().data));
  } else if (values.size() == 1) {
    note(Put(key, Wide(values.front().name), values.front().data));
  }
  RegCloseKey(key);
  return status;
}

LONG QueryType(HKEY key, std::string_view name, DWORD& type, DWORD& size) {
  return RegQueryValueExW(key, Wide(name).c_str(), nullptr, &type, nullptr, &size);
}

LONG QueryText(HKEY key, std::string_view name, DWORD size, std::optional<std::string>& text) {
  // One byte more than asked for, so the buffer is never empty; the query
  // is still told the reported size.
  std::vector<BYTE> buffer(static_cast<std::size_t>(size) + 1, 0);
  DWORD type = 0;
  const LONG status =
      RegQueryValueExW(key, Wide(name).c_str(), nullptr, &type, buffer.data(), &size);
  text.reset();
  if (status == ERROR_SUCCESS) text = regtext::TextOfUtf16Value(buffer.data(), size);
  return status;
}

LONG QueryDword(HKEY key, std::string_view name, std::int32_t& number) {
  DWORD type = 0;
  DWORD size = sizeof number;
  return RegQueryValueExW(key, Wide(name).c_str(), nullptr, &type,
                          reinterpret_cast<BYTE*>(&number), &size);
}

}  // namespace regcalls
