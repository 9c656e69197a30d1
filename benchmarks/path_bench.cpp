/*
 * Times path searches between opposite corners of random grids. Nine grids are drawn from one
 * fixed seed before any timing, and one lambda searches them in turn, first in the library's loop
 * and then in the runs whose median is reported.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "benchmarks/figure.h"
#include "engine/navigation/path_finder.h"

namespace farland {
namespace {

constexpr int kSide = 256;

// A quarter of the cells are blocked. Grids whose corners are cut off from each other are drawn again.
std::shared_ptr<GridGraph> MakeGrid(std::mt19937& random) {
  while (true) {
    std::vector<bool> walkable;
    for (int cell = 0; cell < kSide * kSide; ++cell) walkable.push_back(random() % 4 != 0);
    auto graph = std::make_shared<GridGraph>("bench", kSide, kSide, glm::vec3(0), walkable);
    const auto nodes = graph->Nodes();
    if (nodes.front().Walkable() && nodes.front().Region() == nodes.back().Region()) return graph;
  }
}

void CornerToCornerPath(benchmark::State& state) {
  std::mt19937 random(1);
  std::vector<std::shared_ptr<GridGraph>> grids;
  for (int count = 0; count < 9; ++count) grids.push_back(MakeGrid(random));

  PathFinder finder;
  size_t turn = 0;
  const auto search = [&] {
    const Path path = finder.Find(grids[turn++ % grids.size()], {.End = {kSide, 0, kSide}});
    // Even a purely diagonal route crosses 256 cells, so a shorter path did not reach the far
    // corner.
    if (path.Nodes.size() < kSide) state.SkipWithError("no path");
  };
  for (auto _ : state) search();
  std::vector<double> times;
  // Both counts are multiples of nine, so every grid weighs the same: 99 runs search each 11
  // times.
  for (int run = 0; run < (CountsInstructions() ? 9 : 99); ++run) times.push_back(Timed("path_256", search));
  ReportFigure("path_256_ms", Median(times));
}
BENCHMARK(CornerToCornerPath)->Unit(benchmark::kMillisecond)->Iterations(99);

}  // namespace
}  // namespace farland
