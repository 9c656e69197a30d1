/*
 * Runs the registered benchmarks, gathers the values they pass to ReportFigure, and then prints
 * them in name order, one line each.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>

#include "benchmarks/figure.h"

namespace farland {
namespace {

std::map<std::string, double> figures;

}  // namespace

// A name reported again replaces its earlier value.
void ReportFigure(std::string name, double value) { figures[std::move(name)] = value; }

}  // namespace farland

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [name, value] : farland::figures) fmt::print("figure {} {:.3f}\n", name, value);
}
