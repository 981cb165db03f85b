#include "settings/Registry.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "time/TimeProcessor.h"

namespace modRegistry {
namespace {

static_assert(kAccess == (KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY |
                          KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | KEY_CREATE_LINK));
static_assert(kRegSz == REG_SZ && kRegDword == REG_DWORD);

#if defined(_WIN32)
// The program's texts are UTF-8; the ANSI entry points take the system's
// code page. Characters that code page lacks become what Windows makes of
// them (usually "?").
std::string Convert(std::string_view text, UINT from, UINT to) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(from, 0, text.data(), length, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(from, 0, text.data(), length, utf16.data(), wide);
  const int bytes = WideCharToMultiByte(to, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string result(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(to, 0, utf16.data(), wide, result.data(), bytes, nullptr, nullptr);
  return result;
}
std::string ToAnsi(std::string_view utf8) { return Convert(utf8, CP_UTF8, CP_ACP); }
std::string FromAnsi(std::string_view ansi) { return Convert(ansi, CP_ACP, CP_UTF8); }
#else
// Away from Windows the system's code page is UTF-8.
std::string ToAnsi(std::string_view utf8) { return std::string(utf8); }
std::string FromAnsi(std::string_view ansi) { return std::string(ansi); }
#endif

std::string TextForm(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else {
          return std::to_string(v);
        }
      },
      value);
}

// A text becomes the whole number it spells; true is -1 as everywhere in
// the program.
std::optional<std::int32_t> NumberForm(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return modTimeProcessor::WholeNumber32(*text);
  }
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
  return std::get<std::int32_t>(value);
}

HKEY OpenKey(std::string_view keyPath) {
  HKEY key = nullptr;
  const std::string path = ToAnsi(keyPath);
  RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, kAccess, &key);
  return key;
}

}  // namespace

void CreateKey(std::string_view subKey, HKEY root) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  const std::string path = ToAnsi(subKey);
  RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, &key,
                  &disposition);
  RegCloseKey(key);
}

void WriteSetting(std::string_view keyPath, std::string_view valueName, const Value& value,
                  std::int32_t valueType) {
  HKEY key = OpenKey(keyPath);
  PutValue(key, valueName, valueType, value);
  RegCloseKey(key);
}

Setting ReadSetting(std::string_view keyPath, std::string_view valueName) {
  HKEY key = OpenKey(keyPath);
  Setting result;
  GetValue(key, valueName, result);
  RegCloseKey(key);
  return result;
}

std::int32_t PutValue(HKEY key, std::string_view valueName, std::int32_t valueType,
                      const Value& value) {
  const std::string name = ToAnsi(valueName);
  if (valueType == kRegSz) {
    std::string data = ToAnsi(TextForm(value));
    data.push_back('\0');
    return RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size()));
  }
  if (valueType == kRegDword) {
    const std::optional<std::int32_t> number = NumberForm(value);
    // A text that spells no 32-bit number is not written.
    if (!number) return ERROR_INVALID_PARAMETER;
    return RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*number),
                          sizeof(std::int32_t));
  }
  return 0;
}

std::int32_t GetValue(HKEY key, std::string_view valueName, Setting& value) {
  const std::string name = ToAnsi(valueName);
  DWORD type = 0;
  DWORD size = 0;
  LONG status = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
  if (status != ERROR_SUCCESS) return status;

  if (type == REG_SZ) {
    // One byte more than asked for, so the buffer is never empty; the query
    // is still told the reported size.
    std::vector<BYTE> buffer(static_cast<std::size_t>(size) + 1, 0);
    status = RegQueryValueExA(key, name.c_str(), nullptr, &type, buffer.data(), &size);
    if (status != ERROR_SUCCESS) {
      value = std::monostate{};
      return status;
    }
    // A value of no bytes leaves no length to take.
    if (size == 0) return status;
    value = FromAnsi(std::string_view(reinterpret_cast<const char*>(buffer.data()), size - 1));
    return status;
  }
  if (type == REG_DWORD) {
    std::int32_t number = 0;
    size = sizeof number;
    status = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number),
                              &size);
    if (status == ERROR_SUCCESS) value = number;
    return status;
  }
  return -1;
}

}  // namespace modRegistry
