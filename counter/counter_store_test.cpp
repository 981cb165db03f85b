#include "counter/counter_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "settings/reg_document.h"

extern char** environ;
#endif

#include "testing/child_process.h"
#include "testing/settings_home.h"
#include "testing/test_settings.h"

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
#if !defined(_WIN32)
    ASSERT_TRUE(home_.Made());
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

  testsupport::SettingsFolder home_{"counter-store"};
  const std::filesystem::path folder_ = home_.Config();
};

CounterSettings Example() {
  return testsupport::Settings("19811228130000", "20300101000000", "+08:00", "-05:00", 1,
                               "Say \"hi\" to C:\\exams", -1);
}

// Starts while another copy of the program presses Done again and again,
// with two sets in turn whose values differ in length: every start loads
// one whole set of the two, never a mix, never one with a value lost, and
// never opens the options dialog.
TEST_F(CounterStoreTest, StartWhileAnotherCopySavesLoadsOneWholeSet) {
  const CounterSettings sets[] = {testsupport::AlternateSettings(false),
                                  testsupport::AlternateSettings(true)};
  counterstore::SaveDoneSettings(sets[0]);
  const testing_process::Process writer =
      testing_process::Start(DONE_WRITER, {"alternate", "100000000"});
  const auto six = [](const CounterSettings& s) {
    return std::tie(s.theSourceTime, s.theTargetTime, s.SourceTZ, s.TargetTZ, s.ifShowYear,
                    s.theMessage);
  };
  int seen[2] = {0, 0}, mixed = 0, dialogs = 0, failures = 0;
  constexpr int kStarts = 2000;
  for (int start = 0; start < kStarts; ++start) {
    CounterSettings loaded;
    const counterstore::Loaded outcome = counterstore::LoadCounterSettings(loaded);
    dialogs += outcome.optionsFirst;
    failures += outcome.readFailure != 0;
    if (six(loaded) == six(sets[0])) {
      ++seen[0];
    } else if (six(loaded) == six(sets[1])) {
      ++seen[1];
    } else {
      ++mixed;
    }
  }
  testing_process::Kill(writer);
  RecordProperty("first", seen[0]);
  RecordProperty("second", seen[1]);
  EXPECT_EQ(mixed, 0) << "of " << kStarts << " starts";
  EXPECT_EQ(dialogs, 0) << "of " << kStarts << " starts";
  EXPECT_EQ(failures, 0) << "of " << kStarts << " starts";
  EXPECT_GT(seen[1], 0) << "the other copy saved nothing meanwhile";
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

// Done pressed by another process: the numbered sets first.. first+count-1.
pid_t StartDone(long first, long count) {
  std::string words[] = {DONE_WRITER, std::to_string(first), std::to_string(count)};
  char* argv[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return status;
}

// The numbered set that the settings file holds whole, from one read of the
// file (a writer may replace it at any moment); -1 when Done's six values
// are not all of one set.
long WholeSetIn(const std::string& file) {
  const auto doc = regfile::Document::Parse(
      file, "HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright");
  if (!doc) return -1;
  CounterSettings stored;
  for (const counterstore::SettingSpec& spec : counterstore::kSettings) {
    const auto value = doc->Find(spec.name);
    if (!value || value->data.empty()) continue;
    const Setting text = std::string(value->data.begin(), value->data.end() - 1);
    if (spec.text) {
      stored.*spec.text = std::get<std::string>(text);
    } else if (spec.savedBy == counterstore::SavedBy::Done) {
      stored.*spec.number = SettingNumber16(text);
    }
  }
  if (stored.theMessage.rfind("set ", 0) != 0) return -1;
  const long n = std::stol(stored.theMessage.substr(4));
  const CounterSettings expected = testsupport::NumberedSettings(n);
  const bool whole = stored.theSourceTime == expected.theSourceTime &&
                     stored.theTargetTime == expected.theTargetTime &&
                     stored.SourceTZ == expected.SourceTZ && stored.TargetTZ == expected.TargetTZ &&
                     stored.ifShowYear == expected.ifShowYear;
  return whole ? n : -1;
}

// A Done killed at any moment leaves the six values of the set before it or
// of the set it saved, never some of each: the next start would count from
// one set's moment with the other's zones, and open no dialog to say so.
TEST_F(CounterStoreTest, DoneKilledAtAnyMomentLeavesOneWholeSet) {
  // A writer that starts, saves one set and ends sets the scale: the kills
  // fall from before its first save to well into its later ones, however
  // slow this machine or build (a sanitizer's, two busy cores) starts it.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitFor(StartDone(0, 1)), 0);
  const auto oneDone = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", one Done in " + std::to_string(oneDone.count()) + " us");
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delayMicroseconds(
      500, std::max<long>(25000, 3 * static_cast<long>(oneDone.count())));

  long held = 0;
  int changed = 0;
  for (int kill = 1; kill <= 60; ++kill) {
    // Each writer saves sets of its own, so that a mix of two shows.
    const long first = kill * 100000L;
    const pid_t writer = StartDone(first, 100000);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(writer, SIGKILL);
    WaitFor(writer);

    const long now = WholeSetIn(StoredFile());
    ASSERT_TRUE(now == held || (now >= first && now < first + 100000))
        << "after kill " << kill << ": set " << now << ", before it " << held;
    changed += now != held;
    held = now;
    CounterSettings loaded;
    EXPECT_FALSE(counterstore::LoadCounterSettings(loaded).optionsFirst);
    EXPECT_EQ(loaded.theMessage, "set " + std::to_string(now));
  }
  EXPECT_GT(changed, 0) << "no writer got a Done through before its kill";
}

// Two programs pressing Done at the same time: whoever reads the file, while
// they save and after, finds one whole set of six.
TEST_F(CounterStoreTest, TwoProgramsSavingAtOnceLeaveOneWholeSet) {
  counterstore::SaveDoneSettings(testsupport::NumberedSettings(0));
  long held = 0;
  int reads = 0;
  for (long round = 1; round <= 40; ++round) {
    const long a = round * 1000, b = round * 1000 + 500;
    const auto ours = [&](long n) {
      return n == held || (n >= a && n < a + 5) || (n >= b && n < b + 5);
    };
    pid_t writers[] = {StartDone(a, 5), StartDone(b, 5)};
    int running = 2;
    while (running > 0) {
      const long n = WholeSetIn(StoredFile());
      ++reads;
      ASSERT_TRUE(ours(n)) << "round " << round << ": set " << n;
      for (pid_t& w : writers) {
        int status = 0;
        if (w > 0 && waitpid(w, &status, WNOHANG) == w) {
          EXPECT_EQ(status, 0);
          w = 0;
          --running;
        }
      }
    }
    held = WholeSetIn(StoredFile());
    ASSERT_TRUE(held == a + 4 || held == b + 4) << "round " << round << ": set " << held;
  }
  RecordProperty("reads", reads);
}

// A writer that holds the lock and never lets it go (a program stopped in
// the middle of a save) delays a Done by one wait of about two seconds, not
// one per value; the Done then saves nothing.
TEST_F(CounterStoreTest, HeldLockDelaysADoneByOneWaitAtMost) {
  counterstore::SaveDoneSettings(testsupport::NumberedSettings(1));
  const std::string saved = StoredFile();
  const std::string lockFile = (folder_ / "Quillmarsh" / "Spanwright.reg.lock").string();
  const int other = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

  const auto start = std::chrono::steady_clock::now();
  counterstore::SaveDoneSettings(testsupport::NumberedSettings(2));
  const auto waited = std::chrono::steady_clock::now() - start;
  ::close(other);
  EXPECT_GE(waited, std::chrono::milliseconds(1900));
  EXPECT_LE(waited, std::chrono::milliseconds(4000));
  EXPECT_TRUE(StoredFile() == saved);

  counterstore::SaveDoneSettings(testsupport::NumberedSettings(3));
  EXPECT_EQ(WholeSetIn(StoredFile()), 3);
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
    CounterSettings read;
    EXPECT_EQ(counterstore::ReadCounterSettings(read), 0);
    EXPECT_EQ(read.onTop, c.loaded);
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
    const counterstore::Loaded outcome = counterstore::LoadCounterSettings(loaded);
    EXPECT_FALSE(outcome.optionsFirst);
    EXPECT_EQ(outcome.readFailure, 0);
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
  EXPECT_EQ(counterstore::LoadCounterSettings(loaded).optionsFirst, c.optionsOpen);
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
