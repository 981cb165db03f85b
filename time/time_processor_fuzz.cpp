// Coverage-guided fuzzing of the time arithmetic on arbitrary input. Each
// input is read as a few texts (taken raw, or built as moments and zones and
// then perhaps bent by one character), and every property below must hold
// for them; a broken property stops the run.
//
// Where a text is a plain moment of fourteen digits, the results are held to
// an oracle that counts seconds on the program's calendar (time/calendar_oracle.h).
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

#include "time/calendar_oracle.h"
#include "time/fuzz_texts.h"
#include "time/time_processor.h"

namespace {

using namespace modTimeProcessor;
using namespace oracle;
using namespace fuzztexts;

// ---- An independent reading of texts ------------------------------------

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string a = MomentText(in);
  const std::string b = MomentText(in);
  const std::string zone = ZoneText(in);
  const auto flag = in.ConsumeIntegral<std::int16_t>();

  CheckFixLength(a, in.ConsumeIntegralInRange(-2, 20));
  CheckReadNumber(in, a);
  CheckWholeNumbers(in, a);
  CheckZone(zone);
  CheckValidity(a);
  CheckOrder(a, b);
  CheckInterval(a, b, flag);
  CheckGmt(a, zone);
  return 0;
}
