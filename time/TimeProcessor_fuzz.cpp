// Coverage-guided fuzzing of the time arithmetic and of the counter's texts
// on arbitrary input. Each input is read as a few texts (taken raw, or built
// as moments and zones and then perhaps bent by one character), and every
// property below must hold for them; a broken property stops the run.
//
// Where a text is a plain moment of fourteen digits, the results are held to
// an oracle that counts seconds on the program's calendar: the fixed month
// table, and every year whose two lowest bits are clear a leap year.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "counter/CounterTexts.h"
#include "time/TimeProcessor.h"

namespace {

using namespace modTimeProcessor;

[[noreturn]] void Fail(const char* what, std::string_view a = {}, std::string_view b = {}) {
  std::fprintf(stderr, "broken property: %s\n  first:  \"%.*s\"\n  second: \"%.*s\"\n", what,
               static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
  std::abort();
}

#define CHECK(condition, ...) \
  do {                        \
    if (!(condition)) Fail(#condition, __VA_ARGS__); \
  } while (0)

// ---- An independent reading of texts ------------------------------------

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters of well-formed UTF-8, or nothing for any other byte sequence.
std::optional<std::size_t> StrictCharCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07u;
    } else {
      return std::nullopt;
    }
    if (i + extra >= s.size()) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0u) != 0x80u) return std::nullopt;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return std::nullopt;
    }
    i += extra + 1;
  }
  return count;
}

// Bytes taken by the first `count` characters of well-formed UTF-8.
std::size_t CharBytes(std::string_view s, std::size_t count) {
  std::size_t at = 0;
  for (; count > 0 && at < s.size(); --count) {
    const auto c = static_cast<unsigned char>(s[at]);
    at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  return at;
}

// A moment of exactly fourteen ASCII digits.
struct Moment {
  int year, month, day, hour, minute, second;
};

std::optional<Moment> PlainMoment(std::string_view t) {
  if (t.size() != 14) return std::nullopt;
  for (const char c : t) {
    if (!IsDigit(c)) return std::nullopt;
  }
  auto field = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (t[i] - '0');
    return v;
  };
  return Moment{field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2)};
}

constexpr std::array<int, 13> kMonthLength = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool Leap(std::int64_t year) { return year % 4 == 0; }

bool Valid(const Moment& m) {
  if (m.month < 1 || m.month > 12) return false;
  const int length = kMonthLength[static_cast<std::size_t>(m.month)] + (m.month == 2 && Leap(m.year) ? 1 : 0);
  return m.day >= 1 && m.day <= length && m.hour <= 23 && m.minute <= 59 && m.second <= 59;
}

// Seconds since 1 January of year 0, on the program's calendar.
std::int64_t Seconds(const Moment& m) {
  std::int64_t days = 365 * std::int64_t{m.year} + (m.year + 3) / 4;
  for (int month = 1; month < m.month; ++month) days += kMonthLength[static_cast<std::size_t>(month)];
  if (m.month > 2 && Leap(m.year)) ++days;
  days += m.day - 1;
  return days * 86400 + m.hour * 3600 + m.minute * 60 + m.second;
}

int YearLength(std::int64_t year) { return Leap(year) ? 366 : 365; }

std::string Two(std::int64_t v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", static_cast<int>(v));
  return buffer;
}

// "N Days; hh:mm:ss" for a non-negative count of seconds.
std::string DaysForm(std::int64_t seconds) {
  const std::int64_t rest = seconds % 86400;
  return std::to_string(seconds / 86400) + " Days; " + Two(rest / 3600) + ":" + Two(rest / 60 % 60) + ":" +
         Two(rest % 60);
}

// The interval text split: the numbers in front of ";" and the time after it.
struct Interval {
  bool withYears = false;
  std::int64_t first = 0;   // days, or years in the years form
  std::int64_t second = 0;  // days in the years form
  int hours = 0, minutes = 0, seconds = 0;
};

bool ReadInteger(std::string_view& s, std::int64_t& out) {
  const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
  if (result.ec != std::errc() || result.ptr == s.data()) return false;
  // No "+", no leading zeros but for 0 itself.
  const std::string_view digits(s.data(), static_cast<std::size_t>(result.ptr - s.data()));
  const std::string_view unsigned_ = digits.front() == '-' ? digits.substr(1) : digits;
  if (unsigned_.size() > 1 && unsigned_.front() == '0') return false;
  s.remove_prefix(digits.size());
  return true;
}

bool Eat(std::string_view& s, std::string_view word) {
  if (s.substr(0, word.size()) != word) return false;
  s.remove_prefix(word.size());
  return true;
}

// Reads "N Days; hh:mm:ss" or "Y Years, D Days; hh:mm:ss", exactly.
std::optional<Interval> ReadInterval(std::string_view s) {
  Interval iv;
  if (!ReadInteger(s, iv.first)) return std::nullopt;
  if (Eat(s, " Years, ")) {
    iv.withYears = true;
    if (!ReadInteger(s, iv.second)) return std::nullopt;
  }
  if (!Eat(s, " Days; ") || s.size() != 8 || s[2] != ':' || s[5] != ':') return std::nullopt;
  for (const std::size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!IsDigit(s[i])) return std::nullopt;
  }
  iv.hours = (s[0] - '0') * 10 + (s[1] - '0');
  iv.minutes = (s[3] - '0') * 10 + (s[4] - '0');
  iv.seconds = (s[6] - '0') * 10 + (s[7] - '0');
  if (iv.hours > 23 || iv.minutes > 59 || iv.seconds > 59) return std::nullopt;
  return iv;
}

// ---- Building the texts from the input ------------------------------------

std::string Digits(std::int64_t v, int width) {
  std::string s = std::to_string(v);
  return std::string(static_cast<std::size_t>(width) - s.size(), '0') + s;
}

// Characters that change how a field reads.
constexpr std::array<std::string_view, 16> kBends = {" ", "+", "-", ".", "e", "E", "\t", "\n",
                                                     "5", "0", "9", "\xC3\xA9", "\x80", ",", "x", ""};

std::string Bend(FuzzedDataProvider& in, std::string text) {
  if (text.empty() || !in.ConsumeBool()) return text;
  const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, text.size() - 1);
  text.replace(at, 1, kBends[in.ConsumeIntegralInRange<std::size_t>(0, kBends.size() - 1)]);
  return text;
}

std::string MomentText(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return in.ConsumeRandomLengthString(24);
    case 1:
      return "Now";
    default: {
      // Mostly sensible fields, sometimes any two digits.
      const bool wild = in.ConsumeBool();
      const std::string text =
          Digits(in.ConsumeIntegralInRange(0, 9999), 4) + Digits(in.ConsumeIntegralInRange(wild ? 0 : 1, wild ? 99 : 12), 2) +
          Digits(in.ConsumeIntegralInRange(wild ? 0 : 1, wild ? 99 : 31), 2) +
          Digits(in.ConsumeIntegralInRange(0, wild ? 99 : 23), 2) + Digits(in.ConsumeIntegralInRange(0, wild ? 99 : 59), 2) +
          Digits(in.ConsumeIntegralInRange(0, wild ? 99 : 59), 2);
      return Bend(in, text);
    }
  }
}

std::string ZoneText(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 3) == 0) return in.ConsumeRandomLengthString(8);
  const std::string zone = std::string(in.ConsumeBool() ? "+" : "-") + Digits(in.ConsumeIntegralInRange(0, 14), 2) +
                           ":" + Digits(in.ConsumeIntegralInRange(0, 59), 2);
  return Bend(in, zone);
}

// ---- Properties ------------------------------------------------------------

void CheckFixLength(std::string_view text, int length) {
  const std::string fixed = FixLength(text, length);
  if (length <= 0) {
    CHECK(fixed.empty(), text);
    return;
  }
  // Either a cut of the text or zeros in front of the whole of it, and in
  // both cases already of the length asked for.
  const bool cut = text.substr(0, fixed.size()) == fixed;
  const bool padded = fixed.size() > text.size() && std::string_view(fixed).substr(fixed.size() - text.size()) == text &&
                      fixed.find_first_not_of('0') >= fixed.size() - text.size();
  CHECK(cut || padded, text, fixed);
  CHECK(FixLength(fixed, length) == fixed, text, fixed);
  if (const auto count = StrictCharCount(text)) {
    // Well-formed text: exactly `length` characters, none cut in half.
    const auto fixedCount = StrictCharCount(fixed);
    CHECK(fixedCount && *fixedCount == static_cast<std::size_t>(length), text, fixed);
    CHECK(padded == (*count < static_cast<std::size_t>(length)), text, fixed);
  }
}

bool SameNumber(double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); }

void CheckReadNumber(FuzzedDataProvider& in, std::string_view text) {
  const double value = ReadNumber(text);
  CHECK(!std::isnan(value), text);

  // Blanks, tabs and line feeds are skipped wherever they stand.
  std::string packed;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') packed += c;
  }
  CHECK(SameNumber(ReadNumber(packed), value), text, packed);
  if (!packed.empty() && packed.front() != '+' && packed.front() != '-') {
    CHECK(ReadNumber("-" + packed) == -value, text, packed);
  }

  // A double written out reads back as exactly that double; its bits come
  // from the input, so that every exponent turns up.
  const auto bits = in.ConsumeIntegral<std::uint64_t>();
  double written = 0;
  std::memcpy(&written, &bits, sizeof written);
  if (std::isfinite(written)) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, written).ptr;
    std::string shortest(buffer, end);
    CHECK(ReadNumber(shortest) == written, shortest);
    std::snprintf(buffer, sizeof buffer, "%.17g", written);
    std::string spaced = buffer;
    const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, spaced.size());
    spaced.insert(at, in.ConsumeBool() ? " " : "\t\n");
    CHECK(ReadNumber(spaced) == written, spaced);
  }

  // Any plain decimal spelling reads as the C library reads it, but that
  // values below the normal range may read as 0.
  std::string decimal = in.ConsumeBool() ? "-" : "";
  auto digits = [&](int most) {
    const int count = in.ConsumeIntegralInRange(0, most);
    for (int k = 0; k < count; ++k) decimal += static_cast<char>('0' + in.ConsumeIntegralInRange(0, 9));
  };
  digits(25);
  if (in.ConsumeBool()) {
    decimal += '.';
    digits(25);
  }
  if (in.ConsumeBool()) {
    decimal += in.ConsumeBool() ? 'e' : 'E';
    if (in.ConsumeBool()) decimal += in.ConsumeBool() ? '-' : '+';
    digits(3);
  }
  const double library = std::strtod(decimal.c_str(), nullptr);
  const double read = ReadNumber(decimal);
  const bool tiny = library != 0 && std::fabs(library) < std::numeric_limits<double>::min();
  CHECK(read == library || (tiny && read == 0), decimal);
}

void CheckWholeNumbers(FuzzedDataProvider& in, std::string_view text) {
  const auto w16 = WholeNumber16(text);
  const auto w32 = WholeNumber32(text);
  if (w16) CHECK(w32 && *w32 == *w16, text);
  if (w32 && *w32 >= -32768 && *w32 <= 32767) CHECK(w16.has_value(), text);

  // A whole number with one of a few fractions, halves going to the even one.
  const std::int64_t magnitude = in.ConsumeIntegralInRange<std::int64_t>(0, 5'000'000'000);
  const bool negative = in.ConsumeBool();
  constexpr std::array<std::pair<std::string_view, int>, 6> kFractions = {
      {{"", 0}, {".5", 2}, {".25", 1}, {".75", 3}, {".499", 1}, {".501", 3}}};  // 2 is the half
  const auto [fraction, kind] = kFractions[in.ConsumeIntegralInRange<std::size_t>(0, kFractions.size() - 1)];
  std::int64_t rounded = magnitude;
  if (kind == 3 || (kind == 2 && magnitude % 2 == 1)) ++rounded;
  if (negative) rounded = -rounded;
  const std::string spelled = (negative ? "-" : "") + std::to_string(magnitude) + std::string(fraction);
  const auto got32 = WholeNumber32(spelled);
  const bool fits32 = rounded >= INT32_MIN && rounded <= INT32_MAX;
  CHECK(got32.has_value() == fits32 && (!fits32 || *got32 == rounded), spelled);
  const auto got16 = WholeNumber16(spelled);
  const bool fits16 = rounded >= INT16_MIN && rounded <= INT16_MAX;
  CHECK(got16.has_value() == fits16 && (!fits16 || *got16 == rounded), spelled);
}

void CheckZone(std::string_view zone) {
  const int hours = ZoneHours(zone);
  CHECK(hours == -99 || (hours >= -12 && hours <= 12), zone);
  const auto count = StrictCharCount(zone);
  if (count && *count != 6) CHECK(hours == -99, zone);
  // "+hh:mm" and "-hh:mm": whole hours up to 12 either way.
  if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && IsDigit(zone[1]) && IsDigit(zone[2]) &&
      zone[3] == ':' && IsDigit(zone[4]) && IsDigit(zone[5])) {
    const int hh = (zone[1] - '0') * 10 + (zone[2] - '0');
    const int expected = hh > 12 ? -99 : (zone[0] == '-' ? -hh : hh);
    CHECK(hours == expected, zone);
  }
}

void CheckValidity(std::string_view time) {
  const bool valid = IsValidTime(time);
  if (valid && time != "Now") {
    const auto count = StrictCharCount(time);
    CHECK(!count || *count == 14, time);
  }
  if (const auto m = PlainMoment(time)) CHECK(valid == Valid(*m), time);
}

void CheckOrder(std::string_view a, std::string_view b) {
  const bool ab = IsNotLater(a, b);
  const bool ba = IsNotLater(b, a);
  CHECK(ab || ba, a, b);
  CHECK(IsNotLater(a, a), a);
  const auto ma = PlainMoment(a);
  const auto mb = PlainMoment(b);
  if (ma && mb) CHECK(ab == (a <= b), a, b);
}

void CheckInterval(std::string_view a, std::string_view b, std::int16_t flag) {
  const std::string days = TimeDiff(a, b, 0);
  // The days form does not depend on the order of the two moments, and a
  // later first moment always gives the days form.
  CHECK(TimeDiff(b, a, 0) == days, a, b);
  const std::string withFlag = TimeDiff(a, b, flag);
  if (flag == 0 || !IsNotLater(a, b)) CHECK(withFlag == days, a, b);
  if (flag != 0) CHECK(TimeDiff(a, b, 1) == withFlag, a, b);

  const bool valid = IsValidTime(a) && IsValidTime(b) && a != "Now" && b != "Now";
  if (!valid) return;
  // Any two valid moments: one ";", then " hh:mm:ss" with its fields in range.
  const auto parsedDays = ReadInterval(days);
  CHECK(parsedDays && !parsedDays->withYears, days);
  const auto parsedFlag = ReadInterval(withFlag);
  CHECK(parsedFlag && parsedFlag->withYears == (flag != 0 && IsNotLater(a, b)), withFlag);
  CHECK(parsedFlag->hours == parsedDays->hours && parsedFlag->minutes == parsedDays->minutes &&
            parsedFlag->seconds == parsedDays->seconds,
        days, withFlag);

  const auto ma = PlainMoment(a);
  const auto mb = PlainMoment(b);
  if (!ma || !mb) return;
  const std::int64_t sa = Seconds(*ma);
  const std::int64_t sb = Seconds(*mb);
  CHECK(days == DaysForm(sa <= sb ? sb - sa : sa - sb), a, b);
  if (parsedFlag->withYears) {
    // Y whole years and D days: the total less D is Y year lengths in a row,
    // counted from the first moment's year or the one after it.
    const std::int64_t years = parsedFlag->first;
    const std::int64_t rest = parsedFlag->second;
    const int ya = ma->year;
    const int yb = mb->year;
    CHECK(rest >= 0 && rest <= 365 && years >= std::max(0, yb - ya - 1) && years <= yb - ya, a, withFlag);
    std::int64_t fromFirst = 0;
    std::int64_t fromNext = 0;
    for (std::int64_t k = 0; k < years; ++k) {
      fromFirst += YearLength(ya + k);
      fromNext += YearLength(ya + 1 + k);
    }
    const std::int64_t total = parsedDays->first;
    CHECK(total - rest == fromFirst || total - rest == fromNext, a, withFlag);
  }
}

// The moment of fourteen digits that a count of seconds stands for, if its
// year is from 0 to 9999.
std::optional<std::string> MomentAt(std::int64_t seconds) {
  if (seconds < 0) return std::nullopt;
  std::int64_t days = seconds / 86400;
  const std::int64_t rest = seconds % 86400;
  int year = static_cast<int>(days / 366);
  while (Seconds({year + 1, 1, 1, 0, 0, 0}) / 86400 <= days) ++year;
  if (year > 9999) return std::nullopt;
  days -= Seconds({year, 1, 1, 0, 0, 0}) / 86400;
  int month = 1;
  for (;; ++month) {
    const int length = kMonthLength[static_cast<std::size_t>(month)] + (month == 2 && Leap(year) ? 1 : 0);
    if (days < length) break;
    days -= length;
  }
  return Digits(year, 4) + Digits(month, 2) + Digits(days + 1, 2) + Digits(rest / 3600, 2) +
         Digits(rest / 60 % 60, 2) + Digits(rest % 60, 2);
}

void CheckGmt(std::string_view time, std::string_view zone) {
  const GmtMoment corrected = ToGMT(time, zone);
  const std::string& gmt = corrected.time;
  const bool reported = corrected.failed;
  if (reported) CHECK(gmt == time, time, gmt);
  if (!IsValidTime(time) || time == "Now") return;

  // A valid moment stays valid, and the minutes and seconds keep their characters.
  CHECK(IsValidTime(gmt) && gmt != "Now", time, gmt);
  if (StrictCharCount(time)) {
    const std::string_view tail = time.substr(CharBytes(time, 10));
    CHECK(gmt.size() >= tail.size() && std::string_view(gmt).substr(gmt.size() - tail.size()) == tail, time, gmt);
    CHECK(StrictCharCount(gmt) && CharBytes(gmt, 10) == gmt.size() - tail.size(), time, gmt);
  }
  const auto m = PlainMoment(time);
  if (!m) return;
  const int hours = ZoneHours(zone) == -99 ? 0 : ZoneHours(zone);
  const std::optional<std::string> expected = MomentAt(Seconds(*m) - std::int64_t{hours} * 3600);
  if (expected) {
    CHECK(!reported && gmt == *expected, time, gmt);
  } else {
    CHECK(reported, time, zone);
  }
}

void CheckCounter(FuzzedDataProvider& in, const CounterSettings& settings) {
  ClockReading clock;
  clock.year = in.ConsumeIntegralInRange(0, 9999);
  clock.month = in.ConsumeIntegralInRange(1, 12);
  clock.day = in.ConsumeIntegralInRange(1, 31);
  clock.hour = in.ConsumeIntegralInRange(0, 23);
  clock.minute = in.ConsumeIntegralInRange(0, 59);
  clock.second = in.ConsumeIntegralInRange(0, 59);
  const std::string now = ClockTimeString(clock);
  CHECK(PlainMoment(now).has_value(), now);

  const CounterDisplay shown = CounterTexts(settings, clock);
  CHECK(shown.dayText.find(';') == std::string::npos, shown.dayText);

  // "Now" is the clock's reading on both sides.
  CounterSettings fixed = settings;
  if (fixed.theSourceTime == "Now") fixed.theSourceTime = now;
  if (fixed.theTargetTime == "Now") fixed.theTargetTime = now;
  CHECK(CounterTexts(fixed, clock) == shown, shown.dayText, shown.timeText);
  // Only a correction can fail.
  if (settings.SourceTZ == settings.TargetTZ) CHECK(!shown.logicError, settings.SourceTZ, settings.TargetTZ);

  const std::string sourceTime = fixed.theSourceTime;
  const std::string targetTime = fixed.theTargetTime;
  if (!IsValidTime(sourceTime) || !IsValidTime(targetTime)) return;
  const auto interval = ReadInterval(shown.dayText + "; " + shown.timeText);
  CHECK(interval.has_value(), shown.dayText, shown.timeText);

  const auto ms = PlainMoment(sourceTime);
  const auto mt = PlainMoment(targetTime);
  if (!ms || !mt) return;
  // Each side on GMT when the zones differ, then the plain interval.
  const bool shift = settings.SourceTZ != settings.TargetTZ;
  auto onGmt = [&](const Moment& m, const std::string& zone) {
    const int hours = shift && ZoneHours(zone) != -99 ? ZoneHours(zone) : 0;
    return Seconds(m) - std::int64_t{hours} * 3600;
  };
  const std::int64_t ss = onGmt(*ms, settings.SourceTZ);
  const std::int64_t st = onGmt(*mt, settings.TargetTZ);
  if (!MomentAt(ss) || !MomentAt(st)) {
    // A logic error leaves the moment as it was, and says so.
    CHECK(shown.logicError, sourceTime, targetTime);
    return;
  }
  CHECK(!shown.logicError, sourceTime, targetTime);
  const std::string expected = DaysForm(ss <= st ? st - ss : ss - st);
  if (settings.ifShowYear == 0 || ss > st) {
    CHECK(shown.dayText + "; " + shown.timeText == expected, shown.dayText, expected);
  } else {
    CHECK(std::string_view(expected).substr(expected.size() - 8) == shown.timeText, shown.timeText, expected);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string a = MomentText(in);
  const std::string b = MomentText(in);
  const std::string zoneA = ZoneText(in);
  const std::string zoneB = in.ConsumeBool() ? zoneA : ZoneText(in);
  const auto flag = in.ConsumeIntegral<std::int16_t>();

  CheckFixLength(a, in.ConsumeIntegralInRange(-2, 20));
  CheckReadNumber(in, a);
  CheckWholeNumbers(in, a);
  CheckZone(zoneA);
  CheckValidity(a);
  CheckOrder(a, b);
  CheckInterval(a, b, flag);
  CheckGmt(a, zoneA);

  CounterSettings settings;
  settings.theSourceTime = a;
  settings.theTargetTime = b;
  settings.SourceTZ = zoneA;
  settings.TargetTZ = zoneB;
  settings.ifShowYear = flag;
  CheckCounter(in, settings);
  return 0;
}
