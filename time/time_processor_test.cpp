#include "time/time_processor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "time/calendar_oracle.h"
#include "time/literal_time_diff.h"

using namespace modTimeProcessor;

namespace {

// A text at the very end of its own allocation, so that the sanitizer
// catches any read past its last character.
class ExactText {
 public:
  explicit ExactText(std::string_view text) : size_(text.size()), bytes_(new char[text.size()]) {
    if (size_ > 0) std::memcpy(bytes_.get(), text.data(), size_);
  }
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
};

const double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- reading

TEST(ReadNumber, ReadsTextsAsNumbers) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"07", 7},
      {"5x", 5},
      {"x5", 0},
      {" 7", 7},
      {"1 2", 12},
      {"1\t2\n3", 123},
      {"-1", -1},
      {"+5", 5},
      {"  -  2", -2},  // blanks are skipped after the sign too
      {"--5", 0},
      {"+-5", 0},
      {"0.5", 0.5},
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"1.5.5", 1.5},
      {".", 0},
      {"", 0},
      {"   ", 0},
      {"1e3", 1000},
      {"2E-2", 0.02},
      {"1 e 2", 100},
      {"1e", 1},    // an exponent without digits is not part of the number
      {"1e+", 1},
      {"1ex5", 1},
      {"e5", 0},
      {"0.1", 0.1},  // the nearest double, as a compiler reads it
      {"12345678901234567890123", 12345678901234567890123.0},
      {"0000000000000000000000000000042", 42},
      {"9007199254740993", 9007199254740992.0},  // halfway: to the even double
      {"1e999", kInf},
      {"-1e999", -kInf},
      {"1e-999", 0},
      {"0e999999999999999999999", 0},
      {"1e99999999999999999999999", kInf},
      {"&H10", 0},  // no radix prefixes
      {"\r7", 0},   // only blanks, tabs and line feeds are skipped
      {"\xef\xbc\x97", 0},  // a full-width seven is no digit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadNumber(ExactText(c.text).view()), c.value) << '"' << c.text << '"';
  }
}

TEST(ReadNumber, LongTextsRoundCorrectly) {
  // 0.1 written with a thousand digits of zeros in front of its exponent.
  const std::string tenth = "1" + std::string(1000, '0') + "e-1001";
  EXPECT_EQ(ReadNumber(tenth), 0.1);
  const std::string fraction = "0." + std::string(5000, '0') + "3e5000";
  EXPECT_EQ(ReadNumber(fraction), 0.3);
  // The largest double and just beyond what rounds to it.
  EXPECT_EQ(ReadNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
  EXPECT_EQ(ReadNumber("1.8e308"), kInf);
  EXPECT_EQ(ReadNumber("4.9e-324"), std::numeric_limits<double>::denorm_min());
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    double rounded;
  };
  const Case cases[] = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},    {-0.5, 0},  {-1.5, -2},
      {-2.5, -2}, {2.4, 2},   {2.6, 3},   {-2.6, -3},  {0.49999999999999994, 0},
      {4503599627370495.5, 4503599627370496.0},  {1e300, 1e300}, {kInf, kInf}, {-kInf, -kInf},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

TEST(WholeNumber, GivesNothingWhenTheHolderIsTooSmall) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> in16;
    std::optional<std::int32_t> in32;
  };
  const std::optional<std::int32_t> none;
  const Case cases[] = {
      {"1981", 1981, 1981},
      {"abcd", 0, 0},
      {"2.5", 2, 2},
      {"32767", 32767, 32767},
      {"32767.4", 32767, 32767},
      {"32767.5", none, 32768},  // rounds up past the 16-bit limit
      {"32768", none, 32768},
      {"-32768", -32768, -32768},
      {"-32768.5", -32768, -32768},
      {"-32769", none, -32769},
      {"1e9", none, 1000000000},
      {"2147483647", none, 2147483647},
      {"2147483648", none, none},
      {"-2147483648", none, -2147483647 - 1},
      {"9e99", none, none},
      {"1e999", none, none},
      {"-1e999", none, none},
  };
  for (const Case& c : cases) {
    const std::optional<std::int16_t> got16 = WholeNumber16(c.text);
    EXPECT_EQ(got16 ? std::optional<std::int32_t>(*got16) : none, c.in16) << c.text;
    EXPECT_EQ(WholeNumber32(c.text), c.in32) << c.text;
  }
}

TEST(FixLength, CutsAtTheRightOrPadsWithZeros) {
  struct Case {
    const char* text;
    int length;
    const char* fixed;
  };
  const Case cases[] = {
      {"1981", 4, "1981"},
      {"12345", 4, "1234"},
      {"2024", 2, "20"},
      {"5", 2, "05"},
      {"", 2, "00"},
      {"981", 4, "0981"},
      {"abc", 0, ""},
      {"abc", -1, ""},
      {"\xc3\xa9" "1", 3, "0\xc3\xa9" "1"},          // characters, not bytes
      {"\xc3\xa9\xc3\xa9", 1, "\xc3\xa9"},            // never half a character
      {"\xe2\x82\xac" "12", 2, "\xe2\x82\xac" "1"},
      {"\xc3", 2, "0\xc3"},                           // a stray byte is a character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixLength(ExactText(c.text).view(), c.length), c.fixed) << c.text << ' ' << c.length;
  }
}

// ---------------------------------------------------------------- zones and validation

TEST(ZoneHours, ReadsSignAndHoursOnly) {
  struct Case {
    const char* zone;
    int hours;
  };
  const Case cases[] = {
      {"+08:00", 8},  {"-05:00", -5}, {"+00:00", 0},   {"-00:00", 0},   {"+12:00", 12},
      {"-12:00", -12}, {"+05:30", 5}, {"x08:00", 8},   {" 08:00", 8},   {"+13:00", -99},
      {"-13:00", -99}, {"+8:00", -99}, {"+08:0", -99}, {"+08:000", -99}, {"", -99},
      {"+ab:cd", 0},  {"--8:00", 8},  {"+99:00", -99}, {"+08:\xc3\xa9", -99},  // five characters in six bytes
      {"\xc2\xb1" "03:00", 3},  // six characters in seven bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoneHours(ExactText(c.zone).view()), c.hours) << c.zone;
  }
}

TEST(IsValidTime, ChecksMonthDayAndTimeOfDay) {
  struct Case {
    const char* time;
    bool valid;
  };
  const Case cases[] = {
      {"Now", true},
      {"now", false},
      {"NOW", false},
      {"", false},
      {"19811228130000", true},
      {"19000229000000", true},   // every fourth year, 1900 included
      {"21000229000000", true},
      {"20230229000000", false},
      {"20240230000000", false},
      {"20241301000000", false},  // month 13
      {"20240001000000", false},  // month 0
      {"20240100000000", false},  // day 0
      {"20240131000000", true},
      {"20240431000000", false},
      {"20240101240000", false},  // hour 24
      {"20240101236000", false},  // minute 60
      {"20240101235960", false},  // second 60
      {"20240101235959", true},
      {"2024010100000", false},   // 13 characters
      {"202401010000000", false}, // 15 characters
      {"00000101000000", true},   // year 0
      {"00000229000000", true},   // year 0 is a leap year
      {"abcd0101000000", true},   // a year of letters reads 0
      {"abcd0229000000", true},
      {"-0040229000000", true},   // year -4: the signed remainder is 0
      {"-0030229000000", false},  // year -3
      {"2024 1 1000000", true},   // blanks inside fields are skipped
      {"2024x1x1000000", false},  // "x1" reads 0
      {"1e4 0101000000", true},   // year 10000 still fits its holder
      {"4e4 0101000000", false},  // year 40000 does not fit 16 bits
      {"1e9 0101000000", false},  // fits 32 bits, not 16
      {"9e990101000000", false},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9" "0101000000", true},  // 14 characters
      {"\xc3\xa9" "0240101000000", true},   // 14 characters in 15 bytes
      {"\xc3\xa9" "024013100000", false},   // 13 characters in 14 bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidTime(ExactText(c.time).view()), c.valid) << c.time;
  }
}

// ---------------------------------------------------------------- calendar

// The everyday calendar, which agrees with ours from 1901 to 2099: days
// since 1 January 1970.
std::int64_t CivilDays(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

CivilDate FromCivilDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

int CivilMonthLength(std::int64_t y, int m) {
  return static_cast<int>(m == 12 ? CivilDays(y + 1, 1, 1) - CivilDays(y, 12, 1)
                                  : CivilDays(y, m + 1, 1) - CivilDays(y, m, 1));
}

std::string Digits(std::int64_t value, int width) {
  std::string text = std::to_string(value);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') + text;
}

std::string MomentText(std::int64_t y, int mo, int d, int h, int mi, int s) {
  return Digits(y, 4) + Digits(mo, 2) + Digits(d, 2) + Digits(h, 2) + Digits(mi, 2) + Digits(s, 2);
}

TEST(Calendar, DayOfYearFollowsTheCalendarFrom1901To2099) {
  for (std::int64_t y = 1901; y <= 2099; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= CivilMonthLength(y, m); ++d) {
        const auto expected = CivilDays(y, m, d) - CivilDays(y, 1, 1) + 1;
        ASSERT_EQ(DayOfYear(static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), static_cast<std::int16_t>(d)),
                  expected)
            << y << '-' << m << '-' << d;
      }
    }
    ASSERT_EQ(DaysInYear(static_cast<std::int16_t>(y)), CivilDays(y + 1, 1, 1) - CivilDays(y, 1, 1)) << y;
  }
}

TEST(Calendar, IsValidTimeAcceptsExactlyTheDaysOfEachMonth) {
  for (std::int64_t y = 1999; y <= 2004; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 0; d <= 32; ++d) {
        EXPECT_EQ(IsValidTime(MomentText(y, m, d, 12, 0, 0)), d >= 1 && d <= CivilMonthLength(y, m))
            << y << '-' << m << '-' << d;
      }
    }
  }
}

TEST(Calendar, EveryFourthYearIsALeapYear) {
  struct Case {
    std::int16_t year;
    int days;
  };
  const Case cases[] = {{1900, 366}, {2000, 366}, {2001, 365}, {2100, 366}, {2200, 366}, {0, 366},
                        {-4, 366},   {-1, 365},   {-2, 365},   {32767, 365}, {-32768, 366}};
  for (const Case& c : cases) EXPECT_EQ(DaysInYear(c.year), c.days) << c.year;
}

TEST(Calendar, DayOfYearStaysInsideTheMonthTable) {
  struct Case {
    std::int16_t year, month, day;
    int dayOfYear;
  };
  const Case cases[] = {
      {2024, 12, 31, 366},   {2023, 12, 31, 365}, {2024, 2, 29, 60},  {2024, 3, 1, 61},
      {1900, 3, 1, 61},      {2023, 3, 1, 60},    {2024, 1, 1, 1},    {2024, 2, 1, 32},
      {2024, 13, 1, 367},    // months past December add the whole year
      {2024, 99, 1, 367},    {2023, 32767, 1, 366}, {2023, -5, 3, 3}, {2023, 0, 3, 3},
      {0, 32767, 32767, 32767},  // saturates instead of wrapping
      {0, 0, -32768, -32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfYear(c.year, c.month, c.day), c.dayOfYear) << c.year << ' ' << c.month << ' ' << c.day;
  }
  for (int month : {-1, 0, 13, 14, 99, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_EQ(DaysInMonth(month), 0) << month;
  }
  EXPECT_EQ(DaysInMonth(2), 28);  // the leap day is added by each user of the table
}

// ---------------------------------------------------------------- intervals

TEST(IsNotLater, ComparesFieldsAsRead) {
  struct Case {
    const char* first;
    const char* second;
    bool notLater;
  };
  const Case cases[] = {
      {"20240101000000", "20240101000000", true},
      {"20240101000001", "20240101000000", false},
      {"20240101000000", "20240101000001", true},
      {"19991231235959", "20000101000000", true},
      {"20000101000000", "19991231235959", false},
      {"20240201000000", "20240131235959", false},
      {"202401010000.4", "20240101000000", false},  // 0.4 seconds: later, though held as 0
      {"20240101000000", "202401010000.4", true},
      {"", "00000000000000", true},
      {"00000000000001", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNotLater(ExactText(c.first).view(), ExactText(c.second).view()), c.notLater)
        << c.first << " / " << c.second;
  }
}

TEST(TimeDiff, WorkedExamples) {
  struct Case {
    const char* first;
    const char* second;
    const char* days;
    const char* years;
  };
  const Case cases[] = {
      {"20000101120000", "20000102060000", "0 Days; 18:00:00", "0 Years, 0 Days; 18:00:00"},
      {"19811228130000", "20240101000000", "15343 Days; 11:00:00", "42 Years, 3 Days; 11:00:00"},
      {"20240101000000", "19811228130000", "15343 Days; 11:00:00", "15343 Days; 11:00:00"},
      {"20000301000000", "20010301000000", "365 Days; 00:00:00", "0 Years, 365 Days; 00:00:00"},
      {"20240229120000", "20250301120000", "366 Days; 00:00:00", "1 Years, 0 Days; 00:00:00"},
      {"20010510120000", "20020510060000", "364 Days; 18:00:00", "0 Years, 364 Days; 18:00:00"},
      {"20230101000000", "20241231000000", "730 Days; 00:00:00", "1 Years, 365 Days; 00:00:00"},
      {"20240101235959", "20240102000000", "0 Days; 00:00:01", "0 Years, 0 Days; 00:00:01"},
      {"19000101000000", "19010101000000", "366 Days; 00:00:00", "1 Years, 0 Days; 00:00:00"},
      {"21000101000000", "21010101000000", "366 Days; 00:00:00", "1 Years, 0 Days; 00:00:00"},
      {"20240115093000", "20240115093000", "0 Days; 00:00:00", "0 Years, 0 Days; 00:00:00"},
      {"20231231235959", "20240101000000", "0 Days; 00:00:01", "0 Years, 0 Days; 00:00:01"},
      {"19811228130000", "20011228130005", "7305 Days; 00:00:05", "20 Years, 0 Days; 00:00:05"},
      {"00000101000000", "99991231235959", "3652499 Days; 23:59:59", "9999 Years, 364 Days; 23:59:59"},
      // Compared unrounded, the first is later: swapped, so the days form.
      {"202401010000.4", "20240101000000", "0 Days; 00:00:00", "0 Days; 00:00:00"},
      {"20240101000000", "202401010000.4", "0 Days; 00:00:00", "0 Years, 0 Days; 00:00:00"},
  };
  for (const Case& c : cases) {
    const ExactText first(c.first), second(c.second);
    EXPECT_EQ(TimeDiff(first.view(), second.view(), 0), c.days) << c.first << " / " << c.second;
    for (std::int16_t flag : {std::int16_t{1}, std::int16_t{-1}, std::int16_t{7}, std::int16_t{-32768}}) {
      EXPECT_EQ(TimeDiff(first.view(), second.view(), flag), c.years)
          << c.first << " / " << c.second << " flag " << flag;
    }
  }
}

// Random moments, years from -999 (written "-999") to 9999.
std::string RandomMoment(std::mt19937_64& random) {
  std::uniform_int_distribution<int> yearOf(-999, 9999), monthOf(1, 12), hourOf(0, 23), sixty(0, 59);
  const int year = yearOf(random);
  const int month = monthOf(random);
  const int length = DaysInMonth(month) + (month == 2 && year % 4 == 0 ? 1 : 0);
  const int day = std::uniform_int_distribution<int>(1, length)(random);
  std::string yearText = Digits(year < 0 ? -year : year, year < 0 ? 3 : 4);
  if (year < 0) yearText.insert(yearText.begin(), '-');
  return yearText + Digits(month, 2) + Digits(day, 2) + Digits(hourOf(random), 2) +
         Digits(sixty(random), 2) + Digits(sixty(random), 2);
}

// Any 14 characters that read as numbers that fit their fields.
std::string RandomText(std::mt19937_64& random) {
  static constexpr char kAlphabet[] = "0123456789012345678901234567890123456789 -.x";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string text(14, '0');
  for (char& c : text) c = kAlphabet[pick(random)];
  return text;
}

TEST(TimeDiff, CountsYearsLikeTheYearByYearLoop) {
  const std::vector<std::string> extremes = {"00000101000000", "00001231235959", "99990101000000",
                                             "99991231235959", "-9990101000000", "-0011231235959",
                                             "00040229120000", "99960229120000"};
  for (const std::string& a : extremes) {
    for (const std::string& b : extremes) {
      for (std::int16_t flag : {std::int16_t{0}, std::int16_t{1}}) {
        ASSERT_EQ(TimeDiff(a, b, flag), literal::TimeDiff(a, b, flag)) << a << " / " << b;
      }
    }
  }
  std::mt19937_64 random(20240101);
  for (int i = 0; i < 20000; ++i) {
    const bool freeText = i % 4 == 3;
    const std::string a = freeText ? RandomText(random) : RandomMoment(random);
    const std::string b = freeText ? RandomText(random) : RandomMoment(random);
    const auto flag = static_cast<std::int16_t>(i % 2);
    ASSERT_EQ(TimeDiff(a, b, flag), literal::TimeDiff(a, b, flag)) << '"' << a << "\" / \"" << b << '"';
  }
}

TEST(TimeDiff, TextsOutsideTheModelGiveDefinedResults) {
  struct Case {
    const char* first;
    const char* second;
    std::int16_t flag;
    std::string text;
  };
  const Case cases[] = {
      // A year beyond 16 bits is held as 32767: every year from 1 to 32766 counts.
      {"00000101000000", "9e990101000000", 0, std::to_string(366 + 32766 * 365 + 32766 / 4) + " Days; 00:00:00"},
      {"00000101000000", "9e990101000000", 1, "32767 Years, 0 Days; 00:00:00"},
      // Months past December count the whole year, and the day after it.
      {"20240101000000", "20249901000000", 0, "366 Days; 00:00:00"},
      // Positions past the end read as empty, that is 0.
      {"2024", "20240000000000", 0, "0 Days; 00:00:00"},
      {"", "00000000000000", 1, "0 Years, 0 Days; 00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeDiff(ExactText(c.first).view(), ExactText(c.second).view(), c.flag), c.text)
        << c.first << " / " << c.second;
  }
  // A short text counts as its zero-padded self.
  const char* shorts[][2] = {{"2024", "20240000000000"}, {"2024031", "20240301000000"}, {"", "00000000000000"},
                             {"20240315", "20240315000000"}};
  for (const auto& pair : shorts) {
    EXPECT_EQ(TimeDiff(ExactText(pair[0]).view(), "20250101120000", 0), TimeDiff(pair[1], "20250101120000", 0))
        << pair[0];
    EXPECT_EQ(TimeDiff("19990101120000", ExactText(pair[0]).view(), 1), TimeDiff("19990101120000", pair[1], 1))
        << pair[0];
  }
}

std::string Zone(int hours) {
  return std::string(1, hours < 0 ? '-' : '+') + Digits(hours < 0 ? -hours : hours, 2) + ":00";
}

// Texts of 0 to 20 characters from digits, signs, blanks, number letters,
// a two-byte and a three-byte character and stray bytes.
std::string AnyText(std::mt19937_64& random) {
  static const std::vector<std::string> kPieces = {
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "9", "+", "-", " ", "\t", "\n",
      ".", "e", "E", "x", ":", "\xc3\xa9", "\xe2\x82\xac", "\xc3", "\x80", "\xff"};
  std::uniform_int_distribution<std::size_t> lengthOf(0, 20), pick(0, kPieces.size() - 1);
  std::string text;
  for (std::size_t n = lengthOf(random); n > 0; --n) text += kPieces[pick(random)];
  return text;
}

TEST(AnyText, ResultsKeepTheirShape) {
  std::mt19937_64 random(7305);
  for (int i = 0; i < 20000; ++i) {
    // Half of the pairs are moments with some characters replaced, so that
    // many pass validation.
    std::string a = AnyText(random);
    std::string b = i % 2 == 0 ? RandomMoment(random) : AnyText(random);
    if (i % 2 == 0 && !a.empty()) b[std::uniform_int_distribution<std::size_t>(0, 13)(random)] = a[0];
    const ExactText first(a), second(b);

    for (std::int16_t flag : {std::int16_t{0}, std::int16_t{1}}) {
      const std::string interval = TimeDiff(first.view(), second.view(), flag);
      // What the counter relies on: one ";", then a blank and hh:mm:ss to the end.
      ASSERT_EQ(interval.find(';'), interval.rfind(';')) << interval;
      ASSERT_EQ(interval.find(';'), interval.size() - 10) << interval;
      ASSERT_EQ(interval[interval.size() - 9], ' ') << interval;
      ASSERT_EQ(interval[interval.size() - 6], ':') << interval;
      ASSERT_EQ(interval[interval.size() - 3], ':') << interval;
    }
    if (!IsNotLater(first.view(), second.view())) {
      ASSERT_EQ(TimeDiff(first.view(), second.view(), 1), TimeDiff(second.view(), first.view(), 0)) << a << " / " << b;
    }
    for (const std::string& text : {a, b}) {
      if (!IsValidTime(ExactText(text).view())) continue;
      for (int zone = -12; zone <= 12; ++zone) {
        // A valid moment stays valid on GMT, whatever characters it holds.
        ASSERT_TRUE(IsValidTime(ToGMT(ExactText(text).view(), Zone(zone)).time)) << text << ' ' << Zone(zone);
      }
    }
    ZoneHours(first.view());
    ToGMT(first.view(), second.view());
    FixLength(first.view(), 4);
  }
}

// ---------------------------------------------------------------- zone correction

TEST(ToGMT, WorkedExamples) {
  struct Case {
    const char* time;
    const char* zone;
    const char* gmt;
  };
  const Case cases[] = {
      {"20240115123456", "+03:00", "20240115093456"},
      {"20240115123456", "+00:00", "20240115123456"},
      {"20240115123456", "+05:30", "20240115073456"},
      {"20240115123456", "+13:00", "20240115123456"},
      {"20240115123456", "", "20240115123456"},
      {"20240115123456", "+8:00", "20240115123456"},
      {"20240115113456", "-12:00", "20240115233456"},
      {"20240115123456", "+12:00", "20240115003456"},
      {"20240115003456", "+01:00", "20240114233456"},
      {"20240131233456", "-01:00", "20240201003456"},
      {"20000101050000", "+08:00", "19991231210000"},
      {"20241231120000", "-12:00", "20250101000000"},
      {"20240301050000", "+08:00", "20240229210000"},
      {"20230301050000", "+08:00", "20230228210000"},
      {"19000301050000", "+08:00", "19000229210000"},
      {"20240228200000", "-05:00", "20240229010000"},
      {"20230228200000", "-05:00", "20230301010000"},
      {"20240229200000", "-05:00", "20240301010000"},
      {"21000228200000", "-05:00", "21000229010000"},
      // Within the month the year and month are copied as they stand.
      {"abcd0115123456", "+03:00", "abcd0115093456"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9" "0115123456", "+03:00", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9" "0115093456"},
      // Into another month the year is written back as the number it reads.
      {"abcd0131233456", "-01:00", "00000201003456"},
      // A short text: missing fields read as 0, missing characters stay missing.
      {"20240115", "+00:00", "2024011500"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToGMT(ExactText(c.time).view(), ExactText(c.zone).view()), (GmtMoment{c.gmt, false}))
        << c.time << ' ' << c.zone;
  }
}

std::string ShiftBySeconds(std::int64_t y, int mo, int d, int h, int mi, int s, int zoneHours) {
  const std::int64_t seconds = CivilDays(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - zoneHours * 3600;
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const std::int64_t rest = seconds - days * 86400;
  const CivilDate date = FromCivilDays(days);
  return MomentText(date.year, date.month, date.day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                static_cast<int>(rest % 60));
}

TEST(ToGMT, AgreesWithArithmeticOnSeconds) {
  // Every day of two years, at the hours where the date turns.
  for (std::int64_t y = 2023; y <= 2024; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= CivilMonthLength(y, m); ++d) {
        for (int h : {0, 11, 12, 23}) {
          for (int zone = -12; zone <= 12; ++zone) {
            ASSERT_EQ(ToGMT(MomentText(y, m, d, h, 7, 9), Zone(zone)), (GmtMoment{ShiftBySeconds(y, m, d, h, 7, 9, zone), false}))
                << MomentText(y, m, d, h, 7, 9) << ' ' << Zone(zone);
          }
        }
      }
    }
  }
  // Random moments from 1901 to 2099.
  std::mt19937_64 random(19011231);
  const std::int64_t firstDay = CivilDays(1901, 1, 1);
  const std::int64_t lastDay = CivilDays(2099, 12, 31);
  std::uniform_int_distribution<std::int64_t> dayOf(firstDay, lastDay);
  std::uniform_int_distribution<int> hourOf(0, 23), sixty(0, 59), zoneOf(-12, 12);
  for (int i = 0; i < 20000; ++i) {
    const CivilDate date = FromCivilDays(dayOf(random));
    const int h = hourOf(random), mi = sixty(random), s = sixty(random), zone = zoneOf(random);
    const std::string time = MomentText(date.year, date.month, date.day, h, mi, s);
    ASSERT_EQ(ToGMT(time, Zone(zone)).time, ShiftBySeconds(date.year, date.month, date.day, h, mi, s, zone))
        << time << ' ' << Zone(zone);
  }
}

TEST(ToGMT, AFailedMoveIsFlaggedAndLeavesTheMomentUnchanged) {
  struct Case {
    const char* time;
    const char* zone;
    bool failed;
  };
  const Case cases[] = {
      {"99991231233000", "-01:00", true},   // into year 10000
      {"00000101003000", "+01:00", true},   // into year -1
      {"00000101000000", "+01:00", true},   // the first moment of year 0, an hour east
      {"9e990131233000", "-01:00", true},   // a year that fits no holder
      {"-0010101003000", "+01:00", true},   // year -1 written back
      {"20249931233000", "+00:00", true},   // month 99 rolls into month 100
      {"2024", "+01:00", true},             // month 0, day 0: into month -1
      {"20240131233000", "-01:00", false},
      {"00000101003000", "-01:00", false},
      {"00000101010000", "+01:00", false},  // stays on 1 January of year 0
      {"99991231233000", "+01:00", false},
      {"9e990115123456", "+03:00", false},  // stays in its month: returned without the check
  };
  for (const Case& c : cases) {
    const GmtMoment gmt = ToGMT(ExactText(c.time).view(), c.zone);
    EXPECT_EQ(gmt.failed, c.failed) << c.time << ' ' << c.zone;
    if (c.failed) {
      EXPECT_EQ(gmt.time, c.time) << c.zone;
    }
  }
}

// A side as the counter holds it, stored text or the clock, comes to GMT as
// its text does, whichever way the moment is held.
TEST(ToGMT, AnyStoredMomentAsItsText) {
  struct Case {
    const char* stored;  // a moment text, or "Now" for the clock's `clockText`
    const char* clockText;
    const char* zone;
  };
  const Case cases[] = {
      {"20240131233000", "", "-01:00"},        // valid: moves into February
      {"20240115120000", "", "+08:00"},        // valid: stays in its month
      {"2024", "", "+01:00"},                  // not valid: the text's own way, and fails
      {"20240231233000", "", "-01:00"},        // 31 February: not valid, moves on
      {"9e990131233000", "", "-01:00"},        // a year that fits no holder
      {"20240131233000x", "", "-01:00"},       // one character too many: fails as a text
      {"Now", "20011228130005", "+03:00"},     // the clock, a valid moment
      {"Now", "20011231233000", "-01:00"},     // the clock, into the next year
      {"Now", "100000131003000", "+01:00"},    // a clock beyond its widths: its text fails
  };
  for (const Case& c : cases) {
    const bool now = std::string_view(c.stored) == kNow;
    const std::string_view text = now ? c.clockText : c.stored;
    const Moment read = ReadMoment(text);
    const ClockSide clock{ReadMoment(c.clockText), now && IsValidTime(c.clockText), c.clockText};
    const GmtMoment expected = ToGMT(text, c.zone);
    const GmtFields got = ToGMT(c.stored, read, c.zone, clock);
    EXPECT_EQ(got.moment, ReadMoment(expected.time)) << c.stored << ' ' << text << ' ' << c.zone;
    EXPECT_EQ(got.failed, expected.failed) << c.stored << ' ' << text << ' ' << c.zone;
  }
}

// ---------------------------------------------------------------- moments read once
// The counter reads a moment's fields once and works on the numbers; what it
// gets must be what the texts give.

// A clock reading taken as numbers is the moment its text reads as.
TEST(ReadOnce, AClockMomentIsItsTextRead) {
  std::mt19937_64 random(19811228);
  std::uniform_int_distribution<int> yearOf(0, 9999), field(0, 99);
  for (int i = 0; i < 20000; ++i) {
    const int y = i < 2 ? i * 9999 : yearOf(random);
    const int mo = field(random), d = field(random), h = field(random), mi = field(random), s = field(random);
    ASSERT_EQ(ClockMoment(y, mo, d, h, mi, s), ReadMoment(MomentText(y, mo, d, h, mi, s)))
        << MomentText(y, mo, d, h, mi, s);
  }
}

// Valid moments of every spelling IsValidTime takes, digits or not.
std::vector<std::string> ValidMoments(std::mt19937_64& random, int count) {
  std::vector<std::string> moments = {"00000101000000", "00000101003000", "99991231233000", "99991231000000",
                                      "20240229200000", "20240301050000", "19000301050000", "-9990101000000",
                                      " 9811231230000", "1981 1 1 05000", "1e3 0101000000"};
  while (static_cast<int>(moments.size()) < count) {
    std::string moment = moments.size() % 3 == 0 ? RandomText(random) : RandomMoment(random);
    if (IsValidTime(moment)) moments.push_back(std::move(moment));
  }
  return moments;
}

TEST(ReadOnce, ACorrectionOnTheNumbersIsTheTextsCorrectionRead) {
  std::mt19937_64 random(20011228);
  std::vector<std::string> zones = {"+13:00", "", "-05:30", "x"};  // malformed, and minutes ignored
  for (int hours = -12; hours <= 12; ++hours) zones.push_back(Zone(hours));
  for (const std::string& time : ValidMoments(random, 4000)) {
    const Moment read = ReadMoment(time);
    ASSERT_TRUE(IsValidTime(read)) << time;
    for (const std::string& zone : zones) {
      const GmtMoment byText = ToGMT(time, zone);
      const GmtFields byNumbers = ToGMT(read, zone);
      ASSERT_EQ(byNumbers.failed, byText.failed) << '"' << time << "\" " << zone;
      ASSERT_EQ(byNumbers.moment, ReadMoment(byText.time)) << '"' << time << "\" " << zone;
      ASSERT_EQ(IsValidTime(byNumbers.moment), IsValidTime(byText.time)) << '"' << time << "\" " << zone;
    }
  }
}

// The counts behind the texts: the days form's N, and the years form's Y and
// D for the same pair, whichever form was asked for; a translation picks
// its plural forms from them.
TEST(ReadOnce, TheIntervalsCountsAreWhatItsTextsSay) {
  std::mt19937_64 random(20240101);
  const std::vector<std::string> moments = ValidMoments(random, 3000);
  for (std::size_t i = 0; i + 1 < moments.size(); ++i) {
    const std::string& a = moments[i];
    const std::string& b = moments[(i * 7 + 1) % moments.size()];
    const auto days = oracle::ReadInterval(TimeDiff(a, b, 0));
    const auto years = oracle::ReadInterval(TimeDiff(a, b, 1));
    ASSERT_TRUE(days && years) << a << " / " << b;
    for (const std::int16_t flag : {std::int16_t{0}, std::int16_t{1}, std::int16_t{-2}}) {
      const Interval interval = IntervalBetween(ReadMoment(a), ReadMoment(b), flag);
      ASSERT_EQ(interval.withYears, years->withYears && flag != 0) << a << " / " << b;
      ASSERT_EQ(interval.days, days->first) << a << " / " << b;
      if (years->withYears) {
        ASSERT_EQ(interval.years, years->first) << a << " / " << b;
        ASSERT_EQ(interval.yearDays, years->second) << a << " / " << b;
      }
      ASSERT_EQ(interval.hours, days->hours) << a << " / " << b;
      ASSERT_EQ(interval.minutes, days->minutes) << a << " / " << b;
      ASSERT_EQ(interval.seconds, days->seconds) << a << " / " << b;
      ASSERT_EQ(DayText(interval) + "; " + TimeOfDayText(interval), TimeDiff(a, b, flag)) << a << " / " << b;
    }
  }
}

// ---------------------------------------------------------------- fast paths
// Each shortcut of the arithmetic gives what its general path gives.

// Runs of up to 19 digits are read directly; a trailing "." sends the same
// number through the general reading, and the C library reads it too.
TEST(FastPaths, ShortDigitRunsReadAsTheGeneralReadingDoes) {
  std::mt19937_64 random(19811228);
  std::uniform_int_distribution<int> lengthOf(1, 19), digitOf(0, 9), signOf(0, 2);
  for (int i = 0; i < 20000; ++i) {
    std::string text = signOf(random) == 0 ? "-" : signOf(random) == 0 ? "+" : "";
    const int length = lengthOf(random);
    for (int k = 0; k < length; ++k) text += static_cast<char>('0' + digitOf(random));
    const double direct = ReadNumber(text);
    ASSERT_EQ(direct, ReadNumber(text + ".")) << text;
    ASSERT_EQ(direct, std::strtod(text.c_str(), nullptr)) << text;
    ASSERT_EQ(ReadNumber(text + "x"), direct) << text;  // the first other character ends it
  }
}

// Two- and four-digit fields are written directly.
TEST(FastPaths, FixedNumbersAreWrittenAsFixLengthWould) {
  for (std::int64_t value = -1200; value <= 12000; ++value) {
    for (int width = -1; width <= 6; ++width) {
      std::string written = "x";
      AppendFixedNumber(written, value, width);
      ASSERT_EQ(written, "x" + FixLength(std::to_string(value), width)) << value << ' ' << width;
    }
  }
}

// A text of ASCII characters is seen by bytes, any other by characters, and
// fourteen digits are read field by field directly: a character after the
// fourteenth is read by none of the fields, so the three ways agree.
TEST(FastPaths, MomentsReadAlikeByDigitsByBytesAndByCharacters) {
  std::mt19937_64 random(20011228);
  const std::string accent = "\xc3\xa9";
  for (int i = 0; i < 4000; ++i) {
    const std::string a = i % 2 == 0 ? RandomMoment(random) : RandomText(random);
    const std::string b = RandomMoment(random);
    for (const std::string& tail : {std::string("x"), accent}) {
      const std::string longer = a + tail;
      ASSERT_EQ(TimeDiff(longer, b, 1), TimeDiff(a, b, 1)) << a << tail;
      ASSERT_EQ(TimeDiff(b, longer, 1), TimeDiff(b, a, 1)) << a << tail;
      ASSERT_EQ(IsNotLater(longer, b), IsNotLater(a, b)) << a << tail;
      ASSERT_EQ(FixLength(longer, 14), FixLength(a, 14)) << a << tail;
      ASSERT_EQ(FixLength(longer, 16), "0" + longer) << a << tail;
    }
    // The corrected moment keeps the tail, and fails alike (15 characters
    // are no valid moment once it moves into another month).
    const std::string zone = i % 3 == 0 ? "-05:00" : "+08:00";
    const GmtMoment byBytes = ToGMT(a + "x", zone);
    GmtMoment byCharacters = ToGMT(a + accent, zone);
    ASSERT_EQ(byCharacters.time.substr(byCharacters.time.size() - accent.size()), accent) << a;
    byCharacters.time.replace(byCharacters.time.size() - accent.size(), accent.size(), "x");
    ASSERT_EQ(byCharacters, byBytes) << a;
  }
}

// A zone of six ASCII characters with digits for its hours is read directly;
// with a character outside ASCII in its minutes it takes the general way.
TEST(FastPaths, ZonesReadAlikeByBytesAndByCharacters) {
  for (int hours = -15; hours <= 15; ++hours) {
    for (const char* minutes : {"00", "30", "xx"}) {
      const std::string zone = Zone(hours).substr(0, 4) + minutes;
      const std::string wide = zone.substr(0, 5) + "\xc3\xa9";
      EXPECT_EQ(ZoneHours(wide), ZoneHours(zone)) << zone;
      EXPECT_EQ(ZoneHours(zone), hours >= -12 && hours <= 12 ? hours : -99) << zone;
    }
  }
}

}  // namespace
