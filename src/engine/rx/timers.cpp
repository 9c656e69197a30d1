#include "engine/rx/timers.h"

#include <algorithm>
#include <array>
#include <limits>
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
  uint64_t order;  // when it was set, among all timers: those due in one frame run in this order
};

// A frame reads only the due time of each timer that waits, from a dense array of its kind; the timer itself is read
// once it is due. One that was cancelled or lost its owner meanwhile is let go when it comes due, or by a sweep over
// all of them every sixty frames, and sooner when their number has doubled since the last.
class Timers : public Lifetime {
 public:
  Timers() {
    Engine::Current().On(Phase::Frame).Subscribe(this, [this] { RunDue(); });
  }

  Subscription Add(Owner owner, double seconds, bool repeats, std::function<void()> call, TimeKind kind) {
    return Subscription(_Fresh.emplace_back(std::make_shared<Timer>(Timer{{std::move(owner)},
                                                                          std::move(call),
                                                                          kind,
                                                                          seconds,
                                                                          repeats,
                                                                          Clock::Now(kind) + seconds,
                                                                          Clock::Frame(),
                                                                          _NextOrder++})));
  }

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  static constexpr int kFramesBetweenSweeps = 60;

  // The timers of one kind of time, each in a place of its own; a place that is let go serves the next timer.
  struct Places {
    std::vector<double> due;  // kNever for a free place
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<uint32_t> free;
  };

  struct Found {
    Timer* timer;
    uint32_t place;
  };

  void RunDue() {
    PlaceFresh();
    _Found.clear();
    for (const TimeKind kind : {TimeKind::Scaled, TimeKind::Unscaled}) {
      const Places& places = PlacesOf(kind);
      for (uint32_t place = 0; place < places.due.size(); ++place) {
        if (Clock::Reached(places.due[place], kind)) _Found.push_back({places.timers[place].get(), place});
      }
    }
    std::ranges::sort(_Found, {}, [](const Found& found) { return found.timer->order; });
    // Timers that a callback sets wait in _Fresh, and none is let go before all have run, so nothing here moves.
    for (const Found& found : _Found) {
      Timer& timer = *found.timer;
      if (!timer.Listening()) continue;
      timer.cancelled = !timer.repeats;
      // Keeps the beat, but never tries to make up for a long stall.
      timer.due += timer.period;
      if (timer.due < Clock::Now(timer.kind)) timer.due = Clock::Now(timer.kind) + timer.period;
      PlacesOf(timer.kind).due[found.place] = timer.due;
      Guarded("Timer", timer.call);
    }
    for (const Found& found : _Found) {
      if (!found.timer->Listening()) LetGo(found.timer->kind, found.place);
    }
  }

  // Timers set in an earlier frame join the walk; those set in this one wait for the next.
  void PlaceFresh() {
    const auto earlier = std::ranges::partition(
        _Fresh, [](const auto& timer) { return timer->setInFrame == Clock::Frame() && timer->Listening(); });
    for (auto& timer : earlier) {
      if (timer->Listening()) Place(std::move(timer));
    }
    _Fresh.erase(earlier.begin(), earlier.end());
    if (++_FramesSinceSweep >= kFramesBetweenSweeps || _Placed >= 2 * std::max<size_t>(_PlacedAfterSweep, 64)) Sweep();
  }

  void Place(std::shared_ptr<Timer> timer) {
    Places& places = PlacesOf(timer->kind);
    ++_Placed;
    if (places.free.empty()) {
      places.due.push_back(timer->due);
      places.timers.push_back(std::move(timer));
      return;
    }
    const uint32_t place = places.free.back();
    places.free.pop_back();
    places.due[place] = timer->due;
    places.timers[place] = std::move(timer);
  }

  void LetGo(TimeKind kind, uint32_t place) {
    Places& places = PlacesOf(kind);
    if (!places.timers[place]) return;
    places.timers[place].reset();
    places.due[place] = kNever;
    places.free.push_back(place);
    --_Placed;
  }

  void Sweep() {
    for (const TimeKind kind : {TimeKind::Scaled, TimeKind::Unscaled}) {
      const std::vector<std::shared_ptr<Timer>>& timers = PlacesOf(kind).timers;
      for (uint32_t place = 0; place < timers.size(); ++place) {
        if (timers[place] && !timers[place]->Listening()) LetGo(kind, place);
      }
    }
    _PlacedAfterSweep = _Placed;
    _FramesSinceSweep = 0;
  }

  Places& PlacesOf(TimeKind kind) { return _Places[static_cast<size_t>(kind)]; }

  std::array<Places, 2> _Places;
  std::vector<std::shared_ptr<Timer>> _Fresh;
  std::vector<Found> _Found;
  size_t _Placed = 0;
  size_t _PlacedAfterSweep = 0;
  int _FramesSinceSweep = 0;
  uint64_t _NextOrder = 0;
};

}  // namespace

Subscription After(Owner owner, double seconds, std::function<void()> call, TimeKind kind) {
  return EngineLocal<Timers>().Add(std::move(owner), seconds, false, std::move(call), kind);
}

Subscription Every(Owner owner, double seconds, std::function<void()> call, TimeKind kind) {
  return EngineLocal<Timers>().Add(std::move(owner), seconds, true, std::move(call), kind);
}

}  // namespace farland
