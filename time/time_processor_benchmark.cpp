// Cost of the interval arithmetic; the tick as a whole is measured by
// counter/CounterTexts_benchmark.cpp. Run from a Release build:
//   TimeProcessor_benchmark --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "time/literal_time_diff.h"
#include "time/time_processor.h"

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

void BM_ReadNumberField(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(modTimeProcessor::ReadNumber("1981"));
  }
}
BENCHMARK(BM_ReadNumberField);

}  // namespace

BENCHMARK_MAIN();
