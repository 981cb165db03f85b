// The per-user settings store: named values of one registry key under
// HKEY_CURRENT_USER. Failures are silent; a failed read is no value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "settings/RegistryApi.h"

namespace modRegistry {

// The key that holds the program's settings, under HKEY_CURRENT_USER.
inline constexpr std::string_view kSettingsKey = "Software\\Quillmarsh\\Spanwright";

// Access mask of every open and create: query, set, create sub-key,
// enumerate sub-keys, notify, create link.
inline constexpr std::uint32_t kAccess = 0x3F;

inline constexpr std::int32_t kRegSz = 1;     // REG_SZ
inline constexpr std::int32_t kRegDword = 4;  // REG_DWORD

// A value to write: a text (UTF-8), a whole number or a truth value.
// Text forms: the text itself; decimal digits with "-" for a negative
// number; "True" or "False".
using Value = std::variant<std::string, std::int32_t, bool>;

// What a read gives: no value, a text (UTF-8) or a 32-bit integer.
using Setting = std::variant<std::monostate, std::string, std::int32_t>;

// Creates the key under root, or opens it if it exists, and closes it again.
void CreateKey(std::string_view subKey, HKEY root);

// Writes one value into the key under HKEY_CURRENT_USER; nothing when the
// key is missing or the type is neither REG_SZ nor REG_DWORD.
void WriteSetting(std::string_view keyPath, std::string_view valueName, const Value& value,
                  std::int32_t valueType);

// Reads one value from the key under HKEY_CURRENT_USER.
Setting ReadSetting(std::string_view keyPath, std::string_view valueName);

// Writes one value into an open key; the registry's status, 0 for success.
std::int32_t PutValue(HKEY key, std::string_view valueName, std::int32_t valueType,
                      const Value& value);

// Reads one value from an open key into `value`, which stays unchanged
// whenever there is nothing to put there; the status of the last query.
std::int32_t GetValue(HKEY key, std::string_view valueName, Setting& value);

}  // namespace modRegistry
