#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace farland {

// Records one of the project's figures. They are printed last, as "name value", after Google Benchmark's own table.
void ReportFigure(std::string name, double value);

// The median time of `runs` calls, in milliseconds.
template <class F>
double MedianMilliseconds(int runs, F&& work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace farland
