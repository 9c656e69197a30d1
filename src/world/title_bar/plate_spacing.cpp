#include "world/title_bar/plate_spacing.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// Between two names or balloons one over the other, in pixels.
constexpr float kGap = 2;
// The blank margin at either end of a name, which two side by side may share, in pixels.
constexpr float kBlankEnds = 8;
// Between a name or balloon and the screen's sides, in pixels.
constexpr float kScreenMargin = 4;
// How far a name's middle may stand aside of its unit's feet, in shares of its width: further, it reads as a
// neighbour's.
constexpr float kMostAside = 0.25f;
// The names on the screen that are stacked at most, nearest the player's own first: the rest of a crowd stand where
// their bars put them.
constexpr size_t kMostStacked = 24;

// Whether `a` covers `b`, or stands within the gap over or under it; side by side, the two may share their blank ends.
bool Covers(const Rect& a, const Rect& b, float ends) {
  return a.x + ends < b.Max().x - ends && b.x + ends < a.Max().x - ends && a.y < b.Max().y + kGap &&
         b.y < a.Max().y + kGap;
}

Rect Moved(const Rect& at, Vec2 by) { return {at.x + by.x, at.y + by.y, at.width, at.height}; }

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
  void TrackBalloon(UnitTitleUI& bar, bool shown) { Keep(_Balloons, bar, shown); }
  void TrackStanding(RectTransform& text, bool shown) { Keep(_Texts, text, shown); }
  std::span<const Rect> Drawn() const { return _Drawn; }

 private:
  template <class T>
  static void Keep(std::vector<Ref<T>>& all, T& one, bool shown) {
    const auto at = std::ranges::find(all, &one, [](const Ref<T>& held) { return held.Get(); });
    if (shown && at == all.end()) all.emplace_back(one);
    if (!shown && at != all.end()) {
      *at = std::move(all.back());
      all.pop_back();
    }
  }

  void Settle() {
    FindStanding();
    StackNames();
    StackBalloons();
  }

  void FindStanding() {
    std::erase_if(_Texts, [](const Ref<RectTransform>& text) { return !text; });
    _Standing.clear();
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    for (const Ref<RectTransform>& text : _Texts) {
      if (!text->Object().ActiveInHierarchy()) continue;
      if (const Rect area = text->ScreenRect(); Meets(area, screen)) _Standing.push_back(area);
    }
  }

  // The names nearest the player's own, as their bars put them, stacked.
  void StackNames() {
    _Bars.Prune();
    _Near.clear();
    _Drawn.clear();
    _Heads.clear();
    const Ref<Unit2D> me = EntityManager::MyUnit();
    const UnitTitleUI* myBar = me ? me->TitleUI().Get() : nullptr;
    std::optional<Vec2> mine;
    for (const Ref<UnitTitleUI>& bar : _Bars) {
      const std::optional<Vec2> at = bar->Anchor();
      if (!at) {
        bar->Settle({});
        continue;
      }
      if (bar.Get() == myBar) mine = *at;
      _Near.push_back({bar.Get(), *at});
    }
    if (_Near.size() > kMostStacked) {
      const Vec2 centre = mine.value_or(Canvas::Size() / 2.f);
      const auto distance = [&](const NearBar& near) { return glm::dot(near.at - centre, near.at - centre); };
      std::ranges::nth_element(_Near, _Near.begin() + kMostStacked, {}, distance);
      for (auto far = _Near.begin() + kMostStacked; far != _Near.end(); ++far) far->bar->Settle({});
      _Near.resize(kMostStacked);
    }
    _Shown.clear();
    _Footprints.clear();
    for (const NearBar& near : _Near) {
      if (const auto footprint = near.bar->Footprint()) {
        _Shown.push_back(near.bar);
        _Footprints.push_back(*footprint);
      } else {
        near.bar->Settle({});
      }
    }
    if (_Shown.empty()) return;
    const std::span<const Vec2> moves = _Layout.Settle(_Footprints, _Standing, Screen::Size());
    for (size_t each = 0; each < _Shown.size(); ++each) {
      _Shown[each]->Settle(moves[each]);
      _Drawn.push_back(Moved(_Footprints[each].Name, moves[each]));
      _Heads.push_back(_Drawn.back());
      if (const Rect& marks = _Footprints[each].Marks; !marks.Empty()) _Heads.push_back(Moved(marks, moves[each]));
    }
  }

  // The balloons, each over its own name as the name stands, risen over the names and the balloons before it, the
  // lines said in chat first, then from the lowest up. A townsman's idle line that finds no room so but over a said one
  // gives way to it.
  void StackBalloons() {
    std::erase_if(_Balloons, [](const Ref<UnitTitleUI>& bar) { return !bar; });
    _Talks.clear();
    for (const Ref<UnitTitleUI>& bar : _Balloons) {
      if (const std::optional<BalloonFootprint> balloon = bar->Balloon()) _Talks.push_back({bar.Get(), *balloon});
    }
    std::ranges::stable_sort(_Talks, [](const Talk& a, const Talk& b) {
      if (a.balloon.Said != b.balloon.Said) return a.balloon.Said;
      return a.balloon.At.y < b.balloon.At.y;
    });
    _Placed.assign(_Standing.begin(), _Standing.end());
    _Placed.insert(_Placed.end(), _Heads.begin(), _Heads.end());
    _Said.clear();
    const Vec2 screen = Screen::Size();
    for (const auto& [bar, balloon] : _Talks) {
      const Rect& at = balloon.At;
      const float aside = InFromTheSides(at, -balloon.Reach, balloon.Reach, screen);
      // Where the column would rise over the screen's top, it stands where its bar puts it, over whatever is there.
      const Vec2 move(aside, RiseInColumn({&at, 1}, aside, _Placed, 0, screen.y - at.Max().y).value_or(0));
      const Rect moved = Moved(at, move);
      const bool drawn =
          balloon.Said || std::ranges::none_of(_Said, [&](const Rect& said) { return Covers(moved, said, 0); });
      bar->PlaceBalloon(move, drawn);
      if (!drawn) continue;
      _Placed.push_back(moved);
      if (balloon.Said) _Said.push_back(moved);
    }
  }

  struct NearBar {
    UnitTitleUI* bar;
    Vec2 at;
  };
  struct Talk {
    UnitTitleUI* bar;
    BalloonFootprint balloon;
  };

  Tracked<UnitTitleUI> _Bars;
  std::vector<Ref<UnitTitleUI>> _Balloons;
  std::vector<Ref<RectTransform>> _Texts;
  // Kept from frame to frame, so that stacking allocates nothing.
  std::vector<NearBar> _Near;
  std::vector<UnitTitleUI*> _Shown;
  std::vector<PlateFootprint> _Footprints;
  std::vector<Rect> _Standing;
  std::vector<Rect> _Drawn;  // the names
  std::vector<Rect> _Heads;  // the names and the marks over them
  std::vector<Talk> _Talks;
  std::vector<Rect> _Placed;
  std::vector<Rect> _Said;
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

std::optional<float> RiseInColumn(std::span<const Rect> parts, float aside, std::span<const Rect> placed, float ends,
                                  float room) {
  // Each rise clears one of those placed for good, so this ends within as many rounds as there are.
  float rise = 0;
  for (bool again = true; again;) {
    again = false;
    for (const Rect& other : placed) {
      for (const Rect& part : parts) {
        if (part.Empty() || !Covers(Moved(part, {aside, rise}), other, ends)) continue;
        rise = other.Max().y + kGap - part.y;
        if (rise > room) return std::nullopt;
        again = true;
      }
    }
  }
  return rise;
}

float InFromTheSides(const Rect& at, float lowest, float highest, Vec2 screen) {
  const float left = kScreenMargin - at.x, right = screen.x - kScreenMargin - at.Max().x;
  // Wider than the screen, it stays.
  const float move = left <= right ? std::clamp(0.f, left, right) : 0;
  return std::clamp(move, std::min(lowest, 0.f), std::max(highest, 0.f));
}

std::span<const Vec2> PlateLayout::Settle(std::span<const PlateFootprint> plates, std::span<const Rect> standing,
                                          Vec2 screen) {
  const auto same = [](auto now, const auto& then) { return std::ranges::equal(now, then); };
  if (same(plates, _Plates) && same(standing, _Standing) && screen == _Screen) return _Moves;
  _Plates.assign(plates.begin(), plates.end());
  _Standing.assign(standing.begin(), standing.end());
  _Screen = screen;
  Order(plates);
  _Moves.assign(plates.size(), Vec2(0));
  _Placed.assign(standing.begin(), standing.end());
  for (const size_t index : _Order) {
    const PlateFootprint& plate = plates[index];
    const Rect whole = plate.Marks.Empty() ? plate.Name : plate.Name.Union(plate.Marks);
    const float reach = plate.Name.width * kMostAside;
    const float toFeet = plate.FeetX - plate.Name.Center().x;
    const float aside = InFromTheSides(whole, toFeet - reach, toFeet + reach, screen);
    const Vec2 over(0, std::max(plate.BodyTop + kGap - plate.Name.y, 0.f));
    const Rect parts[]{Moved(plate.Name, over), Moved(plate.Marks, over)};
    // Where the column would rise over the screen's top, the name stands where its bar puts it, over whatever is there.
    const float room = screen.y - std::max(parts[0].Max().y, parts[1].Max().y);
    const Vec2 move = over + Vec2(aside, RiseInColumn(parts, aside, _Placed, kBlankEnds, room).value_or(0));
    _Moves[index] = move;
    _Placed.push_back(Moved(plate.Name, move));
    if (!plate.Marks.Empty()) _Placed.push_back(Moved(plate.Marks, move));
  }
  return _Moves;
}

void PlateLayout::Order(std::span<const PlateFootprint> plates) {
  _Order.resize(plates.size());
  std::iota(_Order.begin(), _Order.end(), size_t{0});
  std::ranges::stable_sort(_Order, [&](size_t a, size_t b) {
    if (plates[a].Mine != plates[b].Mine) return plates[a].Mine;
    return plates[a].Name.y < plates[b].Name.y;
  });
}

void PlateSpacing::Track(UnitTitleUI& bar, bool shown) {
  if (Engine::Exists()) EngineLocal<Plates>().Track(bar, shown);
}

void PlateSpacing::TrackBalloon(UnitTitleUI& bar, bool shown) {
  if (Engine::Exists()) EngineLocal<Plates>().TrackBalloon(bar, shown);
}

void PlateSpacing::TrackStanding(RectTransform& text, bool shown) {
  if (Engine::Exists()) EngineLocal<Plates>().TrackStanding(text, shown);
}

std::span<const Rect> PlateSpacing::DrawnPlates() {
  if (!Engine::Exists()) return {};
  return EngineLocal<Plates>().Drawn();
}

}  // namespace farland
