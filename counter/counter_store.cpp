#include "counter/counter_store.h"

#include <algorithm>
#include <limits>
#include <variant>
#include <vector>

#include "time/time_processor.h"

namespace counterstore {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void PutStored(CounterSettings& settings, const SettingSpec& spec,
               const modRegistry::Setting& stored) {
  switch (spec.kind) {
    case Kind::Text: settings.*spec.text = SettingText(stored); break;
    case Kind::Number: settings.*spec.number = SettingNumber16(stored); break;
    case Kind::Truth: settings.*spec.number = SettingTruth(stored); break;
  }
}

void PutFirstRun(CounterSettings& settings, const SettingSpec& spec) {
  if (spec.text) {
    settings.*spec.text = std::string(spec.firstRunText);
  } else {
    settings.*spec.number = spec.firstRunNumber;
  }
}

modRegistry::Value StoredForm(const CounterSettings& settings, const SettingSpec& spec) {
  switch (spec.kind) {
    case Kind::Text: return settings.*spec.text;
    case Kind::Number: return std::int32_t{settings.*spec.number};
    case Kind::Truth: return settings.*spec.number != 0;
  }
  return {};
}

// Writes the settings that `who` saves, together, in the order of the table.
void Save(const CounterSettings& settings, SavedBy who) {
  std::vector<modRegistry::NamedValue> values;
  for (const SettingSpec& spec : kSettings) {
    if (spec.savedBy == who) values.push_back({spec.name, StoredForm(settings, spec)});
  }
  modRegistry::SaveSettings(modRegistry::kSettingsKey, values, modRegistry::kRegSz);
}

}  // namespace

bool SourceMomentFits(const CounterSettings& settings) {
  return modTimeProcessor::IsValidTime(settings.theSourceTime);
}
bool TargetMomentFits(const CounterSettings& settings) {
  return modTimeProcessor::IsValidTime(settings.theTargetTime);
}
bool SourceZoneFits(const CounterSettings& settings) {
  return modTimeProcessor::ZoneHours(settings.SourceTZ) != -99;
}
bool YearFlagFits(const CounterSettings& settings) {
  return settings.ifShowYear == 0 || settings.ifShowYear == 1;
}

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
                                 return text == modRegistry::kTrueText ? -1 : 0;
                               },
                               [](std::int32_t number) -> std::int16_t {
                                 return number != 0 ? -1 : 0;
                               }},
                    stored);
}

CounterSettings ReadCounterSettings() {
  CounterSettings settings;
  for (const SettingSpec& spec : kSettings)
    PutStored(settings, spec, modRegistry::ReadSetting(modRegistry::kSettingsKey, spec.name));
  return settings;
}

bool NormaliseCounterSettings(CounterSettings& settings) {
  // Every check looks at the settings as loaded, before any group is reset.
  std::vector<Group> failed;
  for (const SettingSpec& spec : kSettings) {
    if (spec.fits && !spec.fits(settings)) failed.push_back(spec.group);
  }
  bool momentsReplaced = false;
  for (const SettingSpec& spec : kSettings) {
    if (std::find(failed.begin(), failed.end(), spec.group) == failed.end()) continue;
    PutFirstRun(settings, spec);
    momentsReplaced = momentsReplaced || spec.group == Group::Moments;
  }
  return momentsReplaced;
}

bool LoadCounterSettings(CounterSettings& settings) {
  settings = ReadCounterSettings();
  return NormaliseCounterSettings(settings);
}

void SaveDoneSettings(const CounterSettings& settings) { Save(settings, SavedBy::Done); }

void SaveOnTop(std::int16_t onTop) {
  CounterSettings settings;
  settings.onTop = onTop;
  Save(settings, SavedBy::Closing);
}

}  // namespace counterstore
