#include "counter/CounterStartup.h"

#include <limits>
#include <variant>

#include "time/TimeProcessor.h"

namespace counterstartup {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::string SettingText(const modRegistry::Setting& stored) {
  return std::visit(Overloaded{[](std::monostate) { return std::string(); },
                               [](const std::string& text) { return text; },
                               [](std::int32_t number) { return std::to_string(number); }},
                    stored);
}

std::int16_t SettingNumber16(const modRegistry::Setting& stored) {
  return std::visit(
      Overloaded{[](std::monostate) -> std::int16_t { return 0; },
                 [](const std::string& text) -> std::int16_t {
                   return modTimeProcessor::WholeNumber16(text).value_or(0);
                 },
                 [](std::int32_t number) -> std::int16_t {
                   if (number < std::numeric_limits<std::int16_t>::min() ||
                       number > std::numeric_limits<std::int16_t>::max())
                     return 0;
                   return static_cast<std::int16_t>(number);
                 }},
      stored);
}

std::int16_t SettingTruth(const modRegistry::Setting& stored) {
  // Only the program's own "True" reads as true among texts; anything else a
  // hand-edited store may hold reads as false.
  return std::visit(Overloaded{[](std::monostate) -> std::int16_t { return 0; },
                               [](const std::string& text) -> std::int16_t {
                                 return text == "True" ? -1 : 0;
                               },
                               [](std::int32_t number) -> std::int16_t {
                                 return number != 0 ? -1 : 0;
                               }},
                    stored);
}

CounterSettings ReadCounterSettings(std::string_view keyPath) {
  using modRegistry::ReadSetting;
  CounterSettings settings;
  // One statement each, so that the reads happen in this order.
  settings.theSourceTime = SettingText(ReadSetting(keyPath, "theSourceTime"));
  settings.theTargetTime = SettingText(ReadSetting(keyPath, "theTargetTime"));
  settings.SourceTZ = SettingText(ReadSetting(keyPath, "SourceTZ"));
  settings.TargetTZ = SettingText(ReadSetting(keyPath, "TargetTZ"));
  settings.ifShowYear = SettingNumber16(ReadSetting(keyPath, "ifShowYear"));
  settings.theMessage = SettingText(ReadSetting(keyPath, "theMessage"));
  settings.onTop = SettingTruth(ReadSetting(keyPath, "onTop"));
  return settings;
}

bool NormaliseCounterSettings(CounterSettings& settings) {
  using modTimeProcessor::IsValidTime;
  using modTimeProcessor::ZoneHours;

  // The target zone is not checked on its own: the refresh reads a malformed
  // zone as no offset.
  if (ZoneHours(settings.SourceTZ) == -99) {
    settings.SourceTZ = kNoZone;
    settings.TargetTZ = kNoZone;
  }
  if (settings.ifShowYear != 0 && settings.ifShowYear != 1) settings.ifShowYear = 0;

  // Only "Now" or a valid moment may reach the interval computation; a
  // target that is neither can only come from a store edited by hand, and
  // is treated like a source moment that is not valid.
  const bool sourceValid = IsValidTime(settings.theSourceTime);
  const bool targetValid = settings.theTargetTime == "Now" || IsValidTime(settings.theTargetTime);
  if (sourceValid && targetValid) return false;
  settings.theSourceTime = kDefaultSourceTime;
  settings.theTargetTime = kDefaultTargetTime;
  return true;
}

}  // namespace counterstartup
