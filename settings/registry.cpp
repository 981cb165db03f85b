#include "settings/registry.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "settings/regcalls.h"
#include "time/time_processor.h"

namespace modRegistry {
namespace {

static_assert(kAccess == (KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY |
                          KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | KEY_CREATE_LINK));
static_assert(kRegSz == REG_SZ && kRegDword == REG_DWORD);

std::string TextForm(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return std::string(v ? kTrueText : kFalseText);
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

// What a value of that type stores; nothing for a type the store does not
// write, or for a text that spells no 32-bit number as REG_DWORD.
std::optional<regcalls::Data> StoredData(std::int32_t valueType, const Value& value) {
  if (valueType == kRegSz) return TextForm(value);
  if (valueType == kRegDword) {
    if (const std::optional<std::int32_t> number = NumberForm(value)) return *number;
  }
  return std::nullopt;
}

}  // namespace

void CreateKey(std::string_view subKey, HKEY root) {
  RegCloseKey(regcalls::Create(root, subKey, kAccess));
}

void WriteSetting(std::string_view keyPath, std::string_view valueName, const Value& value,
                  std::int32_t valueType) {
  HKEY key = regcalls::Open(keyPath, kAccess);
  PutValue(key, valueName, valueType, value);
  RegCloseKey(key);
}

Setting ReadSetting(std::string_view keyPath, std::string_view valueName) {
  HKEY key = regcalls::Open(keyPath, kAccess);
  Setting result;
  GetValue(key, valueName, result);
  RegCloseKey(key);
  return result;
}

std::int32_t SaveSettings(std::string_view keyPath, std::span<const NamedValue> values,
                          std::int32_t valueType) {
  std::vector<regcalls::NamedData> stored;
  for (const NamedValue& v : values) {
    if (auto data = StoredData(valueType, v.value)) stored.push_back({v.name, std::move(*data)});
  }
  return regcalls::SetTogether(HKEY_CURRENT_USER, keyPath, kAccess, stored);
}

std::int32_t PutValue(HKEY key, std::string_view valueName, std::int32_t valueType,
                      const Value& value) {
  if (valueType != kRegSz && valueType != kRegDword) return 0;
  const std::optional<regcalls::Data> data = StoredData(valueType, value);
  // A text that spells no 32-bit number is not written.
  if (!data) return ERROR_INVALID_PARAMETER;
  return regcalls::Set(key, valueName, *data);
}

std::int32_t GetValue(HKEY key, std::string_view valueName, Setting& value) {
  DWORD type = 0;
  DWORD size = 0;
  LONG status = regcalls::QueryType(key, valueName, type, size);
  if (status != ERROR_SUCCESS) return status;

  if (type == REG_SZ) {
    std::optional<std::string> text;
    status = regcalls::QueryText(key, valueName, size, text);
    if (status != ERROR_SUCCESS) {
      value = std::monostate{};
      return status;
    }
    // A value of no characters leaves no length to take.
    if (text) value = std::move(*text);
    return status;
  }
  if (type == REG_DWORD) {
    std::int32_t number = 0;
    status = regcalls::QueryDword(key, valueName, number);
    if (status == ERROR_SUCCESS) value = number;
    return status;
  }
  return -1;
}

}  // namespace modRegistry
