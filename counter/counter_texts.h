// What the counter shows for one clock reading: window-free, no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "time/time_processor.h"

// The counter window's settings. The window holds them as its public fields;
// the dialogs read and write them in place.
struct CounterSettings {
  std::string theSourceTime;  // a moment or "Now"
  std::string theTargetTime;  // a moment or "Now"
  std::string SourceTZ;       // zone text such as "+08:00"
  std::string TargetTZ;
  std::int16_t ifShowYear = 0;  // 1: years and days, 0: days only
  std::string theMessage;       // UTF-8
  std::int16_t onTop = 0;       // truth value: -1 true, 0 false
};

// One reading of the local wall clock, in whole seconds.
struct ClockReading {
  int year = 0;    // 0 to 9999
  int month = 1;   // 1 to 12
  int day = 1;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 59
};

// What a tick shows, as numbers: the interval the two texts are written
// from, and whether a side's zone correction failed.
struct CounterCounts {
  modTimeProcessor::Interval interval;
  bool logicError = false;
  bool operator==(const CounterCounts&) const = default;
};

// The moment text of one clock reading: 20240305070809 for 5 March 2024, 07:08:09.
std::string ClockTimeString(const ClockReading& clock);

// The interval for the settings and one clock reading, computed on the
// numbers: the clock's fields are taken as they are and each stored moment
// is read once, never written out and read back. It is what the moment
// texts, ToGMT's texts and TimeDiff's text give.
CounterCounts CounterInterval(const CounterSettings& settings, const ClockReading& clock);

// Whether the counter can show a specific moment of one side with the zones
// the two sides are to have: with equal zones nothing is corrected; with
// different ones the moment must come to GMT without the logic error.
bool CorrectsToGMT(std::string_view time, std::string_view zone, std::string_view otherZone);
