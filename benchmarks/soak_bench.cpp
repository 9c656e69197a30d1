#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

#include "benchmarks/figure.h"
#include "support/log.h"
#include "tests/scenarios/soak.h"

namespace farland {
namespace {

// Two game hours of the whole client against the sandbox. The heap may grow by little once the first ten minutes
// have loaded every map: what stays after that is a leak.
void SoakRun(benchmark::State& state) {
  std::vector<std::string> errors;
  const LogListener listener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  for (auto _ : state) {
    Soak soak({.gameMinutes = 120, .mapChanges = 50, .cuts = 50, .seed = 14, .markMinutes = 10});
    const SoakResult result = soak.Play();
    for (const std::string& error : errors) fmt::print(stderr, "logged: {}\n", error);
    for (const std::string& fault : result.faults) fmt::print(stderr, "left: {}\n", fault);
    if (!errors.empty() || !result.faults.empty() || result.mapChanges != 50 || result.cuts != 50 ||
        result.heapAtMark == 0) {
      state.SkipWithError("the long run left faults behind");
      return;
    }
    state.counters["deaths"] = result.deaths;
    state.counters["cuts_on_the_way"] = result.cutsOnTheWay;
    state.counters["heap_at_mark_kb"] = static_cast<double>(result.heapAtMark) / 1024;
    state.counters["heap_at_end_kb"] = static_cast<double>(result.heapAtEnd) / 1024;
    ReportFigure("soak_growth_percent", result.GrowthPercent());
  }
}
BENCHMARK(SoakRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace farland
