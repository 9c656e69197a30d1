#include "world/title_bar/plate_spacing.h"

#include <algorithm>
#include <ranges>
#include <tuple>
#include <unordered_map>

#include "engine/canvas/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// Between two parts one over the other, in pixels.
constexpr float kGap = 2;
// The blank margin at either end of a name, which two side by side may share, in pixels.
constexpr float kBlankEnds = 8;
// Between a name or balloon and the screen's sides, in pixels.
constexpr float kScreenMargin = 4;
// How far a name's middle may stand aside of its unit's feet, in shares of its width: further, it reads as a
// neighbour's.
constexpr float kMostAside = 0.25f;
// How many plates on the screen are stacked: those that stack first (UnitTitleUI::StacksFirst), however many, and the
// others nearest the player's own, up to this many in all. The rest of a crowd stand where their bars put them.
constexpr size_t kMostStacked = 24;

Rect Moved(const Rect& at, Vec2 by) { return {at.x + by.x, at.y + by.y, at.width, at.height}; }

// The blank ends of names side by side may meet.
Rect Letters(const Rect& name) { return {name.x + kBlankEnds, name.y, name.width - 2 * kBlankEnds, name.height}; }

// How far `at` moves in from the screen's sides, as far as `lowest` and `highest` allow. Wider than the screen, it
// stays.
float InFromTheSides(const Rect& at, float lowest, float highest, float screen) {
  const float left = kScreenMargin - at.x, right = screen - kScreenMargin - at.Max().x;
  return std::clamp(left <= right ? std::clamp(0.f, left, right) : 0, std::min(lowest, 0.f), std::max(highest, 0.f));
}

// Whether `part`, side by side with `other`, stands on it or closer to it than the gap, over or under it.
bool Covers(const Rect& part, const Rect& other) {
  return part.x < other.Max().x && other.x < part.Max().x && part.y < other.Max().y + kGap &&
         other.y < part.Max().y + kGap;
}

// How far the parts rise to clear what they would cover of the parts placed: letters over letters, and anything by a
// balloon. A name may stand on another's marks, which hold no letters, unless they stand under his balloon's tail. Each
// move takes a part past one of those placed for good, so this ends within as many moves as there are parts and rects
// placed.
float Rise(std::span<const Rect> parts, const Rect& whole, std::span<const PlacedPart> placed) {
  float by = 0;
  for (bool again = true; again;) {
    again = false;
    for (size_t at = 0; at < placed.size(); ++at) {
      const PlacedPart& other = placed[at];
      // A plate's whole, then its parts: none of them meets what its whole does not.
      if (other.kind == kParts) {
        if (!Covers(Moved(whole, {0, by}), other.at)) at += other.parts;
        continue;
      }
      for (size_t kind = 0; kind < parts.size(); ++kind) {
        const size_t mine = kind == kMarks && !parts[kBalloon].Empty() ? kBalloon : kind;
        const bool nameOnMarks = mine != other.kind && mine + other.kind == kName + kMarks;
        if (parts[kind].Empty() || nameOnMarks || !Covers(Moved(parts[kind], {0, by}), other.at)) continue;
        by = other.at.Max().y + kGap - parts[kind].y;
        again = true;
      }
    }
  }
  return by;
}

// Members in the order they came, for the frames' walks, with where each stands: a crowd's bars come and go by the
// hundred as its units arrive, and none is searched for.
template <class T>
class Tracked {
 public:
  void Keep(T& one, bool shown) {
    auto at = _Where.find(&one);
    // An address that a member left without a word may have been taken by a newcomer since.
    if (at != _Where.end() && (at->second >= _All.size() || _All[at->second].Get() != &one)) {
      Prune();
      at = _Where.find(&one);
    }
    if (shown && at == _Where.end()) {
      _Where.emplace(&one, _All.size());
      _All.emplace_back(one);
    } else if (!shown && at != _Where.end()) {
      const size_t index = at->second;
      _Where.erase(at);
      _All[index] = std::move(_All.back());
      _All.pop_back();
      if (index == _All.size()) return;
      if (_All[index]) {
        _Where[_All[index].Get()] = index;
      } else {
        Prune();
      }
    }
  }
  // Lets go of the members that went without a word.
  void Prune() {
    if (std::erase_if(_All, [](const Ref<T>& held) { return !held; }) == 0) return;
    _Where.clear();
    for (size_t index = 0; index < _All.size(); ++index) _Where.emplace(_All[index].Get(), index);
  }
  auto begin() const { return _All.begin(); }
  auto end() const { return _All.end(); }

 private:
  std::vector<Ref<T>> _All;
  std::unordered_map<const T*, size_t> _Where;
};

class Plates : public Lifetime {
 public:
  Plates() {
    Engine::Current().On(Phase::LateFrame).Subscribe(this, [this] { Settle(); });
  }

  void Track(UnitTitleUI& bar, bool shown) { _Bars.Keep(bar, shown); }
  std::span<const Rect> Drawn() const { return _Drawn; }

 private:
  struct NearBar {
    UnitTitleUI* bar;
    Vec2 at;
    std::pair<bool, float> key{};  // which are stacked first: those that always are, then the nearest
  };

  // The plates nearest the player's own, as their bars put them, stacked.
  void Settle() {
    _Bars.Prune();
    _Near.clear();
    _Drawn.clear();
    const Ref<Unit2D> me = EntityManager::MyUnit();
    const UnitTitleUI* myBar = me ? me->TitleUI().Get() : nullptr;
    std::optional<Vec2> mine;
    for (const Ref<UnitTitleUI>& bar : _Bars) {
      const std::optional<Vec2> at = bar->Anchor();
      if (!at) {
        bar->Settle({});
        bar->LeaveOut(false);
        continue;
      }
      if (bar.Get() == myBar) mine = *at;
      _Near.push_back({bar.Get(), *at});
    }
    if (_Near.size() > kMostStacked) {
      // Speakers, her own and her party's, however many; then the nearest.
      const Vec2 centre = mine.value_or(Canvas::Size() / 2.f);
      size_t stacked = 0;
      for (NearBar& near : _Near) {
        near.key = {!near.bar->StacksFirst(), glm::dot(near.at - centre, near.at - centre)};
        stacked += !near.key.first;
      }
      stacked = std::max(stacked, kMostStacked);
      if (_Near.size() > stacked) {
        std::ranges::nth_element(_Near, _Near.begin() + stacked, {}, &NearBar::key);
        for (auto far = _Near.begin() + stacked; far != _Near.end(); ++far) {
          far->bar->Settle({});
          _Unstacked.push_back(far->bar);
        }
        _Near.resize(stacked);
      }
    }
    _Shown.clear();
    _Footprints.clear();
    for (const NearBar& near : _Near) {
      if (const auto footprint = near.bar->Footprint()) {
        _Shown.push_back(near.bar);
        _Footprints.push_back(*footprint);
      } else {
        near.bar->Settle({});
        near.bar->LeaveOut(false);
      }
    }
    const std::span<const PlateMove> moves = _Layout.Settle(_Footprints, Screen::Size());
    for (size_t each = 0; each < _Shown.size(); ++each) {
      _Shown[each]->Settle(moves[each]);
      _Shown[each]->LeaveOut(false);
      if (!_Footprints[each].Name.Empty()) _Drawn.push_back(Moved(_Footprints[each].Name, moves[each].Plate));
    }
    LeaveOut();
  }

  // A name left unstacked is not drawn while it would cover a stacked plate. Most of a crowd's stand clear of the
  // column, which their bases alone tell.
  void LeaveOut() {
    if (_Unstacked.empty()) return;
    const Rect& column = _Layout.Column();
    for (UnitTitleUI* bar : _Unstacked) {
      const std::optional<Rect> name = bar->NameBounds();
      bar->LeaveOut(name && Meets(*name, column, kGap) && _Layout.Covers(*name));
    }
    _Unstacked.clear();
  }

  Tracked<UnitTitleUI> _Bars;
  // Kept from frame to frame, so that stacking allocates nothing.
  std::vector<NearBar> _Near;
  std::vector<UnitTitleUI*> _Shown, _Unstacked;
  std::vector<PlateFootprint> _Footprints;
  std::vector<Rect> _Drawn;
  PlateLayout _Layout;
};

}  // namespace

bool Meets(const Rect& a, const Rect& b, float gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

std::optional<float> Aside(const Rect& at, std::span<const Rect> others, float gap, float lowest, float highest) {
  if (lowest > highest) return std::nullopt;
  std::optional<float> best;
  const auto consider = [&](float move) {
    if (move < lowest || move > highest || (best && std::abs(move) >= std::abs(*best))) return;
    const Rect moved{at.x + move, at.y, at.width, at.height};
    if (std::ranges::none_of(others, [&](const Rect& other) { return Meets(moved, other, gap); })) best = move;
  };
  consider(std::clamp(0.f, lowest, highest));
  consider(lowest);
  consider(highest);
  for (const Rect& other : others) {
    if (!Meets({other.x, at.y, other.width, at.height}, other, gap)) continue;
    consider(other.x - gap - (at.x + at.width));
    consider(other.x + other.width + gap - at.x);
  }
  return best;
}

std::span<const PlateMove> PlateLayout::Settle(std::span<const PlateFootprint> plates, Vec2 screen) {
  if (std::ranges::equal(plates, _Plates) && screen == _Screen) return _Moves;
  _Plates.assign(plates.begin(), plates.end());
  _Screen = screen;
  Start(plates, screen);
  Stack();
  return _Moves;
}

const Rect& PlateLayout::Column() {
  if (!_Column) {
    _Column.emplace();
    for (const PlacedPart& placed : _Placed) {
      if (placed.kind == kParts) _Column = _Column->Union(placed.at);
    }
  }
  return *_Column;
}

bool PlateLayout::Covers(const Rect& name) const {
  if (name.Empty()) return false;
  const Rect letters = Letters(name);
  for (size_t at = 0; at < _Placed.size(); ++at) {
    const PlacedPart& other = _Placed[at];
    if (other.kind == kParts) {
      if (!farland::Covers(letters, other.at)) at += other.parts;
    } else if (other.kind != kMarks && farland::Covers(letters, other.at)) {
      return true;
    }
  }
  return false;
}

void PlateLayout::Stack() {
  _Placed.clear();
  _Column.reset();
  for (const size_t plate : _Order) {
    const std::span<Rect> parts = PartsOf(plate);
    Rect whole;
    for (const Rect& part : parts) whole = whole.Union(part);
    const float lift = Rise(parts, whole, _Placed);
    _Moves[plate].Plate.y += lift;
    const size_t first = _Placed.size();
    _Placed.push_back({Moved(whole, {0, lift}), kParts});
    for (size_t kind = 0; kind < kParts; ++kind) {
      // A speaker's marks stand under his balloon's tail.
      const size_t as = kind == kMarks && !parts[kBalloon].Empty() ? kBalloon : kind;
      if (!parts[kind].Empty()) _Placed.push_back({Moved(parts[kind], {0, lift}), as});
    }
    _Placed[first].parts = _Placed.size() - first - 1;
  }
}

void PlateLayout::Start(std::span<const PlateFootprint> plates, Vec2 screen) {
  _Moves.assign(plates.size(), {});
  _Parts.clear();
  _Order.clear();
  for (size_t index = 0; index < plates.size(); ++index) {
    const PlateFootprint& plate = plates[index];
    const Vec2 over(0, plate.Name.Empty() ? 0 : std::max(plate.BodyTop + kGap - plate.Name.y, 0.f));
    const Rect whole = plate.Name.Union(plate.Marks);
    const float reach = plate.Name.width * kMostAside, toFeet = plate.Feet.x - whole.Center().x;
    const Vec2 move = over + Vec2(InFromTheSides(whole, toFeet - reach, toFeet + reach, screen.x), 0);
    const Rect balloon = Moved(plate.Balloon, move);
    const float aside = balloon.Empty() ? 0 : InFromTheSides(balloon, -plate.Reach, plate.Reach, screen.x);
    const Rect letters = Letters(plate.Name);
    // Each part reaches down to those under it, so that nothing stands between.
    std::optional<float> top;
    for (Rect part : {letters, plate.Marks, Moved(plate.Balloon, {aside, 0}), plate.Emotion}) {
      if (!part.Empty()) {
        if (top && part.y > *top) part = {part.x, *top, part.width, part.Max().y - *top};
        top = std::max(top.value_or(part.Max().y), part.Max().y);
      }
      _Parts.push_back(part.Empty() ? Rect{} : Moved(part, move));
    }
    if (plate.Feet.y > screen.y) continue;
    _Moves[index] = {move, aside};
    _Order.push_back(index);
  }
  // In the order given where feet and ids are level, as a stable sort would leave them, without its buffer.
  std::ranges::sort(_Order, [&](size_t a, size_t b) {
    return std::tuple(plates[a].Feet.y, plates[a].Id, a) < std::tuple(plates[b].Feet.y, plates[b].Id, b);
  });
}

void PlateSpacing::Track(UnitTitleUI& bar, bool shown) {
  if (Engine::Exists()) EngineLocal<Plates>().Track(bar, shown);
}

std::span<const Rect> PlateSpacing::DrawnPlates() {
  if (!Engine::Exists()) return {};
  return EngineLocal<Plates>().Drawn();
}

}  // namespace farland
