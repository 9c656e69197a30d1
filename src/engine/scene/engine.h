#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/scene/clock.h"

namespace farland {

struct EngineOptions {
  // Unset: the system's entropy.
  std::optional<uint32_t> seed;
  // When set, the wall clock starts here and moves only with the ticks, in a zone `utcOffset` ahead of UTC.
  std::optional<Clock::WallTime> wallClock;
  std::chrono::seconds utcOffset{0};
};

// The points of a frame at which the engine's services do their work, in order.
enum class Phase {
  BeginFrame,  // before any component: input, finished transfers, scene loads
  FixedStep,   // after each round of OnFixedStep: physics
  Frame,       // after OnFrame and the routines: timers, tweens, animation
  LateFrame,   // after OnLateFrame
  EndOfFrame,  // after the end-of-frame routines and the deferred destruction: layout
};

// Drives the scene. One exists at a time, and all of it belongs to the main thread. It is itself an Owner, for
// callbacks that should last as long as the game does.
class Engine : public Lifetime {
 public:
  explicit Engine(const EngineOptions& options = {});
  ~Engine();

  static Engine& Current();
  static bool Exists();

  // Runs one frame that is `seconds` long.
  void Tick(double seconds);
  const Subject<>& On(Phase phase) const { return _Phases[static_cast<size_t>(phase)]; }

  // The application went to the background, or came back.
  void SetPaused(bool paused);
  bool IsPaused() const { return _Paused; }
  Subject<bool> Paused;
  Subject<> LowMemory;

  // Asks whoever runs the loop to end it.
  void RequestQuit() { _QuitRequested = true; }
  bool QuitRequested() const { return _QuitRequested; }
  // Announces the end, then destroys every scene object. The destructor does it if nobody else has.
  void Shutdown();
  bool IsQuitting() const { return _Quitting; }
  Subject<> Quitting;

 private:
  template <class T>
  friend T& EngineLocal();

  struct Local {
    void** slot;
    void (*destroy)(void*);
  };

  void Run(Phase phase) { _Phases[static_cast<size_t>(phase)].Emit(); }

  std::array<Subject<>, 5> _Phases;
  std::vector<Local> _Locals;
  bool _Paused = false;
  bool _QuitRequested = false;
  bool _Quitting = false;
};

// The engine's one T: made on first use, and destroyed after the scene, latest first. It stands in for a mutable
// static, so that nothing is left over from one engine (one test) to the next.
template <class T>
T& EngineLocal() {
  static void* instance = nullptr;
  if (!instance) {
    Engine& engine = Engine::Current();
    instance = new T();
    engine._Locals.push_back({&instance, [](void* local) { delete static_cast<T*>(local); }});
  }
  return *static_cast<T*>(instance);
}

}  // namespace farland
