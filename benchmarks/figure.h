#pragma once

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace farland {

// Records one of the project's figures. They are printed last, as "name value", after Google Benchmark's own table.
void ReportFigure(std::string name, double value);

// True when the benchmark runs under callgrind, which counts instructions instead of timing them: scripts/bench runs
// each benchmark so once more, with fewer rounds.
inline bool CountsInstructions() { return RUNNING_ON_VALGRIND != 0; }

// While one lives, callgrind instruments the code that runs, where a benchmark is run with --instr-atstart=no: a
// benchmark whose untimed set-up is long (a session of the whole client) runs that set-up at the emulator's pace
// rather than the counter's. The count of a timed part is the same either way.
class Instrumented {
 public:
  // Zeroing the counts once the instrumentation is back keeps the next part's dump from being charged against the
  // counts that its stop dropped (its summary would be negative).
  Instrumented() {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
  }
  ~Instrumented() { CALLGRIND_STOP_INSTRUMENTATION; }
  Instrumented(const Instrumented&) = delete;
  Instrumented& operator=(const Instrumented&) = delete;
};

// Times one call of `work` in milliseconds. Under callgrind its instructions are collected as part `part`, which
// scripts/bench prints as "part_instructions", the mean of its calls.
template <class F>
double Timed(const char* part, F&& work) {
  CALLGRIND_TOGGLE_COLLECT;
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT(part);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// The value below which `share` of the values lie, the nearest one.
inline double Quantile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  std::ranges::nth_element(values, values.begin() + static_cast<std::ptrdiff_t>(at));
  return values[at];
}
inline double Median(std::vector<double> values) { return Quantile(std::move(values), 0.5); }

// The median time of `runs` calls, in milliseconds.
template <class F>
double MedianMilliseconds(int runs, F&& work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(std::move(times));
}

}  // namespace farland
