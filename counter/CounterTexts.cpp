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
  bool logicError = false;
  if (settings.SourceTZ != settings.TargetTZ) {
    const GmtMoment sourceOnGmt = ToGMT(source, settings.SourceTZ);
    const GmtMoment targetOnGmt = ToGMT(target, settings.TargetTZ);
    logicError = sourceOnGmt.failed || targetOnGmt.failed;
    interval = TimeDiff(sourceOnGmt.time, targetOnGmt.time, settings.ifShowYear);
  } else {
    interval = TimeDiff(source, target, settings.ifShowYear);
  }

  // The interval text is ASCII, so bytes are characters here.
  const std::string_view text(interval);
  CounterDisplay display;
  display.timeText = std::string(text.size() > 8 ? text.substr(text.size() - 8) : text);
  display.dayText = std::string(text.substr(0, text.find(';')));
  display.logicError = logicError;
  return display;
}

bool CorrectsToGMT(std::string_view time, std::string_view zone, std::string_view otherZone) {
  return zone == otherZone || !modTimeProcessor::ToGMT(time, zone).failed;
}
