// The registry calls on Windows: the wide functions, so that a text keeps
// every character whatever the system's code page. A value that an older
// program stored through the ANSI functions reads correctly too: the
// registry holds texts in UTF-16 and converted it when it was stored.
#include <optional>
#include <span>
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

// Kept apart across processes: a save of several values and a read of
// several. A lock that a killed program held is given to the next one
// (WAIT_ABANDONED), which then finds the journal of its save.
class SettingsLock {
 public:
  explicit SettingsLock(std::string_view path) {
    // A kernel object's name takes no "\" past its namespace.
    std::wstring name = L"Local\\Spanwright settings " + Wide(path);
    for (std::size_t i = 6; i < name.size(); ++i)
      if (name[i] == L'\\') name[i] = L'/';
    mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex_) return;
    const DWORD waited = WaitForSingleObject(mutex_, kWaitMilliseconds);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  }
  ~SettingsLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;
  bool held() const { return held_; }

 private:
  // As long as the file layer waits for another writer.
  static constexpr DWORD kWaitMilliseconds = 2000;
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

// The subkey that holds, while a save is under way, the values it changes
// as they were before it. Its default value, written last, lists their
// names (REG_MULTI_SZ): a journal without it was cut short before the
// first value changed, and only goes.
constexpr wchar_t kJournal[] = L"Journal";

struct RawValue {
  DWORD type = 0;
  std::vector<BYTE> data;
};

// A value's type and bytes as stored; nothing, with ERROR_SUCCESS, when
// there is no such value.
LONG QueryRaw(HKEY key, const std::wstring& name, std::optional<RawValue>& value) {
  value.reset();
  for (;;) {
    RawValue raw;
    DWORD size = 0;
    LONG status = RegQueryValueExW(key, name.c_str(), nullptr, &raw.type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    raw.data.resize(size);
    status = RegQueryValueExW(key, name.c_str(), nullptr, &raw.type, raw.data.data(), &size);
    if (status == ERROR_MORE_DATA) continue;  // it grew in between
    if (status == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    raw.data.resize(size);
    value = std::move(raw);
    return ERROR_SUCCESS;
  }
}

LONG PutRaw(HKEY key, const std::wstring& name, const RawValue& value) {
  return RegSetValueExW(key, name.c_str(), 0, value.type, value.data.data(),
                        static_cast<DWORD>(value.data.size()));
}

// The names a REG_MULTI_SZ value lists.
std::vector<std::wstring> Names(const RawValue& list) {
  std::vector<std::wstring> names;
  std::wstring name;
  for (std::size_t i = 0; i + 1 < list.data.size(); i += 2) {
    const wchar_t c = static_cast<wchar_t>(list.data[i] | (list.data[i + 1] << 8));
    if (c != 0) {
      name += c;
    } else if (!name.empty()) {
      names.push_back(std::move(name));
      name.clear();
    }
  }
  return names;
}

// Puts back the values a save cut short had changed, as its journal holds
// them (a value the journal lacks was missing before and is deleted again),
// and deletes the journal. Held under the lock.
LONG PutRightATornSave(HKEY key) {
  HKEY journal = nullptr;
  LONG status = RegOpenKeyExW(key, kJournal, 0, KEY_QUERY_VALUE, &journal);
  if (status == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (status != ERROR_SUCCESS) return status;
  std::optional<RawValue> list;
  status = QueryRaw(journal, L"", list);
  if (status == ERROR_SUCCESS && list && list->type == REG_MULTI_SZ) {
    for (const std::wstring& name : Names(*list)) {
      std::optional<RawValue> before;
      status = QueryRaw(journal, name, before);
      if (status != ERROR_SUCCESS) break;
      if (before) {
        status = PutRaw(key, name, *before);
      } else if (const LONG deleted = RegDeleteValueW(key, name.c_str());
                 deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) {
        status = deleted;
      }
      if (status != ERROR_SUCCESS) break;
    }
  }
  RegCloseKey(journal);
  // A journal that could not be put back stays for the next read or save.
  if (status != ERROR_SUCCESS) return status;
  return RegDeleteKeyW(key, kJournal);
}

// The journal of a save of `values`: each value as it stands, then the list
// of their names.
LONG WriteJournal(HKEY key, std::span<const NamedData> values) {
  HKEY journal = nullptr;
  DWORD disposition = 0;
  LONG status = RegCreateKeyExW(key, kJournal, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &journal, &disposition);
  if (status != ERROR_SUCCESS) return status;
  RawValue list{REG_MULTI_SZ, {}};
  for (const NamedData& v : values) {
    const std::wstring name = Wide(v.name);
    std::optional<RawValue> before;
    status = QueryRaw(key, name, before);
    if (status == ERROR_SUCCESS && before) status = PutRaw(journal, name, *before);
    if (status != ERROR_SUCCESS) break;
    for (const wchar_t c : name + L'\0') {
      list.data.push_back(static_cast<BYTE>(c & 0xFF));
      list.data.push_back(static_cast<BYTE>(c >> 8));
    }
  }
  list.data.push_back(0);
  list.data.push_back(0);
  if (status == ERROR_SUCCESS) status = PutRaw(journal, L"", list);
  RegCloseKey(journal);
  return status;
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

LONG LastWritten(HKEY key, FILETIME& time) {
  return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, &time);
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

LONG ReadTogether(std::string_view path, REGSAM access, const std::function<void(HKEY)>& read) {
  // A copy of the program that holds the lock for longer than the wait is
  // stopped or hung: the values are read all the same, and read again
  // while they change under the read.
  const SettingsLock lock(path);
  HKEY key = nullptr;
  LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, access, &key);
  if (status != ERROR_SUCCESS) return status;
  if (lock.held()) status = PutRightATornSave(key);
  if (status == ERROR_SUCCESS) {
    constexpr int kReads = 20;
    for (int attempt = 0; attempt < kReads; ++attempt) {
      FILETIME before{}, after{};
      const bool timed = LastWritten(key, before) == ERROR_SUCCESS;
      read(key);
      if (!timed || (LastWritten(key, after) == ERROR_SUCCESS && SameTime(before, after))) break;
    }
  }
  RegCloseKey(key);
  return status;
}

LONG SetTogether(HKEY root, std::string_view path, REGSAM access,
                 std::span<const NamedData> values) {
  const SettingsLock lock(path);
  if (!lock.held()) return ERROR_BUSY;
  HKEY key = nullptr;
  DWORD disposition = 0;
  LONG status = RegCreateKeyExW(root, Wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                access, nullptr, &key, &disposition);
  if (status != ERROR_SUCCESS) return status;
  status = PutRightATornSave(key);
  if (status == ERROR_SUCCESS) status = WriteJournal(key, values);
  if (status == ERROR_SUCCESS) {
    for (const NamedData& v : values) {
      status = Put(key, Wide(v.name), v.data);
      if (status != ERROR_SUCCESS) break;
    }
    // Done: the journal goes. Failed: what was there before comes back.
    if (status == ERROR_SUCCESS) {
      status = RegDeleteKeyW(key, kJournal);
    } else {
      PutRightATornSave(key);
    }
  } else {
    RegDeleteKeyW(key, kJournal);  // nothing changed yet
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
