// The counter's texts for one clock reading as the program shows them: the
// first tick of the counter's rules (counter/presenter.h) on the settings,
// whose day and time texts and logic error the tests and the fuzzer hold to
// their examples and to the long way (counter/textpath.h).
#pragma once

#include <cstdint>
#include <string>

#include "counter/counter_store.h"
#include "counter/counter_texts.h"
#include "counter/presenter.h"

struct CounterDisplay {
  std::string dayText;   // "7305 Days" or "20 Years, 0 Days"
  std::string timeText;  // "00:00:05"
  // A side's zone correction failed: that side was taken as it stands, and
  // the window is to show the logic error.
  bool logicError = false;
  bool operator==(const CounterDisplay&) const = default;
};

inline CounterDisplay CounterTexts(const CounterSettings& settings, const ClockReading& clock) {
  counter::Presenter presenter({[](CounterSettings&) { return counterstore::Loaded{}; }, [](std::int16_t) {}});
  presenter.Settings() = settings;
  const counter::Frame& frame = presenter.Tick(clock);
  // The first tick makes both texts, and asks for the logic error's box
  // exactly when a correction failed.
  return {frame.dayText, frame.timeText, frame.showLogicError};
}
