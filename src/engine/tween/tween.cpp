#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/engine.h"
#include "support/log.h"

namespace farland {

// All that a frame reads of a run that moves, in one cache line.
struct alignas(64) TweenRun {
  TweenRun(Owner target, float seconds, tween_detail::Apply apply)
      : target(std::move(target)), length(std::max(0.f, seconds)), apply(std::move(apply)) {}

  Owner target;
  double elapsed = 0;  // the delay included
  float length;
  float delay = 0;
  int32_t loops = 1;
  int8_t direction = 1;  // 0 while paused
  uint8_t ease = static_cast<uint8_t>(Ease::OutQuad);
  bool yoyo : 1 = false;
  bool unscaled : 1 = false;
  bool touched : 1 = false;
  bool complete : 1 = false;
  bool killed : 1 = false;
  bool kept : 1 = false;
  bool curved : 1 = false;    // its extras hold a curve
  bool observed : 1 = false;  // its extras hold observers of each update
  tween_detail::Apply apply;

  bool Alive() const { return !killed && target; }
  bool Endless() const { return loops < 0; }
  double End() const {
    return Endless() ? std::numeric_limits<double>::infinity() : double{delay} + double{length} * loops;
  }
  TimeKind Time() const { return unscaled ? TimeKind::Unscaled : TimeKind::Scaled; }

  // How far through the present loop it is, before easing.
  float LoopProgress() const {
    if (complete) return yoyo && loops % 2 == 0 ? 0 : 1;
    if (length <= 0) return 0;
    double loop = 0;
    const double part = std::modf(std::max(elapsed - delay, 0.0) / length, &loop);
    return static_cast<float>(yoyo && std::fmod(loop, 2) != 0 ? 1 - part : part);
  }
};

static_assert(sizeof(TweenRun) == 64);

namespace {

// What few runs have, kept apart so that a frame does not read it.
struct Extras {
  std::optional<Curve> curve;
  Subject<> updated;
  Subject<> completed;
};

// The runs in the order they were made, by value. A Tween names a place, which stays its own for as long as the run
// lasts, while the run itself may move up as those before it end. Runs made while a run is being played (by one of its
// callbacks) wait aside until the play is over, so that nothing moves under a running callback.
class Tweens : public Lifetime {
 public:
  Tweens() {
    Engine::Current().On(Phase::Frame).Subscribe(this, [this] { Advance(); });
  }

  Tween Add(Owner target, float seconds, tween_detail::Apply apply) {
    const uint32_t place = TakePlace();
    if (_Playing > 0) {
      _Places[place].index = kAside | static_cast<uint32_t>(_Aside.size());
      _Aside.emplace_back(std::move(target), seconds, std::move(apply));
      _AsidePlaces.push_back(place);
    } else {
      _Places[place].index = static_cast<uint32_t>(_Runs.size());
      _Runs.emplace_back(std::move(target), seconds, std::move(apply));
      _RunPlaces.push_back(place);
    }
    return {place, _Places[place].serial};
  }

  TweenRun* Find(uint32_t place, uint32_t serial) {
    if (serial == 0 || place >= _Places.size() || _Places[place].serial != serial) return nullptr;
    const uint32_t index = _Places[place].index;
    return index & kAside ? &_Aside[index & ~kAside] : &_Runs[index];
  }

  Extras& ExtrasOf(uint32_t place) {
    std::unique_ptr<Extras>& extras = _Places[place].extras;
    if (!extras) extras = std::make_unique<Extras>();
    return *extras;
  }

  // Every change that may call back goes through here, so that runs made meanwhile wait aside until it is over.
  template <class F>
  void Shield(F change) {
    struct Over {
      Tweens& tweens;
      ~Over() {
        if (--tweens._Playing == 0 && !tweens._InAdvance) tweens.JoinAside();
      }
    };
    ++_Playing;
    const Over over{*this};
    change();
  }

  void Seek(TweenRun& run, uint32_t place, double to) {
    Shield([&] { SeekNow(run, place, to); });
  }

  std::vector<Tween> Of(const Lifetime& target) const {
    std::vector<Tween> found;
    const auto consider = [&](const TweenRun& run, uint32_t place) {
      if (run.target == &target && !run.killed) found.emplace_back(place, _Places[place].serial);
    };
    for (size_t i = 0; i < _Runs.size(); ++i) consider(_Runs[i], _RunPlaces[i]);
    for (size_t i = 0; i < _Aside.size(); ++i) consider(_Aside[i], _AsidePlaces[i]);
    return found;
  }

 private:
  static constexpr uint32_t kAside = uint32_t{1} << 31;

  struct Place {
    uint32_t index = 0;   // in _Runs, or with kAside in _Aside
    uint32_t serial = 0;  // of the run that holds it; 0 while it is free
    std::unique_ptr<Extras> extras;
  };

  // Tweens made by a callback wait for the next frame, so that a chain of instant ones cannot hold this one up.
  void Advance() {
    _InAdvance = true;
    Shield([this] {
      for (size_t i = 0; i < _Runs.size(); ++i) {
        TweenRun& run = _Runs[i];
        if (run.Alive() && run.direction != 0) {
          SeekNow(run, _RunPlaces[i], run.elapsed + double{Clock::Delta(run.Time())} * run.direction);
        }
      }
    });
    _InAdvance = false;
    size_t kept = 0;
    for (size_t i = 0; i < _Runs.size(); ++i) {
      if (!_Runs[i].Alive()) {
        GiveBack(_RunPlaces[i]);
        continue;
      }
      if (kept != i) {
        _Runs[kept] = std::move(_Runs[i]);
        _RunPlaces[kept] = _RunPlaces[i];
        _Places[_RunPlaces[kept]].index = static_cast<uint32_t>(kept);
      }
      ++kept;
    }
    _Runs.erase(_Runs.begin() + static_cast<ptrdiff_t>(kept), _Runs.end());
    _RunPlaces.resize(kept);
    JoinAside();
  }

  void SeekNow(TweenRun& run, uint32_t place, double to) {
    constexpr double kRounding = 1e-5;
    run.complete = to + kRounding >= run.End() && run.direction > 0;
    run.elapsed = run.complete ? run.End() : std::max(to, 0.0);
    if (run.complete || (run.direction < 0 && run.elapsed <= run.delay)) run.direction = 0;
    // While it waits out its delay the target is left alone, and there is nothing to rewind before it has begun.
    if (run.elapsed <= run.delay && !run.complete && (!run.touched || run.direction > 0)) return;
    run.touched = true;

    const float progress = run.LoopProgress();
    float eased = 0;
    if (run.curved) {
      const Curve& curve = *ExtrasOf(place).curve;
      eased = curve.Evaluate(progress * curve.Duration());
    } else {
      eased = Evaluate(static_cast<Ease>(run.ease), progress);
    }
    if (!Guarded("Tween", [&] { run.apply(eased); })) run.killed = true;
    if (run.observed && run.Alive()) ExtrasOf(place).updated.Emit();
    if (!run.complete || !run.Alive()) return;
    run.killed = !run.kept;
    if (Extras* extras = _Places[place].extras.get()) extras->completed.Emit();
  }

  void JoinAside() {
    for (size_t i = 0; i < _Aside.size(); ++i) {
      const uint32_t place = _AsidePlaces[i];
      if (!_Aside[i].Alive()) {
        GiveBack(place);
        continue;
      }
      _Places[place].index = static_cast<uint32_t>(_Runs.size());
      _Runs.push_back(std::move(_Aside[i]));
      _RunPlaces.push_back(place);
    }
    _Aside.clear();
    _AsidePlaces.clear();
  }

  uint32_t TakePlace() {
    static uint32_t lastSerial = 0;
    // Serials go on from one engine to the next, so that a handle kept from an earlier one finds nothing.
    if (++lastSerial == 0) ++lastSerial;
    if (_Free.empty()) {
      _Places.push_back({.serial = lastSerial});
      return static_cast<uint32_t>(_Places.size() - 1);
    }
    const uint32_t place = _Free.back();
    _Free.pop_back();
    _Places[place].serial = lastSerial;
    return place;
  }

  void GiveBack(uint32_t place) {
    _Places[place].serial = 0;
    _Places[place].extras.reset();
    _Free.push_back(place);
  }

  std::vector<TweenRun> _Runs;
  std::vector<uint32_t> _RunPlaces;  // beside _Runs
  std::deque<TweenRun> _Aside;       // a deque, since one may be played while more are added
  std::vector<uint32_t> _AsidePlaces;
  std::vector<Place> _Places;
  std::vector<uint32_t> _Free;
  int _Playing = 0;
  bool _InAdvance = false;
};

Tweens* Store() { return Engine::Exists() ? &EngineLocal<Tweens>() : nullptr; }

}  // namespace

TweenRun* Tween::Alive() const {
  Tweens* tweens = Store();
  TweenRun* run = tweens ? tweens->Find(_Place, _Serial) : nullptr;
  return run && run->Alive() ? run : nullptr;
}

template <class F>
Tween Tween::Change(F change) const {
  if (TweenRun* run = Alive()) {
    Tweens& tweens = EngineLocal<Tweens>();
    tweens.Shield([&] { change(tweens, *run); });
  }
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  return Change([&](Tweens&, TweenRun& run) { run.ease = static_cast<uint8_t>(ease); });
}

Tween Tween::SetEase(Curve curve) const {
  return Change([&](Tweens& tweens, TweenRun& run) {
    tweens.ExtrasOf(_Place).curve = std::move(curve);
    run.curved = true;
  });
}

Tween Tween::SetDelay(float seconds) const {
  return Change([&](Tweens&, TweenRun& run) { run.delay = std::max(0.f, seconds); });
}

Tween Tween::SetLoops(int count, Repeat repeat) const {
  return Change([&](Tweens&, TweenRun& run) {
    run.loops = count == 0 ? 1 : count;
    run.yoyo = repeat == Repeat::Yoyo;
  });
}

Tween Tween::SetUnscaled() const {
  return Change([](Tweens&, TweenRun& run) { run.unscaled = true; });
}

Tween Tween::Keep() const {
  return Change([](Tweens&, TweenRun& run) { run.kept = true; });
}

Tween Tween::OnUpdate(Owner owner, std::function<void()> call) const {
  return Change([&](Tweens& tweens, TweenRun& run) {
    tweens.ExtrasOf(_Place).updated.Subscribe(std::move(owner), std::move(call));
    run.observed = true;
  });
}

Tween Tween::OnComplete(Owner owner, std::function<void()> call) const {
  return Change([&](Tweens& tweens, TweenRun&) {
    tweens.ExtrasOf(_Place).completed.Subscribe(std::move(owner), std::move(call));
  });
}

void Tween::Play() const {
  Change([](Tweens&, TweenRun& run) { run.direction = run.complete ? 0 : 1; });
}

void Tween::PlayBackwards() const {
  Change([](Tweens&, TweenRun& run) {
    run.direction = -1;
    run.complete = false;
  });
}

void Tween::Pause() const {
  Change([](Tweens&, TweenRun& run) { run.direction = 0; });
}

void Tween::Rewind() const {
  Change([this](Tweens& tweens, TweenRun& run) {
    run.direction = 0;
    tweens.Seek(run, _Place, 0);
  });
}

void Tween::Restart() const {
  Change([](Tweens&, TweenRun& run) { run.touched = true; });
  Rewind();
  Play();
}

void Tween::Complete() const {
  Change([this](Tweens& tweens, TweenRun& run) {
    if (run.Endless() || run.complete) return;
    run.direction = 1;
    tweens.Seek(run, _Place, run.End());
  });
}

void Tween::Kill() const {
  Change([](Tweens&, TweenRun& run) { run.killed = true; });
}

bool Tween::IsActive() const { return Alive() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRun* run = Alive();
  return run && run->direction != 0;
}

bool Tween::IsDone() const {
  const TweenRun* run = Alive();
  return !run || run->complete;
}

Tween tween_detail::Start(Owner target, float seconds, Apply apply) {
  return EngineLocal<Tweens>().Add(std::move(target), seconds, std::move(apply));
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
