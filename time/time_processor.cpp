#include "time/time_processor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>
#include <utility>

#include "time/utf8.h"

namespace modTimeProcessor {
namespace {

// Fast paths. Moments and zones are normally ASCII, fourteen digits and
// "+hh:mm"; the shortcuts below serve that case, and any other text takes
// the general way (TimeProcessor_test's FastPaths tests compare the two).
// Each says what it buys in one counter tick: medians from one run of
// counter/CounterTexts_benchmark (RelWithDebInfo, 15 repetitions), with the
// shortcut and without it; "tick" has equal zones, "with zones" brings both
// sides to GMT. Differences under about a tenth are the run's noise.

using utf8::CharBytes;
using utf8::IsAscii;

// A text seen as characters; plain byte positions when it is all ASCII,
// which moments and zones normally are. On the tick this buys little, as
// ReadFields reads fourteen digits itself (with zones 300 against 324 ns);
// a moment read field by field costs 474 ns instead of 1033 with zones.
class Chars {
 public:
  explicit Chars(std::string_view text) : text_(text), ascii_(IsAscii(text)) {}

  std::size_t size() const {
    if (ascii_) return text_.size();
    std::size_t count = 0;
    for (std::size_t at = 0; at < text_.size(); at += CharBytes(text_, at)) ++count;
    return count;
  }

  // `count` characters from position `first` (counted from 1); positions
  // beyond the end read as the empty text.
  std::string_view Mid(std::size_t first, std::size_t count) const {
    const std::size_t begin = Offset(0, first - 1);
    return text_.substr(begin, Offset(begin, count) - begin);
  }

  // Everything from position `first` (counted from 1) to the end.
  std::string_view From(std::size_t first) const { return text_.substr(Offset(0, first - 1)); }

  std::string_view Left(std::size_t count) const { return text_.substr(0, Offset(0, count)); }

 private:
  // Byte offset `count` characters after byte offset `from`, at most the end.
  std::size_t Offset(std::size_t from, std::size_t count) const {
    if (ascii_) return std::min(text_.size(), from + std::min(count, text_.size()));
    std::size_t at = from;
    while (count > 0 && at < text_.size()) {
      at += CharBytes(text_, at);
      --count;
    }
    return at;
  }

  std::string_view text_;
  bool ascii_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The general read: any count of digits, a fraction, an exponent. The
// mantissa's digits are gathered without blanks and leading or trailing
// zeros, so that the magnitude is known before the conversion.
double ReadNumberGeneral(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto peek = [&]() -> char {
    while (i < n && IsBlank(text[i])) ++i;
    return i < n ? text[i] : '\0';
  };

  bool negative = false;
  char c = peek();
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++i;
    c = peek();
  }

  std::string digits;         // significant digits, no leading zeros
  std::int64_t scale = 0;     // value = digits * 10^scale
  bool anyDigit = false;
  for (; IsDigit(c); ++i, c = peek()) {
    anyDigit = true;
    if (c == '0' && digits.empty()) continue;
    if (digits.size() < 800) {
      digits.push_back(c);
    } else {
      ++scale;  // digits beyond 800 cannot change a double
    }
  }
  if (c == '.') {
    ++i;
    for (c = peek(); IsDigit(c); ++i, c = peek()) {
      anyDigit = true;
      if (digits.size() < 800) {
        if (c == '0' && digits.empty()) {
          --scale;
          continue;
        }
        digits.push_back(c);
        --scale;
      }
    }
  }
  if (!anyDigit) return 0.0;

  if (c == 'e' || c == 'E') {
    // The exponent counts only when at least one digit follows.
    const std::size_t mark = i;
    ++i;
    char e = peek();
    bool expNegative = false;
    if (e == '+' || e == '-') {
      expNegative = e == '-';
      ++i;
      e = peek();
    }
    if (IsDigit(e)) {
      std::int64_t exponent = 0;
      for (; IsDigit(e); ++i, e = peek()) {
        exponent = std::min<std::int64_t>(exponent * 10 + (e - '0'), 1'000'000);
      }
      scale += expNegative ? -exponent : exponent;
    } else {
      i = mark;
    }
  }

  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++scale;
  }
  if (digits.empty()) return 0.0;

  const double huge = std::numeric_limits<double>::infinity();
  const std::int64_t order = static_cast<std::int64_t>(digits.size()) + scale;
  double value = 0.0;
  if (order > 400) {
    value = huge;
  } else if (order < -400) {
    value = 0.0;
  } else {
    digits.push_back('e');
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, scale);
    digits.append(buffer, written.ptr);
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range) value = order > 0 ? huge : 0.0;
  }
  return negative ? -value : value;
}

// A field held as a 16-bit whole number. A value beyond the holder is held
// as the nearest value that fits, so that out-of-range text keeps every
// computation defined; validation rejects such moments before they are used.
std::int16_t Hold16(double value) {
  if (value >= -32768.0 && value <= 32767.0) {
    const auto whole = static_cast<std::int16_t>(value);
    if (whole == value) return whole;
  }
  const double whole = RoundHalfEven(value);
  if (!(whole >= -32768.0)) return whole != whole ? 0 : -32768;  // NaN as 0
  if (whole > 32767.0) return 32767;
  return static_cast<std::int16_t>(whole);
}

constexpr std::array<std::int16_t, 14> kMonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0};

// Days of the months 0 to m - 1, for m from 0 to 14.
constexpr std::array<int, 15> kDaysBefore = [] {
  std::array<int, 15> sums{};
  for (std::size_t m = 1; m < sums.size(); ++m) sums[m] = sums[m - 1] + kMonthDays[m - 1];
  return sums;
}();
static_assert(kDaysBefore[14] == 365);


int DayOfYearWide(int year, int month, int day) {
  const int before = kDaysBefore[static_cast<std::size_t>(std::clamp(month, 0, 14))];
  return before + (IsLeapYear(year) && month > 2 ? 1 : 0) + day;
}

// Leap years from `first` to `last`, both included.
std::int64_t LeapYears(std::int64_t first, std::int64_t last) {
  if (last < first) return 0;
  auto floorQuarter = [](std::int64_t y) { return y >= 0 ? y / 4 : -((-y + 3) / 4); };
  return floorQuarter(last) - floorQuarter(first - 1);
}

// Plain decimal text brought to `width` characters.
void AppendFieldSlow(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  out += FixLength(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)), width);
}

// Two and four digits written directly, for the clock's moment and the
// moments brought to GMT: tick 182 against 309 ns, with zones 300 against
// 796 ns.
inline void AppendField(std::string& out, std::int64_t value, int width) {
  if (value >= 0 && value < 100 && width == 2) {
    const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    out.append(digits, 2);
  } else if (value >= 0 && value < 10000 && width == 4) {
    const char digits[4] = {static_cast<char>('0' + value / 1000), static_cast<char>('0' + value / 100 % 10),
                            static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
    out.append(digits, 4);
  } else {
    AppendFieldSlow(out, value, width);
  }
}

// The interval text built on the stack and allocated once: two numbers of
// at most 20 characters, the words and the time of day always fit. Against
// a growing string: with zones 300 against 365 ns (the tick without zones
// within noise, 182 against 191).
class ShortText {
 public:
  void Add(std::string_view piece) {
    const std::size_t count = std::min(piece.size(), sizeof bytes_ - size_);
    std::copy_n(piece.data(), count, bytes_ + size_);
    size_ += count;
  }
  void AddDecimal(std::int64_t value) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    Add(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
  }
  // Plain decimal text brought to two characters; 0 to 99 directly: tick
  // 182 against 246 ns, with zones 300 against 381 ns.
  void AddField(std::int64_t value) {
    if (value >= 0 && value < 100) {
      const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
      Add(std::string_view(digits, 2));
    } else {
      std::string field;
      AppendFieldSlow(field, value, 2);
      Add(field);
    }
  }
  std::string str() const { return std::string(bytes_, size_); }

 private:
  char bytes_[72];
  std::size_t size_ = 0;
};

// The six fields of a moment: as read, unrounded (for ordering), and as held
// in 16 bits (for counting).
using Fields = Moment;

constexpr std::array<std::pair<std::size_t, std::size_t>, 6> kFieldPlaces = {
    {{1, 4}, {5, 2}, {7, 2}, {9, 2}, {11, 2}, {13, 2}}};

Fields ReadFields(std::string_view time) {
  Fields fields{};
  if (time.size() == 14) {
    // Fourteen digits, the normal case: every field is a plain whole number.
    // Tick 182 against 252 ns, with zones 300 against 474 ns.
    std::array<unsigned, 14> d{};
    unsigned any = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
      d[i] = static_cast<unsigned>(static_cast<unsigned char>(time[i])) - '0';
      any |= d[i] > 9 ? 1u : 0u;
    }
    if (any == 0) {
      fields.held = {static_cast<int>(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3]),
                     static_cast<int>(d[4] * 10 + d[5]),
                     static_cast<int>(d[6] * 10 + d[7]),
                     static_cast<int>(d[8] * 10 + d[9]),
                     static_cast<int>(d[10] * 10 + d[11]),
                     static_cast<int>(d[12] * 10 + d[13])};
      for (std::size_t f = 0; f < fields.held.size(); ++f) fields.read[f] = fields.held[f];
      return fields;
    }
  }
  const Chars chars(time);
  for (std::size_t f = 0; f < kFieldPlaces.size(); ++f) {
    fields.read[f] = ReadNumber(chars.Mid(kFieldPlaces[f].first, kFieldPlaces[f].second));
    fields.held[f] = Hold16(fields.read[f]);
  }
  return fields;
}

bool NotLater(const Fields& first, const Fields& second) {
  for (std::size_t f = 0; f < first.read.size(); ++f) {
    if (second.read[f] < first.read[f]) return false;
    if (second.read[f] > first.read[f]) return true;
  }
  return true;
}

// The checks of IsValidTime after its length check.
bool ValidFields(const Fields& fields) {
  const int month = fields.held[1];
  if (month < 1 || month > 12) return false;

  // The year is read as a 32-bit whole number here, but every later use
  // holds it in 16 bits, so a year beyond 16 bits is no usable moment.
  const double year = RoundHalfEven(fields.read[0]);
  if (!(year >= -32768.0 && year <= 32767.0)) return false;
  const int day = fields.held[2];
  const bool leapDay = IsLeapYear(static_cast<std::int32_t>(year)) && month == 2 && day == 29;
  if (!leapDay && (day < 1 || day > DaysInMonth(month))) return false;

  const int hour = fields.held[3];
  if (hour < 0 || hour > 23) return false;
  const int minute = fields.held[4];
  if (minute < 0 || minute > 59) return false;
  const int second = fields.held[5];
  return second >= 0 && second <= 59;
}

// Where a correction by whole hours takes a moment: its new year, month,
// day and hour, and whether the date stays in its month, moves into another
// one, or moves where four year digits cannot write it.
struct Shift {
  enum How { kSameMonth, kMoved, kUnwritable } how = kSameMonth;
  int year = 0, month = 0, day = 0, hour = 0;
};

Shift ShiftByHours(const Fields& fields, int offset) {
  Shift shift;
  shift.month = fields.held[1];
  const double yearRead = RoundHalfEven(fields.read[0]);
  const bool heldYear = yearRead >= -32768.0 && yearRead <= 32767.0;
  shift.year = fields.held[0];
  const int shifted = fields.held[3] - offset;
  shift.day = fields.held[2];
  shift.hour = shifted;
  if (shifted < 0) {
    shift.hour = shifted + 24;
    --shift.day;
  } else if (shifted > 23) {
    shift.hour = shifted - 24;
    ++shift.day;
  }

  int& day = shift.day;
  int& month = shift.month;
  int& year = shift.year;
  const bool leap = heldYear && IsLeapYear(year);
  const bool leapDay = leap && month == 2 && day == 29;
  if (!leapDay && day > DaysInMonth(month)) {
    day -= DaysInMonth(month) + (leap && month == 2 ? 1 : 0);
    if (++month == 13) {
      month = 1;
      ++year;
    }
  } else if (day <= 0) {
    if (--month == 0) {
      month = 12;
      --year;
    }
    day += DaysInMonth(month) + (leap && month == 2 ? 1 : 0);
  } else {
    return shift;
  }
  // The moment moved into another month; it must be written back whole,
  // with the year still in four digits.
  const bool fits = heldYear && year >= 0 && year <= 9999 && month >= 0 && month <= 99 &&
                    day >= 0 && day <= 99;
  shift.how = fits ? Shift::kMoved : Shift::kUnwritable;
  return shift;
}

int ZoneOffset(std::string_view zone) {
  const int offset = ZoneHours(zone);
  return offset == -99 ? 0 : offset;
}

void SetField(Fields& fields, std::size_t field, int value) {
  fields.held[field] = value;
  fields.read[field] = value;
}

}  // namespace

void AppendFixedNumber(std::string& out, std::int64_t value, int width) {
  AppendField(out, value, width);
}

std::string FixLength(std::string_view text, int length) {
  if (length <= 0) return {};
  const Chars chars(text);
  const std::size_t want = static_cast<std::size_t>(length);
  const std::size_t have = chars.size();
  if (have >= want) return std::string(chars.Left(want));
  std::string fixed(want - have, '0');
  fixed += text;
  return fixed;
}

double ReadNumber(std::string_view text) {
  // Short runs of plain digits, the fields of a moment, are read directly:
  // "1981" in 6 ns instead of 36. Nothing on the tick, where ReadFields
  // reads fourteen digits itself; a moment read field by field costs 474 ns
  // instead of 995 with zones.
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint64_t whole = 0;
  int count = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      if (++count > 19) return ReadNumberGeneral(text);
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    } else if (c == '.' || c == 'e' || c == 'E' || IsBlank(c)) {
      return ReadNumberGeneral(text);
    } else {
      break;
    }
  }
  const double value = static_cast<double>(whole);
  return negative && whole != 0 ? -value : value;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double rest = value - below;
  if (rest < 0.5) return below;
  if (rest > 0.5) return below + 1.0;
  const bool even = std::floor(below / 2.0) * 2.0 == below;
  return even ? below : below + 1.0;
}

std::optional<std::int16_t> WholeNumber16(std::string_view text) {
  const double whole = RoundHalfEven(ReadNumber(text));
  if (!(whole >= -32768.0 && whole <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(whole);
}

std::optional<std::int32_t> WholeNumber32(std::string_view text) {
  const double whole = RoundHalfEven(ReadNumber(text));
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

std::int16_t ZoneHours(std::string_view zone) {
  int hours = 0;
  // Two ASCII digits read directly; on the tick (two zones) no gain shows:
  // with zones 300 against 302 ns.
  if (zone.size() == 6 && IsAscii(zone) && IsDigit(zone[1]) && IsDigit(zone[2])) {
    hours = (zone[1] - '0') * 10 + (zone[2] - '0');
  } else {
    const Chars chars(zone);
    if (chars.size() != 6) return -99;
    hours = Hold16(ReadNumber(chars.Mid(2, 2)));
  }
  if (zone.front() == '-') hours = -hours;
  if (hours < -12 || hours > 12) return -99;
  return static_cast<std::int16_t>(hours);
}

bool IsValidTime(std::string_view time) {
  if (time == kNow) return true;
  if (Chars(time).size() != 14) return false;
  return ValidFields(ReadFields(time));
}

bool IsValidTime(const Moment& moment) { return ValidFields(moment); }

Moment ReadMoment(std::string_view time) { return ReadFields(time); }

Moment ClockMoment(int year, int month, int day, int hour, int minute, int second) {
  Moment moment;
  moment.held = {year, month, day, hour, minute, second};
  for (std::size_t f = 0; f < moment.held.size(); ++f) moment.read[f] = moment.held[f];
  return moment;
}

std::int16_t DaysInMonth(int month) {
  if (month < 0 || month >= static_cast<int>(kMonthDays.size())) return 0;
  return kMonthDays[static_cast<std::size_t>(month)];
}

std::int16_t DaysInYear(std::int16_t year) { return IsLeapYear(year) ? 366 : 365; }

std::int16_t DayOfYear(std::int16_t year, std::int16_t month, std::int16_t day) {
  return static_cast<std::int16_t>(std::clamp(DayOfYearWide(year, month, day), -32768, 32767));
}

bool IsNotLater(std::string_view first, std::string_view second) {
  return NotLater(ReadFields(first), ReadFields(second));
}

Interval IntervalBetween(const Moment& first, const Moment& second, std::int16_t yearFlag) {
  const bool inOrder = NotLater(first, second);
  // The later moment first: the pair is swapped and always gives the days form.
  const std::array<int, 6>& x = inOrder ? first.held : second.held;
  const std::array<int, 6>& y = inOrder ? second.held : first.held;
  if (!inOrder) yearFlag = 0;
  const int ya = x[0];
  const int yb = y[0];

  int seconds = y[5] - x[5];
  int minutes = y[4] - x[4];
  int hours = y[3] - x[3];
  if (seconds < 0) {
    seconds += 60;
    --minutes;
  }
  if (minutes < 0) {
    minutes += 60;
    --hours;
  }
  int borrowed = 0;
  if (hours < 0) {
    hours += 24;
    borrowed = 1;
  }

  const int da = DayOfYearWide(ya, x[1], x[2]);
  const int db = DayOfYearWide(yb, y[1], y[2]);
  std::int64_t total = 0;
  std::int64_t years = 0;
  std::int64_t days = 0;
  if (ya == yb) {
    total = db - da - borrowed;
    days = total;
  } else {
    // ya < yb here: NotLater compares the years as read, and holding keeps their order.
    const int firstYearDays = DaysInYear(static_cast<std::int16_t>(ya));
    const std::int64_t stretch = firstYearDays - da + db - borrowed;
    if (stretch >= firstYearDays) {
      years = 1;
      days = stretch - firstYearDays;
    } else {
      days = stretch;
    }
    // Every year strictly between the two, counted in closed form.
    const std::int64_t between = std::int64_t{yb} - ya - 1;
    total = stretch + 365 * between + LeapYears(std::int64_t{ya} + 1, std::int64_t{yb} - 1);
    years += between;
  }

  Interval interval;
  interval.withYears = yearFlag != 0;
  interval.days = total;
  interval.years = years;
  interval.yearDays = days;
  interval.hours = hours;
  interval.minutes = minutes;
  interval.seconds = seconds;
  return interval;
}

namespace {

void AddDayText(ShortText& text, const Interval& interval) {
  if (interval.withYears) {
    text.AddDecimal(interval.years);
    text.Add(" Years, ");
    text.AddDecimal(interval.yearDays);
  } else {
    text.AddDecimal(interval.days);
  }
  text.Add(" Days");
}

void AddTimeOfDay(ShortText& text, const Interval& interval) {
  text.AddField(interval.hours);
  text.Add(":");
  text.AddField(interval.minutes);
  text.Add(":");
  text.AddField(interval.seconds);
}

}  // namespace

std::string DayText(const Interval& interval) {
  ShortText text;
  AddDayText(text, interval);
  return text.str();
}

std::string TimeOfDayText(const Interval& interval) {
  ShortText text;
  AddTimeOfDay(text, interval);
  return text.str();
}

std::string TimeDiff(std::string_view first, std::string_view second, std::int16_t yearFlag) {
  const Interval interval = IntervalBetween(ReadFields(first), ReadFields(second), yearFlag);
  ShortText text;
  AddDayText(text, interval);
  text.Add("; ");
  AddTimeOfDay(text, interval);
  return text.str();
}

GmtMoment ToGMT(std::string_view time, std::string_view zone) {
  const Chars chars(time);
  const std::string_view tail = chars.From(11);
  const Shift shift = ShiftByHours(ReadFields(time), ZoneOffset(zone));
  std::string result;
  switch (shift.how) {
    case Shift::kSameMonth:
      result.reserve(time.size());
      result += chars.Left(6);
      AppendField(result, shift.day, 2);
      AppendField(result, shift.hour, 2);
      result += tail;
      return {std::move(result), false};
    case Shift::kMoved:
      result.reserve(time.size());
      AppendField(result, shift.year, 4);
      AppendField(result, shift.month, 2);
      AppendField(result, shift.day, 2);
      AppendField(result, shift.hour, 2);
      result += tail;
      if (IsValidTime(result)) return {std::move(result), false};
      break;
    case Shift::kUnwritable:
      break;
  }
  return {std::string(time), true};
}

GmtFields ToGMT(const Moment& moment, std::string_view zone) {
  // The text's year and month characters stay as they stand within the
  // month; its minutes and seconds always do. The fields written anew read
  // back as the numbers written, for a valid moment.
  const Shift shift = ShiftByHours(moment, ZoneOffset(zone));
  Fields result = moment;
  switch (shift.how) {
    case Shift::kSameMonth:
      SetField(result, 2, shift.day);
      SetField(result, 3, shift.hour);
      return {result, false};
    case Shift::kMoved:
      SetField(result, 0, shift.year);
      SetField(result, 1, shift.month);
      SetField(result, 2, shift.day);
      SetField(result, 3, shift.hour);
      if (ValidFields(result)) return {result, false};
      break;
    case Shift::kUnwritable:
      break;
  }
  return {moment, true};
}

GmtFields ToGMT(std::string_view stored, const Moment& read, std::string_view zone, const ClockSide& clock) {
  const bool now = stored == kNow;
  if (now ? clock.valid : IsValidTime(stored)) return ToGMT(read, zone);
  const GmtMoment gmt = ToGMT(now ? clock.text : stored, zone);
  return {ReadMoment(gmt.time), gmt.failed};
}

}  // namespace modTimeProcessor
