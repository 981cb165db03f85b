// Time arithmetic on moments and zones held as text.
//
// A moment is a 14-character text YYYYMMDDhhmmss (or the word "Now", which
// only the counter turns into a clock reading); a zone is a 6-character text
// such as "+08:00". Every function reads the numbers it needs from fixed
// character positions (counted from 1 in the comments) and writes results
// back as text. No function here uses Qt or keeps state.
//
// Texts are UTF-8; lengths and positions count characters, never bytes, so
// no character is cut in half. Every function accepts any text: positions
// past the end read as the empty text, and a field whose number does not fit
// its 16-bit holder is held as the nearest value that does (IsValidTime
// rejects such moments, so they never reach the counter).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "translation/mark.h"

namespace modTimeProcessor {

// The word that stands for the clock's reading in place of a moment.
inline constexpr std::string_view kNow = "Now";

// The zone of a side that has none chosen: no offset from GMT.
inline constexpr std::string_view kNoZone = "+00:00";

// Brings text to exactly `length` characters: cut at the right end, or zeros
// put in front. A negative length gives the empty text.
std::string FixLength(std::string_view text, int length);

// Appends a number as plain decimal text brought to `width` characters, as
// FixLength would: 7 to 2 characters is 07.
void AppendFixedNumber(std::string& out, std::int64_t value, int width);

// Reads a text as a number: blanks, tabs and line feeds skipped anywhere, an
// optional sign, digits with an optional fraction and exponent; 0 when the
// text does not begin with a number. No radix prefixes; beyond the range of
// a double the result is plus or minus infinity, or 0 for tiny values.
double ReadNumber(std::string_view text);

// Rounds to the nearest whole number, a half going to the even neighbour.
double RoundHalfEven(double value);

// The whole number that a text spells (ReadNumber, halves to even), or
// nothing when it does not fit the type.
std::optional<std::int16_t> WholeNumber16(std::string_view text);
std::optional<std::int32_t> WholeNumber32(std::string_view text);

// Whole hours -12 to 12 of a zone text, or -99 for a malformed zone.
std::int16_t ZoneHours(std::string_view zone);

// "Now", or a 14-character moment with a valid month, day and time of day.
// The year itself is not checked, except that it must fit 16 bits as every
// later use holds it so ("1e9" or "9e99" make the moment invalid).
bool IsValidTime(std::string_view time);

// Month lengths from the fixed table (February 28); 0 outside months 0 to 13.
std::int16_t DaysInMonth(int month);

// The calendar's one leap rule: every fourth year, with no century rule
// (1900 and 2100 are leap years).
constexpr bool IsLeapYear(std::int64_t year) { return (year & 3) == 0; }

// 366 in a leap year, else 365.
std::int16_t DaysInYear(std::int16_t year);

// Day number within the year, 1 for 1 January.
std::int16_t DayOfYear(std::int16_t year, std::int16_t month, std::int16_t day);

// True when the first moment is not later than the second.
bool IsNotLater(std::string_view first, std::string_view second);

// A moment's six fields (year, month, day, hour, minute, second), read once:
// as its text spells them, which orders two moments, and as held in 16 bits,
// which the arithmetic counts with.
struct Moment {
  std::array<double, 6> read{};
  std::array<int, 6> held{};
  bool operator==(const Moment&) const = default;
};

// The fields of a moment text, read as every function here reads them.
Moment ReadMoment(std::string_view time);

// The moment of a clock reading given as numbers, without its text: year 0
// to 9999, the others 0 to 99 (they then read as their 14-character text).
Moment ClockMoment(int year, int month, int day, int hour, int minute, int second);

// IsValidTime of the text a moment was read from, where that text has 14
// characters (every valid moment text has).
bool IsValidTime(const Moment& moment);

// The interval between two moments as numbers, the counts the interval
// text is written from.
struct Interval {
  bool withYears = false;     // the years form: flag set, first moment not the later
  std::int64_t days = 0;      // N, the whole days
  std::int64_t years = 0;     // Y and D of the years form
  std::int64_t yearDays = 0;
  int hours = 0, minutes = 0, seconds = 0;  // the time of day, 0-23, 0-59, 0-59 for valid moments
  bool operator==(const Interval&) const = default;
};

Interval IntervalBetween(const Moment& first, const Moment& second, std::int16_t yearFlag);

// The interval's day text, the part before its ";": "N Days", or in the
// years form "Y Years, D Days".
std::string DayText(const Interval& interval);

// The interval's time of day, "hh:mm:ss": its last eight characters.
std::string TimeOfDayText(const Interval& interval);

// The interval between two moments: "N Days; hh:mm:ss" when the flag is 0,
// "Y Years, D Days; hh:mm:ss" otherwise. The day text, "; " and the time of
// day of IntervalBetween the two moments read.
std::string TimeDiff(std::string_view first, std::string_view second, std::int16_t yearFlag);

// The text of the logic error that a failed zone correction stands for; a
// window shows its translation.
inline constexpr std::string_view kLogicError =
    // TRANSLATORS: shown when a moment cannot be brought to Greenwich time
    // (GMT); say so correctly spelled.
    translation::N_("Logic Error Occured at Greenwitch.  Please report this problem.");

// A moment brought to GMT, and whether the correction failed.
struct GmtMoment {
  std::string time;     // the moment on GMT; the given moment when failed
  bool failed = false;  // the caller shows kLogicError
  bool operator==(const GmtMoment&) const = default;
};

// The same moment on GMT, shifted by the zone's whole hours; a malformed
// zone shifts by nothing. A moment that stays in its month keeps its year
// and month characters as they stand and is returned without a check. One
// that moves into another month must come out a valid moment with a year
// from 0 to 9999; otherwise the correction fails and the given moment comes
// back unchanged.
GmtMoment ToGMT(std::string_view time, std::string_view zone);

// The same correction on a moment already read, for a moment that
// IsValidTime accepts: the moment ReadMoment gives for ToGMT's text, and the
// same failure.
struct GmtFields {
  Moment moment;
  bool failed = false;
  bool operator==(const GmtFields&) const = default;
};
GmtFields ToGMT(const Moment& moment, std::string_view zone);

// The clock's reading as a side's moment: its numbers, whether they are a
// valid moment, and its text (needed only when they are not).
struct ClockSide {
  Moment moment;
  bool valid = false;
  std::string_view text;
};

// Any stored moment on GMT: `stored` is a moment text or kNow (the clock),
// `read` what ReadMoment gave for it (the clock's moment for kNow). A valid
// moment is corrected on its numbers; any other the text's own way, with
// the same result and failure as ToGMT on its text.
GmtFields ToGMT(std::string_view stored, const Moment& read, std::string_view zone, const ClockSide& clock);

}  // namespace modTimeProcessor
