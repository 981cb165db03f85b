#include "counter/CounterTexts.h"

#include <charconv>
#include <string_view>

#include "time/TimeProcessor.h"

namespace {

void AppendField(std::string& out, int value, int width) {
  if (value >= 0 && value < 100 && width == 2) {
    const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    out.append(digits, 2);
  } else if (value >= 0 && value < 10000 && width == 4) {
    const char digits[4] = {static_cast<char>('0' + value / 1000), static_cast<char>('0' + value / 100 % 10),
                            static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
    out.append(digits, 4);
  } else {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out += modTimeProcessor::FixLength(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                                       width);
  }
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
