// The rules the options dialog applies to its date and time fields, as pure
// functions over the fields' texts and the length of the day list. No
// window: the dialog's presenter reads the controls, calls these and writes
// back.
//
// Texts are UTF-8, and "characters" are Unicode characters (code points)
// throughout, so that a typed non-ASCII character counts as one and is
// never cut in half. A byte that is not part of a well-formed sequence
// counts as a character of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fieldrules {

// The three time-of-day texts of one side, as typed.
struct ClockFields {
  std::string hour;
  std::string minute;
  std::string second;
  bool operator==(const ClockFields&) const = default;
};

// Hour: a value above 12, or of 0 or less, becomes "12"; anything else
// (12, 1, 05, 0.5) stays as typed.
void CheckHour(ClockFields& clock);

// Minute: a negative minute becomes "00"; 60 or more carries into the hour
// (which is checked again) and keeps the remainder, written without a
// leading zero; anything else stays as typed.
void CheckMinute(ClockFields& clock);

// Second: the same rule one field down, carrying into the minute.
void CheckSecond(ClockFields& clock);

// True when the year text spells a 32-bit whole number divisible by 4; the
// empty text is year 0. A year beyond the 32-bit range is no leap year.
bool IsLeapYearText(std::string_view year);

// The day list's length after the year field is left: with the month 2 (read
// as a number), a leap year adds "29" to a list of 28 and any other year
// drops it from a list of 29. Every other case keeps the length.
int CheckYear(std::string_view month, std::string_view year, int dayCount);

struct MonthCheck {
  std::string month;  // the month text after clamping to 1..12
  int dayCount;       // the day list's new length, 28 to 31
  bool operator==(const MonthCheck&) const = default;
};

// Month: clamped to 1..12 by value; then the day list follows the month
// when its text is one of the plain numerals "1" to "12" (February: 28, or
// 29 in a leap year). Padded or otherwise written texts keep the list.
MonthCheck CheckMonth(std::string_view month, std::string_view year, int dayCount);

// Day: the index of the day list entry to select when the day lies outside
// 1 to the list's length (the first or the last), or nothing.
std::optional<int> CheckDay(std::string_view day, int dayCount);

// The zone a zone list's entry stands for: its first six characters
// ("+08:00 (Taipei)" gives "+08:00"; no entry, the empty text, gives "").
std::string ListZone(std::string_view listText);

// The zone saved for a side that shows `zone`: a zone of six characters as
// it is, so that it reads as before. The counter reads any other text as no
// offset, and "+00:00" says the same.
std::string SavedZone(std::string_view zone);

// The message as the counter shows it: longer than 46 characters, it is cut
// to 44 and "..." is added.
std::string CommittedMessage(std::string_view message);

// The fields of one side of the dialog.
struct SideFields {
  std::string year;
  std::string month;
  std::string day;
  std::string hour;
  std::string minute;
  std::string second;
  bool pm = false;
  bool operator==(const SideFields&) const = default;
};

// The moment text of a side's fields, 14 characters of the typed texts:
// each field brought to width, the 12-hour clock turned into 24 hours.
std::string FieldsToTime(const SideFields& fields);

// A side's fields filled from a moment text; characters missing at the end
// give empty fields (and 12 AM).
SideFields TimeToFields(std::string_view time);

}  // namespace fieldrules
