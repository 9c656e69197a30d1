#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/engine.h"
#include "support/log.h"

namespace farland {

// What a frame reads of every run comes first, then what it reads of each that moves.
struct TweenRun {
  Owner target;
  double elapsed = 0;  // the delay included
  double length = 0;
  double delay = 0;
  int loops = 1;
  int direction = 1;  // 0 while paused
  Ease ease = Ease::OutQuad;
  Repeat repeat = Repeat::Restart;
  TimeKind time = TimeKind::Scaled;
  bool touched = false;
  bool complete = false;
  bool killed = false;
  bool kept = false;

  std::function<void(float)> apply;
  std::unique_ptr<const Curve> curve;
  Subject<> updated;
  Subject<> completed;

  bool Alive() const { return !killed && target; }
  bool Endless() const { return loops < 0; }
  double End() const { return Endless() ? std::numeric_limits<double>::infinity() : delay + length * loops; }

  // How far through the present loop it is, before easing.
  float LoopProgress() const {
    const bool yoyo = repeat == Repeat::Yoyo;
    if (complete) return yoyo && loops % 2 == 0 ? 0 : 1;
    if (length <= 0) return 0;
    double loop = 0;
    const double part = std::modf(std::max(elapsed - delay, 0.0) / length, &loop);
    return static_cast<float>(yoyo && std::fmod(loop, 2) != 0 ? 1 - part : part);
  }

  void Seek(double to) {
    constexpr double kRounding = 1e-5;
    complete = to + kRounding >= End() && direction > 0;
    elapsed = complete ? End() : std::max(to, 0.0);
    if (complete || (direction < 0 && elapsed <= delay)) direction = 0;
    // While it waits out its delay the target is left alone, and there is nothing to rewind before it has begun.
    if (elapsed <= delay && !complete && (!touched || direction > 0)) return;
    touched = true;

    const float progress = LoopProgress();
    const float eased = curve ? curve->Evaluate(progress * curve->Duration()) : Evaluate(ease, progress);
    if (!Guarded("Tween", [&] { apply(eased); })) killed = true;
    if (Alive()) updated.Emit();
    if (!complete || !Alive()) return;
    killed = !kept;
    completed.Emit();
  }
};

namespace {

class Tweens : public Lifetime {
 public:
  Tweens() {
    Engine::Current().On(Phase::Frame).Subscribe(this, [this] { Advance(); });
  }

  std::shared_ptr<TweenRun> Add() { return _Runs.emplace_back(std::make_shared<TweenRun>()); }

  std::vector<Tween> Of(const Lifetime& target) const {
    std::vector<Tween> found;
    for (const auto& run : _Runs) {
      if (run->target == &target && !run->killed) found.emplace_back(run);
    }
    return found;
  }

 private:
  // Tweens made by a callback wait for the next frame, so that a chain of instant ones cannot hold this one up.
  void Advance() {
    for (size_t i = 0, count = _Runs.size(); i < count; ++i) {
      TweenRun& run = *_Runs[i];
      if (run.Alive() && run.direction != 0) run.Seek(run.elapsed + double{Clock::Delta(run.time)} * run.direction);
    }
    std::erase_if(_Runs, [](const auto& run) { return !run->Alive(); });
  }

  std::vector<std::shared_ptr<TweenRun>> _Runs;
};

template <class F>
Tween Change(const std::weak_ptr<TweenRun>& handle, F change) {
  if (const auto run = handle.lock(); run && run->Alive()) change(*run);
  return Tween(handle);
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
  return Change(_Run, [&](TweenRun& run) { run.ease = ease; });
}

Tween Tween::SetEase(Curve curve) const {
  return Change(_Run, [&](TweenRun& run) { run.curve = std::make_unique<const Curve>(std::move(curve)); });
}

Tween Tween::SetDelay(float seconds) const {
  return Change(_Run, [&](TweenRun& run) { run.delay = std::max(0.f, seconds); });
}

Tween Tween::SetLoops(int count, Repeat repeat) const {
  return Change(_Run, [&](TweenRun& run) {
    run.loops = count == 0 ? 1 : count;
    run.repeat = repeat;
  });
}

Tween Tween::SetUnscaled() const {
  return Change(_Run, [](TweenRun& run) { run.time = TimeKind::Unscaled; });
}

Tween Tween::Keep() const {
  return Change(_Run, [](TweenRun& run) { run.kept = true; });
}

Tween Tween::OnUpdate(Owner owner, std::function<void()> call) const {
  return Change(_Run, [&](TweenRun& run) { run.updated.Subscribe(std::move(owner), std::move(call)); });
}

Tween Tween::OnComplete(Owner owner, std::function<void()> call) const {
  return Change(_Run, [&](TweenRun& run) { run.completed.Subscribe(std::move(owner), std::move(call)); });
}

void Tween::Play() const {
  Change(_Run, [](TweenRun& run) { run.direction = run.complete ? 0 : 1; });
}

void Tween::PlayBackwards() const {
  Change(_Run, [](TweenRun& run) {
    run.direction = -1;
    run.complete = false;
  });
}

void Tween::Pause() const {
  Change(_Run, [](TweenRun& run) { run.direction = 0; });
}

void Tween::Rewind() const {
  Change(_Run, [](TweenRun& run) {
    run.direction = 0;
    run.Seek(0);
  });
}

void Tween::Restart() const {
  Change(_Run, [](TweenRun& run) { run.touched = true; });
  Rewind();
  Play();
}

void Tween::Complete() const {
  Change(_Run, [](TweenRun& run) {
    if (run.Endless() || run.complete) return;
    run.direction = 1;
    run.Seek(run.End());
  });
}

void Tween::Kill() const {
  Change(_Run, [](TweenRun& run) { run.killed = true; });
}

bool Tween::IsActive() const {
  const auto run = _Run.lock();
  return run && run->Alive();
}

bool Tween::IsPlaying() const { return IsActive() && _Run.lock()->direction != 0; }

bool Tween::IsDone() const { return !IsActive() || _Run.lock()->complete; }

Tween Animate(Owner target, float seconds, std::function<void(float)> apply) {
  const auto run = EngineLocal<Tweens>().Add();
  run->target = std::move(target);
  run->length = std::max(0.f, seconds);
  run->apply = std::move(apply);
  return Tween(run);
}

void KillTweens(const Lifetime& target) {
  for (const Tween& tween : EngineLocal<Tweens>().Of(target)) tween.Kill();
}

void CompleteTweens(const Lifetime& target) {
  for (const Tween& tween : EngineLocal<Tweens>().Of(target)) tween.Complete();
}

void RewindTweens(const Lifetime& target) {
  // Latest first, so that the earliest start value is the one that stays.
  const std::vector<Tween> tweens = EngineLocal<Tweens>().Of(target);
  std::for_each(tweens.rbegin(), tweens.rend(), [](const Tween& tween) { tween.Rewind(); });
}

bool IsTweening(const Lifetime& target) {
  return std::ranges::any_of(EngineLocal<Tweens>().Of(target), &Tween::IsPlaying);
}

}  // namespace farland
