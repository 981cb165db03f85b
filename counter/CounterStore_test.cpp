#include "counter/CounterStore.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "testing/TestSettings.h"

namespace {

using counterstore::NormaliseCounterSettings;
using counterstore::SettingNumber16;
using counterstore::SettingText;
using counterstore::SettingTruth;
using modRegistry::Setting;

// What each kind of setting makes of one stored result.
TEST(StoredSettingTest, EachKindReadsTheStoredResultItsOwnWay) {
  struct Case {
    const char* what;
    Setting stored;
    std::string text;
    std::int16_t number;
    std::int16_t truth;
  };
  const Case cases[] = {
      {"nothing stored", std::monostate{}, "", 0, 0},
      {"empty text", std::string(), "", 0, 0},
      {"True", std::string("True"), "True", 0, -1},
      {"False", std::string("False"), "False", 0, 0},
      {"true in lower case", std::string("true"), "true", 0, 0},
      {"yes", std::string("yes"), "yes", 0, 0},
      {"one", std::string("1"), "1", 1, 0},
      {"two", std::string("2"), "2", 2, 0},
      {"negative", std::string("-3"), "-3", -3, 0},
      {"half rounds to even", std::string(" 2.5"), " 2.5", 2, 0},
      {"letters", std::string("abc"), "abc", 0, 0},
      {"beyond 16 bits", std::string("40000"), "40000", 0, 0},
      {"integer seven", std::int32_t{7}, "7", 7, -1},
      {"integer minus three", std::int32_t{-3}, "-3", -3, -1},
      {"integer zero", std::int32_t{0}, "0", 0, 0},
      {"integer beyond 16 bits", std::int32_t{70000}, "70000", 0, -1},
      {"integer below 16 bits", std::int32_t{-40000}, "-40000", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SettingText(c.stored), c.text);
    EXPECT_EQ(SettingNumber16(c.stored), c.number);
    EXPECT_EQ(SettingTruth(c.stored), c.truth);
  }
}

// Loaded settings with the message and keep-on-top every case stores.
CounterSettings Loaded(const char* source, const char* target, const char* sourceZone,
                       const char* targetZone, std::int16_t year) {
  return testsupport::Settings(source, target, sourceZone, targetZone, year, "exam", -1);
}

TEST(NormaliseCounterSettingsTest, BringsLoadedSettingsIntoAUsableState) {
  struct Case {
    const char* what;
    CounterSettings loaded;
    CounterSettings expected;
    bool optionsOpen;
  };
  const Case cases[] = {
      {"first run", Loaded("", "", "", "", 0),
       Loaded("19811228130000", "Now", "+00:00", "+00:00", 0), true},
      {"stored and valid", Loaded("20240229120000", "20250101000000", "+08:00", "-05:00", 1),
       Loaded("20240229120000", "20250101000000", "+08:00", "-05:00", 1), false},
      {"source valid, target Now", Loaded("19000229000000", "Now", "+00:00", "+00:00", 0),
       Loaded("19000229000000", "Now", "+00:00", "+00:00", 0), false},
      {"source Now, target valid", Loaded("Now", "20300101000000", "+00:00", "+00:00", 0),
       Loaded("Now", "20300101000000", "+00:00", "+00:00", 0), false},
      {"malformed source zone, good target zone",
       Loaded("20240101000000", "Now", "+13:00", "+08:00", 0),
       Loaded("20240101000000", "Now", "+00:00", "+00:00", 0), false},
      {"good source zone, malformed target zone",
       Loaded("20240101000000", "Now", "+08:00", "+8:00", 0),
       Loaded("20240101000000", "Now", "+08:00", "+8:00", 0), false},
      {"year flag 2", Loaded("20240101000000", "Now", "+00:00", "+00:00", 2),
       Loaded("20240101000000", "Now", "+00:00", "+00:00", 0), false},
      {"year flag -1", Loaded("20240101000000", "Now", "+00:00", "+00:00", -1),
       Loaded("20240101000000", "Now", "+00:00", "+00:00", 0), false},
      {"source invalid, target valid", Loaded("20230229000000", "20300101000000", "+01:00", "+02:00", 1),
       Loaded("19811228130000", "Now", "+01:00", "+02:00", 1), true},
      {"source in lower case", Loaded("now", "Now", "+00:00", "+00:00", 0),
       Loaded("19811228130000", "Now", "+00:00", "+00:00", 0), true},
      {"source valid, target garbage", Loaded("20240101000000", "tomorrow", "+00:00", "+00:00", 0),
       Loaded("19811228130000", "Now", "+00:00", "+00:00", 0), true},
      {"source valid, target in capitals", Loaded("20240101000000", "NOW", "+00:00", "+00:00", 0),
       Loaded("19811228130000", "Now", "+00:00", "+00:00", 0), true},
      {"source valid, target a bad date", Loaded("20240101000000", "20240431000000", "+00:00", "+00:00", 0),
       Loaded("19811228130000", "Now", "+00:00", "+00:00", 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CounterSettings settings = c.loaded;
    EXPECT_EQ(NormaliseCounterSettings(settings), c.optionsOpen);
    EXPECT_EQ(settings.theSourceTime, c.expected.theSourceTime);
    EXPECT_EQ(settings.theTargetTime, c.expected.theTargetTime);
    EXPECT_EQ(settings.SourceTZ, c.expected.SourceTZ);
    EXPECT_EQ(settings.TargetTZ, c.expected.TargetTZ);
    EXPECT_EQ(settings.ifShowYear, c.expected.ifShowYear);
    EXPECT_EQ(settings.theMessage, c.expected.theMessage);
    EXPECT_EQ(settings.onTop, c.expected.onTop);
  }
}

// The store in a place of the test's own: an empty settings folder away from
// Windows, the program's key deleted on Windows (Wine's registry).
class CounterStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(_WIN32)
    RegDeleteKeyA(HKEY_CURRENT_USER, std::string(modRegistry::kSettingsKey).c_str());
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "counter-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
#endif
  }
  void TearDown() override {
#if defined(_WIN32)
    RegDeleteKeyA(HKEY_CURRENT_USER, std::string(modRegistry::kSettingsKey).c_str());
#else
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(folder_);
#endif
  }

  // The settings file as it stands; empty when there is none.
  std::string StoredFile() const {
    std::ifstream in(folder_ / "Quillmarsh" / "Spanwright.reg", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool AnythingStored() const {
    return !std::filesystem::is_empty(folder_);
  }

  std::filesystem::path folder_;
};

CounterSettings Example() {
  return testsupport::Settings("19811228130000", "20300101000000", "+08:00", "-05:00", 1,
                               "Say \"hi\" to C:\\exams", -1);
}

#if !defined(_WIN32)
constexpr const char* kHeader =
    "REGEDIT4\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\n";

// Done's six values and then the close's onTop, in exactly these lines.
TEST_F(CounterStoreTest, DoneAndCloseStoreTheseLinesInThisOrder) {
  counterstore::SaveDoneSettings(Example());
  const std::string six = std::string(kHeader) +
                          "\"theSourceTime\"=\"19811228130000\"\n"
                          "\"theTargetTime\"=\"20300101000000\"\n"
                          "\"SourceTZ\"=\"+08:00\"\n"
                          "\"TargetTZ\"=\"-05:00\"\n"
                          "\"ifShowYear\"=\"1\"\n"
                          "\"theMessage\"=\"Say \\\"hi\\\" to C:\\\\exams\"\n";
  EXPECT_EQ(StoredFile(), six) << "onTop is not Done's to save";

  counterstore::SaveOnTop(-1);
  EXPECT_EQ(StoredFile(), six + "\"onTop\"=\"True\"\n");
  counterstore::SaveOnTop(0);
  EXPECT_EQ(StoredFile(), six + "\"onTop\"=\"False\"\n") << "replaced where it stands";

  // A later Done rewrites its six values in place and leaves onTop alone.
  CounterSettings changed = Example();
  changed.theTargetTime = "Now";
  changed.ifShowYear = 0;
  changed.theMessage = "";
  counterstore::SaveDoneSettings(changed);
  EXPECT_EQ(StoredFile(), std::string(kHeader) +
                              "\"theSourceTime\"=\"19811228130000\"\n"
                              "\"theTargetTime\"=\"Now\"\n"
                              "\"SourceTZ\"=\"+08:00\"\n"
                              "\"TargetTZ\"=\"-05:00\"\n"
                              "\"ifShowYear\"=\"0\"\n"
                              "\"theMessage\"=\"\"\n"
                              "\"onTop\"=\"False\"\n");
}

// A window closed before any Done (the options dialog never completed).
TEST_F(CounterStoreTest, CloseAloneStoresOnlyOnTop) {
  counterstore::SaveOnTop(0);
  EXPECT_EQ(StoredFile(), std::string(kHeader) + "\"onTop\"=\"False\"\n");
}
#endif

// onTop is stored as the text of a truth value: any non-zero flag is true.
TEST_F(CounterStoreTest, OnTopIsStoredAsTrueOrFalse) {
  const struct {
    std::int16_t onTop;
    const char* stored;
    std::int16_t loaded;
  } cases[] = {{-1, "True", -1}, {0, "False", 0}, {1, "True", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onTop);
    counterstore::SaveOnTop(c.onTop);
    EXPECT_EQ(modRegistry::ReadSetting(modRegistry::kSettingsKey, "onTop"),
              Setting{std::string(c.stored)});
    EXPECT_EQ(counterstore::ReadCounterSettings().onTop, c.loaded);
  }
}

// What Done and the close save, the next start loads unchanged.
TEST_F(CounterStoreTest, SavedSettingsLoadAsTheyWere) {
  CounterSettings other = Example();
  other.theSourceTime = "Now";
  other.theTargetTime = "99991231235959";
  other.SourceTZ = "-12:00";
  other.TargetTZ = "+12:00";
  other.ifShowYear = 0;
  other.theMessage = "\xC3\xA9t\xC3\xA9 = summer";
  other.onTop = 0;
  for (const CounterSettings& saved : {Example(), other}) {
    SCOPED_TRACE(saved.theSourceTime);
    counterstore::SaveDoneSettings(saved);
    counterstore::SaveOnTop(saved.onTop);
    CounterSettings loaded;
    EXPECT_FALSE(counterstore::LoadCounterSettings(loaded));
    EXPECT_EQ(loaded.theSourceTime, saved.theSourceTime);
    EXPECT_EQ(loaded.theTargetTime, saved.theTargetTime);
    EXPECT_EQ(loaded.SourceTZ, saved.SourceTZ);
    EXPECT_EQ(loaded.TargetTZ, saved.TargetTZ);
    EXPECT_EQ(loaded.ifShowYear, saved.ifShowYear);
    EXPECT_EQ(loaded.theMessage, saved.theMessage);
    EXPECT_EQ(loaded.onTop, saved.onTop);
  }
}

// One value as found in the store, written as a text unless said otherwise.
struct Stored {
  std::string_view name;
  modRegistry::Value value;
  std::int32_t type = modRegistry::kRegSz;
};

struct LoadCase {
  const char* what;
  std::vector<Stored> stored;  // empty: a first run, with no key at all
  CounterSettings expected;
  bool optionsOpen;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class LoadTest : public CounterStoreTest, public ::testing::WithParamInterface<LoadCase> {};

// Settings that start the counter at once, changed as the case says.
std::vector<Stored> ValidWith(const std::vector<Stored>& changes) {
  std::vector<Stored> values = {{"theSourceTime", std::string("20240229120000")},
                                {"theTargetTime", std::string("Now")},
                                {"SourceTZ", std::string("+00:00")},
                                {"TargetTZ", std::string("+00:00")},
                                {"ifShowYear", std::string("0")},
                                {"theMessage", std::string("exam")},
                                {"onTop", std::string("False")}};
  for (const Stored& change : changes) {
    for (Stored& value : values) {
      if (value.name == change.name) value = change;
    }
  }
  return values;
}

CounterSettings Settings(const char* source, const char* target, const char* sourceZone,
                         const char* targetZone, std::int16_t year, const char* message,
                         std::int16_t onTop) {
  CounterSettings settings = Loaded(source, target, sourceZone, targetZone, year);
  settings.theMessage = message;
  settings.onTop = onTop;
  return settings;
}

// Loading reads the seven values, converts each as its kind reads and puts
// them right, and stores nothing itself.
TEST_P(LoadTest, LoadsAndPutsRight) {
  const LoadCase& c = GetParam();
  const bool firstRun = c.stored.empty();
  if (!firstRun) {
    modRegistry::CreateKey(modRegistry::kSettingsKey, HKEY_CURRENT_USER);
    for (const Stored& stored : c.stored)
      modRegistry::WriteSetting(modRegistry::kSettingsKey, stored.name, stored.value, stored.type);
  }
  std::vector<Setting> before;
  for (const std::string_view name : counterstore::kValueNames)
    before.push_back(modRegistry::ReadSetting(modRegistry::kSettingsKey, name));

  CounterSettings loaded;
  EXPECT_EQ(counterstore::LoadCounterSettings(loaded), c.optionsOpen);
  EXPECT_EQ(loaded.theSourceTime, c.expected.theSourceTime);
  EXPECT_EQ(loaded.theTargetTime, c.expected.theTargetTime);
  EXPECT_EQ(loaded.SourceTZ, c.expected.SourceTZ);
  EXPECT_EQ(loaded.TargetTZ, c.expected.TargetTZ);
  EXPECT_EQ(loaded.ifShowYear, c.expected.ifShowYear);
  EXPECT_EQ(loaded.theMessage, c.expected.theMessage);
  EXPECT_EQ(loaded.onTop, c.expected.onTop);

  for (std::size_t i = 0; i < counterstore::kValueNames.size(); ++i) {
    const std::string_view name = counterstore::kValueNames[i];
    EXPECT_EQ(modRegistry::ReadSetting(modRegistry::kSettingsKey, name), before[i]) << name;
  }
#if !defined(_WIN32)
  if (firstRun) {
    EXPECT_FALSE(AnythingStored()) << "a first run's load creates nothing";
  }
#endif
}

const char* const kValidSource = "20240229120000";

INSTANTIATE_TEST_SUITE_P(
    CounterStore, LoadTest,
    ::testing::Values(
        LoadCase{"first run", {}, Settings("19811228130000", "Now", "+00:00", "+00:00", 0, "", 0), true},
        LoadCase{"all stored, target Now", ValidWith({{"SourceTZ", std::string("+08:00")},
                  {"TargetTZ", std::string("-05:00")},
                  {"ifShowYear", std::string("1")},
                  {"theMessage", std::string("Still to go: \"exam\" <b>")},
                  {"onTop", std::string("True")}}),
                 Settings(kValidSource, "Now", "+08:00", "-05:00", 1, "Still to go: \"exam\" <b>", -1),
                 false},
        LoadCase{"malformed source zone, good target zone", ValidWith({{"SourceTZ", std::string("+8:00")}, {"TargetTZ", std::string("+08:00")}}),
                 Settings(kValidSource, "Now", "+00:00", "+00:00", 0, "exam", 0), false},
        LoadCase{"good source zone, malformed target zone", ValidWith({{"SourceTZ", std::string("+08:00")}, {"TargetTZ", std::string("+13:00")}}),
                 Settings(kValidSource, "Now", "+08:00", "+13:00", 0, "exam", 0), false},
        LoadCase{"year flag 2", ValidWith({{"ifShowYear", std::string("2")}}),
                 Settings(kValidSource, "Now", "+00:00", "+00:00", 0, "exam", 0), false},
        LoadCase{"year flag abc", ValidWith({{"ifShowYear", std::string("abc")}}),
                 Settings(kValidSource, "Now", "+00:00", "+00:00", 0, "exam", 0), false},
        LoadCase{"year flag as an integer", ValidWith({{"ifShowYear", std::int32_t{1}, modRegistry::kRegDword}}),
                 Settings(kValidSource, "Now", "+00:00", "+00:00", 1, "exam", 0), false},
        LoadCase{"message as an integer", ValidWith({{"theMessage", std::int32_t{-42}, modRegistry::kRegDword}}),
                 Settings(kValidSource, "Now", "+00:00", "+00:00", 0, "-42", 0), false},
        LoadCase{"onTop yes", ValidWith({{"onTop", std::string("yes")}}),
                 Settings(kValidSource, "Now", "+00:00", "+00:00", 0, "exam", 0), false},
        LoadCase{"onTop integer 5", ValidWith({{"onTop", std::int32_t{5}, modRegistry::kRegDword}}),
                 Settings(kValidSource, "Now", "+00:00", "+00:00", 0, "exam", -1), false},
        LoadCase{"onTop integer 0", ValidWith({{"onTop", std::int32_t{0}, modRegistry::kRegDword}}),
                 Settings(kValidSource, "Now", "+00:00", "+00:00", 0, "exam", 0), false},
        LoadCase{"source invalid, target valid", ValidWith({{"theSourceTime", std::string("20230229120000")},
                  {"theTargetTime", std::string("20300101000000")},
                  {"ifShowYear", std::string("1")}}),
                 Settings("19811228130000", "Now", "+00:00", "+00:00", 1, "exam", 0), true},
        LoadCase{"source Now, target valid", ValidWith({{"theSourceTime", std::string("Now")}, {"theTargetTime", std::string("20300101000000")}}),
                 Settings("Now", "20300101000000", "+00:00", "+00:00", 0, "exam", 0), false},
        LoadCase{"source valid, target garbage", ValidWith({{"theTargetTime", std::string("soon")}}),
                 Settings("19811228130000", "Now", "+00:00", "+00:00", 0, "exam", 0), true}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

}  // namespace
