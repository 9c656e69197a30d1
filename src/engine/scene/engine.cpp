/*
 * Holds the one running engine and drives its frames. Tick advances the clock first, then runs the
 * fixed steps, the frame pass and the late pass, with routines and phase callbacks in between, and
 * finishes destruction near the end. The destructor shuts the scene down before it destroys the
 * engine's locals, newest first.
 */
#include "engine/scene/engine.h"

#include <stdexcept>

#include "engine/scene/random.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene_graph.h"

namespace farland {
namespace {

Engine* current = nullptr;

}  // namespace

RandomSource& Random() { return EngineLocal<RandomSource>(); }

Engine::Engine(const EngineOptions& options) {
  if (current) throw std::logic_error("an engine is already running");
  current = this;
  Clock::Reset(options.wallClock, options.utcOffset);
  Random() = RandomSource(options.seed ? *options.seed : std::random_device()());
  // Made first so that they are destroyed last.
  EngineLocal<SceneGraph>();
  EngineLocal<RoutineScheduler>();
}

Engine::~Engine() {
  Shutdown();
  EndLife();
  while (!_Locals.empty()) {
    // Copied and popped before its destroy runs, so the loop holds no reference into the list
    // while a destructor works.
    const Local local = _Locals.back();
    _Locals.pop_back();
    local.destroy(*local.slot);
    *local.slot = nullptr;
  }
  Clock::Reset(std::nullopt, {});
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Tick(double seconds) {
  SceneGraph& graph = EngineLocal<SceneGraph>();
  RoutineScheduler& routines = EngineLocal<RoutineScheduler>();

  Clock::BeginFrame(seconds);
  Run(Phase::BeginFrame);
  // A short frame may run no fixed step and a long one several, all of them before the frame pass.
  while (Clock::NextFixedStep()) {
    graph.RunPass(Pass::FixedStep);
    Run(Phase::FixedStep);
    routines.Resume(Phase::FixedStep);
  }
  graph.RunPass(Pass::Frame);
  routines.Resume(Phase::Frame);
  Run(Phase::Frame);
  graph.RunPass(Pass::LateFrame);
  Run(Phase::LateFrame);
  routines.Resume(Phase::EndOfFrame);
  graph.FinishDestruction();
  Run(Phase::EndOfFrame);
}

void Engine::SetPaused(bool paused) {
  if (std::exchange(_Paused, paused) == paused) return;
  EngineLocal<SceneGraph>().AnnouncePause(paused);
  Paused.Emit(paused);
}

void Engine::Shutdown() {
  // The destructor calls this too, and does nothing here if Shutdown has already run.
  if (std::exchange(_Quitting, true)) return;
  SceneGraph& graph = EngineLocal<SceneGraph>();
  Quitting.Emit();
  graph.AnnounceQuit();
  graph.DestroyEverything();
  EngineLocal<RoutineScheduler>().StopAll();
  graph.FinishDestruction();
}

}  // namespace farland
