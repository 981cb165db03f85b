#include "counter/counter_texts.h"

#include <string_view>

#include "time/time_processor.h"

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

namespace {

using modTimeProcessor::Moment;

// A clock reading whose fields each fit their width in the moment text, as
// the clock's always do: its numbers are the moment that text reads as.
bool FitsItsText(const ClockReading& clock) {
  auto within = [](int value, int limit) { return value >= 0 && value <= limit; };
  return within(clock.year, 9999) && within(clock.month, 99) && within(clock.day, 99) &&
         within(clock.hour, 99) && within(clock.minute, 99) && within(clock.second, 99);
}

// One side's moment: the clock's for "Now", else the stored text read once.
Moment Read(std::string_view stored, const Moment& now) {
  return stored == modTimeProcessor::kNow ? now : modTimeProcessor::ReadMoment(stored);
}

}  // namespace

CounterCounts CounterInterval(const CounterSettings& settings, const ClockReading& clock) {
  using namespace modTimeProcessor;
  // One reading for both sides, so that they never differ by a tick.
  const bool clockFits = FitsItsText(clock);
  const Moment now =
      clockFits ? ClockMoment(clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second)
                : ReadMoment(ClockTimeString(clock));
  const Moment source = Read(settings.theSourceTime, now);
  const Moment target = Read(settings.theTargetTime, now);
  if (settings.SourceTZ == settings.TargetTZ)
    return {IntervalBetween(source, target, settings.ifShowYear), false};

  // Validity matters only to the correction, and the clock's text only to
  // a clock reading that is no valid moment.
  const bool clockValid = clockFits && IsValidTime(now);
  const std::string clockText = clockValid ? std::string() : ClockTimeString(clock);
  const ClockSide clockSide{now, clockValid, clockText};
  const GmtFields sourceOnGmt = ToGMT(settings.theSourceTime, source, settings.SourceTZ, clockSide);
  const GmtFields targetOnGmt = ToGMT(settings.theTargetTime, target, settings.TargetTZ, clockSide);
  return {IntervalBetween(sourceOnGmt.moment, targetOnGmt.moment, settings.ifShowYear),
          sourceOnGmt.failed || targetOnGmt.failed};
}

bool CorrectsToGMT(std::string_view time, std::string_view zone, std::string_view otherZone) {
  return zone == otherZone || !modTimeProcessor::ToGMT(time, zone).failed;
}
