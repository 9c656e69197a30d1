#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/scene/engine.h"

namespace farland {

// Anything with IsDone() can be awaited in a routine: the waits below, a tween, a scene load, a RoutineHandle.
// It is asked at once and then every frame, or, if it has Ends() giving a Deadline, not again before that has passed.
// If it has Result(), that is the value of the co_await.
template <class W>
concept Waitable = requires(W& wait) {
  { wait.IsDone() } -> std::convertible_to<bool>;
};

// The end of a wait that is known in advance: a time on one of the clocks, in a frame after the one that set it.
struct Deadline {
  double time;
  int64_t afterFrame;
  TimeKind kind;

  bool Passed() const { return Clock::Frame() > afterFrame && Clock::Reached(time, kind); }
};

// One started routine together with the routines that it awaits.
struct RoutineRun {
  Phase phase = Phase::Frame;
  bool executing = false;
  bool stopped = false;
  Owner owner;
  std::coroutine_handle<> root;
  std::coroutine_handle<> innermost;
  std::function<bool()> ready;
  // Set while the wait has one, so that the scheduler need not ask it before then.
  std::optional<Deadline> deadline;
  std::exception_ptr failure;

  bool Running() const { return !stopped && owner; }
};

template <class T>
class RoutineOf;

namespace routine_detail {

template <class W>
struct WaitAwaiter {
  W& wait;  // A temporary lives in the coroutine's frame until its co_await is over.
  RoutineRun& run;

  bool await_ready() { return run.Running() && wait.IsDone(); }
  void await_suspend(std::coroutine_handle<> self) {
    run.innermost = self;
    run.ready = [this] { return wait.IsDone(); };
    if constexpr (requires { wait.Ends(); }) {
      run.deadline = wait.Ends();
    } else {
      run.deadline.reset();
    }
    if constexpr (requires { W::kPhase; }) {
      run.phase = W::kPhase;
    } else {
      run.phase = Phase::Frame;
    }
  }
  auto await_resume() {
    if constexpr (requires { wait.Result(); }) return wait.Result();
  }
};

struct PromiseBase {
  struct ReturnToCaller : std::suspend_always {
    std::coroutine_handle<> caller;
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept {
      return caller ? caller : std::noop_coroutine();
    }
  };

  RoutineRun* run = nullptr;
  std::coroutine_handle<> caller;
  std::exception_ptr failure;

  std::suspend_always initial_suspend() noexcept { return {}; }
  ReturnToCaller final_suspend() noexcept { return {{}, caller}; }
  void unhandled_exception() { (caller ? failure : run->failure) = std::current_exception(); }

  template <Waitable W>
  auto await_transform(W&& wait) {
    return WaitAwaiter<std::remove_reference_t<W>>{wait, *run};
  }
  template <class T>
  auto await_transform(RoutineOf<T>&& nested) {
    return nested.AwaitIn(*run);
  }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  void return_value(T result) { value.emplace(std::move(result)); }
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() {}
};

}  // namespace routine_detail

// A coroutine that waits on the engine's frames. It does nothing until it is started or awaited, and it must take its
// arguments by value. An exception passes to the routine that awaits it; at the top it is logged and ends the routine.
template <class T>
class [[nodiscard]] RoutineOf {
 public:
  struct promise_type : routine_detail::Promise<T> {
    RoutineOf get_return_object() { return RoutineOf(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  RoutineOf(RoutineOf&& other) noexcept : _Handle(std::exchange(other._Handle, {})) {}
  ~RoutineOf() {
    if (_Handle) _Handle.destroy();
  }

 private:
  friend struct routine_detail::PromiseBase;
  friend class RoutineScheduler;

  struct Awaiter : std::suspend_always {
    std::coroutine_handle<promise_type> nested;

    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
      nested.promise().caller = caller;
      return nested;
    }
    T await_resume() {
      if (nested.promise().failure) std::rethrow_exception(nested.promise().failure);
      if constexpr (!std::is_void_v<T>) return std::move(*nested.promise().value);
    }
  };

  explicit RoutineOf(std::coroutine_handle<promise_type> handle) : _Handle(handle) {}

  Awaiter AwaitIn(RoutineRun& run) {
    _Handle.promise().run = &run;
    return {{}, _Handle};
  }

  std::coroutine_handle<promise_type> _Handle;
};

using Routine = RoutineOf<void>;

// Names a started routine. Dropping it changes nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : _Run(std::move(run)) {}

  bool Running() const;
  bool IsDone() const { return !Running(); }
  // A routine that stops itself goes on to its next wait.
  void Stop() const;

 private:
  std::weak_ptr<RoutineRun> _Run;
};

// Runs the first step now, and the rest for as long as `owner` lives. Components have StartRoutine.
RoutineHandle RunRoutine(Owner owner, Routine routine);
// Runs a routine to its end at once, skipping every wait.
void RunToEnd(Routine routine);

// A coroutine lambda's captures die with the lambda; this keeps it for as long as the routine runs.
template <std::invocable F>
Routine RoutineFrom(F lambda) {
  co_await lambda();
}

// Lasts at least until the next frame.
class Seconds {
 public:
  explicit Seconds(double seconds, TimeKind kind = TimeKind::Scaled)
      : _Ends{Clock::Now(kind) + seconds, Clock::Frame(), kind} {}
  bool IsDone() const { return _Ends.Passed(); }
  const Deadline& Ends() const { return _Ends; }

 private:
  Deadline _Ends;
};

inline Seconds UnscaledSeconds(double seconds) { return Seconds(seconds, TimeKind::Unscaled); }
inline Seconds NextFrame() { return Seconds(0); }

template <Phase phase>
class PhaseWait {
 public:
  static constexpr Phase kPhase = phase;
  bool IsDone() { return std::exchange(_Asked, true); }

 private:
  bool _Asked = false;
};

using EndOfFrame = PhaseWait<Phase::EndOfFrame>;
using NextFixedStep = PhaseWait<Phase::FixedStep>;

// Does not wait at all when the condition already holds.
class Until {
 public:
  explicit Until(std::function<bool()> condition) : _Condition(std::move(condition)) {}
  bool IsDone() const { return _Condition(); }

 private:
  std::function<bool()> _Condition;
};

// Turns a callback into a wait: hand a copy over as the callback, then await it.
//   Pending<bool> answer;
//   popup.Ask(text, answer);
//   if (co_await answer) ...
template <class T = bool>
class Pending {
 public:
  void operator()(T value = T{}) const { _Value->emplace(std::move(value)); }
  bool IsDone() const { return _Value->has_value(); }
  T Result() const { return _Value->value(); }

 private:
  std::shared_ptr<std::optional<T>> _Value = std::make_shared<std::optional<T>>();
};

}  // namespace farland
