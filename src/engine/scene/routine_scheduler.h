#pragma once

#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace farland {

// Holds the started routines and resumes those whose wait is over, in the order they were started.
class RoutineScheduler {
 public:
  ~RoutineScheduler() { StopAll(); }

  RoutineHandle Start(Owner owner, Routine routine);
  void Resume(Phase phase);
  void StopAll();

  static void RunToEnd(Routine routine);
  static void Stop(RoutineRun& run);

 private:
  static void Adopt(RoutineRun& run, Routine routine);
  static void Step(RoutineRun& run);

  std::vector<std::shared_ptr<RoutineRun>> _Runs;
};

}  // namespace farland
