// The file layer that holds the settings away from Windows: what it writes,
// what it keeps, and what survives killed and concurrent writers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "settings/reg_document.h"
#include "settings/registry.h"
#include "testing/child_process.h"
#include "testing/settings_home.h"

namespace {

namespace fs = std::filesystem;
using modRegistry::Setting;

constexpr std::string_view kKey = modRegistry::kSettingsKey;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

unsigned Mode(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(entry.path().lexically_relative(folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `work` on a thread and waits up to `limit` for it to end. When it
// has not, `unblock` is called until it has, so that a test of a hang fails
// instead of hanging. True when the work ended in time.
bool EndsWithin(std::chrono::seconds limit, const std::function<void()>& work,
                const std::function<void()>& unblock) {
  std::promise<void> done;
  std::future<void> ended = done.get_future();
  std::thread worker([&] {
    work();
    done.set_value();
  });
  const bool inTime = ended.wait_for(limit) == std::future_status::ready;
  while (ended.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) unblock();
  worker.join();
  return inTime;
}

class RegistryFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.Made()); }

  testsupport::SettingsFolder home_{"settings-file", "config"};
  const fs::path root_ = home_.Root(), config_ = home_.Config();
  const fs::path file_ = config_ / "Quillmarsh" / "Spanwright.reg";
};

// A first save, as the options dialog and the counter window make it.
TEST_F(RegistryFileTest, FirstSaveWritesAReadableExportInPrivateFolders) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  const std::pair<const char*, modRegistry::Value> values[] = {
      {"theSourceTime", std::string("19811228130000")},
      {"theTargetTime", std::string("Now")},
      {"SourceTZ", std::string("+08:00")},
      {"TargetTZ", std::string("-05:00")},
      {"ifShowYear", std::int32_t{1}},
      {"theMessage", std::string("Say \"hi\" to C:\\exams")},
      {"onTop", true},
  };
  for (const auto& [name, value] : values) {
    modRegistry::WriteSetting(kKey, name, value, modRegistry::kRegSz);
  }
  EXPECT_EQ(ReadFile(file_),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\n"
            "\"theSourceTime\"=\"19811228130000\"\n"
            "\"theTargetTime\"=\"Now\"\n"
            "\"SourceTZ\"=\"+08:00\"\n"
            "\"TargetTZ\"=\"-05:00\"\n"
            "\"ifShowYear\"=\"1\"\n"
            "\"theMessage\"=\"Say \\\"hi\\\" to C:\\\\exams\"\n"
            "\"onTop\"=\"True\"\n");
  EXPECT_EQ(Mode(config_), 0700u);
  EXPECT_EQ(Mode(config_ / "Quillmarsh"), 0700u);
  EXPECT_EQ(Mode(file_), 0600u);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"),
            Setting{std::string("Say \"hi\" to C:\\exams")});
}

// A file edited by hand: comments, lines of no meaning, odd spacing, values
// of other keys. Reads find the values; writes change only their own lines.
TEST_F(RegistryFileTest, HandEditedFileIsReadAndKeptOnRewrite) {
  const std::string before[] = {
      "REGEDIT4",
      "",
      "; Spanwright settings, edited by hand",
      "[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]",
      "  \"theMessage\"  =  \"Hello\"   ",
      "\"onTop\"=dword:00000001",
      "\"ifShowYear\"=hex(1):31,\\",
      "  00",
      "\"note\"=hex:61,62",
      "this line is not a value",
      "\"SourceTZ\"=\"+08:00\"",
      "\"SOURCETZ\"=\"+09:00\"",
      "",
      "[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Other]",
      "\"TargetTZ\"=\"+01:00\"",
  };
  std::vector<std::string> after(std::begin(before), std::end(before));
  after[4] = "\"theMessage\"=\"Bye\"";
  after[10] = "\"SourceTZ\"=\"+10:00\"";
  after.erase(after.begin() + 11);
  after.insert(after.begin() + 11, "\"TargetTZ\"=\"-05:00\"");

  for (const std::string eol : {"\n", "\r\n"}) {
    SCOPED_TRACE(eol == "\n" ? "LF" : "CR LF");
    auto join = [&](const auto& lines) {
      std::string text;
      for (const std::string& line : lines) text += line + eol;
      return text;
    };
    WriteFile(file_, join(before));

    EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{std::string("Hello")});
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "onTop"), Setting{std::int32_t{1}});
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "ifShowYear"), Setting{std::string("1")});
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "note"), Setting{});
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "SourceTZ"), Setting{std::string("+09:00")});
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "TargetTZ"), Setting{}) << "a value of another key";

    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    modRegistry::WriteSetting(kKey, "theMessage", std::string("Bye"), modRegistry::kRegSz);
    modRegistry::WriteSetting(kKey, "SourceTZ", std::string("+10:00"), modRegistry::kRegSz);
    modRegistry::WriteSetting(kKey, "TargetTZ", std::string("-05:00"), modRegistry::kRegSz);
    EXPECT_EQ(ReadFile(file_), join(after));
  }
}

// A file that is no registry export reads as no key, and the first save
// keeps it beside the new one instead of writing over it.
TEST_F(RegistryFileTest, FileThatIsNoExportIsKeptAside) {
  const struct {
    const char* label;
    std::string contents;
  } cases[] = {
      {"binary", std::string("\x7f" "ELF\x02\x01\x00\x00 REGEDIT4", 16)},
      {"no header", "theMessage=Hello\n"},
      {"empty", ""},
      {"too large", "REGEDIT4\n\n;" + std::string(1024 * 1024, 'x') + "\n"},
  };
  const fs::path bad = file_.string() + ".bad";
  const fs::path secondBad = file_.string() + ".bad.1";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(file_.parent_path());
    WriteFile(file_, c.contents);
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{});
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);

    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    modRegistry::WriteSetting(kKey, "theMessage", std::string("new"), modRegistry::kRegSz);
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{std::string("new")});
    EXPECT_TRUE(ReadFile(bad) == c.contents);

    // A second one does not replace the first.
    WriteFile(file_, c.contents + "2");
    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    EXPECT_TRUE(ReadFile(bad) == c.contents);
    EXPECT_TRUE(ReadFile(secondBad) == c.contents + "2");
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{});
  }
}

// A settings file that is no regular file (a FIFO would block whoever
// opens it for reading) reads as no key, and the first save keeps it aside.
TEST_F(RegistryFileTest, FileThatIsNoRegularFileIsKeptAsideWithoutWaiting) {
  const struct {
    const char* label;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  } cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"socket",
       [](const fs::path& p) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(p.string().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, p.c_str());
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         ASSERT_GE(fd, 0);
         EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       },
       fs::file_type::socket},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(file_.parent_path());
    fs::create_directories(file_.parent_path());
    c.make(file_);
    Setting before, after;
    const bool inTime = EndsWithin(
        std::chrono::seconds(10),
        [&] {
          before = modRegistry::ReadSetting(kKey, "theMessage");
          modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
          modRegistry::WriteSetting(kKey, "theMessage", std::string("new"), modRegistry::kRegSz);
          after = modRegistry::ReadSetting(kKey, "theMessage");
        },
        [&] {
          // A reader blocked on a FIFO goes on once a writer opens it.
          const int fd = ::open(file_.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) ::close(fd);
        });
    EXPECT_TRUE(inTime) << "the settings calls waited on the file";
    EXPECT_EQ(before, Setting{});
    EXPECT_EQ(after, Setting{std::string("new")});
    EXPECT_EQ(fs::symlink_status(file_.string() + ".bad").type(), c.type);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
  }
}

// A settings file that may not be written (as a user makes it to keep the
// settings as they are) is read, but a write is refused and leaves it as
// it was.
TEST_F(RegistryFileTest, ReadOnlyFileIsNotReplaced) {
  const struct {
    const char* label;
    fs::perms mode;
    bool linked;  // the settings file is a link to the read-only file
  } cases[] = {
      {"owner may read", fs::perms(0400), false},
      {"all may read", fs::perms(0444), false},
      {"linked", fs::perms(0440), true},
  };
  const fs::path real = root_ / "dotfiles" / "Spanwright.reg";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(file_.parent_path());
    fs::remove_all(real.parent_path());
    if (c.linked) {
      WriteFile(real, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\n");
      fs::create_directories(file_.parent_path());
      fs::create_symlink(real, file_);
    }
    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    modRegistry::WriteSetting(kKey, "theMessage", std::string("old"), modRegistry::kRegSz);
    const fs::path stored = c.linked ? real : file_;
    fs::permissions(stored, c.mode);
    const std::string saved = ReadFile(stored);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, modRegistry::kAccess, &key),
              ERROR_SUCCESS);
    const BYTE data[] = {'n', 'e', 'w', 0};
    EXPECT_EQ(RegSetValueExA(key, "theMessage", 0, REG_SZ, data, sizeof data), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    modRegistry::WriteSetting(kKey, "onTop", true, modRegistry::kRegSz);

    EXPECT_TRUE(ReadFile(stored) == saved);
    EXPECT_EQ(fs::status(stored).permissions(), c.mode);
    EXPECT_EQ(fs::is_symlink(file_), c.linked);
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{std::string("old")});
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "onTop"), Setting{});
    fs::permissions(stored, fs::perms(0600));
  }
}

// Several values stored together: in one replace of the file, or, when one
// of them cannot be stored, none at all, with the file left as it was. The
// key is created as CreateKey creates it: a file that is no export is kept
// aside, an export of the registry editor is kept as it was.
TEST_F(RegistryFileTest, SeveralValuesAreStoredAllOrNone) {
  const std::string header = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\n";
  const std::string old = header + "; kept\n\"theMessage\"=\"old\"\n";
  const std::string export5 =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\r\n\"theMessage\"=\"old\"\r\n";
  const std::vector<BYTE> tooLarge(1100 * 1024, 0xAB);
  const BYTE sourceText[] = "20240101000000", messageText[] = "new";
  const RegValueToSet source = {"theSourceTime", REG_SZ, sourceText, sizeof sourceText};
  const RegValueToSet message = {"theMessage", REG_SZ, messageText, sizeof messageText};
  const std::string both = "\"theMessage\"=\"new\"\n\"theSourceTime\"=\"20240101000000\"\n";
  const struct {
    const char* label;
    std::optional<std::string> before;  // nothing: no file
    fs::perms mode;
    std::vector<RegValueToSet> values;
    LONG status;
    std::optional<std::string> after = {};  // nothing: as it was
    std::optional<std::string> bad = {}, orig = {};  // what is kept aside
  } cases[] = {
      {"first save", std::nullopt, fs::perms(0600), {source, message}, ERROR_SUCCESS,
       header + "\"theSourceTime\"=\"20240101000000\"\n\"theMessage\"=\"new\"\n"},
      {"in place, lines kept", old, fs::perms(0600), {message, source}, ERROR_SUCCESS,
       header + "; kept\n" + both},
      {"no values", old, fs::perms(0600), {}, ERROR_SUCCESS, old},
      {"a name with a line break", old, fs::perms(0600),
       {message, {"two\nlines", REG_SZ, messageText, sizeof messageText}, source},
       ERROR_INVALID_PARAMETER, std::nullopt},
      {"too large for a settings file", old, fs::perms(0600),
       {message, {"big", REG_BINARY, tooLarge.data(), DWORD(tooLarge.size())}},
       ERROR_FILE_TOO_LARGE, std::nullopt},
      {"data missing", old, fs::perms(0600), {message, {"odd", REG_SZ, nullptr, 4}},
       ERROR_INVALID_PARAMETER, std::nullopt},
      {"read-only file", old, fs::perms(0400), {message}, ERROR_ACCESS_DENIED, std::nullopt},
      {"no export", "theMessage=Hello\n", fs::perms(0600), {message, source}, ERROR_SUCCESS,
       header + both, "theMessage=Hello\n"},
      {"no export, a value refused", "theMessage=Hello\n", fs::perms(0600),
       {message, {"two\nlines", REG_SZ, messageText, sizeof messageText}},
       ERROR_INVALID_PARAMETER, std::nullopt},
      {"export of the registry editor", export5, fs::perms(0600), {message, source}, ERROR_SUCCESS,
       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\r\n"
       "\"theMessage\"=\"new\"\r\n\"theSourceTime\"=\"20240101000000\"\r\n",
       std::nullopt, export5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(file_.parent_path());
    if (c.before) {
      WriteFile(file_, *c.before);
      fs::permissions(file_, c.mode);
    }
    EXPECT_EQ(RegSetKeyValuesA(HKEY_CURRENT_USER, kKey.data(), c.values.data(),
                               DWORD(c.values.size())),
              c.status);
    const std::optional<std::string> expected = c.after ? c.after : c.before;
    EXPECT_EQ(fs::exists(file_), expected.has_value());
    if (expected) {
      EXPECT_EQ(ReadFile(file_), *expected);
    }
    EXPECT_EQ(fs::exists(file_.string() + ".bad"), c.bad.has_value());
    if (c.bad) {
      EXPECT_EQ(ReadFile(file_.string() + ".bad"), *c.bad);
    }
    EXPECT_EQ(fs::exists(file_.string() + ".orig"), c.orig.has_value());
    if (c.orig) {
      EXPECT_EQ(ReadFile(file_.string() + ".orig"), *c.orig);
    }
    if (fs::exists(file_)) fs::permissions(file_, fs::perms(0600));
  }
}

TEST_F(RegistryFileTest, KeyPathsOutsideTheOneKeyAreMissing) {
  const char* const paths[] = {
      "Software\\..\\Evil",
      "Software\\..\\..\\Evil",
      "Software\\Quillmarsh\\..",
      "Software\\.\\Spanwright",
      "Software\\Quillmarsh\\a/b",
      "Software\\Quillmarsh\\",
      "Software\\\\Spanwright",
      "\\Software\\Quillmarsh\\Spanwright",
      "Software\\Quillmarsh",
      "Software\\Quillmarsh\\Spanwright\\Sub",
      "Other\\Quillmarsh\\Spanwright",
  };
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, modRegistry::kAccess,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(key, nullptr);
    modRegistry::CreateKey(path, HKEY_CURRENT_USER);
    modRegistry::WriteSetting(path, "theMessage", std::string("x"), modRegistry::kRegSz);
    EXPECT_EQ(modRegistry::ReadSetting(path, "theMessage"), Setting{});
    EXPECT_EQ(FilesUnder(root_), std::vector<std::string>{}) << "nothing may be created";
  }
}

// Where the file lives: XDG_CONFIG_HOME when it is an absolute path, read
// afresh at every call, else ~/.config.
TEST_F(RegistryFileTest, FileFollowsTheConfigurationFolder) {
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const fs::path home = root_ / "home";
  const fs::path elsewhere = root_ / "elsewhere";
  setenv("HOME", home.c_str(), 1);
  const struct {
    const char* label;
    std::optional<std::string> xdg;  // nothing: unset
    fs::path folder;
  } cases[] = {
      {"absolute", elsewhere.string(), elsewhere},
      {"unset", std::nullopt, home / ".config"},
      {"relative", "config", home / ".config"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(home);
    if (c.xdg) {
      setenv("XDG_CONFIG_HOME", c.xdg->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    modRegistry::WriteSetting(kKey, "theMessage", std::string(c.label), modRegistry::kRegSz);
    const fs::path file = c.folder / "Quillmarsh" / "Spanwright.reg";
    EXPECT_NE(ReadFile(file).find(c.label), std::string::npos) << file;

    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{}) << "read at every call";
  }
  setenv("HOME", savedHome.c_str(), 1);
}

// A settings file linked from elsewhere (as dotfile managers do) stays a
// link; the file it points to is replaced and keeps its permissions.
TEST_F(RegistryFileTest, LinkedFileIsWrittenThroughTheLink) {
  const fs::path real = root_ / "dotfiles" / "Spanwright.reg";
  WriteFile(real, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\n");
  fs::permissions(real, fs::perms(0640));
  fs::create_directories(file_.parent_path());
  fs::create_symlink(real, file_);

  modRegistry::WriteSetting(kKey, "theMessage", std::string("linked"), modRegistry::kRegSz);
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_NE(ReadFile(real).find("\"theMessage\"=\"linked\""), std::string::npos);
  EXPECT_EQ(Mode(real), 0640u);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{std::string("linked")});
}

// A settings file linked to a file that does not exist yet (a dotfile
// manager's link before the first run) stays a link: the first save
// creates the file at its end.
TEST_F(RegistryFileTest, LinkToAMissingFileCreatesThatFile) {
  const fs::path dotfiles = root_ / "dotfiles";
  const fs::path real = dotfiles / "Spanwright.reg";
  const struct {
    const char* label;
    std::vector<std::pair<fs::path, fs::path>> links;  // where, to what
  } cases[] = {
      {"absolute", {{file_, real}}},
      {"relative", {{file_, "../../dotfiles/Spanwright.reg"}}},
      {"two links", {{file_, root_ / "middle.reg"}, {root_ / "middle.reg", "dotfiles/Spanwright.reg"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(file_.parent_path());
    fs::remove_all(dotfiles);
    fs::remove(root_ / "middle.reg");
    fs::create_directories(file_.parent_path());
    fs::create_directories(dotfiles);
    for (const auto& [where, to] : c.links) fs::create_symlink(to, where);

    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    modRegistry::WriteSetting(kKey, "theMessage", std::string("linked"), modRegistry::kRegSz);
    for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(link.first)) << link.first;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real)));
    EXPECT_NE(ReadFile(real).find("\"theMessage\"=\"linked\""), std::string::npos);
    EXPECT_EQ(Mode(real), 0600u);
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{std::string("linked")});
    EXPECT_EQ(FilesUnder(file_.parent_path()),
              (std::vector<std::string>{"Spanwright.reg", "Spanwright.reg.lock"}));
  }
}

// A value that would make the file too large for the next read is refused,
// and what was there stays.
TEST_F(RegistryFileTest, WriteThatWouldOverfillTheFileIsRefused) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  modRegistry::WriteSetting(kKey, "theMessage", std::string("keep"), modRegistry::kRegSz);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
  const std::vector<BYTE> fits(300 * 1024, 0xAB), tooLarge(400 * 1024, 0xAB);
  EXPECT_EQ(RegSetValueExA(key, "big", 0, REG_BINARY, fits.data(), DWORD(fits.size())),
            ERROR_SUCCESS);
  const std::string saved = ReadFile(file_);
  EXPECT_EQ(RegSetValueExA(key, "big", 0, REG_BINARY, tooLarge.data(), DWORD(tooLarge.size())),
            ERROR_FILE_TOO_LARGE);
  RegCloseKey(key);
  EXPECT_TRUE(ReadFile(file_) == saved);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{std::string("keep")});
}

pid_t StartWriter(std::initializer_list<std::string> args) {
  return testing_process::Start(SETTINGS_WRITER, args);
}

using testing_process::Kill;
using testing_process::WaitFor;

constexpr const char* kSeven[] = {"theSourceTime", "theTargetTime", "SourceTZ", "TargetTZ",
                                  "ifShowYear",    "theMessage",    "onTop"};

// The round of each of the seven values, which the writer sets to
// "<name>:<round>"; -1 for a missing or mangled value.
std::vector<long> Rounds() {
  std::vector<long> rounds;
  for (const char* name : kSeven) {
    const Setting value = modRegistry::ReadSetting(kKey, name);
    const std::string prefix = std::string(name) + ":";
    const auto* text = std::get_if<std::string>(&value);
    if (!text || text->rfind(prefix, 0) != 0) {
      rounds.push_back(-1);
      continue;
    }
    rounds.push_back(std::stol(text->substr(prefix.size())));
  }
  return rounds;
}

// A writer killed at any moment leaves a file that parses, in which every
// value is its old or its new text: the first values of the round being
// written have the new round, the rest the one before.
TEST_F(RegistryFileTest, WriterKilledAtAnyMomentLeavesOldOrNewValues) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  ASSERT_EQ(WaitFor(StartWriter({"rounds", "0", "1"})), 0);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(500, 25000);

  long newest = 0, oldest = 0;  // rounds of the first and the last value
  for (int kill = 0; kill < 40; ++kill) {
    // Each writer starts again at the round that the last one left unfinished.
    const pid_t writer = StartWriter({"rounds", std::to_string(newest), "100000"});
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    Kill(writer);

    const std::vector<long> rounds = Rounds();
    SCOPED_TRACE(::testing::PrintToString(rounds));
    ASSERT_GE(rounds.back(), oldest) << "a value went back to an older round, or is mangled";
    ASSERT_GE(rounds.front(), newest);
    ASSERT_TRUE(std::is_sorted(rounds.rbegin(), rounds.rend()));
    ASSERT_LE(rounds.front() - rounds.back(), 1);
    newest = rounds.front();
    oldest = rounds.back();
  }
  EXPECT_FALSE(fs::exists(file_.string() + ".bad"));
  RecordProperty("rounds", static_cast<int>(newest));

  // The next write clears what the killed writers left behind.
  modRegistry::WriteSetting(kKey, "theMessage", std::string("done"), modRegistry::kRegSz);
  EXPECT_EQ(FilesUnder(file_.parent_path()),
            (std::vector<std::string>{"Spanwright.reg", "Spanwright.reg.lock"}));
}

// A writer that holds the lock and never lets it go (a program stopped or
// hung in the middle of a save) holds up another writer for about two
// seconds; then that write fails and the file stays as it was.
TEST_F(RegistryFileTest, WriterGivesUpOnALockHeldTooLong) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  modRegistry::WriteSetting(kKey, "theMessage", std::string("old"), modRegistry::kRegSz);
  const std::string saved = ReadFile(file_);
  int other = ::open((file_.string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

  using Clock = std::chrono::steady_clock;
  LONG setStatus = ERROR_SUCCESS, createStatus = ERROR_SUCCESS;
  Clock::duration setWait{}, createWait{};
  const bool inTime = EndsWithin(
      std::chrono::seconds(10),
      [&] {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, modRegistry::kAccess, &key),
                  ERROR_SUCCESS);
        const BYTE data[] = {'n', 'e', 'w', 0};
        auto start = Clock::now();
        setStatus = RegSetValueExA(key, "theMessage", 0, REG_SZ, data, sizeof data);
        setWait = Clock::now() - start;
        RegCloseKey(key);
        HKEY created = nullptr;
        start = Clock::now();
        createStatus = RegCreateKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, nullptr, 0,
                                       modRegistry::kAccess, nullptr, &created, nullptr);
        createWait = Clock::now() - start;
        if (created) RegCloseKey(created);
      },
      [&] {
        if (other >= 0) ::close(other);
        other = -1;
      });
  if (other >= 0) ::close(other);
  EXPECT_TRUE(inTime) << "a writer waited for the lock without end";
  EXPECT_EQ(setStatus, ERROR_BUSY);
  EXPECT_EQ(createStatus, ERROR_ACCESS_DENIED);
  for (const auto wait : {setWait, createWait}) {
    EXPECT_GE(wait, std::chrono::milliseconds(1900));
    EXPECT_LE(wait, std::chrono::milliseconds(4000));
  }
  EXPECT_TRUE(ReadFile(file_) == saved);

  // Once the other writer is gone, writes go through again.
  modRegistry::WriteSetting(kKey, "theMessage", std::string("new"), modRegistry::kRegSz);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{std::string("new")});
}

// Two running copies of the program that save at the same time lose
// nothing of each other's: each writes 500 values of its own.
TEST_F(RegistryFileTest, TwoWritersAtOnceKeepEachOthersValues) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  const pid_t first = StartWriter({"names", "a", "500"});
  const pid_t second = StartWriter({"names", "b", "500"});
  EXPECT_EQ(WaitFor(first), 0);
  EXPECT_EQ(WaitFor(second), 0);
  const std::string text = ReadFile(file_);
  int missing = 0;
  for (const char* prefix : {"a", "b"}) {
    for (int i = 1; i <= 500; ++i) {
      const std::string n = std::to_string(i);
      if (text.find(std::string("\n\"") + prefix + n + "\"=\"" + n + "\"\n") == std::string::npos) ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "a500"), Setting{std::string("500")});
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "b500"), Setting{std::string("500")});
}

// Whatever is stored comes back byte for byte after the file is written
// and read again: random names and data, biased towards the characters the
// format treats specially.
TEST(RegDocument, EveryValueSurvivesWritingAndReading) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  static constexpr char kSpecial[] = "\"\\=[];@ \t\r\n\0\x7f\xc3\xa9\xff,:";
  const std::string special(kSpecial, sizeof kSpecial - 1);
  auto byte = [&] {
    return random() % 2 ? special[random() % special.size()] : static_cast<char>(random() % 256);
  };
  const std::string key = "HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright";
  const std::uint32_t types[] = {REG_SZ, REG_SZ, REG_DWORD, REG_BINARY, REG_MULTI_SZ, 0, 0x4321};
  for (int round = 0; round < 200; ++round) {
    regfile::Document doc(key);
    std::vector<std::pair<std::string, regfile::StoredValue>> stored;
    for (int n = random() % 6; n > 0; --n) {
      std::string name;
      for (int k = random() % 12; k > 0; --k) {
        const char c = byte();
        if (c != '\r' && c != '\n' && c != '\0') name += c;
      }
      regfile::StoredValue value{types[random() % std::size(types)], {}};
      for (int k = random() % 100; k > 0; --k) value.data.push_back(static_cast<std::uint8_t>(byte()));
      if (random() % 2 && value.type == REG_SZ) value.data.push_back(0);
      ASSERT_TRUE(doc.Set(name, value));
      std::erase_if(stored, [&](const auto& s) { return strcasecmp(s.first.c_str(), name.c_str()) == 0; });
      stored.emplace_back(name, value);
    }
    const std::string text = doc.Text();
    const auto again = regfile::Document::Parse(text, key);
    ASSERT_TRUE(again.has_value()) << text;
    for (const auto& [name, value] : stored) {
      EXPECT_EQ(again->Find(name), value) << "name \"" << name << "\" in\n" << text;
    }
    EXPECT_EQ(again->Text(), text);
  }
}

// Storing a value touches only the line that counts for its name: a broken
// line of a hand-edited file never joins the lines after it into a value.
TEST(RegDocument, StoringAValueLeavesTheLinesAroundItAlone) {
  const std::string key = "HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright";
  const std::string file =
      "REGEDIT4\n\n[" + key + "]\n"
      "\"x\"=dword:00000001\n"
      "\"x\"=hex:01,\\\n"  // broken: its next line holds no bytes
      "\"x\"=dword:00000002\n"
      "02\n";
  auto doc = regfile::Document::Parse(file, key);
  ASSERT_TRUE(doc.has_value());
  const regfile::StoredValue two{REG_DWORD, {2, 0, 0, 0}};
  const regfile::StoredValue three{REG_DWORD, {3, 0, 0, 0}};
  EXPECT_EQ(doc->Find("x"), two);

  ASSERT_TRUE(doc->Set("X", three));
  const std::string text = doc->Text();
  // The first line goes; the line after the broken one stays, so that the
  // broken line is still followed by no bytes.
  EXPECT_EQ(text, "REGEDIT4\n\n[" + key + "]\n"
                  "\"x\"=hex:01,\\\n"
                  "\"x\"=dword:00000003\n"
                  "02\n");
  const auto again = regfile::Document::Parse(text, key);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->Find("x"), three);
}

// UTF-8 text in UTF-16LE, by the C library's converter.
std::string Utf16Le(const std::string& utf8) {
  const iconv_t convert = iconv_open("UTF-16LE", "UTF-8");
  EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1));
  std::string out(utf8.size() * 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  EXPECT_NE(iconv(convert, &in, &inLeft, &at, &outLeft), static_cast<std::size_t>(-1));
  iconv_close(convert);
  out.resize(out.size() - outLeft);
  return out;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view eol) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(eol);
  return text;
}

struct Query {
  DWORD type = 0;
  std::vector<BYTE> data;
  bool operator==(const Query&) const = default;
};

std::optional<Query> QueryValue(const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  Query q;
  DWORD size = 0;
  LONG status = RegQueryValueExA(key, name, nullptr, &q.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    q.data.resize(size);
    status = RegQueryValueExA(key, name, nullptr, &q.type, q.data.data(), &size);
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return q;
}

// The registry editor's export of the key, copied from Windows: the seven
// settings are read from it, in each of its encodings, and the first save
// writes the file as REGEDIT4 and keeps the export beside it.
TEST_F(RegistryFileTest, ExportOfTheRegistryEditorIsReadAndKeptOnFirstSave) {
  const std::string message = "Pr\xC3\xBC" "fung \"A\" \xE2\x9C\x93 \xF0\x9F\x98\x80";  // Prüfung "A" ✓ 😀
  const std::vector<std::string> exported = {
      "Windows Registry Editor Version 5.00",
      "",
      "[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]",
      "\"ifShowYear\"=\"1\"",
      "\"list\"=hex(7):61,00,00,00,e9,00,00,00,00,00",
      "\"onTop\"=\"True\"",
      "\"path\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00",
      "\"raw\"=hex:01,02",
      "\"SourceTZ\"=\"+08:00\"",
      "\"TargetTZ\"=\"-05:00\"",
      "\"theMessage\"=\"Pr\xC3\xBC" "fung \\\"A\\\" \xE2\x9C\x93 \xF0\x9F\x98\x80\"",
      "\"theSourceTime\"=\"19811228130000\"",
      "\"theTargetTime\"=\"Now\"",
      "",
      "[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Other]",
      "@=hex(2):41,00,00,00",
      "",
  };
  std::vector<std::string> saved = exported;
  saved[0] = "REGEDIT4";
  saved[4] = "\"list\"=hex(7):61,00,c3,a9,00,00";
  saved[5] = "\"onTop\"=\"False\"";
  saved[6] = "\"path\"=hex(2):25,48,4f,4d,45,25,00";
  saved[15] = "@=hex(2):41,00";

  const std::string text = JoinLines(exported, "\r\n");
  const struct {
    const char* label;
    std::string contents;
  } cases[] = {
      {"UTF-16LE, as the registry editor writes it", "\xFF\xFE" + Utf16Le(text)},
      {"UTF-8 with byte order mark", "\xEF\xBB\xBF" + text},
      {"UTF-8", text},
  };
  const fs::path kept = file_.string() + ".orig";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(file_.parent_path());
    WriteFile(file_, c.contents);
    fs::permissions(file_, fs::perms(0640));

    const std::pair<const char*, std::string> seven[] = {
        {"theSourceTime", "19811228130000"}, {"theTargetTime", "Now"}, {"SourceTZ", "+08:00"},
        {"TargetTZ", "-05:00"}, {"ifShowYear", "1"}, {"theMessage", message}, {"onTop", "True"}};
    for (const auto& [name, value] : seven) {
      EXPECT_EQ(modRegistry::ReadSetting(kKey, name), Setting{value}) << name;
    }
    const Query path{REG_EXPAND_SZ, {'%', 'H', 'O', 'M', 'E', '%', 0}};
    const Query list{REG_MULTI_SZ, {'a', 0, 0xC3, 0xA9, 0, 0}};
    const Query raw{REG_BINARY, {1, 2}};
    EXPECT_EQ(QueryValue("path"), path);
    EXPECT_EQ(QueryValue("list"), list);
    EXPECT_EQ(QueryValue("raw"), raw);

    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    EXPECT_TRUE(ReadFile(file_) == c.contents) << "opening the key writes nothing";
    modRegistry::WriteSetting(kKey, "onTop", false, modRegistry::kRegSz);
    EXPECT_EQ(ReadFile(file_), JoinLines(saved, "\r\n"));
    EXPECT_TRUE(ReadFile(kept) == c.contents);
    EXPECT_EQ(Mode(kept), 0640u);
    EXPECT_EQ(Mode(file_), 0640u);
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{message});
    EXPECT_EQ(QueryValue("path"), path);
    EXPECT_EQ(QueryValue("list"), list);

    // Later saves keep no further copies.
    modRegistry::WriteSetting(kKey, "onTop", true, modRegistry::kRegSz);
    EXPECT_EQ(FilesUnder(file_.parent_path()),
              (std::vector<std::string>{"Spanwright.reg", "Spanwright.reg.lock", "Spanwright.reg.orig"}));
  }
}

// A save of an export that keeps failing after its copy was made keeps one
// copy, not one per attempt: after enough of them every save would fail.
TEST_F(RegistryFileTest, ExportKeptOnceHoweverOftenItsSaveFails) {
  const std::string exported =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\r\n"
      "\"theSourceTime\"=\"20000101000001\"\r\n";
  WriteFile(file_, exported);
  const std::string message(300, 'm');  // the new file is larger than the export
  // Each attempt runs in a child whose files may not grow beyond the
  // export's size: the copy is made, the new file cannot be.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{exported.size() + 16, exported.size() + 16};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const modRegistry::NamedValue values[] = {{"theMessage", message}};
      const std::int32_t status = modRegistry::SaveSettings(kKey, values, modRegistry::kRegSz);
      ::_exit(status == ERROR_FILE_TOO_LARGE ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "attempt " << attempt;
  }
  EXPECT_TRUE(ReadFile(file_) == exported);
  EXPECT_EQ(FilesUnder(file_.parent_path()),
            (std::vector<std::string>{"Spanwright.reg", "Spanwright.reg.lock", "Spanwright.reg.orig"}));
  EXPECT_TRUE(ReadFile(file_.string() + ".orig") == exported);

  const modRegistry::NamedValue values[] = {{"theMessage", message}};
  EXPECT_EQ(modRegistry::SaveSettings(kKey, values, modRegistry::kRegSz), ERROR_SUCCESS);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{message});
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theSourceTime"), Setting{std::string("20000101000001")});
  EXPECT_EQ(FilesUnder(file_.parent_path()).size(), 3u);

  // Another export copied over it later is kept beside the first.
  WriteFile(file_, exported + "\"onTop\"=\"True\"\r\n");
  modRegistry::WriteSetting(kKey, "onTop", false, modRegistry::kRegSz);
  EXPECT_TRUE(ReadFile(file_.string() + ".orig") == exported);
  EXPECT_TRUE(ReadFile(file_.string() + ".orig.1") == exported + "\"onTop\"=\"True\"\r\n");
}

// Several values read together come from one read of the file: a save
// made meanwhile does not reach them.
TEST_F(RegistryFileTest, SnapshotAnswersFromOneReadOfTheFile) {
  const modRegistry::NamedValue before[] = {{"a", std::string("1")}, {"b", std::string("short")}};
  ASSERT_EQ(modRegistry::SaveSettings(kKey, before, modRegistry::kRegSz), ERROR_SUCCESS);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeySnapshotA(HKEY_CURRENT_USER, kKey.data(), KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  const modRegistry::NamedValue after[] = {{"a", std::string("2")}, {"b", std::string(500, 'L')}};
  ASSERT_EQ(modRegistry::SaveSettings(kKey, after, modRegistry::kRegSz), ERROR_SUCCESS);
  for (const auto& [name, text] : {std::pair{"a", "1"}, std::pair{"b", "short"}}) {
    Setting value;
    EXPECT_EQ(modRegistry::GetValue(key, name, value), ERROR_SUCCESS);
    EXPECT_EQ(value, Setting{std::string(text)}) << name;
  }
  RegCloseKey(key);
  std::vector<Setting> values;
  const std::string_view names[] = {"a", "b", "missing"};
  EXPECT_EQ(modRegistry::ReadSettings(kKey, names, values), ERROR_SUCCESS);
  EXPECT_EQ(values, (std::vector<Setting>{std::string("2"), std::string(500, 'L'), std::monostate{}}));
}

// A settings file that is there but does not read is not "nothing stored":
// the read says why, and no save replaces it. A chain of links as long as
// a read follows reads and saves; one longer does neither, and says so.
TEST_F(RegistryFileTest, FileThatDoesNotReadIsReportedAndNeverReplaced) {
  const std::string_view names[] = {"theSourceTime"};
  const modRegistry::NamedValue values[] = {{"theSourceTime", std::string("19811228130000")}};
  const std::string stored =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\n"
      "\"theSourceTime\"=\"20000101000001\"\n";
  for (const int links : {40, 41}) {
    SCOPED_TRACE(std::to_string(links) + " links");
    fs::remove_all(file_.parent_path());
    const fs::path real = root_ / "real.reg";
    WriteFile(real, stored);
    fs::create_directories(file_.parent_path());
    fs::path next = real;
    for (int i = 1; i < links; ++i) {
      const fs::path link = root_ / ("link" + std::to_string(i));
      fs::remove(link);
      fs::create_symlink(next, link);
      next = link;
    }
    fs::create_symlink(next, file_);
    std::vector<Setting> read;
    const std::int32_t status = modRegistry::ReadSettings(kKey, names, read);
    const std::int32_t saved = modRegistry::SaveSettings(kKey, values, modRegistry::kRegSz);
    if (links == 40) {
      EXPECT_EQ(status, ERROR_SUCCESS);
      EXPECT_EQ(read, std::vector<Setting>{std::string("20000101000001")});
      EXPECT_EQ(saved, ERROR_SUCCESS);
      EXPECT_NE(ReadFile(real).find("19811228130000"), std::string::npos);
    } else {
      EXPECT_EQ(status, ERROR_CANT_RESOLVE_FILENAME);
      EXPECT_EQ(read, std::vector<Setting>{std::monostate{}});
      EXPECT_NE(saved, ERROR_SUCCESS);
      EXPECT_TRUE(ReadFile(real) == stored);
    }
    EXPECT_TRUE(fs::is_symlink(file_));
  }
  // A link to itself: a loop.
  fs::remove_all(file_.parent_path());
  fs::create_directories(file_.parent_path());
  fs::create_symlink(file_.filename(), file_);
  std::vector<Setting> read;
  EXPECT_EQ(modRegistry::ReadSettings(kKey, names, read), ERROR_CANT_RESOLVE_FILENAME);
  EXPECT_EQ(modRegistry::SaveSettings(kKey, values, modRegistry::kRegSz), ERROR_CANT_RESOLVE_FILENAME);
  EXPECT_TRUE(fs::is_symlink(file_));
}

// Temporary files of a writer killed in its save are removed by the next
// read, unless a writer holds the lock.
TEST_F(RegistryFileTest, ReadRemovesTemporariesOfKilledWriters) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  modRegistry::WriteSetting(kKey, "theMessage", std::string("kept"), modRegistry::kRegSz);
  const fs::path left = file_.parent_path() / ".Spanwright.reg.Ab12Cd";
  const fs::path other = file_.parent_path() / ".Spanwright.reg.other-file";
  const std::string_view names[] = {"theMessage"};
  std::vector<Setting> read;

  WriteFile(left, "REGEDIT4\n");
  WriteFile(other, "x");
  const int writer = ::open((file_.string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(modRegistry::ReadSettings(kKey, names, read), ERROR_SUCCESS);
  EXPECT_TRUE(fs::exists(left)) << "a live writer's file";
  ::close(writer);

  EXPECT_EQ(modRegistry::ReadSettings(kKey, names, read), ERROR_SUCCESS);
  EXPECT_EQ(read, std::vector<Setting>{std::string("kept")});
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(other)) << "not a temporary of ours";
}

// Texts that a version 5.00 export gives as bytes are UTF-16LE; a REGEDIT4
// file's bytes are taken as they are.
TEST(RegDocument, TextsGivenAsBytesAreUtf16InVersion5Exports) {
  const std::string key = "HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright";
  const struct {
    const char* label;
    const char* header;
    const char* data;
    regfile::StoredValue value;
  } cases[] = {
      {"text", "Windows Registry Editor Version 5.00", "hex(1):61,00,62,00,00,00", {REG_SZ, {'a', 'b', 0}}},
      {"pair of surrogates", "Windows Registry Editor Version 5.00", "hex(2):3d,d8,00,de,00,00",
       {REG_EXPAND_SZ, {0xF0, 0x9F, 0x98, 0x80, 0}}},
      {"lone surrogate", "Windows Registry Editor Version 5.00", "hex(7):3d,d8,41,00,00,00",
       {REG_MULTI_SZ, {0xEF, 0xBF, 0xBD, 'A', 0}}},
      {"odd byte", "Windows Registry Editor Version 5.00", "hex(1):61,00,62", {REG_SZ, {'a', 0xEF, 0xBF, 0xBD}}},
      {"binary", "Windows Registry Editor Version 5.00", "hex(3):61,00", {REG_BINARY, {'a', 0}}},
      {"word", "Windows Registry Editor Version 5.00", "dword:00000061", {REG_DWORD, {'a', 0, 0, 0}}},
      {"REGEDIT4", "REGEDIT4", "hex(2):61,00,62,00", {REG_EXPAND_SZ, {'a', 0, 'b', 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string file = std::string(c.header) + "\n\n[" + key + "]\n\"v\"=" + c.data + "\n";
    const auto doc = regfile::Document::Parse(file, key);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->Find("v"), c.value);
    EXPECT_EQ(doc->Converted(), c.header[0] == 'W');
    const auto again = regfile::Document::Parse(doc->Text(), key);
    ASSERT_TRUE(again.has_value()) << doc->Text();
    EXPECT_EQ(again->Find("v"), c.value) << doc->Text();
    EXPECT_EQ(doc->Text().rfind("REGEDIT4\n", 0), 0u);
  }
}

// Lines of values that are no plain text, as the file shows them.
TEST_F(RegistryFileTest, ValuesThatAreNoPlainTextAreWrittenAsHex) {
  std::vector<BYTE> long_(30);
  for (std::size_t i = 0; i < long_.size(); ++i) long_[i] = static_cast<BYTE>(i);
  const struct {
    DWORD type;
    std::vector<BYTE> data;
    const char* line;
  } cases[] = {
      {REG_SZ, {'a', 'b', 'c'}, "\"v\"=hex(1):61,62,63"},
      {REG_SZ, {}, "\"v\"=hex(1):"},
      {REG_SZ, {'a', '\n', 0}, "\"v\"=hex(1):61,0a,00"},
      {REG_DWORD, {11, 0, 0, 0}, "\"v\"=dword:0000000b"},
      {REG_DWORD, {1, 2, 3, 4, 5}, "\"v\"=hex(4):01,02,03,04,05"},
      {REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, "\"v\"=hex(b):01,00,00,00,00,00,00,00"},
      {REG_BINARY, long_,
       "\"v\"=hex(3):00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
       "  16,17,18,19,1a,1b,1c,1d"},
  };
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(RegSetValueExA(key, "v", 0, c.type, c.data.data(), DWORD(c.data.size())),
              ERROR_SUCCESS);
    EXPECT_NE(ReadFile(file_).find(std::string("\n") + c.line + "\n"), std::string::npos)
        << ReadFile(file_);
  }
  RegCloseKey(key);
}

}  // namespace
