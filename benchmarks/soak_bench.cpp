#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "benchmarks/figure.h"
#include "tests/scenarios/soak.h"

namespace farland {
namespace {

// FARLAND_SOAK_SEED draws other moments for the cuts, the map changes, the midnights and the mails.
uint32_t SoakSeed() {
  const char* seed = std::getenv("FARLAND_SOAK_SEED");
  return seed != nullptr ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 14;
}

// FARLAND_SOAK_HOURS plays a shorter or a longer run, with as many map changes, cuts, mails and midnights an hour as
// the eight hours have (and at least one midnight, for the board that the mark waits for).
SoakPlan SoakPlanOf(uint32_t seed) {
  SoakPlan plan{.seed = seed};
  const char* hours = std::getenv("FARLAND_SOAK_HOURS");
  if (hours == nullptr) return plan;
  const double share = std::strtod(hours, nullptr) * 60 / plan.gameMinutes;
  if (!(share > 0)) return plan;
  const auto scaled = [share](int count) { return static_cast<int>(std::lround(count * share)); };
  plan.gameMinutes *= share;
  plan.mapChanges = scaled(plan.mapChanges);
  plan.cuts = scaled(plan.cuts);
  plan.mails = scaled(plan.mails);
  plan.midnights = std::max(1, scaled(plan.midnights));
  return plan;
}

// FARLAND_SOAK_LEAK_KB_PER_HOUR makes the run itself keep that much heap a game hour, as a leak would: the growth and
// the climb must show it (docs/benchmarks.md). Such a run's figures are the bench's own check, not the game's.
size_t SoakLeakPerHour() {
  const char* leak = std::getenv("FARLAND_SOAK_LEAK_KB_PER_HOUR");
  return leak != nullptr ? static_cast<size_t>(std::strtoul(leak, nullptr, 10)) * 1024 : 0;
}

// Eight game hours of the whole client against the sandbox, with 200 cuts. The heap may grow by little once the
// mark has seen every map and window: what stays after that is a leak. Whatever the run leaves wrong is counted in
// soak_faults, which must be 0; the growth figures come only from a run that got to its end.
void SoakRun(benchmark::State& state) {
  SoakPlan plan = SoakPlanOf(SoakSeed());
  plan.leakPerHour = SoakLeakPerHour();
  for (auto _ : state) {
    Soak soak(plan);
    SoakResult result;
    try {
      result = soak.Play();
    } catch (const DriverError& error) {
      fmt::print(stderr, "stuck: {}\n", error.what());
      ReportFigure("soak_faults", 1);
      state.SkipWithError("the long run got stuck");
      return;
    }
    for (const std::string& error : result.errors) fmt::print(stderr, "logged: {}\n", error);
    for (const std::string& fault : result.faults) fmt::print(stderr, "left: {}\n", fault);
    fmt::print(stderr, "seed {}: {}\n", SoakSeed(), result.Summary());
    const bool whole = result.mapChanges == plan.mapChanges && result.cuts == plan.cuts && result.heapAtMark != 0;
    ReportFigure("soak_faults", static_cast<double>(result.errors.size() + result.faults.size() + (whole ? 0 : 1)));
    if (!result.errors.empty() || !result.faults.empty() || !whole) {
      state.SkipWithError("the long run left faults behind");
      return;
    }
    state.counters["seed"] = SoakSeed();
    state.counters["game_minutes"] = result.gameMinutes;
    state.counters["map_changes"] = result.mapChanges;
    state.counters["cuts"] = result.cuts;
    state.counters["cuts_on_the_way"] = result.cutsOnTheWay;
    state.counters["cuts_on_a_request"] = result.cutsOnARequest;
    state.counters["errands_cut"] = result.errandsCut;
    state.counters["deaths"] = result.deaths;
    state.counters["item_rows"] = static_cast<double>(result.itemRows);
    state.counters["heap_at_mark_kb"] = static_cast<double>(result.heapAtMark) / 1024;
    state.counters["heap_at_end_kb"] = static_cast<double>(result.heapAtEnd) / 1024;
    state.counters["textures_at_mark_kb"] = static_cast<double>(result.texturesAtMark) / 1024;
    state.counters["textures_at_end_kb"] = static_cast<double>(result.texturesAtEnd) / 1024;
    state.counters["heap_held_at_mark_kb"] = static_cast<double>(result.heapHeldAtMark) / 1024;
    state.counters["heap_held_at_end_kb"] = static_cast<double>(result.heapHeldAtEnd) / 1024;
    state.counters["textures_held_at_mark_kb"] = static_cast<double>(result.texturesHeldAtMark) / 1024;
    state.counters["textures_held_at_end_kb"] = static_cast<double>(result.texturesHeldAtEnd) / 1024;
    if (plan.leakPerHour != 0) state.counters["leak_kb_per_hour"] = static_cast<double>(plan.leakPerHour) / 1024;
    state.counters["heap_climb_kb_per_hour"] = result.ClimbPerHour() / 1024;
    ReportFigure("soak_growth_percent", result.GrowthPercent());
    ReportFigure("soak_texture_growth_percent", result.TextureGrowthPercent());
  }
}
BENCHMARK(SoakRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace farland
