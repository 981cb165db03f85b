#include "counter/CounterStore.h"

#include <iterator>
#include <limits>
#include <variant>

#include "time/TimeProcessor.h"

namespace counterstore {

namespace {

// Joins several lambdas into one visitor, so that std::visit picks the lambda that matches the
// type held.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Lets the template arguments be deduced from the lambdas in the braces.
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
                   // The range is tested before the cast: 70000 would otherwise wrap to 4464
                   // instead of giving 0.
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

CounterSettings ReadCounterSettings() {
  const auto read = [](std::string_view name) {
    return modRegistry::ReadSetting(modRegistry::kSettingsKey, name);
  };
  CounterSettings settings;
  // One statement each, so that the reads happen in the order of kValueNames.
  settings.theSourceTime = SettingText(read(kSourceTime));
  settings.theTargetTime = SettingText(read(kTargetTime));
  settings.SourceTZ = SettingText(read(kSourceZone));
  settings.TargetTZ = SettingText(read(kTargetZone));
  settings.ifShowYear = SettingNumber16(read(kShowYear));
  settings.theMessage = SettingText(read(kMessage));
  settings.onTop = SettingTruth(read(kOnTop));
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

bool LoadCounterSettings(CounterSettings& settings) {
  settings = ReadCounterSettings();
  return NormaliseCounterSettings(settings);
}

void SaveDoneSettings(const CounterSettings& settings) {
  using namespace modRegistry;
  const Value values[] = {settings.theSourceTime, settings.theTargetTime, settings.SourceTZ,
                          settings.TargetTZ,      std::int32_t{settings.ifShowYear},
                          settings.theMessage};
  static_assert(std::size(values) + 1 == kValueNames.size(), "all but onTop");
  CreateKey(kSettingsKey, HKEY_CURRENT_USER);
  for (std::size_t i = 0; i < std::size(values); ++i)
    WriteSetting(kSettingsKey, kValueNames[i], values[i], kRegSz);
}

void SaveOnTop(std::int16_t onTop) {
  using namespace modRegistry;
  CreateKey(kSettingsKey, HKEY_CURRENT_USER);
  WriteSetting(kSettingsKey, kOnTop, onTop != 0, kRegSz);
}

}  // namespace counterstore
