// The settings store against the registry it runs on: the system's registry
// on Windows (Wine's in the cross build), the file layer elsewhere (in a
// configuration folder of the test's own). Values "put there by other
// means" are written with RegSetValueExA directly.
#include "settings/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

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

// Wine's ANSI query gives a text stored without its zero byte one back,
// counted in the size; the registry of Windows hands the bytes back as stored.
bool RegistryAddsMissingZero() {
#if defined(_WIN32)
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
#else
  return false;
#endif
}

void PrintTo(const Stored& s, std::ostream* os) {
  *os << "type " << s.type << ", bytes";
  for (const BYTE b : s.data) *os << ' ' << std::hex << int{b} << std::dec;
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(_WIN32)
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
#endif
  }

  void TearDown() override {
#if defined(_WIN32)
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
#else
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(folder_);
#endif
  }

  static void RegDeleteKeyForTest() {
#if defined(_WIN32)
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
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

  // Stores bytes as they are, as a registry editor or another program would.
  static void PutRaw(const char* name, DWORD type, const Bytes& data) {
    modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())),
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

#if !defined(_WIN32)
  std::string folder_;
#endif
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

// A program reading the settings while another saves them: whenever the
// first value of a save reads the same before and after the others, those
// are all of that same save, never a mix of two.
TEST_F(RegistryTest, ReaderSeesOneWholeSaveBehindItsFirstValue) {
  constexpr const char* kNames[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
  const auto text = [](const char* name, int save) {
    return std::string(name) + " " + std::to_string(save);
  };
  const auto saveAll = [&](int save) {
    std::vector<modRegistry::NamedValue> values;
    for (const char* name : kNames) values.push_back({name, text(name, save)});
    modRegistry::SaveSettings(kKey, values, modRegistry::kRegSz);
  };
  saveAll(0);
  std::atomic<bool> saving = true;
  std::thread writer([&] {
    for (int save = 1; save <= 300; ++save) saveAll(save);
    saving = false;
  });
  int whole = 0, mixed = 0;
  while (saving) {
    const Setting before = modRegistry::ReadSetting(kKey, kNames[0]);
    std::vector<Setting> others;
    for (const char* name : kNames) others.push_back(modRegistry::ReadSetting(kKey, name));
    if (modRegistry::ReadSetting(kKey, kNames[0]) != before) continue;
    const auto* first = std::get_if<std::string>(&before);
    if (!first || first->empty()) continue;  // a save under way, as a reader can tell
    const int save = std::stoi(first->substr(first->find(' ') + 1));
    bool same = true;
    for (std::size_t i = 1; i < std::size(kNames); ++i)
      same = same && others[i] == Setting{text(kNames[i], save)};
    ++(same ? whole : mixed);
  }
  writer.join();
  EXPECT_EQ(mixed, 0) << "of " << (whole + mixed) << " reads";
  EXPECT_GT(whole, 0);
}

struct ReadCase {
  const char* label;
  DWORD type;
  Bytes data;
  LONG status;          // of GetValue
  Setting afterGet;     // GetValue's value, starting from "before"
  Setting readSetting;  // ReadSetting's result
};

// Values put there by other means, read through GetValue and ReadSetting.
TEST_F(RegistryTest, ReadsWhatOtherProgramsStored) {
  const Setting before = std::string("before");
  const std::string unterminated = RegistryAddsMissingZero() ? "abc" : "ab";
  const ReadCase cases[] = {
      {"text abc", REG_SZ, B({"abc\0", 4}), 0, std::string("abc"), std::string("abc")},
      {"empty text", REG_SZ, Bytes{0}, 0, std::string(), std::string()},
      {"without zero byte", REG_SZ, B("abc"), 0, unterminated, unterminated},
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
    PutRaw(c.label, c.type, c.data);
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

}  // namespace
