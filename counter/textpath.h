// The counter's texts the long way, as the program once made them on every
// tick: the clock written as a moment text, each side brought to GMT as
// text, TimeDiff's interval text, and that text split at its ";" and before
// its last eight characters. What the tests and the fuzzer hold the counter's
// computation on the numbers to.
#pragma once

#include <string>
#include <string_view>

#include "counter/counter_texts.h"
#include "counter/shown_texts.h"
#include "time/time_processor.h"

namespace textpath {

inline CounterDisplay CounterTexts(const CounterSettings& settings, const ClockReading& clock) {
  using namespace modTimeProcessor;
  const std::string now = ClockTimeString(clock);
  const std::string_view source = settings.theSourceTime == modTimeProcessor::kNow ? now : settings.theSourceTime;
  const std::string_view target = settings.theTargetTime == modTimeProcessor::kNow ? now : settings.theTargetTime;
  std::string interval;
  bool logicError = false;
  if (settings.SourceTZ != settings.TargetTZ) {
    const GmtMoment sourceOnGmt = ToGMT(source, settings.SourceTZ);
    const GmtMoment targetOnGmt = ToGMT(target, settings.TargetTZ);
    logicError = sourceOnGmt.failed || targetOnGmt.failed;
    interval = TimeDiff(sourceOnGmt.time, targetOnGmt.time, settings.ifShowYear);
  } else {
    interval = TimeDiff(source, target, settings.ifShowYear);
  }
  const std::string_view text(interval);
  CounterDisplay display;
  display.timeText = std::string(text.size() > 8 ? text.substr(text.size() - 8) : text);
  display.dayText = std::string(text.substr(0, text.find(';')));
  display.logicError = logicError;
  return display;
}

}  // namespace textpath
