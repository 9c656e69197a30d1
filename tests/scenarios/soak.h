#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/harness/paths.h"
#include "tests/scenarios/game_driver.h"

namespace farland {

struct SoakPlan {
  double gameMinutes = 120;
  int mapChanges = 50;
  int cuts = 50;
  uint32_t seed = 14;
  // When the heap is first measured, once every map has been loaded and every cache has filled.
  double markMinutes = 10;
  // Composes every frame, as a window does, and not only now and then.
  bool everyFrame = true;
};

struct SoakResult {
  // What was wrong at the end, one line each. Error lines are the log's business, not listed here.
  std::vector<std::string> faults;
  // What the run did, to show that it did it.
  double gameMinutes = 0;
  int mapChanges = 0;
  int cuts = 0;
  // Of those, the cuts made between the step through a portal and the end of the next map's loading.
  int cutsOnTheWay = 0;
  int deaths = 0;
  int64_t expGained = 0;
  // The rows of the bag that were compared with the sandbox's.
  size_t itemRows = 0;
  // Measured at the mark and at the end: the heap, and what the graphics device holds for the textures.
  size_t heapAtMark = 0;
  size_t heapAtEnd = 0;
  size_t texturesAtMark = 0;
  size_t texturesAtEnd = 0;
  double GrowthPercent() const;
  double TextureGrowthPercent() const;
  // The most that either may grow from the mark to the end.
  static constexpr double kMostGrowthPercent = 5;
};

// One character left to the auto-hunt for a long while on the injected clock. It walks between the town, the meadow
// and the crypt, and changes map and loses its game connection at moments drawn from the seed. At the end nothing may
// wait on screen, its bag must be the sandbox's, and every packet must be back in the pool.
class Soak {
 public:
  explicit Soak(SoakPlan plan);

  SoakResult Play();

 private:
  // Hunts, or idles in the town, until that time, cutting the connection when one is due.
  void PlayUntil(double end);
  bool CutIsDue() const;
  void CutAndReconnect();
  // Back to the town, as a fallen player chooses.
  bool ReviveIfFallen();
  void CloseGuides();
  void ChangeMap();
  void Travel(Vec3 standAt, Vec3 portal, int32_t destination);
  // On the field, once the stop after an entry is over and no other map is on its way.
  void WaitUntilFree();
  void SetAuto(bool on);
  static bool InHuntingGround();
  void Check(SoakResult& result);

  SoakPlan _Plan;
  Sandbox _Sandbox{{.content = BuildFolder() / "content"}};
  GameDriver _Ui{_Sandbox};
  sandbox::Character* _Character = nullptr;
  // Game times from the start, latest first.
  std::vector<double> _Cuts;
  std::vector<double> _Changes;
  int _Legs = 0;
  int _CutsMade = 0;
  int _CutsOnTheWay = 0;
  int _Departures = 0;  // from the town, which alternate between the meadow and the crypt
  int _Deaths = 0;
  double _Start = 0;
  double _MarkAt = 0;
  size_t _HeapAtMark = 0;
  size_t _TexturesAtMark = 0;
};

// Heap in use now, in bytes, also the blocks that are mapped apart.
size_t HeapInUse();

}  // namespace farland
