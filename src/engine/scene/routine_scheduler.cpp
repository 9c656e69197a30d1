#include "engine/scene/routine_scheduler.h"

#include "support/log.h"

namespace farland {

RoutineHandle RoutineScheduler::Start(Owner owner, Routine routine) {
  if (!owner) return {};
  const auto run = _Runs.emplace_back(std::make_shared<RoutineRun>(RoutineRun{.owner = owner}));
  _Waiting.push_back({.owner = std::move(owner)});
  // Runs started by this step come after it, and nothing moves before the step is over.
  const size_t index = _Runs.size() - 1;
  Adopt(*run, std::move(routine));
  Step(*run);
  Note(index);
  return RoutineHandle(run);
}

void RoutineScheduler::Resume(Phase phase) {
  // Routines started meanwhile have had their step. A run that is over leaves in the same walk, so that the walk reads
  // each run once; one that a later run stops leaves in the next walk that reads it, and every so often a walk reads
  // them all.
  const bool sweep = ++_Walks % kWalksBetweenSweeps == 0;
  const size_t count = _Runs.size();
  size_t kept = 0;
  for (size_t i = 0; i < _Runs.size(); ++i) {
    bool read = true;
    if (i < count) {
      const Waiting& waiting = _Waiting[i];
      RoutineRun& run = *_Runs[i];
      if (!waiting.owner) {
        Stop(run);
      } else if (waiting.phase == phase && (!waiting.timed || waiting.deadline.Passed())) {
        if (run.Running()) {
          Step(run);
          Note(i);
        } else {
          Stop(run);
        }
      } else if (sweep) {
        if (!run.Running()) Stop(run);
      } else {
        read = false;
      }
    }
    if (read && !_Runs[i]->root) continue;
    // Swapped rather than moved, since a step may walk all runs.
    if (kept != i) {
      std::swap(_Runs[kept], _Runs[i]);
      std::swap(_Waiting[kept], _Waiting[i]);
    }
    ++kept;
  }
  _Runs.resize(kept);
  _Waiting.resize(kept);
}

void RoutineScheduler::Note(size_t index) {
  const RoutineRun& run = *_Runs[index];
  Waiting& waiting = _Waiting[index];
  waiting.phase = run.phase;
  waiting.timed = run.deadline.has_value();
  if (waiting.timed) waiting.deadline = *run.deadline;
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < _Runs.size(); ++i) Stop(*_Runs[i]);
}

void RoutineScheduler::RunToEnd(Routine routine) {
  const Scope owner;
  RoutineRun run{.owner = &owner};
  Adopt(run, std::move(routine));
  while (run.root) {
    run.ready = nullptr;
    Step(run);
  }
}

void RoutineScheduler::Stop(RoutineRun& run) {
  run.stopped = true;
  if (!run.executing && run.root) std::exchange(run.root, {}).destroy();
}

void RoutineScheduler::Adopt(RoutineRun& run, Routine routine) {
  routine._Handle.promise().run = &run;
  run.root = run.innermost = std::exchange(routine._Handle, {});
}

void RoutineScheduler::Step(RoutineRun& run) {
  run.executing = true;
  const bool survived = Guarded("Routine", [&] {
    if (!run.ready || run.ready()) run.innermost.resume();
    if (run.failure) std::rethrow_exception(run.failure);
  });
  run.executing = false;
  if (!survived || !run.Running() || run.root.done()) Stop(run);
}

bool RoutineHandle::Running() const {
  const auto run = _Run.lock();
  return run && run->Running();
}

void RoutineHandle::Stop() const {
  if (const auto run = _Run.lock()) RoutineScheduler::Stop(*run);
}

RoutineHandle RunRoutine(Owner owner, Routine routine) {
  return EngineLocal<RoutineScheduler>().Start(std::move(owner), std::move(routine));
}

void RunToEnd(Routine routine) { RoutineScheduler::RunToEnd(std::move(routine)); }

}  // namespace farland
