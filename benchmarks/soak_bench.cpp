#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "benchmarks/figure.h"
#include "support/log.h"
#include "tests/scenarios/soak.h"

namespace farland {
namespace {

// FARLAND_SOAK_SEED draws other moments for the cuts and the map changes.
uint32_t SoakSeed() {
  const char* seed = std::getenv("FARLAND_SOAK_SEED");
  return seed != nullptr ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 14;
}

// Two game hours of the whole client against the sandbox. The heap may grow by little once the first ten minutes
// have loaded every map: what stays after that is a leak.
void SoakRun(benchmark::State& state) {
  std::vector<std::string> errors;
  const LogListener listener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  for (auto _ : state) {
    Soak soak({.gameMinutes = 120, .mapChanges = 50, .cuts = 50, .seed = SoakSeed(), .markMinutes = 10});
    SoakResult result;
    try {
      result = soak.Play();
    } catch (const DriverError& error) {
      fmt::print(stderr, "stuck: {}\n", error.what());
      state.SkipWithError("the long run got stuck");
      return;
    }
    for (const std::string& error : errors) fmt::print(stderr, "logged: {}\n", error);
    for (const std::string& fault : result.faults) fmt::print(stderr, "left: {}\n", fault);
    fmt::print(stderr, "seed {}: {:.1f} game minutes, {} map changes, {} cuts ({} on the way), {} deaths\n", SoakSeed(),
               result.gameMinutes, result.mapChanges, result.cuts, result.cutsOnTheWay, result.deaths);
    if (!errors.empty() || !result.faults.empty() || result.mapChanges != 50 || result.cuts != 50 ||
        result.heapAtMark == 0) {
      state.SkipWithError("the long run left faults behind");
      return;
    }
    state.counters["seed"] = SoakSeed();
    state.counters["game_minutes"] = result.gameMinutes;
    state.counters["map_changes"] = result.mapChanges;
    state.counters["cuts"] = result.cuts;
    state.counters["cuts_on_the_way"] = result.cutsOnTheWay;
    state.counters["deaths"] = result.deaths;
    state.counters["item_rows"] = static_cast<double>(result.itemRows);
    state.counters["heap_at_mark_kb"] = static_cast<double>(result.heapAtMark) / 1024;
    state.counters["heap_at_end_kb"] = static_cast<double>(result.heapAtEnd) / 1024;
    state.counters["textures_at_mark_kb"] = static_cast<double>(result.texturesAtMark) / 1024;
    state.counters["textures_at_end_kb"] = static_cast<double>(result.texturesAtEnd) / 1024;
    ReportFigure("soak_growth_percent", result.GrowthPercent());
    ReportFigure("soak_texture_growth_percent", result.TextureGrowthPercent());
  }
}
BENCHMARK(SoakRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace farland
