#include "options/field_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "time/time_processor.h"

using namespace fieldrules;

namespace {

// Whether a text is well-formed UTF-8, and how many characters it holds.
struct Utf8Check {
  bool wellFormed = true;
  int characters = 0;
};

Utf8Check CheckUtf8(const std::string& text) {
  Utf8Check check;
  for (std::size_t at = 0; at < text.size(); ++check.characters) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return {false, check.characters};
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return {false, check.characters};
    at += length;
  }
  return check;
}

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int k = 0; k < times; ++k) repeated += text;
  return repeated;
}

TEST(FieldRulesTest, HourOutsideOneToTwelveBecomesTwelve) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {"0", "12"},  {"13", "12"}, {"99", "12"},   {"-3", "12"}, {"", "12"},
      {"ab", "12"}, {"00", "12"}, {"-0", "12"},   {"12", "12"}, {"1", "1"},
      {"05", "05"}, {"0.5", "0.5"}, {" 7", " 7"}, {"7x", "7x"}, {"x7", "12"},
  };
  for (const Case& c : cases) {
    ClockFields clock{c.typed, "30", "15"};
    CheckHour(clock);
    EXPECT_EQ(clock, (ClockFields{c.expected, "30", "15"})) << "hour \"" << c.typed << "\"";
  }
}

TEST(FieldRulesTest, MinuteAndSecondCarryAndClamp) {
  struct Case {
    ClockFields typed;
    ClockFields afterMinute;
    ClockFields afterSecond;
  };
  const Case cases[] = {
      // Minute below 0, in range and single digit stay or become "00".
      {{"5", "-5", "00"}, {"5", "00", "00"}, {"5", "-5", "00"}},
      {{"5", "59", "7"}, {"5", "59", "7"}, {"5", "59", "7"}},
      // Carry from the minute into the hour, remainder without leading zero.
      {{"11", "75", "00"}, {"12", "15", "00"}, {"11", "75", "00"}},
      // A carry to 13 is reset to 12: the carried hour is lost.
      {{"12", "60", "00"}, {"12", "0", "00"}, {"12", "60", "00"}},
      // The second carries into the minute, which carries into the hour.
      {{"10", "59", "90"}, {"10", "59", "90"}, {"11", "0", "30"}},
      // A second of -1 becomes "00" and leaves the minute alone.
      {{"3", "75", "-1"}, {"4", "15", "-1"}, {"3", "75", "00"}},
      // Carries round the whole number (halves to even) and add to the hour's value.
      {{"2.5", "60.5", "00"}, {"3", "0", "00"}, {"2.5", "60.5", "00"}},
      {{"", "99", "00"}, {"1", "39", "00"}, {"", "99", "00"}},
      // A negative hour after a carry is reset by the hour rule.
      {{"-3", "75", "00"}, {"12", "15", "00"}, {"-3", "75", "00"}},
      // A negative minute after a carry becomes "00" by the minute rule.
      {{"5", "-3", "90"}, {"5", "00", "90"}, {"5", "00", "30"}},
  };
  for (const Case& c : cases) {
    ClockFields minute = c.typed;
    CheckMinute(minute);
    EXPECT_EQ(minute, c.afterMinute) << c.typed.hour << ":" << c.typed.minute;
    ClockFields second = c.typed;
    CheckSecond(second);
    EXPECT_EQ(second, c.afterSecond) << c.typed.minute << ":" << c.typed.second;
  }
}

// Over every hour and every two-digit minute: a carry keeps the time of day
// unless it runs past 12, and never leaves a minute outside 0 to 59.
TEST(FieldRulesTest, MinuteCarryKeepsTheTimeOfDay) {
  for (int h = 1; h <= 12; ++h) {
    for (int m = 0; m <= 99; ++m) {
      ClockFields clock{std::to_string(h), std::to_string(m), "00"};
      CheckMinute(clock);
      const int hour = std::stoi(clock.hour);
      const int minute = std::stoi(clock.minute);
      ASSERT_GE(minute, 0);
      ASSERT_LE(minute, 59);
      if (h * 60 + m < 13 * 60)
        EXPECT_EQ(hour * 60 + minute, h * 60 + m) << h << ":" << m;
      else
        EXPECT_EQ(clock.hour, "12") << h << ":" << m;
    }
  }
}

TEST(FieldRulesTest, YearRuleAddsOrDropsTheLeapDay) {
  struct Case {
    const char* month;
    const char* year;
    int before;
    int after;
  };
  const Case cases[] = {
      {"2", "2004", 28, 29}, {"2", "1900", 28, 29}, {"2", "", 28, 29},
      {"2", "2003", 29, 28}, {"2", "2003", 28, 28}, {"2", "2004", 29, 29},
      {"02", "2004", 28, 29}, {" 2 ", "2004", 28, 29}, {"2.0", "2003", 29, 28},
      {"3", "2004", 28, 28}, {"3", "2003", 29, 29},
      {"2", "2004", 30, 30}, {"2", "2003", 31, 31},
      {"2", "-4", 28, 29},   {"2", "-3", 29, 28},
      // A year beyond the 32-bit range is no leap year.
      {"2", "9e99", 29, 28}, {"2", "9e99", 28, 28},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckYear(c.month, c.year, c.before), c.after)
        << "month \"" << c.month << "\" year \"" << c.year << "\" with " << c.before;
}

TEST(FieldRulesTest, MonthRuleClampsAndSizesTheDayList) {
  struct Case {
    const char* month;
    const char* year;
    int before;
    MonthCheck expected;
  };
  const Case cases[] = {
      {"0", "2001", 28, {"1", 31}},   {"-4", "2001", 30, {"1", 31}},
      {"", "2001", 29, {"1", 31}},    {"ab", "2001", 30, {"1", 31}},
      {"13", "2001", 28, {"12", 31}}, {"4", "2001", 31, {"4", 30}},
      {"6", "2001", 28, {"6", 30}},   {"2", "2001", 31, {"2", 28}},
      {"2", "2000", 31, {"2", 29}},   {"2", "2000", 29, {"2", 29}},
      {"2", "2001", 29, {"2", 28}},   {"2", "2000", 28, {"2", 29}},
      {"11", "2001", 31, {"11", 30}}, {"10", "2001", 30, {"10", 31}},
      // In range but not a plain numeral: text and list stay.
      {"06", "2001", 31, {"06", 31}}, {"1.5", "2001", 28, {"1.5", 28}},
      {" 3", "2001", 30, {" 3", 30}}, {"6.0", "2001", 29, {"6.0", 29}},
      {"2x", "2001", 31, {"2x", 31}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckMonth(c.month, c.year, c.before), c.expected)
        << "month \"" << c.month << "\" year \"" << c.year << "\" with " << c.before;
}

// Every plain month, every list length and a spread of years: the list ends
// at the calendar's length of that month, February 29 days every fourth year.
TEST(FieldRulesTest, MonthRuleMatchesTheCalendar) {
  const char* const years[] = {"1900", "2000", "2001", "2003", "2004", "0", "", "81", "-1"};
  for (int month = 1; month <= 12; ++month) {
    for (const char* year : years) {
      for (int before = 28; before <= 31; ++before) {
        const MonthCheck check = CheckMonth(std::to_string(month), year, before);
        const int y = std::atoi(year);
        const int expected =
            modTimeProcessor::DaysInMonth(month) + (month == 2 && y % 4 == 0 ? 1 : 0);
        EXPECT_EQ(check.dayCount, expected) << month << "/" << year << " with " << before;
        // The year rule then keeps it.
        EXPECT_EQ(CheckYear(check.month, year, check.dayCount), expected);
      }
    }
  }
}

TEST(FieldRulesTest, DayRuleSelectsTheFirstOrLastEntry) {
  struct Case {
    const char* day;
    int count;
    std::optional<int> entry;
  };
  const Case cases[] = {
      {"0", 31, 0},   {"", 31, 0},     {"ab", 30, 0},   {"-2", 28, 0},
      {"0.5", 31, 0}, {"31", 30, 29},  {"29", 28, 27},  {"30.5", 30, 29},
      {"99", 31, 30}, {"29", 29, {}},  {"05", 31, {}},  {"1", 28, {}},
      {"28.5", 29, {}}, {"31", 31, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckDay(c.day, c.count), c.entry) << "day \"" << c.day << "\" of " << c.count;
}

TEST(FieldRulesTest, ListZoneTakesSixCharacters) {
  EXPECT_EQ(ListZone("+08:00 (Taipei)"), "+08:00");
  EXPECT_EQ(ListZone("-07:00 (Denver)"), "-07:00");
  EXPECT_EQ(ListZone("-12:00"), "-12:00");
  EXPECT_EQ(ListZone(""), "");
  EXPECT_EQ(ListZone("\xC3\xA9" "1234567"), "\xC3\xA9" "12345");
}

// A zone of six characters is saved as the label shows it; any other text,
// which the counter reads as no offset, is saved as the zone of no offset.
TEST(FieldRulesTest, SavedZoneMeansWhatTheShownZoneMeant) {
  EXPECT_EQ(SavedZone("+08:00"), "+08:00");
  EXPECT_EQ(SavedZone("+05:30"), "+05:30");
  EXPECT_EQ(SavedZone(" +8:00"), " +8:00");
  EXPECT_EQ(SavedZone("+13:00"), "+13:00");
  EXPECT_EQ(SavedZone("-01:0\xF0\x9D\x9F\x98"), "-01:0\xF0\x9D\x9F\x98");
  for (const char* other : {"+8:00", "", "+08:00 (Taipei)", "GMT+8", "+008:00"})
    EXPECT_EQ(SavedZone(other), "+00:00") << other;
  // Both forms read as the same offset.
  for (const char* zone : {"+8:00", "", "+08:00 (Taipei)", "+13:00", "+08:00", " +8:00"}) {
    const std::int16_t shown = modTimeProcessor::ZoneHours(zone);
    const std::int16_t saved = modTimeProcessor::ZoneHours(SavedZone(zone));
    EXPECT_EQ(shown == -99 ? 0 : shown, saved == -99 ? 0 : saved) << zone;
  }
}

TEST(FieldRulesTest, MessageLongerThan46IsCutTo44AndDots) {
  const std::string a46(46, 'a');
  EXPECT_EQ(CommittedMessage(a46), a46);
  EXPECT_EQ(CommittedMessage(a46 + "b"), std::string(44, 'a') + "...");
  EXPECT_EQ(CommittedMessage(std::string(100, 'x')), std::string(44, 'x') + "...");
  // Committing the cut text again leaves it as it is.
  const std::string cut = CommittedMessage(std::string(60, 'm'));
  EXPECT_EQ(cut.size(), 47u);
  EXPECT_EQ(CommittedMessage(cut), cut);
  EXPECT_EQ(CommittedMessage(""), "");
  // Characters, not bytes: 46 emoji (and 46 accented letters) stay whole,
  // 47 are cut between them.
  for (const std::string letter : {"\xF0\x9F\x98\x80", "\xC3\xA9"}) {
    EXPECT_EQ(CommittedMessage(Repeat(letter, 46)), Repeat(letter, 46));
    EXPECT_EQ(CommittedMessage(Repeat(letter, 47)), Repeat(letter, 44) + "...");
  }
}

// The fields are brought to width by characters: a field of one accented
// letter gains one zero, one of three emoji keeps two of them.
TEST(FieldRulesTest, FieldWidthsCountCharacters) {
  struct Case {
    SideFields fields;
    const char* expected;
  };
  const Case cases[] = {
      {{"81", "6", "", "1", "06", "0", false}, "00810600010600"},
      {{"12345", "12", "28", "1", "00", "00", false}, "12341228010000"},
      {{"\xC3\xA9", "12", "28", "1", "00", "00", false}, "000\xC3\xA9" "1228010000"},
      {{"1981", "12", "28", "1", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "00", false},
       "1981122801\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldsToTime(c.fields), c.expected) << c.expected;
}

TEST(FieldRulesTest, FieldsToTimeBuildsTheMoment) {
  struct Case {
    SideFields fields;
    const char* expected;
  };
  const Case cases[] = {
      {{"1981", "12", "28", "1", "00", "00", true}, "19811228130000"},
      {{"2000", "6", "20", "12", "00", "00", false}, "20000620000000"},
      {{"2000", "06", "20", "12", "00", "00", true}, "20000620120000"},
      {{"2000", "6", "20", "0", "00", "00", false}, "20000620000000"},
      {{"2000", "6", "20", "0", "00", "00", true}, "20000620120000"},
      {{"2000", "6", "20", "11", "5", "9", true}, "20000620230509"},
      {{"81", "1", "2", "3", "4", "5", false}, "00810102030405"},
      {{"12345", "123", "", "-5", "", "", false}, "12341200050000"},
      {{"2000", "6", "20", "-3", "0", "0", true}, "20000620090000"},
      {{"2000", "6", "20", "0.5", "0", "0", false}, "20000620000000"},
      {{"", "", "", "", "", "", false}, "00000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldsToTime(c.fields), c.expected) << c.expected;

  // Every hour of the 12-hour clock maps onto the 24-hour clock once.
  for (int h = 1; h <= 12; ++h) {
    for (bool pm : {false, true}) {
      const std::string time = FieldsToTime({"2000", "1", "1", std::to_string(h), "0", "0", pm});
      EXPECT_EQ(std::stoi(time.substr(8, 2)), (h % 12) + (pm ? 12 : 0)) << h << (pm ? " PM" : " AM");
    }
  }
}

// A character outside ASCII is one character, like any letter: the moment
// keeps 14 whole characters (never a cut byte sequence) and is judged as the
// same text with a letter in its place would be.
TEST(FieldRulesTest, NonAsciiFieldCountsAsOneCharacter) {
  struct Case {
    SideFields withAccent;
    SideFields withLetter;
  };
  const Case cases[] = {
      {{"19\xC3\xA9" "1", "12", "28", "1", "00", "00", false},
       {"19x1", "12", "28", "1", "00", "00", false}},
      {{"1981", "\xC3\xA9", "28", "1", "00", "00", false},
       {"1981", "x", "28", "1", "00", "00", false}},
      {{"1981", "12", "2\xE2\x82\xAC", "1", "00", "00", false},
       {"1981", "12", "2x", "1", "00", "00", false}},
      {{"1981", "12", "28", "1", "\xF0\x9F\x98\x80", "00", false},
       {"1981", "12", "28", "1", "x", "00", false}},
  };
  for (const Case& c : cases) {
    const std::string accent = FieldsToTime(c.withAccent);
    const std::string letter = FieldsToTime(c.withLetter);
    const Utf8Check check = CheckUtf8(accent);
    EXPECT_TRUE(check.wellFormed) << accent;  // whole characters only
    EXPECT_EQ(check.characters, 14) << accent;
    EXPECT_EQ(modTimeProcessor::IsValidTime(accent), modTimeProcessor::IsValidTime(letter)) << accent;
  }
}

TEST(FieldRulesTest, TimeToFieldsFillsTheSide) {
  struct Case {
    const char* time;
    SideFields expected;
  };
  const Case cases[] = {
      {"19811228130000", {"1981", "12", "28", "1", "00", "00", true}},
      {"20000620120000", {"2000", "06", "20", "12", "00", "00", true}},
      {"20000620000000", {"2000", "06", "20", "12", "00", "00", false}},
      {"20000620093005", {"2000", "06", "20", "9", "30", "05", false}},
      {"20000620235959", {"2000", "06", "20", "11", "59", "59", true}},
      {"2000062", {"2000", "06", "2", "12", "", "", false}},
      {"", {"", "", "", "12", "", "", false}},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeToFields(c.time), c.expected) << c.time;

  // Every moment of a day survives the trip into the fields and back.
  for (int h = 0; h < 24; ++h) {
    char time[16];
    std::snprintf(time, sizeof time, "20240229%02d%02d%02d", h, h * 2, 59 - h);
    EXPECT_EQ(FieldsToTime(TimeToFields(time)), time);
  }
}

}  // namespace
