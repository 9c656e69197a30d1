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
  // What a walk reads of each run, beside the runs: a run waiting for another phase, or for a deadline that has not
  // passed, is passed over without reading it or its wait.
  struct Waiting {
    Owner owner;
    Deadline deadline{};
    Phase phase = Phase::Frame;
    bool timed = false;
  };

  static constexpr unsigned kWalksBetweenSweeps = 256;

  static void Adopt(RoutineRun& run, Routine routine);
  static void Step(RoutineRun& run);
  void Note(size_t index);

  std::vector<std::shared_ptr<RoutineRun>> _Runs;
  std::vector<Waiting> _Waiting;  // beside _Runs
  unsigned _Walks = 0;
};

}  // namespace farland
