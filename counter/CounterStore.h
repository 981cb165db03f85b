// The counter's seven settings in the per-user store: their value names,
// loading them with the checks the counter relies on, and saving them.
// Window-free, no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "counter/CounterTexts.h"
#include "settings/Registry.h"

namespace counterstore {

// The value name of each setting, which is its field's name.
inline constexpr std::string_view kSourceTime = "theSourceTime";
inline constexpr std::string_view kTargetTime = "theTargetTime";
inline constexpr std::string_view kSourceZone = "SourceTZ";
inline constexpr std::string_view kTargetZone = "TargetTZ";
inline constexpr std::string_view kShowYear = "ifShowYear";
inline constexpr std::string_view kMessage = "theMessage";
inline constexpr std::string_view kOnTop = "onTop";

// The seven names in the order they are loaded; the first six are also the
// values Done saves, in this order.
inline constexpr std::array<std::string_view, 7> kValueNames = {
    kSourceTime, kTargetTime, kSourceZone, kTargetZone, kShowYear, kMessage, kOnTop};

// The moments that a first run, or a stored source moment that is not valid,
// starts with: 28 December 1981, 13:00:00, counted up to the clock.
inline constexpr std::string_view kDefaultSourceTime = "19811228130000";
inline constexpr std::string_view kDefaultTargetTime = "Now";
inline constexpr std::string_view kNoZone = "+00:00";

// What a stored value means for each kind of setting. Nothing stored gives
// the empty text, 0 and false (0).
std::string SettingText(const modRegistry::Setting& stored);     // an integer as its digits
std::int16_t SettingNumber16(const modRegistry::Setting& stored);  // 0 unless a 16-bit whole number
std::int16_t SettingTruth(const modRegistry::Setting& stored);   // "True" or a non-zero integer: -1

// Reads the seven settings from the program's key, one ReadSetting each, in
// the order of kValueNames.
CounterSettings ReadCounterSettings();

// Brings loaded settings into the state the counter relies on: a malformed
// source zone sets both zones to "+00:00"; a year flag other than 0 or 1
// becomes 0; a source moment that is not valid, or a target that is neither
// "Now" nor a valid moment, brings in the default moments. Returns true when
// the moments were replaced, so that the options dialog must open.
bool NormaliseCounterSettings(CounterSettings& settings);

// The start-up load: reads the seven settings into `settings` and brings
// them into that state; true when the options dialog must open.
bool LoadCounterSettings(CounterSettings& settings);

// Done's save: creates the key and writes the six values other than onTop,
// each as text, in the order of kValueNames.
void SaveDoneSettings(const CounterSettings& settings);

// The counter window's save when it closes: creates the key and writes onTop
// alone, as "True" or "False".
void SaveOnTop(std::int16_t onTop);

}  // namespace counterstore
