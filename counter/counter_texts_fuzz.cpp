// Coverage-guided fuzzing of the counter's texts on arbitrary settings and
// clock readings: the moments and zones are built as the time fuzzer builds
// them (time/fuzz_texts.h). The texts computed on the numbers are held to
// those made the long way through TimeDiff's text (counter/textpath.h), for
// any clock reading; and where both moments are plain, to seconds counted on
// the program's calendar (time/calendar_oracle.h).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "counter/counter_texts.h"
#include "counter/shown_texts.h"
#include "counter/textpath.h"
#include "time/calendar_oracle.h"
#include "time/fuzz_texts.h"
#include "time/time_processor.h"

namespace {

using namespace modTimeProcessor;
using namespace oracle;
using namespace fuzztexts;

void CheckCounter(FuzzedDataProvider& in, const CounterSettings& settings) {
  ClockReading clock;
  clock.year = in.ConsumeIntegralInRange(0, 9999);
  clock.month = in.ConsumeIntegralInRange(1, 12);
  clock.day = in.ConsumeIntegralInRange(1, 31);
  clock.hour = in.ConsumeIntegralInRange(0, 23);
  clock.minute = in.ConsumeIntegralInRange(0, 59);
  clock.second = in.ConsumeIntegralInRange(0, 59);
  const std::string now = ClockTimeString(clock);
  CHECK(PlainMoment(now).has_value(), now);

  const CounterDisplay shown = CounterTexts(settings, clock);
  CHECK(shown == textpath::CounterTexts(settings, clock), shown.dayText, shown.timeText);
  CHECK(shown.dayText.find(';') == std::string::npos, shown.dayText);

  // "Now" is the clock's reading on both sides.
  CounterSettings fixed = settings;
  if (fixed.theSourceTime == "Now") fixed.theSourceTime = now;
  if (fixed.theTargetTime == "Now") fixed.theTargetTime = now;
  CHECK(CounterTexts(fixed, clock) == shown, shown.dayText, shown.timeText);
  // Only a correction can fail.
  if (settings.SourceTZ == settings.TargetTZ) CHECK(!shown.logicError, settings.SourceTZ, settings.TargetTZ);

  const std::string sourceTime = fixed.theSourceTime;
  const std::string targetTime = fixed.theTargetTime;
  if (!IsValidTime(sourceTime) || !IsValidTime(targetTime)) return;
  const auto interval = ReadInterval(shown.dayText + "; " + shown.timeText);
  CHECK(interval.has_value(), shown.dayText, shown.timeText);

  const auto ms = PlainMoment(sourceTime);
  const auto mt = PlainMoment(targetTime);
  if (!ms || !mt) return;
  // Each side on GMT when the zones differ, then the plain interval.
  const bool shift = settings.SourceTZ != settings.TargetTZ;
  auto onGmt = [&](const oracle::Moment& m, const std::string& zone) {
    const int hours = shift && ZoneHours(zone) != -99 ? ZoneHours(zone) : 0;
    return Seconds(m) - std::int64_t{hours} * 3600;
  };
  const std::int64_t ss = onGmt(*ms, settings.SourceTZ);
  const std::int64_t st = onGmt(*mt, settings.TargetTZ);
  if (!MomentAt(ss) || !MomentAt(st)) {
    // A logic error leaves the moment as it was, and says so.
    CHECK(shown.logicError, sourceTime, targetTime);
    return;
  }
  CHECK(!shown.logicError, sourceTime, targetTime);
  const std::string expected = DaysForm(ss <= st ? st - ss : ss - st);
  if (settings.ifShowYear == 0 || ss > st) {
    CHECK(shown.dayText + "; " + shown.timeText == expected, shown.dayText, expected);
  } else {
    CHECK(std::string_view(expected).substr(expected.size() - 8) == shown.timeText, shown.timeText, expected);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  CounterSettings settings;
  settings.theSourceTime = MomentText(in);
  settings.theTargetTime = MomentText(in);
  settings.SourceTZ = ZoneText(in);
  settings.TargetTZ = in.ConsumeBool() ? settings.SourceTZ : ZoneText(in);
  settings.ifShowYear = in.ConsumeIntegral<std::int16_t>();
  if (in.ConsumeBool()) {
    // A reading no clock gives: fields beyond their widths, or negative.
    ClockReading odd;
    for (int* field : {&odd.year, &odd.month, &odd.day, &odd.hour, &odd.minute, &odd.second})
      *field = in.ConsumeIntegralInRange(-100000, 100000);
    const CounterDisplay shown = CounterTexts(settings, odd);
    CHECK(shown == textpath::CounterTexts(settings, odd), shown.dayText, shown.timeText);
  }
  CheckCounter(in, settings);
  return 0;
}
