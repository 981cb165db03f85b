// Settings to start a test from, free of Qt: a first run's, given in full,
// or a numbered set for tests of saving.
#pragma once

#include <cstdint>

#include "counter/counter_texts.h"

namespace testsupport {

// The settings of a first run: the default moments, no zone correction,
// no years, no message, not on top.
CounterSettings FirstRunSettings();

// Settings given in full, in the order the store loads them.
CounterSettings Settings(const char* source, const char* target, const char* sourceZone,
                         const char* targetZone, std::int16_t year, const char* message,
                         std::int16_t onTop);

// Set number n (0 to 99,999,999): settings the counter can start from, in
// which each of the six values that Done saves differs from those of sets
// n - 1 and n + 1, and the message is "set n".
CounterSettings NumberedSettings(long n);

// Two sets that Done may save in turn, each of the six values differing
// from the other's in length too ("Now" against a moment, no message
// against one of 47 characters), so that a read that mixes them or takes a
// size of one and the text of the other shows.
CounterSettings AlternateSettings(bool second);

}  // namespace testsupport
