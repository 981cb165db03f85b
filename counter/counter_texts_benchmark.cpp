// Cost of one counter tick: the texts for one clock reading. Run from a
// Release build:
//   CounterTexts_benchmark --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "counter/counter_texts.h"
#include "counter/presenter.h"
#include "counter/shown_texts.h"
#include "counter/textpath.h"

namespace {

// The first run's moments, counted in years, on the two zones given.
CounterSettings FirstRunMoments(const char* sourceZone, const char* targetZone) {
  CounterSettings settings;
  settings.theSourceTime = "19811228130000";
  settings.theTargetTime = "Now";
  settings.SourceTZ = sourceZone;
  settings.TargetTZ = targetZone;
  settings.ifShowYear = 1;
  return settings;
}

// With different zones the target's date turns back a month.
constexpr ClockReading kClock{2024, 3, 1, 2, 30, 15};

// The clock's moment against a fixed one, as most counters run.
void BM_CounterTexts(benchmark::State& state) {
  const CounterSettings settings = FirstRunMoments("+00:00", "+00:00");
  const ClockReading clock = kClock;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CounterTexts(settings, clock));
  }
}
BENCHMARK(BM_CounterTexts);

// Both sides brought to GMT first.
void BM_CounterTextsWithZones(benchmark::State& state) {
  const CounterSettings settings = FirstRunMoments("+08:00", "-05:00");
  const ClockReading clock = kClock;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CounterTexts(settings, clock));
  }
}
BENCHMARK(BM_CounterTextsWithZones);

// The same texts the long way, as every tick once made them: the clock
// written as a moment, TimeDiff's text, and that text split.
void BM_CounterTextsTheLongWay(benchmark::State& state) {
  const CounterSettings settings = FirstRunMoments("+08:00", "-05:00");
  const ClockReading clock = kClock;
  for (auto _ : state) {
    benchmark::DoNotOptimize(textpath::CounterTexts(settings, clock));
  }
}
BENCHMARK(BM_CounterTextsTheLongWay);

// A whole tick of the counter's rules, four to a second of the clock: the
// globe turns, the time text is made when its second changes and the day
// text when its day does.
void BM_PresenterTick(benchmark::State& state) {
  counter::Presenter presenter({[](CounterSettings& settings) {
                                  settings = FirstRunMoments("+00:00", "+00:00");
                                  settings.ifShowYear = 0;  // in days
                                  return counterstore::Loaded{};
                                },
                                [](std::int16_t) {}});
  presenter.Start();
  ClockReading clock = kClock;
  int quarter = 0;
  for (auto _ : state) {
    if (++quarter == 4) {
      quarter = 0;
      clock.second = (clock.second + 1) % 60;
    }
    benchmark::DoNotOptimize(presenter.Tick(clock));
  }
}
BENCHMARK(BM_PresenterTick);

}  // namespace

BENCHMARK_MAIN();
