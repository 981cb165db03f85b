// The registry functions away from Windows: one REGEDIT4 file per key under
// the user's configuration folder. POSIX calls only, so that a lock held by
// a program that dies is released by the system at once.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "settings/reg_document.h"
#include "settings/registry_api.h"

namespace {

enum class FileState { Missing, NotRegistry, Unreadable, Good };

struct Loaded {
  FileState state = FileState::Missing;
  LONG error = ERROR_SUCCESS;  // why an unreadable file could not be read
  std::optional<regfile::Document> doc;
  std::string contents;  // the file as read
  mode_t mode = 0600;
};

}  // namespace

struct HKEY__ {
  std::vector<std::string> path;  // key path components below HKEY_CURRENT_USER
  REGSAM access = 0;
  std::shared_ptr<const Loaded> snapshot;  // a snapshot's file as read; null: read afresh
};

HKEY__ spanwrightCurrentUserRoot;

namespace {

std::mutex handlesMutex;
std::set<HKEY> openHandles;

bool IsLive(HKEY key) {
  if (key == HKEY_CURRENT_USER) return true;
  std::lock_guard lock(handlesMutex);
  return openHandles.count(key) != 0;
}

HKEY NewHandle(std::vector<std::string> path, REGSAM access,
               std::shared_ptr<const Loaded> snapshot = nullptr) {
  HKEY key = new HKEY__{std::move(path), access, std::move(snapshot)};
  std::lock_guard lock(handlesMutex);
  openHandles.insert(key);
  return key;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The key path below the root, when it names a key this layer can hold:
// Software\<Org>\<App>, each component a plain file name.
std::optional<std::vector<std::string>> KeyPath(HKEY base, LPCSTR subKey) {
  std::vector<std::string> path = base->path;
  const std::string_view rest = subKey ? subKey : "";
  if (!rest.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = rest.find('\\', start);
      const std::string_view part = rest.substr(start, end - start);
      if (part.empty() || part == "." || part == ".." || part.find('/') != std::string_view::npos) {
        return std::nullopt;
      }
      path.emplace_back(part);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  if (path.size() != 3 || !EqualsIgnoringCase(path[0], "Software")) return std::nullopt;
  path[0] = "Software";
  return path;
}

std::string ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  std::string home;
  if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
    home = env;
  } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
    home = user->pw_dir;
  }
  return home + "/.config";
}

struct KeyFile {
  std::string folder;  // <config>/<Org>
  std::string file;    // <config>/<Org>/<App>.reg
  std::string keyName;
};

KeyFile Locate(const std::vector<std::string>& path) {
  KeyFile k;
  k.folder = ConfigHome() + "/" + path[1];
  k.file = k.folder + "/" + path[2] + ".reg";
  k.keyName = "HKEY_CURRENT_USER\\Software\\" + path[1] + "\\" + path[2];
  return k;
}

// How long a writer waits for another one, which may be stopped or hung,
// before its write fails.
constexpr std::chrono::milliseconds kLockWait{2000};

// Serialises the writers of one key, across threads and processes.
class WriterLock {
 public:
  explicit WriterLock(const std::string& file) {
    fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    // A blocking lock cannot be given up after a time; asking again every
    // millisecond costs nothing next to a write.
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~WriterLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};


// The status of a read that failed with `error`.
LONG ReadError(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EIO: return ERROR_READ_FAULT;
    case ELOOP:
    case ENAMETOOLONG: return ERROR_CANT_RESOLVE_FILENAME;
    default: return ERROR_CANTREAD;
  }
}

// The status of a write that failed with `error`.
LONG WriteError(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EIO: return ERROR_WRITE_FAULT;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case ELOOP:
    case ENAMETOOLONG: return ERROR_CANT_RESOLVE_FILENAME;
    default: return ERROR_CANTWRITE;
  }
}

// A call made again while a signal interrupts it.
template <typename Call>
auto Retried(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

Loaded Unreadable(int error) {
  Loaded result;
  result.state = FileState::Unreadable;
  result.error = ReadError(error);
  return result;
}

// The file as one open and one read find it. A writer replaces the file by
// a rename and never writes into it, so what one descriptor reads is one
// whole state of it.
Loaded Load(const KeyFile& k) {
  Loaded result;
  // Only a regular file is opened: a FIFO would block the open and the
  // read, a device or a socket is nothing of ours either. The open does not
  // block should the file be swapped for a FIFO in between.
  struct stat st {};
  if (Retried([&] { return ::stat(k.file.c_str(), &st); }) != 0) {
    if (errno == ENOENT) return result;
    return Unreadable(errno);
  }
  if (!S_ISREG(st.st_mode)) {
    result.state = FileState::NotRegistry;
    return result;
  }
  const int fd = Retried(
      [&] { return ::open(k.file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
  if (fd < 0) {
    if (errno == ENOENT) return result;
    return Unreadable(errno);
  }
  std::string& contents = result.contents;
  int error = 0;
  if (Retried([&] { return ::fstat(fd, &st); }) != 0) error = errno;
  if (error == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.state = FileState::NotRegistry;
    return result;
  }
  if (error == 0 && static_cast<std::size_t>(st.st_size) <= regfile::kMaxFileSize) {
    // One read takes the whole file; more are made only for a file that
    // grew since its size was asked, or a read cut short.
    std::size_t room = static_cast<std::size_t>(st.st_size) + 1;
    for (;;) {
      const std::size_t had = contents.size();
      contents.resize(had + room);
      const ssize_t n = Retried([&] { return ::read(fd, contents.data() + had, room); });
      if (n < 0) error = errno;
      contents.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
      // A regular file reads short only at its end.
      if (n <= 0 || static_cast<std::size_t>(n) < room || contents.size() > regfile::kMaxFileSize)
        break;
      room = 8192;
    }
  } else if (error == 0) {
    contents.assign(regfile::kMaxFileSize + 1, ' ');  // too large to be ours
  }
  ::close(fd);
  if (error != 0) return Unreadable(error);
  result.mode = st.st_mode & 07777;
  result.doc = regfile::Document::Parse(contents, k.keyName);
  result.state = result.doc ? FileState::Good : FileState::NotRegistry;
  return result;
}

bool MakeFolder(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::size_t slash = folder.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolder(folder.substr(0, slash))) return false;
  if (::mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST;
  ::chmod(folder.c_str(), 0700);  // whatever the umask
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
std::string DirName(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Temporary files of writers that died before their rename; only called
// with the writer lock held, so no live writer owns one.
void RemoveLeftovers(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix) {
      ::unlink((folder + "/" + std::string(name)).c_str());
    }
  }
  ::closedir(dir);
}

// The most symbolic links a path may pass through, as the system follows
// them when it opens a file.
constexpr int kMaxLinks = 40;

// Whether the folder holds temporary files of a writer that died.
bool HasLeftovers(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    found = found || (name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix);
  }
  ::closedir(dir);
  return found;
}

// Where a write of the file goes: the end of its chain of symbolic links,
// whether that exists yet or not; nothing for a chain that loops or is
// longer than a read follows.
std::optional<std::string> WritePath(const std::string& file) {
  std::string path = file;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (hop == kMaxLinks) break;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return std::nullopt;
    link.resize(static_cast<std::size_t>(n));
    path = link.front() == '/' ? link : DirName(path) + "/" + link;
  }
  return std::nullopt;
}

// A file that nobody may write, or that this user may not, is not replaced.
bool IsReadOnly(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0;
}

// Replaces the file in one step: a crash at any moment leaves the old or
// the new contents, never a part. The replace counts as done only once the
// folder holds it durably.
LONG Save(const KeyFile& k, const std::string& text, mode_t mode) {
  const std::optional<std::string> written = WritePath(k.file);
  if (!written) return ERROR_CANT_RESOLVE_FILENAME;
  const std::string& target = *written;
  const std::string folder = DirName(target);
  const std::string prefix = "." + BaseName(target) + ".";
  RemoveLeftovers(folder, prefix);

  std::string temp = folder + "/" + prefix + "XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return WriteError(errno);
  int error = 0;
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, text) || Retried([&] { return ::fsync(fd); }) != 0)
    error = errno != 0 ? errno : EIO;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return WriteError(error);
  }
  const int dirFd = Retried([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (dirFd < 0) return ERROR_SUCCESS;  // a folder that cannot be opened cannot be synced either
  // A file system that cannot sync a folder says so with EINVAL; any other
  // failure may lose the rename.
  if (Retried([&] { return ::fsync(dirFd); }) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
  ::close(dirFd);
  return error != 0 ? WriteError(error) : ERROR_SUCCESS;
}

// The first free name of <App>.reg<suffix>, <App>.reg<suffix>.1, ... that
// `place` takes; false when it fails otherwise or all are taken.
template <typename Place>
bool PutBeside(const KeyFile& k, const std::string& suffix, Place place) {
  for (int n = 0; n < 100; ++n) {
    const std::string name = k.file + suffix + (n == 0 ? "" : "." + std::to_string(n));
    if (place(name)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Moves a file that is not a registry file out of the way, as <App>.reg.bad.
bool MoveAside(const KeyFile& k) {
  return PutBeside(k, ".bad", [&](const std::string& name) {
    return ::renameat2(AT_FDCWD, k.file.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0;
  });
}

// The whole contents of a regular file, when it reads.
std::optional<std::string> Contents(const std::string& name) {
  const int fd = Retried([&] { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> contents;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::size_t>(st.st_size) <= regfile::kMaxFileSize) {
    contents.emplace();
    char buffer[8192];
    for (;;) {
      const ssize_t n = Retried([&] { return ::read(fd, buffer, sizeof buffer); });
      if (n < 0) contents.reset();
      if (n <= 0) break;
      contents->append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return contents;
}

// Keeps a copy of a file that is about to be written in another form than
// it had (an export of the registry editor), as <App>.reg.orig. A copy of
// the same contents kept already, by a save that failed after it, is the
// one copy.
bool KeepOriginal(const KeyFile& k, const std::string& contents, mode_t mode) {
  return PutBeside(k, ".orig", [&](const std::string& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno != EEXIST) return false;
      const std::optional<std::string> kept = Contents(name);
      if (kept && *kept == contents) return true;
      errno = EEXIST;
      return false;
    }
    const bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (::close(fd) == 0 && ok) return true;
    ::unlink(name.c_str());
    errno = EIO;
    return false;
  });
}

// Temporary files that writers killed in a save left beside the file, at
// the end of its links, removed when no writer holds the lock (a reader
// does not wait for one). The lock file is made only when there are some.
void RemoveStaleTemporaries(const KeyFile& k) {
  const std::optional<std::string> written = WritePath(k.file);
  if (!written) return;
  const std::string folder = DirName(*written);
  const std::string prefix = "." + BaseName(*written) + ".";
  if (!HasLeftovers(folder, prefix)) return;
  const int fd = ::open((k.file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) RemoveLeftovers(folder, prefix);
  ::close(fd);
}

// One value to store, as the registry functions take it.
struct ToStore {
  std::string_view name;
  regfile::StoredValue value;
};

// Stores the values in the key's file, under the writer lock and in one
// replace. With `create`, a missing file, or one that is no registry file
// (then moved aside), starts as an empty key; without, either is a deleted
// key. Nothing is stored when one value cannot be.
LONG Store(const KeyFile& k, const std::vector<ToStore>& values, bool create) {
  WriterLock lock(k.file);
  if (!lock.held()) return ERROR_BUSY;
  const Loaded loaded = Load(k);
  // A file that did not read is never replaced: its values would be lost.
  if (loaded.state == FileState::Unreadable) return loaded.error;
  const bool fresh = loaded.state != FileState::Good;
  if (fresh && !create) return ERROR_KEY_DELETED;
  if (!fresh && values.empty()) return ERROR_SUCCESS;  // an existing key stays as it is
  if (!fresh && IsReadOnly(k.file)) return ERROR_ACCESS_DENIED;

  regfile::Document doc = fresh ? regfile::Document(k.keyName) : *loaded.doc;
  for (const ToStore& v : values) {
    if (!doc.Set(v.name, v.value)) return ERROR_INVALID_PARAMETER;
  }
  const std::string text = doc.Text();
  // A file the next read would refuse would lose every value.
  if (text.size() > regfile::kMaxFileSize) return ERROR_FILE_TOO_LARGE;
  if (loaded.state == FileState::NotRegistry && !MoveAside(k)) return ERROR_ACCESS_DENIED;
  if (doc.Converted() && !KeepOriginal(k, loaded.contents, loaded.mode)) return ERROR_CANTWRITE;
  return Save(k, text, fresh ? 0600 : loaded.mode);
}

regfile::StoredValue Stored(DWORD type, const BYTE* data, DWORD size) {
  return {type, std::vector<std::uint8_t>(data, data + size)};
}

}  // namespace

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD /*reserved*/, LPSTR /*keyClass*/,
                     DWORD /*options*/, REGSAM access, LPSECURITY_ATTRIBUTES /*security*/,
                     PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (!key || !IsLive(key)) return ERROR_INVALID_HANDLE;
  const auto path = KeyPath(key, subKey);
  if (!path) return ERROR_ACCESS_DENIED;
  const KeyFile k = Locate(*path);
  if (!MakeFolder(k.folder)) return ERROR_ACCESS_DENIED;

  WriterLock lock(k.file);
  if (!lock.held()) return ERROR_ACCESS_DENIED;
  const Loaded loaded = Load(k);
  DWORD outcome = REG_OPENED_EXISTING_KEY;
  if (loaded.state == FileState::Unreadable) return ERROR_ACCESS_DENIED;
  if (loaded.state != FileState::Good) {
    if (loaded.state == FileState::NotRegistry && !MoveAside(k)) return ERROR_ACCESS_DENIED;
    if (Save(k, regfile::Document(k.keyName).Text(), 0600) != ERROR_SUCCESS) return ERROR_ACCESS_DENIED;
    outcome = REG_CREATED_NEW_KEY;
  }
  if (disposition) *disposition = outcome;
  *result = NewHandle(*path, access);
  return ERROR_SUCCESS;
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD /*options*/, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (!key || !IsLive(key)) return ERROR_INVALID_HANDLE;
  const auto path = KeyPath(key, subKey);
  if (!path) return ERROR_FILE_NOT_FOUND;
  const Loaded loaded = Load(Locate(*path));
  if (loaded.state == FileState::Unreadable) return ERROR_ACCESS_DENIED;
  if (loaded.state != FileState::Good) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(*path, access);
  return ERROR_SUCCESS;
}

LONG RegOpenKeySnapshotA(HKEY key, LPCSTR subKey, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (!key || !IsLive(key)) return ERROR_INVALID_HANDLE;
  const auto path = KeyPath(key, subKey);
  if (!path) return ERROR_FILE_NOT_FOUND;
  const KeyFile k = Locate(*path);
  auto loaded = std::make_shared<Loaded>(Load(k));
  if (loaded->state == FileState::Unreadable) return loaded->error;
  if (loaded->state != FileState::Good) return ERROR_FILE_NOT_FOUND;
  RemoveStaleTemporaries(k);
  *result = NewHandle(*path, access, std::move(loaded));
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD /*reserved*/, DWORD type, const BYTE* data,
                    DWORD size) {
  if (!key || !IsLive(key)) return ERROR_INVALID_HANDLE;
  if (key == HKEY_CURRENT_USER || (key->access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
  if (!data && size > 0) return ERROR_INVALID_PARAMETER;
  const KeyFile k = Locate(key->path);

  struct stat st {};
  if (::stat(k.folder.c_str(), &st) != 0) return ERROR_KEY_DELETED;
  return Store(k, {{name ? name : "", Stored(type, data, size)}}, false);
}

LONG RegSetKeyValuesA(HKEY key, LPCSTR subKey, const RegValueToSet* values, DWORD count) {
  if (!values && count > 0) return ERROR_INVALID_PARAMETER;
  if (!key || !IsLive(key)) return ERROR_INVALID_HANDLE;
  std::vector<ToStore> toStore;
  for (DWORD i = 0; i < count; ++i) {
    const RegValueToSet& v = values[i];
    if (!v.data && v.size > 0) return ERROR_INVALID_PARAMETER;
    toStore.push_back({v.name ? v.name : "", Stored(v.type, v.data, v.size)});
  }
  const auto path = KeyPath(key, subKey);
  if (!path) return ERROR_ACCESS_DENIED;
  const KeyFile k = Locate(*path);
  if (!MakeFolder(k.folder)) return ERROR_ACCESS_DENIED;
  return Store(k, toStore, true);
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD size) {
  if (!key || !IsLive(key)) return ERROR_INVALID_HANDLE;
  if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  if (key == HKEY_CURRENT_USER) return ERROR_FILE_NOT_FOUND;
  if ((key->access & KEY_QUERY_VALUE) == 0) return ERROR_ACCESS_DENIED;

  const Loaded loaded = key->snapshot ? *key->snapshot : Load(Locate(key->path));
  if (loaded.state == FileState::Unreadable) return ERROR_CANTREAD;
  if (loaded.state != FileState::Good) return ERROR_KEY_DELETED;
  const auto value = loaded.doc->Find(name ? name : "");
  if (!value) return ERROR_FILE_NOT_FOUND;

  if (type) *type = value->type;
  const auto needed = static_cast<DWORD>(value->data.size());
  if (data) {
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    if (needed > 0) std::memcpy(data, value->data.data(), needed);
  }
  if (size) *size = needed;
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  {
    std::lock_guard lock(handlesMutex);
    if (!key || openHandles.erase(key) == 0) return ERROR_INVALID_HANDLE;
  }
  delete key;
  return ERROR_SUCCESS;
}
