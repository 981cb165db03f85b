#include "counter/CounterTexts.h"

#include <string_view>

#include "counter/daytext.h"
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

namespace {

using modTimeProcessor::Moment;

// A clock reading whose fields each fit their width in the moment text, as
// the clock's always do: its numbers are the moment that text reads as.
bool FitsItsText(const ClockReading& clock) {
  auto within = [](int value, int limit) { return value >= 0 && value <= limit; };
  return within(clock.year, 9999) && within(clock.month, 99) && within(clock.day, 99) &&
         within(clock.hour, 99) && within(clock.minute, 99) && within(clock.second, 99);
}

// One side of the interval: its moment, and the text it was read from, made
// only where the numbers alone cannot be corrected (a moment that is not
// valid, or a clock reading beyond its widths).
struct Side {
  Moment moment;
  bool valid = false;
};

Side Read(std::string_view stored, const Side& clock) {
  if (stored == "Now") return clock;
  return {modTimeProcessor::ReadMoment(stored), modTimeProcessor::IsValidTime(stored)};
}

modTimeProcessor::GmtFields OnGmt(const Side& side, std::string_view stored, const ClockReading& clock,
                                  std::string_view zone) {
  using modTimeProcessor::ToGMT;
  if (side.valid) return ToGMT(side.moment, zone);
  // Outside what the program stores: the texts' own way.
  const std::string text = stored == "Now" ? ClockTimeString(clock) : std::string(stored);
  const modTimeProcessor::GmtMoment gmt = ToGMT(text, zone);
  return {modTimeProcessor::ReadMoment(gmt.time), gmt.failed};
}

}  // namespace

CounterCounts CounterInterval(const CounterSettings& settings, const ClockReading& clock) {
  using namespace modTimeProcessor;
  // One reading for both sides, so that they never differ by a tick.
  Side now;
  if (FitsItsText(clock)) {
    now.moment = ClockMoment(clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second);
    now.valid = IsValidTime(now.moment);
  } else {
    now.moment = ReadMoment(ClockTimeString(clock));
  }
  const Side source = Read(settings.theSourceTime, now);
  const Side target = Read(settings.theTargetTime, now);
  if (settings.SourceTZ == settings.TargetTZ)
    return {IntervalBetween(source.moment, target.moment, settings.ifShowYear), false};

  const GmtFields sourceOnGmt = OnGmt(source, settings.theSourceTime, clock, settings.SourceTZ);
  const GmtFields targetOnGmt = OnGmt(target, settings.theTargetTime, clock, settings.TargetTZ);
  return {IntervalBetween(sourceOnGmt.moment, targetOnGmt.moment, settings.ifShowYear),
          sourceOnGmt.failed || targetOnGmt.failed};
}

CounterDisplay CounterTexts(const CounterSettings& settings, const ClockReading& clock) {
  const CounterCounts counts = CounterInterval(settings, clock);
  return {counter::TranslatedDayText(counts.interval), modTimeProcessor::TimeOfDayText(counts.interval),
          counts.logicError};
}

bool CorrectsToGMT(std::string_view time, std::string_view zone, std::string_view otherZone) {
  return zone == otherZone || !modTimeProcessor::ToGMT(time, zone).failed;
}
