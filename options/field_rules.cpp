#include "options/field_rules.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "time/time_processor.h"
#include "time/utf8.h"

namespace fieldrules {

namespace {

double Value(std::string_view text) { return modTimeProcessor::ReadNumber(text); }

// Two-character fields cannot leave the 16-bit range; a longer text that
// does is no usable number and reads as 0.
std::int16_t Whole16(std::string_view text) { return modTimeProcessor::WholeNumber16(text).value_or(0); }

using utf8::CharacterCount;

std::string_view LeftCharacters(std::string_view text, std::size_t count) { return utf8::Left(text, count); }

// Characters `first` (from 0) to `first + count - 1`; fewer at the end.
std::string_view MidCharacters(std::string_view text, std::size_t first, std::size_t count) {
  return utf8::Mid(text, first, count);
}

// A whole number held in a double, as plain digits (with a minus sign when
// negative).
std::string WholeText(double whole) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  return buffer;
}

// Minutes and seconds share one rule; `next` is the field a carry goes to.
// Returns true when it carried, so that the caller checks `next` in turn.
bool CarryField(std::string& own, std::string& next) {
  const std::int16_t m = Whole16(own);
  if (m < 0) {
    own = "00";
    return false;
  }
  if (m < 60) return false;
  // A negative next field stays negative here; its own check corrects it.
  next = WholeText(std::floor(Value(next) + m / 60.0));
  own = std::to_string(m % 60);
  return true;
}

// The month a list entry names: its text exactly "1" to "12", else none.
std::optional<int> MonthNumeral(std::string_view month) {
  for (int m = 1; m <= 12; ++m) {
    if (month == std::to_string(m)) return m;
  }
  return std::nullopt;
}

}  // namespace

void CheckHour(ClockFields& clock) {
  const double v = Value(clock.hour);
  if (v > 12 || v <= 0) clock.hour = "12";
}

void CheckMinute(ClockFields& clock) {
  if (CarryField(clock.minute, clock.hour)) CheckHour(clock);
}

void CheckSecond(ClockFields& clock) {
  if (CarryField(clock.second, clock.minute)) CheckMinute(clock);
}

bool IsLeapYearText(std::string_view year) {
  const auto y = modTimeProcessor::WholeNumber32(year);
  return y.has_value() && modTimeProcessor::IsLeapYear(*y);
}

int CheckYear(std::string_view month, std::string_view year, int dayCount) {
  if (Value(month) != 2) return dayCount;
  const bool leap = IsLeapYearText(year);
  if (leap && dayCount == 28) return 29;
  if (!leap && dayCount == 29) return 28;
  return dayCount;
}

MonthCheck CheckMonth(std::string_view month, std::string_view year, int dayCount) {
  MonthCheck result{std::string(month), dayCount};
  const double v = Value(month);
  if (v < 1)
    result.month = "1";
  else if (v > 12)
    result.month = "12";

  if (const std::optional<int> m = MonthNumeral(result.month)) {
    const bool leapDay = *m == 2 && IsLeapYearText(year);
    result.dayCount = modTimeProcessor::DaysInMonth(*m) + (leapDay ? 1 : 0);
  }
  return result;
}

std::optional<int> CheckDay(std::string_view day, int dayCount) {
  const double d = Value(day);
  if (d < 1) return 0;
  if (d > dayCount) return dayCount - 1;
  return std::nullopt;
}

std::string ListZone(std::string_view listText) { return std::string(LeftCharacters(listText, 6)); }

std::string SavedZone(std::string_view zone) {
  return CharacterCount(zone) == 6 ? std::string(zone) : std::string(modTimeProcessor::kNoZone);
}

std::string CommittedMessage(std::string_view message) {
  if (CharacterCount(message) <= 46) return std::string(message);
  return std::string(LeftCharacters(message, 44)) + "...";
}

std::string FieldsToTime(const SideFields& fields) {
  int h = Whole16(fields.hour);
  if (fields.pm) {
    h += 12;
    if (h == 24) h = 12;
  } else if (h == 12) {
    h = 0;
  }
  using modTimeProcessor::FixLength;
  return FixLength(fields.year, 4) + FixLength(fields.month, 2) + FixLength(fields.day, 2) +
         FixLength(std::to_string(std::abs(h)), 2) + FixLength(fields.minute, 2) +
         FixLength(fields.second, 2);
}

SideFields TimeToFields(std::string_view time) {
  SideFields fields;
  fields.year = MidCharacters(time, 0, 4);
  fields.month = MidCharacters(time, 4, 2);
  fields.day = MidCharacters(time, 6, 2);
  int h = Whole16(MidCharacters(time, 8, 2));
  fields.pm = h >= 12;
  if (fields.pm) h -= 12;
  if (h == 0) h = 12;
  fields.hour = std::to_string(h);
  fields.minute = MidCharacters(time, 10, 2);
  fields.second = MidCharacters(time, 12, 2);
  return fields;
}

}  // namespace fieldrules
