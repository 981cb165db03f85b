// The registry calls under the settings store, with texts in UTF-8 on both
// sides. On Windows they are the registry's wide (UTF-16) functions, the
// texts converted at the call (see settings/utf16.h for what is not
// well-formed UTF-8); elsewhere the file layer's functions, which keep
// texts as UTF-8 bytes.
#pragma once

#include <cstdint>
#include <functional>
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

// Opens the key under HKEY_CURRENT_USER and calls `read` with the handle,
// so that every query `read` makes sees one state of the key: away from
// Windows the settings file as one open and one read found it; on Windows
// the key between two saves of SetTogether (under the same lock, a torn
// save put right first), read again when another program changed it
// meanwhile. ERROR_FILE_NOT_FOUND, without a call, when the key is
// missing; another status, without a call, when it exists but cannot be
// read.
LONG ReadTogether(std::string_view path, REGSAM access, const std::function<void(HKEY)>& read);

// Creates the key under `root` when it is missing and stores the values,
// in their order, all or none of them as a reader, a kill or another copy
// of the program sees it. Away from Windows one replace of the file stores
// them. The registry of Windows has no transaction over several values:
// there a lock held across processes keeps the saves and the reads of the
// program apart, and a journal (the values as they were, in a subkey
// written before the first value changes and deleted after the last)
// puts back the set before a save that was cut short, at the next read or
// save. Status: the first call that failed; after a failure the key holds
// what it held before.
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
