// The registry calls over the file layer: texts are UTF-8 bytes, as stored.
#include <cstring>
#include <string>
#include <vector>

#include "settings/regcalls.h"

namespace regcalls {
namespace {

std::vector<BYTE> Bytes(const Data& data) {
  if (const auto* text = std::get_if<std::string>(&data)) {
    std::vector<BYTE> bytes(text->begin(), text->end());
    bytes.push_back(0);
    return bytes;
  }
  const std::int32_t number = std::get<std::int32_t>(data);
  std::vector<BYTE> bytes(sizeof number);
  std::memcpy(bytes.data(), &number, sizeof number);
  return bytes;
}

DWORD TypeOf(const Data& data) {
  return std::holds_alternative<std::string>(data) ? REG_SZ : REG_DWORD;
}

}  // namespace

HKEY Open(std::string_view path, REGSAM access) {
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, std::string(path).c_str(), 0, access, &key);
  return key;
}

HKEY Create(HKEY root, std::string_view path, REGSAM access) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  RegCreateKeyExA(root, std::string(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                  nullptr, &key, &disposition);
  return key;
}

LONG ReadTogether(std::string_view path, REGSAM access, const std::function<void(HKEY)>& read) {
  HKEY key = nullptr;
  const LONG status = RegOpenKeySnapshotA(HKEY_CURRENT_USER, std::string(path).c_str(), access, &key);
  if (status != ERROR_SUCCESS) return status;
  read(key);
  RegCloseKey(key);
  return ERROR_SUCCESS;
}

LONG Set(HKEY key, std::string_view name, const Data& data) {
  const std::vector<BYTE> bytes = Bytes(data);
  return RegSetValueExA(key, std::string(name).c_str(), 0, TypeOf(data), bytes.data(),
                        static_cast<DWORD>(bytes.size()));
}

// The file layer keeps no handle here, so `access` has nothing to do.
LONG SetTogether(HKEY root, std::string_view path, REGSAM /*access*/,
                 std::span<const NamedData> values) {
  std::vector<std::string> names;
  std::vector<std::vector<BYTE>> bytes;
  for (const NamedData& v : values) {
    names.emplace_back(v.name);
    bytes.push_back(Bytes(v.data));
  }
  std::vector<RegValueToSet> entries;
  for (std::size_t i = 0; i < values.size(); ++i) {
    entries.push_back({names[i].c_str(), TypeOf(values[i].data), bytes[i].data(),
                       static_cast<DWORD>(bytes[i].size())});
  }
  return RegSetKeyValuesA(root, std::string(path).c_str(), entries.data(),
                          static_cast<DWORD>(entries.size()));
}

LONG QueryType(HKEY key, std::string_view name, DWORD& type, DWORD& size) {
  return RegQueryValueExA(key, std::string(name).c_str(), nullptr, &type, nullptr, &size);
}

LONG QueryText(HKEY key, std::string_view name, DWORD size, std::optional<std::string>& text) {
  // One byte more than asked for, so the buffer is never empty; the query
  // is still told the reported size.
  std::vector<BYTE> buffer(static_cast<std::size_t>(size) + 1, 0);
  DWORD type = 0;
  const LONG status =
      RegQueryValueExA(key, std::string(name).c_str(), nullptr, &type, buffer.data(), &size);
  text.reset();
  if (status == ERROR_SUCCESS && size > 0) {
    text.emplace(reinterpret_cast<const char*>(buffer.data()), size - 1);
  }
  return status;
}

LONG QueryDword(HKEY key, std::string_view name, std::int32_t& number) {
  DWORD type = 0;
  DWORD size = sizeof number;
  return RegQueryValueExA(key, std::string(name).c_str(), nullptr, &type,
                          reinterpret_cast<BYTE*>(&number), &size);
}

}  // namespace regcalls
