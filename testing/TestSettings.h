// Settings to start a test from, free of Qt: a first run's, or given in full.
#pragma once

#include <cstdint>

#include "counter/CounterTexts.h"

namespace testsupport {

// The settings of a first run: the default moments, no zone correction,
// no years, no message, not on top.
CounterSettings FirstRunSettings();

// Settings given in full.
CounterSettings Settings(const char* source, const char* target, const char* sourceZone,
                         const char* targetZone, std::int16_t year, const char* message,
                         std::int16_t onTop);

}  // namespace testsupport
