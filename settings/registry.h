// The per-user settings store: named values of one registry key under
// HKEY_CURRENT_USER. Failures are silent; a failed read is no value. Texts
// are UTF-8; on Windows the registry holds them in UTF-16, and text that is
// not well-formed UTF-8 is stored with U+FFFD in place of what is broken.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "settings/registry_api.h"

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

// The text forms of a truth value.
inline constexpr std::string_view kTrueText = "True";
inline constexpr std::string_view kFalseText = "False";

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

// One of several values written together.
struct NamedValue {
  std::string_view name;
  Value value;
};

// Creates the key under HKEY_CURRENT_USER when it is missing, as CreateKey
// does, and writes the values into it as WriteSetting writes each (values
// that WriteSetting would not write are left out), together: away from
// Windows in one replace of the settings file, so that a crash, a kill or
// another program saving at the same time leaves all of them or none. The
// registry of Windows has no transaction over several values: there each
// value is one call, in order, except the first, which is stored as the
// empty text before the others and with its own text after them all, so
// that a save cut short leaves the first value empty (a caller puts first
// the value whose emptiness its loader takes as nothing valid stored). The
// status of the first call that failed, 0 when all went through.
std::int32_t SaveSettings(std::string_view keyPath, std::span<const NamedValue> values,
                          std::int32_t valueType);

// Writes one value into an open key; the registry's status, 0 for success.
std::int32_t PutValue(HKEY key, std::string_view valueName, std::int32_t valueType,
                      const Value& value);

// Reads one value from an open key into `value`, which stays unchanged
// whenever there is nothing to put there; the status of the last query.
std::int32_t GetValue(HKEY key, std::string_view valueName, Setting& value);

}  // namespace modRegistry
