#include "testing/test_settings.h"

#include <array>
#include <cstdio>
#include <string>
#include <variant>

#include "counter/counter_store.h"

namespace testsupport {

using counterstore::kSettings;
using counterstore::SettingSpec;

CounterSettings FirstRunSettings() {
  CounterSettings settings;
  for (const SettingSpec& spec : kSettings) {
    if (spec.text) {
      settings.*spec.text = std::string(spec.firstRunText);
    } else {
      settings.*spec.number = spec.firstRunNumber;
    }
  }
  return settings;
}

CounterSettings Settings(const char* source, const char* target, const char* sourceZone,
                         const char* targetZone, std::int16_t year, const char* message,
                         std::int16_t onTop) {
  using Given = std::variant<const char*, std::int16_t>;
  const std::array<Given, kSettings.size()> given = {source,     target,  sourceZone, targetZone,
                                                     year,       message, onTop};
  CounterSettings settings;
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    if (kSettings[i].text) {
      settings.*kSettings[i].text = std::get<const char*>(given[i]);
    } else {
      settings.*kSettings[i].number = std::get<std::int16_t>(given[i]);
    }
  }
  return settings;
}

namespace {

// A moment of 1 January of year `year`, plus n seconds (up to 28 days).
std::string Moment(long year, long n) {
  char text[40];
  std::snprintf(text, sizeof text, "%04ld01%02ld%02ld%02ld%02ld", year, n / 86400 % 28 + 1,
                n % 86400 / 3600, n % 3600 / 60, n % 60);
  return text;
}

std::string Zone(long hours) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%02ld:00", hours < 0 ? '-' : '+', hours < 0 ? -hours : hours);
  return text;
}

}  // namespace

CounterSettings NumberedSettings(long n) {
  constexpr long kMomentsPerYear = 28L * 86400;
  CounterSettings settings;
  settings.theSourceTime = Moment(2000 + n / kMomentsPerYear, n % kMomentsPerYear);
  settings.theTargetTime = Moment(3000 + n / kMomentsPerYear, n % kMomentsPerYear);
  // 25 zones, so neighbours differ; the target's in a different rhythm.
  settings.SourceTZ = Zone(n % 25 - 12);
  settings.TargetTZ = Zone((n + 7) % 25 - 12);
  settings.ifShowYear = static_cast<std::int16_t>(n % 2);
  settings.theMessage = "set " + std::to_string(n);
  return settings;
}

CounterSettings AlternateSettings(bool second) {
  return second ? Settings("20000101000001", "Now", "-11:00", "+12:00", 1,
                           "A message of forty-seven characters, all stored", 0)
                : Settings("Now", "30000101000001", "+01:00", "-02:00", 0, "", 0);
}

}  // namespace testsupport
