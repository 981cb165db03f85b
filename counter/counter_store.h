// The counter's seven settings in the per-user store, declared once in one
// table: their value names, what each holds, how it loads and is put right,
// and who saves it. Loading, Done's save, the close's save and the tests'
// settings builder all follow the table. Window-free, no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "counter/counter_texts.h"
#include "settings/registry.h"
#include "time/time_processor.h"

namespace counterstore {

// How a setting is held, stored and read back.
enum class Kind {
  Text,    // a text field, stored as it is; an integer read as its digits
  Number,  // a 16-bit field, stored as its decimal digits; 0 unless it reads as one
  Truth,   // a truth field (-1 or 0), stored as "True" or "False"
};

// Settings that are put right together: when one of a group fails its
// check, every setting of the group takes its first-run value.
enum class Group {
  Moments,  // an unusable moment brings in both default moments and the options dialog
  Zones,    // a malformed source zone brings in no zone on either side
  YearFlag,
  Message,
  OnTop,
};

// Who saves a setting.
enum class SavedBy {
  Done,     // the options dialog's Done
  Closing,  // the counter window when it closes
};

struct SettingSpec {
  std::string_view name;  // the value name, which is the field's name
  Kind kind;
  std::string CounterSettings::*text = nullptr;  // the field of a Text setting
  std::int16_t CounterSettings::*number = nullptr;  // the field of a Number or Truth setting
  std::string_view firstRunText = {};  // what a first run holds
  std::int16_t firstRunNumber = 0;
  Group group;
  // Whether a loaded value is fit for the counter; none: any value is.
  bool (*fits)(const CounterSettings&) = nullptr;
  SavedBy savedBy = SavedBy::Done;
};

// The checks of the table.
bool SourceMomentFits(const CounterSettings& settings);  // a valid moment or "Now"
bool TargetMomentFits(const CounterSettings& settings);  // the same
bool SourceZoneFits(const CounterSettings& settings);    // a zone text with a sign and hours
bool YearFlagFits(const CounterSettings& settings);      // 0 or 1

// The seven settings in the order they are loaded; Done saves its six in
// this order too. The target zone is not checked on its own: the refresh
// reads a malformed zone as no offset. A target moment that is not usable
// can only come from a store edited by hand, and is treated like a source
// moment that is not.
inline constexpr std::array<SettingSpec, 7> kSettings = {{
    {"theSourceTime", Kind::Text, &CounterSettings::theSourceTime, nullptr, "19811228130000", 0,
     Group::Moments, SourceMomentFits},
    {"theTargetTime", Kind::Text, &CounterSettings::theTargetTime, nullptr, modTimeProcessor::kNow, 0,
     Group::Moments, TargetMomentFits},
    {"SourceTZ", Kind::Text, &CounterSettings::SourceTZ, nullptr, modTimeProcessor::kNoZone, 0, Group::Zones,
     SourceZoneFits},
    {"TargetTZ", Kind::Text, &CounterSettings::TargetTZ, nullptr, modTimeProcessor::kNoZone, 0, Group::Zones},
    {"ifShowYear", Kind::Number, nullptr, &CounterSettings::ifShowYear, {}, 0, Group::YearFlag,
     YearFlagFits},
    {"theMessage", Kind::Text, &CounterSettings::theMessage, nullptr, "", 0, Group::Message},
    {"onTop", Kind::Truth, nullptr, &CounterSettings::onTop, {}, 0, Group::OnTop, nullptr,
     SavedBy::Closing},
}};

// The value name of each setting.
inline constexpr std::string_view kSourceTime = kSettings[0].name;
inline constexpr std::string_view kTargetTime = kSettings[1].name;
inline constexpr std::string_view kSourceZone = kSettings[2].name;
inline constexpr std::string_view kTargetZone = kSettings[3].name;
inline constexpr std::string_view kShowYear = kSettings[4].name;
inline constexpr std::string_view kMessage = kSettings[5].name;
inline constexpr std::string_view kOnTop = kSettings[6].name;

// The seven names in the order they are loaded.
inline constexpr std::array<std::string_view, 7> kValueNames = [] {
  std::array<std::string_view, 7> names{};
  for (std::size_t i = 0; i < kSettings.size(); ++i) names[i] = kSettings[i].name;
  return names;
}();


// What a stored value means for each kind of setting. Nothing stored gives
// the empty text, 0 and false (0).
std::string SettingText(const modRegistry::Setting& stored);     // an integer as its digits
std::int16_t SettingNumber16(const modRegistry::Setting& stored);  // 0 unless a 16-bit whole number
std::int16_t SettingTruth(const modRegistry::Setting& stored);   // "True" or a non-zero integer: -1

// Reads the seven settings from the program's key, one ReadSetting each, in
// the order of the table.
CounterSettings ReadCounterSettings();

// Brings loaded settings into the state the counter relies on: a setting
// that fails its check brings in the first-run values of its group (a
// malformed source zone sets both zones to "+00:00"; a year flag other than
// 0 or 1 becomes 0; a source moment that is not valid, or a target that is
// neither "Now" nor a valid moment, brings in the default moments). Returns
// true when the moments were replaced, so that the options dialog must open.
bool NormaliseCounterSettings(CounterSettings& settings);

// The start-up load: reads the seven settings into `settings` and brings
// them into that state; true when the options dialog must open.
bool LoadCounterSettings(CounterSettings& settings);

// Done's save: creates the key and writes the six values other than onTop,
// each as text, in the order of the table, together (see
// modRegistry::SaveSettings: a save cut short on Windows leaves the source
// moment empty, which the next start takes as nothing valid stored).
void SaveDoneSettings(const CounterSettings& settings);

// The counter window's save when it closes: creates the key and writes onTop
// alone, as "True" or "False".
void SaveOnTop(std::int16_t onTop);

}  // namespace counterstore
