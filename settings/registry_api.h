// The five registry functions the settings store is written against.
//
// On Windows these are the system's own. Elsewhere the same functions, with
// the same names, arguments and status codes, are implemented over one text
// file per key: HKEY_CURRENT_USER\Software\<Org>\<App> is the file
// $XDG_CONFIG_HOME/<Org>/<App>.reg (~/.config when XDG_CONFIG_HOME is unset
// or not absolute), written in the registry's own REGEDIT4 export format so
// that a person can read and edit it:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Quillmarsh\Spanwright]
//   "theMessage"="Exam day"
//   "count"=dword:0000000b
//   "odd"=hex(1):61,62,63
//
// Only keys of exactly that depth exist there; any other path, and any path
// component that is empty, "." or ".." or holds a "/", is a missing key.
// "Software" is matched without regard to case, the organisation and the
// application name are file names and match exactly. Value names match
// without regard to ASCII case, as in the registry. Texts are bytes (UTF-8).
//
// Every call reads the file afresh; a handle holds only the key path (one
// opened with RegOpenKeySnapshotA also the file as read then). Writes
// (one value, or several with RegSetKeyValuesA) replace the file atomically
// under a lock beside it, keep lines they do not
// understand, and never overwrite a file that is not a registry file: one
// that is no export, or no regular file at all (a FIFO, a folder), reads as
// no key and is moved aside as <App>.reg.bad when the key is created anew.
// A write waits at most about two seconds for another writer's lock, and is
// refused (ERROR_ACCESS_DENIED) when the file may not be written. A settings
// file that is a symbolic link stays one: the file at its end is written,
// and created when it does not exist yet, through as many links as a read
// follows (40); a longer chain neither reads nor writes.
//
// An export of the registry editor copied from Windows ("Windows Registry
// Editor Version 5.00", in UTF-16LE or UTF-8) is read as well; the first
// write saves it as REGEDIT4 and keeps the export as <App>.reg.orig: one
// copy of it, however often a save fails after making it (a later, other
// export is kept as <App>.reg.orig.1, and so on).
#pragma once

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#else

#include <cstdint>

using BYTE = std::uint8_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using REGSAM = DWORD;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPSTR = char*;
using LPCSTR = const char*;

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct HKEY__;  // opaque: an open key
using HKEY = HKEY__*;
using PHKEY = HKEY*;

// The predefined root of the current user's keys.
extern HKEY__ spanwrightCurrentUserRoot;
inline constexpr HKEY HKEY_CURRENT_USER = &spanwrightCurrentUserRoot;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_OUTOFMEMORY = 14;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_READ_FAULT = 30;
inline constexpr LONG ERROR_DISK_FULL = 112;
inline constexpr LONG ERROR_BUSY = 170;
inline constexpr LONG ERROR_FILE_TOO_LARGE = 223;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_CANTREAD = 1012;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_KEY_DELETED = 1018;
inline constexpr LONG ERROR_CANT_RESOLVE_FILENAME = 1921;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Creates the key, or opens it when it exists; `disposition` (may be null)
// receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. `keyClass` and
// `security` are ignored.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                     REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                     LPDWORD disposition);

// Opens an existing key; `*result` is null on failure.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);

// The file layer's own call: opens an existing key as RegOpenKeyExA does,
// reading its file once, with one open and one read; RegQueryValueExA on
// the handle answers from what that read found, whatever is written later,
// so that several values read through it are of one state of the file.
// A file that exists but cannot be read is not a missing key: the status
// says why (ERROR_ACCESS_DENIED, ERROR_READ_FAULT for an input/output error,
// ERROR_CANT_RESOLVE_FILENAME for a loop or too long a chain of symbolic
// links, ERROR_CANTREAD otherwise). An interrupted call is made again.
// Temporary files that a writer killed in a save left beside the file are
// removed when no writer holds the key.
LONG RegOpenKeySnapshotA(HKEY key, LPCSTR subKey, REGSAM access, PHKEY result);

// Stores `size` bytes of `data` as the value `name` (null or "" is the
// key's default value) with the given type. ERROR_ACCESS_DENIED when the
// file may not be written; ERROR_FILE_TOO_LARGE when it would grow beyond
// the size a registry file may have; ERROR_BUSY when another writer holds it
// for longer than about two seconds; ERROR_DISK_FULL, ERROR_WRITE_FAULT (an
// input/output error, also in making the replace durable) or
// ERROR_CANTWRITE when it cannot be replaced; ERROR_CANTREAD (or the status
// RegOpenKeySnapshotA gives) when the file there cannot be read, which is
// then never replaced.
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);

// Reads a value. With `data` null only the type and the size are given.
// ERROR_MORE_DATA (with the size needed) when `*size` is too small;
// ERROR_FILE_NOT_FOUND when there is no such value.
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD size);

// Closes an open key. A null or unknown handle gives ERROR_INVALID_HANDLE.
LONG RegCloseKey(HKEY key);

// One of the values that RegSetKeyValuesA stores: as RegSetValueExA takes it.
struct RegValueToSet {
  LPCSTR name;  // null or "" is the key's default value
  DWORD type;
  const BYTE* data;
  DWORD size;
};

// The file layer's own call (the registry of Windows has none like it):
// creates the key as RegCreateKeyExA does, when it is missing, and stores
// the `count` values in it, in their order, as RegSetValueExA would, all in
// one replace of the file under one lock, so that a reader, a crash or
// another writer finds all of them or none. When one of them cannot be
// stored, none is, and the file stays as it was: ERROR_INVALID_PARAMETER for
// a name with a line break, otherwise the statuses of the two calls.
LONG RegSetKeyValuesA(HKEY key, LPCSTR subKey, const RegValueToSet* values, DWORD count);

#endif
