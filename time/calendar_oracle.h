// An independent reading of plain moments, for the oracle tests and
// fuzzers: seconds counted on the program's calendar (the fixed month table,
// and every year whose two lowest bits are clear a leap year), and the
// interval texts read back into numbers.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace oracle {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A moment of exactly fourteen ASCII digits.
struct Moment {
  int year, month, day, hour, minute, second;
};

inline std::optional<Moment> PlainMoment(std::string_view t) {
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

inline bool Leap(std::int64_t year) { return year % 4 == 0; }

inline bool Valid(const Moment& m) {
  if (m.month < 1 || m.month > 12) return false;
  const int length = kMonthLength[static_cast<std::size_t>(m.month)] + (m.month == 2 && Leap(m.year) ? 1 : 0);
  return m.day >= 1 && m.day <= length && m.hour <= 23 && m.minute <= 59 && m.second <= 59;
}

// Seconds since 1 January of year 0, on the program's calendar.
inline std::int64_t Seconds(const Moment& m) {
  std::int64_t days = 365 * std::int64_t{m.year} + (m.year + 3) / 4;
  for (int month = 1; month < m.month; ++month) days += kMonthLength[static_cast<std::size_t>(month)];
  if (m.month > 2 && Leap(m.year)) ++days;
  days += m.day - 1;
  return days * 86400 + m.hour * 3600 + m.minute * 60 + m.second;
}

inline int YearLength(std::int64_t year) { return Leap(year) ? 366 : 365; }

inline std::string Two(std::int64_t v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", static_cast<int>(v));
  return buffer;
}

// "N Days; hh:mm:ss" for a non-negative count of seconds.
inline std::string DaysForm(std::int64_t seconds) {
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

inline bool ReadInteger(std::string_view& s, std::int64_t& out) {
  const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
  if (result.ec != std::errc() || result.ptr == s.data()) return false;
  // No "+", no leading zeros but for 0 itself.
  const std::string_view digits(s.data(), static_cast<std::size_t>(result.ptr - s.data()));
  const std::string_view unsigned_ = digits.front() == '-' ? digits.substr(1) : digits;
  if (unsigned_.size() > 1 && unsigned_.front() == '0') return false;
  s.remove_prefix(digits.size());
  return true;
}

inline bool Eat(std::string_view& s, std::string_view word) {
  if (s.substr(0, word.size()) != word) return false;
  s.remove_prefix(word.size());
  return true;
}

// Reads "N Days; hh:mm:ss" or "Y Years, D Days; hh:mm:ss", exactly.
inline std::optional<Interval> ReadInterval(std::string_view s) {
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

inline std::string Digits(std::int64_t v, int width) {
  std::string s = std::to_string(v);
  return std::string(static_cast<std::size_t>(width) - s.size(), '0') + s;
}

// The moment of fourteen digits that a count of seconds stands for, if its
// year is from 0 to 9999.
inline std::optional<std::string> MomentAt(std::int64_t seconds) {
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

}  // namespace oracle
