// The registry calls under the settings store, with texts in UTF-8 on both
// sides. On Windows they are the registry's wide (UTF-16) functions, the
// texts converted at the call (see settings/utf16.h for what is not
// well-formed UTF-8); elsewhere the file layer's functions, which keep
// texts as UTF-8 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "settings/registry_api.h"

namespace regcalls {

// What a value stores: a text as REG_SZ with its terminating zero, or a
// 32-bit integer as REG_DWORD.
using Data = std::variant<std::string, std::int32_t>;

struct NamedData {
  std::string_view name;
  Data data;
};

// Opens the key under HKEY_CURRENT_USER; null when that fails.
HKEY Open(std::string_view path, REGSAM access);

// Creates the key under `root`, or opens it; null when that fails.
HKEY Create(HKEY root, std::string_view path, REGSAM access);

LONG Set(HKEY key, std::string_view name, const Data& data);

// Creates the key under `root` when it is missing and stores the values,
// in their order. Away from Windows one replace of the file stores all of
// them. The registry of Windows has no transaction over several values:
// there each is one call, and the first is stored as the empty text before
// the others and with its own text after them all, so that a save cut
// short leaves the first one empty. Status: the first call that failed.
LONG SetTogether(HKEY root, std::string_view path, REGSAM access,
                 std::span<const NamedData> values);

// The first of a read's two queries: the value's type and its size in bytes.
LONG QueryType(HKEY key, std::string_view name, DWORD& type, DWORD& size);

// The second query of a REG_SZ value, into a buffer of the size the first
// one gave: the text without its last character, which is the terminating
// zero of what the store writes: its last byte away from Windows, its last
// UTF-16 character on Windows (settings/regtext.h). `text` stays empty when
// the value holds no character at all.
LONG QueryText(HKEY key, std::string_view name, DWORD size, std::optional<std::string>& text);

// The second query of a REG_DWORD value, into a 4-byte integer.
LONG QueryDword(HKEY key, std::string_view name, std::int32_t& number);

}  // namespace regcalls
