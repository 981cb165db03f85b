// Cost of one counter tick: the texts for one clock reading. Run from a
// Release build:
//   CounterTexts_benchmark --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "counter/CounterTexts.h"

namespace {

// The clock's moment against a fixed one, as most counters run.
void BM_CounterTexts(benchmark::State& state) {
  CounterSettings settings;
  settings.theSourceTime = "19811228130000";
  settings.theTargetTime = "Now";
  settings.SourceTZ = "+00:00";
  settings.TargetTZ = "+00:00";
  settings.ifShowYear = 1;
  const ClockReading clock{2024, 3, 1, 2, 30, 15};
  for (auto _ : state) {
    benchmark::DoNotOptimize(CounterTexts(settings, clock));
  }
}
BENCHMARK(BM_CounterTexts);

// Both sides brought to GMT first.
void BM_CounterTextsWithZones(benchmark::State& state) {
  CounterSettings settings;
  settings.theSourceTime = "19811228130000";
  settings.theTargetTime = "Now";
  settings.SourceTZ = "+08:00";
  settings.TargetTZ = "-05:00";
  settings.ifShowYear = 1;
  const ClockReading clock{2024, 3, 1, 2, 30, 15};  // the target's date turns back a month
  for (auto _ : state) {
    benchmark::DoNotOptimize(CounterTexts(settings, clock));
  }
}
BENCHMARK(BM_CounterTextsWithZones);

}  // namespace

BENCHMARK_MAIN();
