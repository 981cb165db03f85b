#include "counter/counter_texts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "counter/shown_texts.h"
#include "counter/textpath.h"
#include "time/time_processor.h"

namespace {

CounterSettings Settings(std::string source, std::string target, std::string sourceZone = "+00:00",
                         std::string targetZone = "+00:00", std::int16_t showYear = 0) {
  CounterSettings settings;
  settings.theSourceTime = std::move(source);
  settings.theTargetTime = std::move(target);
  settings.SourceTZ = std::move(sourceZone);
  settings.TargetTZ = std::move(targetZone);
  settings.ifShowYear = showYear;
  return settings;
}

TEST(ClockTimeString, WritesEveryFieldAtItsWidth) {
  struct Case {
    ClockReading clock;
    const char* time;
  };
  const Case cases[] = {
      {{2024, 3, 5, 7, 8, 9}, "20240305070809"},
      {{2001, 12, 28, 13, 0, 5}, "20011228130005"},
      {{981, 1, 1, 0, 0, 0}, "09810101000000"},
      {{0, 1, 1, 0, 0, 0}, "00000101000000"},
      {{9999, 12, 31, 23, 59, 59}, "99991231235959"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockTimeString(c.clock), c.time) << c.time;
}

TEST(CounterTexts, WorkedExamples) {
  struct Case {
    CounterSettings settings;
    ClockReading clock;
    CounterDisplay display;
  };
  const ClockReading lived{2001, 12, 28, 13, 0, 5};
  const ClockReading morning{2000, 1, 1, 5, 0, 0};
  const Case cases[] = {
      {Settings("19811228130000", "Now"), lived, {"7305 Days", "00:00:05"}},
      {Settings("19811228130000", "Now", "+00:00", "+00:00", 1), lived, {"20 Years, 0 Days", "00:00:05"}},
      {Settings("Now", "20000101000000", "+08:00", "+00:00"), morning, {"0 Days", "03:00:00"}},
      // Counting down to a later moment.
      {Settings("Now", "20020101000000"), lived, {"3 Days", "10:59:55"}},
      // Zones equal as texts are never converted, whichever zone they name.
      {Settings("19811228130000", "Now", "+08:00", "+08:00"), lived, {"7305 Days", "00:00:05"}},
      // The target earlier than the source: days form, whatever the flag.
      {Settings("Now", "19811228130000", "+00:00", "+00:00", 1), lived, {"7305 Days", "00:00:05"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CounterTexts(c.settings, c.clock), c.display)
        << c.settings.theSourceTime << " / " << c.settings.theTargetTime;
  }
}

TEST(CounterTexts, OnlyTheExactWordStandsForTheClock) {
  const ClockReading clock{2001, 12, 28, 13, 0, 5};
  const CounterDisplay asClock = CounterTexts(Settings("Now", "Now"), clock);
  // Any other spelling is a stored moment; its fields read as zeros.
  const CounterDisplay asZeros = CounterTexts(Settings("00000000000000", "Now"), clock);
  ASSERT_NE(asZeros, asClock);
  for (const char* word : {"now", "NOW", "nOW", "Now ", " Now"}) {
    EXPECT_EQ(CounterTexts(Settings(word, "Now"), clock), asZeros) << '"' << word << '"';
  }
}

TEST(CounterTexts, BothSidesNowShowOnlyTheZoneDifference) {
  const ClockReading clocks[] = {
      {2024, 6, 15, 12, 0, 0},
      {2024, 3, 1, 5, 0, 0},    // the source turns back to 29 February
      {2025, 1, 1, 0, 0, 0},    // and back into the old year
      {2023, 12, 31, 23, 59, 59},
  };
  for (const ClockReading& clock : clocks) {
    const std::string at = ClockTimeString(clock);
    EXPECT_EQ(CounterTexts(Settings("Now", "Now"), clock), (CounterDisplay{"0 Days", "00:00:00"})) << at;
    EXPECT_EQ(CounterTexts(Settings("Now", "Now", "+08:00", "+08:00"), clock), (CounterDisplay{"0 Days", "00:00:00"}))
        << at;
    EXPECT_EQ(CounterTexts(Settings("Now", "Now", "+08:00", "+00:00"), clock), (CounterDisplay{"0 Days", "08:00:00"}))
        << at;
    // Reversed, the source is the later moment: still the zone difference, in the days form.
    EXPECT_EQ(CounterTexts(Settings("Now", "Now", "+00:00", "+08:00", 1), clock),
              (CounterDisplay{"0 Days", "08:00:00"}))
        << at;
  }
}

int DayCount(const std::string& dayText) {
  const std::size_t blank = dayText.find(' ');
  EXPECT_EQ(dayText.substr(blank), " Days") << dayText;
  return std::stoi(dayText.substr(0, blank));
}

TEST(CounterTexts, ATickAtTheNewYearReadsOneClock) {
  const ClockReading oldYear{2024, 12, 31, 23, 59, 59};
  const ClockReading newYear{2025, 1, 1, 0, 0, 0};
  struct Case {
    CounterSettings settings;
    int dayStep;  // change of the day count from the old year's tick to the new one's
    const char* oldTime;
    const char* newTime;
  };
  const Case cases[] = {
      {Settings("19811228130000", "Now"), 0, "10:59:59", "11:00:00"},
      {Settings("20000101000000", "Now"), 1, "23:59:59", "00:00:00"},
      {Settings("Now", "20300101000000"), 0, "00:00:01", "00:00:00"},
      {Settings("20000101000000", "Now", "-01:00", "+00:00"), 0, "22:59:59", "23:00:00"},
      {Settings("20000101230000", "Now", "+00:00", "+01:00"), 1, "23:59:59", "00:00:00"},
      {Settings("Now", "20300101000000", "+00:00", "+02:00"), 0, "22:00:01", "22:00:00"},
      {Settings("Now", "20300101000000", "+01:00", "+00:00"), 0, "01:00:01", "01:00:00"},
  };
  for (const Case& c : cases) {
    const CounterDisplay before = CounterTexts(c.settings, oldYear);
    const CounterDisplay after = CounterTexts(c.settings, newYear);
    EXPECT_EQ(before.timeText, c.oldTime) << c.settings.theSourceTime << " / " << c.settings.theTargetTime;
    EXPECT_EQ(after.timeText, c.newTime) << c.settings.theSourceTime << " / " << c.settings.theTargetTime;
    EXPECT_EQ(DayCount(after.dayText) - DayCount(before.dayText), c.dayStep)
        << before.dayText << " then " << after.dayText;
  }
  // In the years form a full year since a 1 January source appears at the stroke of the new year.
  const CounterSettings years = Settings("20240101000000", "Now", "+00:00", "+00:00", 1);
  EXPECT_EQ(CounterTexts(years, oldYear), (CounterDisplay{"0 Years, 365 Days", "23:59:59"}));
  EXPECT_EQ(CounterTexts(years, newYear), (CounterDisplay{"1 Years, 0 Days", "00:00:00"}));
}

TEST(CounterTexts, AFailedCorrectionIsFlaggedAndTheRunGoesOn) {
  const ClockReading clock{2024, 6, 15, 12, 0, 0};
  struct Case {
    CounterSettings settings;
    CounterSettings uncorrected;  // the same moments, the failing side taken as it stands
    bool logicError;
  };
  const Case cases[] = {
      // The source's correction would carry it past the year 9999.
      {Settings("99991231233000", "Now", "-01:00", "+00:00"), Settings("99991231233000", "Now"), true},
      // The first moment of year 0, an hour east of GMT, would fall in year -1.
      {Settings("00000101000000", "Now", "+01:00", "+00:00"), Settings("00000101000000", "Now"), true},
      // The target side fails, the source is corrected as usual.
      {Settings("Now", "00000101000000", "-02:00", "+01:00"), Settings("20240615140000", "00000101000000"), true},
      // The same moment with equal zones is not corrected at all.
      {Settings("00000101000000", "Now", "+01:00", "+01:00"), Settings("00000101000000", "Now"), false},
  };
  for (const Case& c : cases) {
    const CounterDisplay shown = CounterTexts(c.settings, clock);
    EXPECT_EQ(shown.logicError, c.logicError) << c.settings.theSourceTime << " / " << c.settings.theTargetTime;
    const CounterDisplay plain = CounterTexts(c.uncorrected, clock);
    EXPECT_EQ(shown.dayText, plain.dayText) << c.settings.theSourceTime;
    EXPECT_EQ(shown.timeText, plain.timeText) << c.settings.theSourceTime;
  }
}

TEST(CounterTexts, ATimeIsRefusedWhenItsCorrectionWouldFail) {
  struct Case {
    const char* time;
    const char* zone;
    const char* otherZone;
    bool corrects;
  };
  const Case cases[] = {
      {"00000101000000", "+01:00", "+00:00", false},
      {"00000101000000", "+01:00", "+01:00", true},  // equal zones: nothing to correct
      {"00000101000000", "-01:00", "+00:00", true},
      {"99991231230000", "-01:00", "+05:00", false},
      {"99991231230000", "+01:00", "+05:00", true},
      {"20240229200000", "-05:00", "+00:00", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CorrectsToGMT(c.time, c.zone, c.otherZone), c.corrects) << c.time << ' ' << c.zone << ' ' << c.otherZone;
    // What the check promises is what the counter then shows.
    CounterSettings settings = Settings(c.time, "Now", c.zone, c.otherZone);
    EXPECT_EQ(CounterTexts(settings, {2024, 6, 15, 12, 0, 0}).logicError, !c.corrects) << c.time;
  }
}

// The texts computed on the numbers are those the moment texts, ToGMT's
// texts and TimeDiff's text give, for settings of every kind: "Now", plain
// and oddly spelt valid moments, moments no check would let through, equal,
// different and malformed zones, any year flag; and clock readings of every
// day and hour, with a few beyond what a clock gives.
TEST(CounterTexts, TheNumbersGiveWhatTheTextsGive) {
  std::mt19937_64 random(19811228);
  auto pick = [&random](const auto& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, std::size(choices) - 1)(random)];
  };
  auto digits = [&random](int lowest, int highest, int width) {
    std::string text = std::to_string(std::uniform_int_distribution<int>(lowest, highest)(random));
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') + text;
  };
  auto moment = [&]() -> std::string {
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
      case 0:
        return "Now";
      case 1:  // the edges of what four year digits hold, where corrections fail
        return pick(std::array{"00000101000000", "00000101003000", "99991231233000", "99991231235959",
                               "20240229233000", "19000301003000"});
      case 2:  // valid, but not written as the program writes moments
        return pick(std::array{" 9811228130000", "1981 1 1 05000", "1e3 0101000000", "-9990101000000",
                               "20241231 30000"});
      case 3:  // not valid: never stored by the program, but any text has its result
        return pick(std::array{"", "now", "2024", "20241331000000", "20240230120000", "2024023012000x",
                               "abcdefghijklmn", "20240101120000\xc3\xa9", "2024013123", "20240131233000x",
                               "20240101003000\xc3\xa9", "20240199999999"});
      default:
        return digits(0, 9999, 4) + digits(1, 12, 2) + digits(1, 28, 2) + digits(0, 23, 2) + digits(0, 59, 2) +
               digits(0, 59, 2);
    }
  };
  const std::array zones = {"+00:00", "+08:00", "-05:00", "+12:00", "-12:00", "+01:00", "-01:00",
                            "+05:30", "+13:00", "", "x"};
  const std::array flags = {std::int16_t{0}, std::int16_t{1}, std::int16_t{-1}, std::int16_t{7}};
  std::uniform_int_distribution<int> yearOf(0, 9999), monthOf(1, 12), dayOf(1, 31), hourOf(0, 23),
      sixty(0, 59), odd(-3, 120);
  for (int i = 0; i < 60000; ++i) {
    CounterSettings settings = Settings(moment(), moment(), pick(zones), "", pick(flags));
    settings.TargetTZ = i % 3 == 0 ? settings.SourceTZ : pick(zones);
    ClockReading clock{yearOf(random), monthOf(random), dayOf(random), hourOf(random), sixty(random), sixty(random)};
    if (i % 50 == 0) clock = {odd(random) * 100, odd(random), odd(random), odd(random), odd(random), odd(random)};
    const CounterDisplay expected = textpath::CounterTexts(settings, clock);
    ASSERT_EQ(CounterTexts(settings, clock), expected)
        << '"' << settings.theSourceTime << "\" \"" << settings.theTargetTime << "\" " << settings.SourceTZ << ' '
        << settings.TargetTZ << ' ' << settings.ifShowYear << " at " << ClockTimeString(clock);
  }
}

}  // namespace
