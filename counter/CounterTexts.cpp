#include "counter/CounterTexts.h"

#include <string_view>

#include "time/TimeProcessor.h"

std::string ClockTimeString(const ClockReading& clock) {
  std::string time;
  time.reserve(14);
  modTimeProcessor::AppendFixedNumber(time, clock.year, 4);
  modTimeProcessor::AppendFixedNumber(time, clock.month, 2);
  modTimeProcessor::AppendFixedNumber(time, clock.day, 2);
  modTimeProcessor::AppendFixedNumber(time, clock.hour, 2);
  modTimeProcessor::AppendFixedNumber(time, clock.minute, 2);
  modTimeProcessor::AppendFixedNumber(time, clock.second, 2);
  return time;
}

CounterDisplay CounterTexts(const CounterSettings& settings, const ClockReading& clock) {
  using namespace modTimeProcessor;
  // One reading for both sides, so that they never differ by a tick.
  const std::string now = ClockTimeString(clock);
  const std::string_view source = settings.theSourceTime == "Now" ? now : settings.theSourceTime;
  const std::string_view target = settings.theTargetTime == "Now" ? now : settings.theTargetTime;
  std::string interval;
  if (settings.SourceTZ != settings.TargetTZ) {
    // The source first: a logic error is reported side by side, in order.
    const std::string sourceOnGmt = ToGMT(source, settings.SourceTZ);
    const std::string targetOnGmt = ToGMT(target, settings.TargetTZ);
    interval = TimeDiff(sourceOnGmt, targetOnGmt, settings.ifShowYear);
  } else {
    interval = TimeDiff(source, target, settings.ifShowYear);
  }

  // The interval text is ASCII, so bytes are characters here.
  const std::string_view text(interval);
  CounterDisplay display;
  display.timeText = std::string(text.size() > 8 ? text.substr(text.size() - 8) : text);
  display.dayText = std::string(text.substr(0, text.find(';')));
  return display;
}
