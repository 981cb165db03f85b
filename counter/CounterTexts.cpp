#include "counter/CounterTexts.h"

#include <charconv>
#include <string_view>

#include "time/TimeProcessor.h"

namespace {

void AppendField(std::string& out, int value, int width) {
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  out += modTimeProcessor::FixLength(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)), width);
}

}  // namespace

std::string ClockTimeString(const ClockReading& clock) {
  std::string time;
  time.reserve(14);
  AppendField(time, clock.year, 4);
  AppendField(time, clock.month, 2);
  AppendField(time, clock.day, 2);
  AppendField(time, clock.hour, 2);
  AppendField(time, clock.minute, 2);
  AppendField(time, clock.second, 2);
  return time;
}

CounterDisplay CounterTexts(const CounterSettings& settings, const ClockReading& clock) {
  using namespace modTimeProcessor;
  // One reading for both sides, so that they never differ by a tick.
  const std::string now = ClockTimeString(clock);
  std::string source = settings.theSourceTime == "Now" ? now : settings.theSourceTime;
  std::string target = settings.theTargetTime == "Now" ? now : settings.theTargetTime;
  if (settings.SourceTZ != settings.TargetTZ) {
    source = ToGMT(source, settings.SourceTZ);
    target = ToGMT(target, settings.TargetTZ);
  }
  const std::string interval = TimeDiff(source, target, settings.ifShowYear);

  // The interval text is ASCII, so bytes are characters here.
  const std::string_view text(interval);
  CounterDisplay display;
  display.timeText = std::string(text.size() > 8 ? text.substr(text.size() - 8) : text);
  display.dayText = std::string(text.substr(0, text.find(';')));
  return display;
}
