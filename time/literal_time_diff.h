// The interval computed step by step, one loop turn per year between the two
// moments: the reference that the tests and the benchmark hold TimeDiff to.
// For moments of 14 ASCII characters whose fields fit 16 bits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "time/time_processor.h"

namespace literal {

inline std::int16_t Field(std::string_view time, std::size_t first, std::size_t count) {
  return modTimeProcessor::WholeNumber16(time.substr(first - 1, count)).value();
}

inline std::string TimeDiff(std::string_view a, std::string_view b, std::int16_t flag) {
  using namespace modTimeProcessor;
  if (!IsNotLater(a, b)) return literal::TimeDiff(b, a, 0);

  const std::int16_t ya = Field(a, 1, 4);
  const std::int16_t yb = Field(b, 1, 4);
  std::int16_t s = static_cast<std::int16_t>(Field(b, 13, 2) - Field(a, 13, 2));
  std::int16_t m = static_cast<std::int16_t>(Field(b, 11, 2) - Field(a, 11, 2));
  std::int16_t h = static_cast<std::int16_t>(Field(b, 9, 2) - Field(a, 9, 2));
  if (s < 0) {
    s += 60;
    m -= 1;
  }
  if (m < 0) {
    m += 60;
    h -= 1;
  }
  int borrowed = 0;
  if (h < 0) {
    h += 24;
    borrowed = 1;
  }
  const std::int16_t da = DayOfYear(ya, Field(a, 5, 2), Field(a, 7, 2));
  const std::int16_t db = DayOfYear(yb, Field(b, 5, 2), Field(b, 7, 2));

  std::int32_t n = 0;
  std::int32_t y = 0;
  std::int32_t d = 0;
  if (ya == yb) {
    n = db - da - borrowed;
    d = n;
  } else {
    const std::int32_t p = DaysInYear(ya) - da + db - borrowed;
    if (p >= DaysInYear(ya)) {
      y = 1;
      d = p - DaysInYear(ya);
    } else {
      d = p;
    }
    n = p;
    for (int year = ya + 1; year <= yb - 1; ++year) {
      n += DaysInYear(static_cast<std::int16_t>(year));
      y += 1;
    }
  }

  std::string text = flag == 0 ? std::to_string(n) + " Days; "
                               : std::to_string(y) + " Years, " + std::to_string(d) + " Days; ";
  text += FixLength(std::to_string(h), 2) + ":" + FixLength(std::to_string(m), 2) + ":" +
          FixLength(std::to_string(s), 2);
  return text;
}

}  // namespace literal
