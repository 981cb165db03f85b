#include "options/field_rules.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "time/time_processor.h"

namespace fieldrules {

namespace {

double Value(std::string_view text) { return modTimeProcessor::ReadNumber(text); }

// Two-character fields cannot leave the 16-bit range; a longer text that
// does is no usable number and reads as 0.
std::int16_t Whole16(std::string_view text) { return modTimeProcessor::WholeNumber16(text).value_or(0); }

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The bytes of the character that starts at `at`.
std::size_t StepAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t extra = 0;
  if (lead >= 0xC0 && lead <= 0xDF)
    extra = 1;
  else if (lead >= 0xE0 && lead <= 0xEF)
    extra = 2;
  else if (lead >= 0xF0 && lead <= 0xF7)
    extra = 3;
  std::size_t bytes = 1;
  for (; extra > 0 && at + bytes < text.size() && IsContinuation(text[at + bytes]); --extra) ++bytes;
  return bytes;
}

// The byte offset after the first `count` characters, at most the end.
std::size_t OffsetAfter(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (; count > 0 && at < text.size(); --count) at += StepAt(text, at);
  return at;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) at += StepAt(text, at);
  return count;
}

std::string_view LeftCharacters(std::string_view text, std::size_t count) {
  return text.substr(0, OffsetAfter(text, count));
}

// Characters `first` (from 0) to `first + count - 1`; fewer at the end.
std::string_view MidCharacters(std::string_view text, std::size_t first, std::size_t count) {
  return LeftCharacters(text.substr(OffsetAfter(text, first)), count);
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

enum class MonthGroup { kLong, kShort, kFebruary, kOther };

MonthGroup GroupOf(std::string_view month) {
  constexpr std::array<std::string_view, 7> kLong = {"1", "3", "5", "7", "8", "10", "12"};
  constexpr std::array<std::string_view, 4> kShort = {"4", "6", "9", "11"};
  for (const std::string_view numeral : kLong)
    if (month == numeral) return MonthGroup::kLong;
  for (const std::string_view numeral : kShort)
    if (month == numeral) return MonthGroup::kShort;
  if (month == "2") return MonthGroup::kFebruary;
  return MonthGroup::kOther;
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
  return y.has_value() && *y % 4 == 0;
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

  switch (GroupOf(result.month)) {
    case MonthGroup::kLong:
      result.dayCount = 31;
      break;
    case MonthGroup::kShort:
      result.dayCount = 30;
      break;
    case MonthGroup::kFebruary:
      result.dayCount = IsLeapYearText(year) ? 29 : 28;
      break;
    case MonthGroup::kOther:
      break;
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
  return CharacterCount(zone) == 6 ? std::string(zone) : std::string("+00:00");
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
