#include "testing/TestSettings.h"

#include <string>

#include "counter/CounterStore.h"

namespace testsupport {

CounterSettings FirstRunSettings() {
  using namespace counterstore;
  CounterSettings settings;
  settings.theSourceTime = std::string(kDefaultSourceTime);
  settings.theTargetTime = std::string(kDefaultTargetTime);
  settings.SourceTZ = std::string(kNoZone);
  settings.TargetTZ = std::string(kNoZone);
  return settings;
}

CounterSettings Settings(const char* source, const char* target, const char* sourceZone,
                         const char* targetZone, std::int16_t year, const char* message,
                         std::int16_t onTop) {
  CounterSettings settings;
  settings.theSourceTime = source;
  settings.theTargetTime = target;
  settings.SourceTZ = sourceZone;
  settings.TargetTZ = targetZone;
  settings.ifShowYear = year;
  settings.theMessage = message;
  settings.onTop = onTop;
  return settings;
}

}  // namespace testsupport
