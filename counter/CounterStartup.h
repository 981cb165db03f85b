// Loading and checking the counter's settings at start-up: window-free, no Qt.
#pragma once

#include <string>
#include <string_view>

#include "counter/CounterTexts.h"
#include "settings/Registry.h"

namespace counterstartup {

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

// Reads the seven settings from the key, one ReadSetting each, in the order
// theSourceTime, theTargetTime, SourceTZ, TargetTZ, ifShowYear, theMessage,
// onTop.
CounterSettings ReadCounterSettings(std::string_view keyPath = modRegistry::kSettingsKey);

// Brings loaded settings into the state the counter relies on: a malformed
// source zone sets both zones to "+00:00"; a year flag other than 0 or 1
// becomes 0; a source moment that is not valid, or a target that is neither
// "Now" nor a valid moment, brings in the default moments. Returns true when
// the moments were replaced, so that the options dialog must open.
bool NormaliseCounterSettings(CounterSettings& settings);

}  // namespace counterstartup
