// The settings store against the registry it runs on: the system's registry
// on Windows (Wine's in the cross build), the file layer elsewhere (in a
// configuration folder of the test's own). Values "put there by other
// means" are written with RegSetValueExA directly.
#include "settings/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <algorithm>
#include <atomic>
#include <random>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "testing/child_process.h"
#include "testing/settings_home.h"

namespace {

using modRegistry::Setting;
using modRegistry::Value;
using Bytes = std::vector<BYTE>;

constexpr const char* kKey = "Software\\Quillmarsh\\Spanwright";

Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct Stored {
  DWORD type = 0;
  Bytes data;
  bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& s, std::ostream* os) {
  *os << "type " << s.type << ", bytes";
  for (const BYTE b : s.data) *os << ' ' << std::hex << int{b} << std::dec;
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(_WIN32)
    ASSERT_TRUE(home_.Made());
#endif
  }

#if defined(_WIN32)
  // The key with what a save may have left under it.
  static void DeleteKey() {
    RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
  }
#endif

  static void RegDeleteKeyForTest() {
#if defined(_WIN32)
    DeleteKey();
#else
    std::filesystem::remove_all(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Quillmarsh");
#endif
  }

  static bool KeyExists() {
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
  }

  // Stores bytes as they are, as a registry editor or another program would:
  // the first `size` of them, all when not told.
  static void PutRaw(const char* name, DWORD type, const Bytes& data,
                     std::size_t size = std::size_t(-1)) {
    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, data.data(),
                             static_cast<DWORD>(std::min(size, data.size()))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  static std::optional<Stored> Raw(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    Stored stored;
    DWORD size = 0;
    LONG status = RegQueryValueExA(key, name, nullptr, &stored.type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
      stored.data.assign(size, 0xEE);
      status = RegQueryValueExA(key, name, nullptr, &stored.type, stored.data.data(), &size);
      stored.data.resize(size);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return std::nullopt;
    return stored;
  }

  testsupport::SettingsFolder home_{"settings"};  // the key deleted, or an empty folder
};

TEST_F(RegistryTest, MissingKeyReadsNothingAndWritesNothing) {
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theSourceTime"), Setting{});
  modRegistry::WriteSetting(kKey, "theSourceTime", std::string("19811228130000"),
                            modRegistry::kRegSz);
  EXPECT_FALSE(KeyExists()) << "WriteSetting must not create the key";
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theSourceTime"), Setting{});

  HKEY key = nullptr;
  Setting value = std::string("kept");
  EXPECT_NE(modRegistry::GetValue(key, "theSourceTime", value), 0);
  EXPECT_EQ(value, Setting{std::string("kept")});
}

struct WriteCase {
  const char* label;
  Value value;
  std::int32_t type;
  std::optional<Stored> stored;  // nothing: no value written
  Setting readBack;
};

// What WriteSetting stores for each kind of value, and what reads back.
TEST_F(RegistryTest, WriteSettingStoresTextFormsAndReadsThemBack) {
  const WriteCase cases[] = {
      {"text abc", std::string("abc"), REG_SZ, Stored{REG_SZ, B({"abc\0", 4})}, std::string("abc")},
      {"empty text", std::string(), REG_SZ, Stored{REG_SZ, Bytes{0}}, std::string()},
      {"number 1", std::int32_t{1}, REG_SZ, Stored{REG_SZ, B({"1\0", 2})}, std::string("1")},
      {"number -3", std::int32_t{-3}, REG_SZ, Stored{REG_SZ, B({"-3\0", 3})}, std::string("-3")},
      {"true", true, REG_SZ, Stored{REG_SZ, B({"True\0", 5})}, std::string("True")},
      {"false", false, REG_SZ, Stored{REG_SZ, B({"False\0", 6})}, std::string("False")},
      {"quotes and backslash", std::string("a \"b\" C:\\x"), REG_SZ,
       Stored{REG_SZ, B({"a \"b\" C:\\x\0", 11})}, std::string("a \"b\" C:\\x")},
      {"dword 7", std::int32_t{7}, REG_DWORD, Stored{REG_DWORD, Bytes{7, 0, 0, 0}}, std::int32_t{7}},
      {"dword true", true, REG_DWORD, Stored{REG_DWORD, Bytes{0xFF, 0xFF, 0xFF, 0xFF}},
       std::int32_t{-1}},
      {"dword from text", std::string(" 12"), REG_DWORD, Stored{REG_DWORD, Bytes{12, 0, 0, 0}},
       std::int32_t{12}},
      {"dword from text too large", std::string("1e10"), REG_DWORD, std::nullopt, Setting{}},
      {"binary type", std::string("abc"), REG_BINARY, std::nullopt, Setting{}},
      {"type 0", std::string("abc"), 0, std::nullopt, Setting{}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.label);
    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    modRegistry::WriteSetting(kKey, c.label, c.value, c.type);
    EXPECT_EQ(Raw(c.label), c.stored);
    EXPECT_EQ(modRegistry::ReadSetting(kKey, c.label), c.readBack);
  }
}

TEST_F(RegistryTest, TextBeyondAsciiReadsBackUnchanged) {
  const std::string text = "Pr\xC3\xBC" "fung am Montag";  // "Prüfung am Montag"
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  modRegistry::WriteSetting(kKey, "theMessage", text, modRegistry::kRegSz);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{text});
}

// Several values saved together create the key and store each as
// WriteSetting does; values WriteSetting would not write are left out.
TEST_F(RegistryTest, SaveSettingsCreatesTheKeyAndStoresEachValue) {
  const modRegistry::NamedValue values[] = {
      {"text", std::string("abc")}, {"number", std::int32_t{-3}}, {"truth", true},
      {"spelled", std::string(" 12")}, {"too large", std::string("1e10")}};
  const struct {
    std::int32_t type;
    std::optional<Stored> stored[std::size(values)];
  } cases[] = {
      {REG_SZ,
       {Stored{REG_SZ, B({"abc\0", 4})}, Stored{REG_SZ, B({"-3\0", 3})},
        Stored{REG_SZ, B({"True\0", 5})}, Stored{REG_SZ, B({" 12\0", 4})},
        Stored{REG_SZ, B({"1e10\0", 5})}}},
      {REG_DWORD,
       {Stored{REG_DWORD, Bytes{0, 0, 0, 0}}, Stored{REG_DWORD, Bytes{0xFD, 0xFF, 0xFF, 0xFF}},
        Stored{REG_DWORD, Bytes{0xFF, 0xFF, 0xFF, 0xFF}}, Stored{REG_DWORD, Bytes{12, 0, 0, 0}},
        std::nullopt}},
      {REG_BINARY, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    RegDeleteKeyForTest();
    EXPECT_EQ(modRegistry::SaveSettings(kKey, values, c.type), 0);
    EXPECT_TRUE(KeyExists());
    for (std::size_t i = 0; i < std::size(values); ++i) {
      const std::string name(values[i].name);
      EXPECT_EQ(Raw(name.c_str()), c.stored[i]) << name;
    }
  }
}

// A program reading the settings together while another saves them
// together finds one whole save every time, never a mix of two.
TEST_F(RegistryTest, ReaderSeesOneWholeSave) {
  constexpr std::string_view kNames[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
  // Texts of different lengths from one save to the next.
  const auto text = [](std::string_view name, int save) {
    return std::string(name) + " " + std::to_string(save) + std::string(save % 3 * 20, '+');
  };
  const auto saveAll = [&](int save) {
    std::vector<modRegistry::NamedValue> values;
    for (const std::string_view name : kNames) values.push_back({name, text(name, save)});
    modRegistry::SaveSettings(kKey, values, modRegistry::kRegSz);
  };
  saveAll(0);
  // The writer saves until the reader has seen enough, now one save right
  // after another, now with a pause, so that the reader finds saves under
  // way as well as whole ones.
  std::atomic<bool> enough = false;
  std::atomic<int> saves = 0;
  std::thread writer([&] {
    for (int save = 1; !enough; ++save) {
      saveAll(save);
      saves = save;
      if (save % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  int whole = 0, mixed = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((whole + mixed < 500 || saves < 20) && std::chrono::steady_clock::now() < deadline) {
    std::vector<Setting> values;
    const std::int32_t status = modRegistry::ReadSettings(kKey, kNames, values);
    // The save the first value names; a failed read or an empty first
    // value is a mix as well (the writer runs on: no assertion here).
    const auto* first = std::get_if<std::string>(&values[0]);
    const std::size_t blank = first != nullptr ? first->find(' ') : std::string::npos;
    if (status != 0 || blank == std::string::npos) {
      ++mixed;
      continue;
    }
    const int save = std::atoi(first->c_str() + blank + 1);
    bool same = true;
    for (std::size_t i = 0; i < std::size(kNames); ++i)
      same = same && values[i] == Setting{text(kNames[i], save)};
    ++(same ? whole : mixed);
  }
  enough = true;
  writer.join();
  EXPECT_EQ(mixed, 0) << "of " << (whole + mixed) << " reads";
  EXPECT_GE(saves, 20);
}

// A second program that writes settings (settings/settings_writer.cpp).
using testing_process::Kill;
using testing_process::Process;
using testing_process::WaitFor;

Process StartWriter(const std::string& arguments) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < arguments.size();) {
    const std::size_t end = std::min(arguments.find(' ', at), arguments.size());
    words.push_back(arguments.substr(at, end - at));
    at = end + 1;
  }
  return testing_process::Start(SETTINGS_WRITER, words);
}

#if defined(_WIN32)
// Under Wine a program takes some tens of milliseconds to start.
constexpr int kKillAfterMicroseconds[] = {20000, 300000};
#else
constexpr int kKillAfterMicroseconds[] = {500, 25000};
#endif

// A save of the six values killed at any moment leaves all six from one
// save, the one before it or the one it made, as the next read finds them
// (on Windows, where the registry writes them one by one, that read puts
// back the set a save cut short had begun to change).
TEST_F(RegistryTest, SaveKilledAtAnyMomentLeavesOneWholeSave) {
  constexpr std::string_view kSix[] = {"theSourceTime", "theTargetTime", "SourceTZ",
                                       "TargetTZ",      "ifShowYear",    "theMessage"};
  // The round of each value, which the writer sets to "<name>:<round>"; -1
  // for a missing or mangled value, -2 for the empty text.
  const auto rounds = [&] {
    std::vector<Setting> values;
    EXPECT_EQ(modRegistry::ReadSettings(kKey, kSix, values), 0);
    std::vector<long> found;
    for (std::size_t i = 0; i < std::size(kSix); ++i) {
      const auto* text = std::get_if<std::string>(&values[i]);
      const std::string prefix = std::string(kSix[i]) + ":";
      if (text && text->empty()) {
        found.push_back(-2);
      } else if (!text || text->rfind(prefix, 0) != 0) {
        found.push_back(-1);
      } else {
        found.push_back(std::stol(text->substr(prefix.size())));
      }
    }
    return found;
  };
  ASSERT_EQ(WaitFor(StartWriter("sets 0 1")), 0);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(kKillAfterMicroseconds[0], kKillAfterMicroseconds[1]);

  long held = 0;  // the round of the last whole save
  int changed = 0;
  constexpr int kKills = 72;
  for (long kill = 1; kill <= kKills; ++kill) {
    // Each writer saves rounds of its own, so that a mix of two shows.
    const long first = kill * 100000;
    const Process writer = StartWriter("sets " + std::to_string(first) + " 100000");
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    Kill(writer);

    const std::vector<long> now = rounds();
    SCOPED_TRACE(::testing::PrintToString(now));
    ASSERT_TRUE(now.front() == held || (now.front() >= first && now.front() < first + 100000))
        << "after kill " << kill << ", held " << held;
    ASSERT_EQ(std::count(now.begin(), now.end(), now.front()), std::ssize(now))
        << "a torn set after kill " << kill;
    changed += now.front() != held;
    held = now.front();
  }
  EXPECT_GT(changed, 0) << "no writer got a save through before its kill";
  RecordProperty("changed", changed);
}

struct ReadCase {
  const char* label;
  DWORD type;
  Bytes data;
  LONG status;          // of GetValue
  Setting afterGet;     // GetValue's value, starting from "before"
  Setting readSetting;  // ReadSetting's result
  std::size_t stored = std::size_t(-1);  // how many bytes of data are stored; all when not told
};

// Values put there by other means, read through GetValue and ReadSetting.
TEST_F(RegistryTest, ReadsWhatOtherProgramsStored) {
  const Setting before = std::string("before");
  const ReadCase cases[] = {
      {"text abc", REG_SZ, B({"abc\0", 4}), 0, std::string("abc"), std::string("abc")},
      {"empty text", REG_SZ, Bytes{0}, 0, std::string(), std::string()},
      // The registry of Windows counts a zero byte that lies just past the
      // data; a byte that is no zero there keeps the value unterminated.
      {"without zero byte", REG_SZ, B("abc!"), 0, std::string("ab"), std::string("ab"), 3},
      {"no bytes at all", REG_SZ, Bytes{}, 0, before, Setting{}},
      {"dword 7", REG_DWORD, Bytes{7, 0, 0, 0}, 0, std::int32_t{7}, std::int32_t{7}},
      {"dword -2", REG_DWORD, Bytes{0xFE, 0xFF, 0xFF, 0xFF}, 0, std::int32_t{-2}, std::int32_t{-2}},
      {"dword of 5 bytes", REG_DWORD, Bytes{7, 0, 0, 0, 0}, ERROR_MORE_DATA, before, Setting{}},
      {"binary", REG_BINARY, B("abc"), -1, before, Setting{}},
      {"expandable text", REG_EXPAND_SZ, B({"abc\0", 4}), -1, before, Setting{}},
      {"qword", REG_QWORD, Bytes{7, 0, 0, 0, 0, 0, 0, 0}, -1, before, Setting{}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.label);
    PutRaw(c.label, c.type, c.data, c.stored);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, modRegistry::kAccess, &key), ERROR_SUCCESS);
    Setting value = before;
    EXPECT_EQ(modRegistry::GetValue(key, c.label, value), c.status);
    EXPECT_EQ(value, c.afterGet);
    RegCloseKey(key);
    EXPECT_EQ(modRegistry::ReadSetting(kKey, c.label), c.readSetting);
  }
}

TEST_F(RegistryTest, MissingValueLeavesTheValueAlone) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, modRegistry::kAccess, &key), ERROR_SUCCESS);
  Setting value = std::int32_t{5};
  EXPECT_EQ(modRegistry::GetValue(key, "onTop", value), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(value, Setting{std::int32_t{5}});
  RegCloseKey(key);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "onTop"), Setting{});
}

TEST_F(RegistryTest, CreateKeyOnAnExistingKeyKeepsItsValues) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  modRegistry::WriteSetting(kKey, "theMessage", std::string("hello"), modRegistry::kRegSz);
  modRegistry::WriteSetting(kKey, "onTop", true, modRegistry::kRegSz);
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{std::string("hello")});
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "onTop"), Setting{std::string("True")});
}

TEST_F(RegistryTest, AnotherTypeLeavesAnEarlierValueInPlace) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  modRegistry::WriteSetting(kKey, "theMessage", std::string("hello"), modRegistry::kRegSz);
  modRegistry::WriteSetting(kKey, "theMessage", std::string("other"), REG_BINARY);
  EXPECT_EQ(Raw("theMessage"), (Stored{REG_SZ, B({"hello\0", 6})}));
}

// Value names are matched as the registry matches them, without regard to
// case; the first spelling stays.
TEST_F(RegistryTest, ValueNamesIgnoreCase) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  modRegistry::WriteSetting(kKey, "onTop", true, modRegistry::kRegSz);
  modRegistry::WriteSetting(kKey, "ONTOP", false, modRegistry::kRegSz);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "onTop"), Setting{std::string("False")});
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "OnTop"), Setting{std::string("False")});
}

TEST_F(RegistryTest, HandlesKeepTheirAccessRights) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  const BYTE data[] = {'x', 0};
  HKEY reader = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &reader), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(reader, "theMessage", 0, REG_SZ, data, 2), ERROR_ACCESS_DENIED);
  RegCloseKey(reader);
  EXPECT_EQ(Raw("theMessage"), std::nullopt);

  HKEY writer = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &writer), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(writer, "theMessage", 0, REG_SZ, data, 2), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(writer, "theMessage", nullptr, nullptr, nullptr, &size),
            ERROR_ACCESS_DENIED);
  RegCloseKey(writer);

  EXPECT_NE(RegCloseKey(nullptr), ERROR_SUCCESS);
}

// Bytes that are not a plain text still come back exactly as stored.
TEST_F(RegistryTest, AnyBytesComeBackAsStored) {
  Bytes many(300);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<BYTE>(i * 7);
  const Stored cases[] = {
      {REG_SZ, B({"two\nlines\0", 10})},
      {REG_SZ, B({"a\0b\0", 4})},
      {REG_SZ, B({"\xFF\xFE\0", 3})},
      {REG_BINARY, many},
      {REG_BINARY, Bytes{}},
      {REG_DWORD, Bytes{1, 2, 3}},
      {REG_MULTI_SZ, B({"a\0b\0\0", 5})},
      {0x1234, B("odd type")},
  };
  int n = 0;
  for (const Stored& c : cases) {
    const std::string name = "value " + std::to_string(n++);
    SCOPED_TRACE(name);
    PutRaw(name.c_str(), c.type, c.data);
    EXPECT_EQ(Raw(name.c_str()), c);
  }
}

#if defined(_WIN32)
// The registry of Windows holds texts in UTF-16, whatever the system's code
// page: the store converts at the call, so that no character is lost.

using Units = std::u16string;

// A value through the registry's wide query: its type and its UTF-16 units.
std::optional<std::pair<DWORD, Units>> WideValue(const wchar_t* keyPath, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD type = 0, size = 0;
  LONG status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
  Units units(size / 2, u'\0');
  if (status == ERROR_SUCCESS) {
    status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(units.data()), &size);
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || size % 2 != 0) return std::nullopt;
  units.resize(size / 2);
  return std::pair{type, units};
}

constexpr const wchar_t* kWideKey = L"Software\\Quillmarsh\\Spanwright";

// What WriteSetting and SaveSettings store is the text in UTF-16 with its
// terminating zero; text that is no UTF-8 has U+FFFD where it is broken.
TEST_F(RegistryTest, TextsAreStoredInUtf16WithTheirZero) {
  using std::literals::string_view_literals::operator""sv;
  const struct {
    const char* what;
    std::string utf8;
    Units stored;  // with the terminating zero
    std::string readBack;
  } cases[] = {
      {"several scripts",
       "Pr\xC3\xBC" "fung \xE2\x9C\x93 \xE8\xA9\xA6\xE9\xA8\x93 "
       "\xD1\x8D\xD0\xBA\xD0\xB7\xD0\xB0\xD0\xBC\xD0\xB5\xD0\xBD \xF0\x9F\x98\x80",
       Units(u"Prüfung ✓ 試験 экзамен \U0001F600\0"sv), ""},
      {"empty", "", Units(u"\0"sv), ""},
      {"broken UTF-8", "a\xFF" "b\xE2\x9C" "c", Units(u"a\uFFFDb\uFFFDc\0"sv),
       "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string readBack = c.readBack.empty() ? c.utf8 : c.readBack;
    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    modRegistry::WriteSetting(kKey, "theMessage", c.utf8, modRegistry::kRegSz);
    EXPECT_EQ(WideValue(kWideKey, L"theMessage"), (std::pair<DWORD, Units>{REG_SZ, c.stored}));
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"), Setting{readBack});

    const modRegistry::NamedValue together[] = {{"theSourceTime", std::string("Now")},
                                                {"theMessage", std::string("x")},
                                                {"TargetTZ", c.utf8}};
    modRegistry::SaveSettings(kKey, together, modRegistry::kRegSz);
    EXPECT_EQ(WideValue(kWideKey, L"TargetTZ"), (std::pair<DWORD, Units>{REG_SZ, c.stored}));
    EXPECT_EQ(modRegistry::ReadSetting(kKey, "TargetTZ"), Setting{readBack});
    EXPECT_EQ(WideValue(kWideKey, L"theSourceTime"),
              (std::pair<DWORD, Units>{REG_SZ, Units(u"Now\0"sv)}));
  }
}

// Value names and key paths are UTF-16 in the registry too.
TEST_F(RegistryTest, NamesAndKeyPathsBeyondAsciiKeepTheirLetters) {
  using std::literals::string_view_literals::operator""sv;
  const char* const path = "Software\\Quillmarsh\\Spanwright \xE2\x9C\x93 \xE8\xA9\xA6\xE9\xA8\x93";
  const wchar_t* const widePath = L"Software\\Quillmarsh\\Spanwright ✓ 試験";
  const char* const name = "Pr\xC3\xBC" "fung \xD1\x8D";
  RegDeleteKeyW(HKEY_CURRENT_USER, widePath);
  modRegistry::CreateKey(path, HKEY_CURRENT_USER);
  modRegistry::WriteSetting(path, name, std::string("x"), modRegistry::kRegSz);
  EXPECT_EQ(WideValue(widePath, L"Prüfung э"), (std::pair<DWORD, Units>{REG_SZ, Units(u"x\0"sv)}));
  EXPECT_EQ(modRegistry::ReadSetting(path, name), Setting{std::string("x")});
  const modRegistry::NamedValue together[] = {{name, std::string("y")}};
  modRegistry::SaveSettings(path, together, modRegistry::kRegSz);
  EXPECT_EQ(WideValue(widePath, L"Prüfung э"), (std::pair<DWORD, Units>{REG_SZ, Units(u"y\0"sv)}));
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, widePath), ERROR_SUCCESS);
}

// A value that an older program stored through the ANSI functions, in the
// system's code page, reads with the letters it had there.
TEST_F(RegistryTest, TextsStoredInTheCodePageReadCorrectly) {
  // "Prüfung – ½ €" and the name "Prüf" in code page 1252.
  const Bytes text = B({"Pr\xFC" "fung \x96 \xBD \x80\0", 14});
  const char* const ansiName = "Pr\xFC" "f";
  // What the system itself makes of those bytes, in UTF-8.
  const auto systemReads = [](std::string_view ansi) {
    std::wstring wide(ansi.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), wide.data(),
                                    int(wide.size())));
    std::string utf8(wide.size() * 4, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(),
                                    int(utf8.size()), nullptr, nullptr));
    return utf8;
  };
  const std::string expected = systemReads("Pr\xFC" "fung \x96 \xBD \x80");
  const std::string name = systemReads(ansiName);
  if (GetACP() == 1252) {
    EXPECT_EQ(expected, "Pr\xC3\xBC" "fung \xE2\x80\x93 \xC2\xBD \xE2\x82\xAC");
    EXPECT_EQ(name, "Pr\xC3\xBC" "f");
  }
  PutRaw(ansiName, REG_SZ, text);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, name), Setting{expected});
  // Stored without its zero, it loses its last letter, the ü included.
  PutRaw("short", REG_SZ, B("Pr\xFC!"), 3);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "short"), Setting{systemReads("Pr")});
  PutRaw("shorter", REG_SZ, B("Pr\xFC" "f!"), 4);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "shorter"), Setting{systemReads("Pr\xFC")});
}
#endif

}  // namespace
