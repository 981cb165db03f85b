// Cost of one counter tick's arithmetic. Run from a Release build:
//   time_benchmark --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "counter/CounterTexts.h"
#include "time/LiteralTimeDiff.h"
#include "time/TimeProcessor.h"

namespace {

// The widest interval four-digit years allow: the loop's worst case.
const std::string kFirst = "00000101000000";
const std::string kLast = "99991231235959";

void BM_TimeDiff(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(modTimeProcessor::TimeDiff(kFirst, kLast, 0));
  }
}
BENCHMARK(BM_TimeDiff);

void BM_TimeDiffYearByYear(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(literal::TimeDiff(kFirst, kLast, 0));
  }
}
BENCHMARK(BM_TimeDiffYearByYear);

void BM_TimeDiffYearsForm(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(modTimeProcessor::TimeDiff("19811228130000", "20240101000000", 1));
  }
}
BENCHMARK(BM_TimeDiffYearsForm);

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

void BM_ReadNumberField(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(modTimeProcessor::ReadNumber("1981"));
  }
}
BENCHMARK(BM_ReadNumberField);

}  // namespace

BENCHMARK_MAIN();
