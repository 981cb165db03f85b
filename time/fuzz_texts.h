// Texts for the fuzzers, built from their input: moments and zones, raw or
// well formed and then perhaps bent by one character; and the check that
// stops a run at a broken property.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "time/calendar_oracle.h"

namespace fuzztexts {

using oracle::Digits;

[[noreturn]] inline void Fail(const char* what, std::string_view a = {}, std::string_view b = {}) {
  std::fprintf(stderr, "broken property: %s\n  first:  \"%.*s\"\n  second: \"%.*s\"\n", what,
               static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
  std::abort();
}

// Characters that change how a field reads.
constexpr std::array<std::string_view, 16> kBends = {" ", "+", "-", ".", "e", "E", "\t", "\n",
                                                     "5", "0", "9", "\xC3\xA9", "\x80", ",", "x", ""};

inline std::string Bend(FuzzedDataProvider& in, std::string text) {
  if (text.empty() || !in.ConsumeBool()) return text;
  const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, text.size() - 1);
  text.replace(at, 1, kBends[in.ConsumeIntegralInRange<std::size_t>(0, kBends.size() - 1)]);
  return text;
}

inline std::string MomentText(FuzzedDataProvider& in) {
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

inline std::string ZoneText(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 3) == 0) return in.ConsumeRandomLengthString(8);
  const std::string zone = std::string(in.ConsumeBool() ? "+" : "-") + Digits(in.ConsumeIntegralInRange(0, 14), 2) +
                           ":" + Digits(in.ConsumeIntegralInRange(0, 59), 2);
  return Bend(in, zone);
}

}  // namespace fuzztexts

// Stops the run when a property is broken, naming it and up to two texts.
#define CHECK(condition, ...)                                       \
  do {                                                              \
    if (!(condition)) ::fuzztexts::Fail(#condition, __VA_ARGS__); \
  } while (0)
