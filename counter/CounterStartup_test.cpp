/*
 * Checks the rules that turn stored results into settings and then put the loaded settings right.
 * Both tests walk a table of cases built in memory, so no settings store is read or written here.
 * The first feeds one stored result through the text, number and truth conversions side by side.
 * The second hands a whole set of settings to the normalising step and compares its return value
 * and then the seven fields with the expected set. The cases do not depend on one another or on
 * their order.
 */
#include "counter/CounterStartup.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using counterstartup::NormaliseCounterSettings;
using counterstartup::SettingNumber16;
using counterstartup::SettingText;
using counterstartup::SettingTruth;
using modRegistry::Setting;

// What each kind of setting makes of one stored result.
TEST(StoredSettingTest, EachKindReadsTheStoredResultItsOwnWay) {
  // One stored result with what each of the three conversions must make of it; truth is -1 or 0,
  // not 1 or 0.
  struct Case {
    const char* what;
    Setting stored;
    std::string text;
    std::int16_t number;
    std::int16_t truth;
  };
  // The same digits read differently by type: the text "1" is the number 1 but false, while the
  // integer 7 is true. The text "40000" lies above 32767 and gives 0. The integer 70000 also gives
  // the number 0, yet its truth is -1, because truth tests the full 32-bit value.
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
    // Names the row in a failure message, since the expectations below are shared by the whole
    // table.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SettingText(c.stored), c.text);
    EXPECT_EQ(SettingNumber16(c.stored), c.number);
    EXPECT_EQ(SettingTruth(c.stored), c.truth);
  }
}

// The message and onTop are the same in each set, so comparing them afterwards shows that
// normalising leaves both alone.
CounterSettings Loaded(const char* source, const char* target, const char* sourceZone,
                       const char* targetZone, std::int16_t year) {
  CounterSettings settings;
  settings.theSourceTime = source;
  settings.theTargetTime = target;
  settings.SourceTZ = sourceZone;
  settings.TargetTZ = targetZone;
  settings.ifShowYear = year;
  settings.theMessage = "exam";
  settings.onTop = -1;
  return settings;
}

TEST(NormaliseCounterSettingsTest, BringsLoadedSettingsIntoAUsableState) {
  // The result flag stands apart from the fields because a repaired zone or year flag must not ask
  // for the options dialog; only replaced moments do.
  struct Case {
    const char* what;
    CounterSettings loaded;
    CounterSettings expected;
    bool optionsOpen;
  };
  // With "+13:00" as source zone, the good target zone "+08:00" is lost too and both become
  // "+00:00". The other way round, a malformed target zone "+8:00" stays as it was loaded.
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
    // Normalising changes its argument in place and the table is const, so each case works on a
    // copy.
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

}  // namespace
