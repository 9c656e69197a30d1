#include "engine/rx/timers.h"

#include <vector>

#include "engine/scene/engine.h"
#include "support/log.h"

namespace farland {
namespace {

struct Timer : Listener {
  std::function<void()> call;
  TimeKind kind;
  double period;
  bool repeats;
  double due;
  int64_t setInFrame;
};

class Timers : public Lifetime {
 public:
  Timers() {
    Engine::Current().On(Phase::Frame).Subscribe(this, [this] { RunDue(); });
  }

  Subscription Add(Owner owner, double seconds, bool repeats, std::function<void()> call, TimeKind kind) {
    return Subscription(_Timers.emplace_back(std::make_shared<Timer>(Timer{
        {std::move(owner)}, std::move(call), kind, seconds, repeats, Clock::Now(kind) + seconds, Clock::Frame()})));
  }

 private:
  void RunDue() {
    for (size_t i = 0; i < _Timers.size(); ++i) {
      Timer& timer = *_Timers[i];
      if (!timer.Listening() || timer.setInFrame == Clock::Frame() || !Clock::Reached(timer.due, timer.kind)) continue;
      timer.cancelled = !timer.repeats;
      // Keeps the beat, but never tries to make up for a long stall.
      timer.due += timer.period;
      if (timer.due < Clock::Now(timer.kind)) timer.due = Clock::Now(timer.kind) + timer.period;
      Guarded("Timer", timer.call);
    }
    std::erase_if(_Timers, [](const auto& timer) { return !timer->Listening(); });
  }

  std::vector<std::shared_ptr<Timer>> _Timers;
};

}  // namespace

Subscription After(Owner owner, double seconds, std::function<void()> call, TimeKind kind) {
  return EngineLocal<Timers>().Add(std::move(owner), seconds, false, std::move(call), kind);
}

Subscription Every(Owner owner, double seconds, std::function<void()> call, TimeKind kind) {
  return EngineLocal<Timers>().Add(std::move(owner), seconds, true, std::move(call), kind);
}

}  // namespace farland
