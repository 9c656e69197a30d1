#include "world/title_bar/plate_spacing.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "engine/canvas/canvas.h"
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

// How far a name or a balloon moves to start from where its bar puts it: in from the screen's sides, as far as
// `lowest` and `highest` allow, which keep it over its unit, and under the screen's top. `whole` keeps within the
// sides, `top` under the top.
Vec2 OnTheScreen(const Rect& whole, const Rect& top, float lowest, float highest, Vec2 screen) {
  const float left = kScreenMargin - whole.x, right = screen.x - kScreenMargin - whole.Max().x;
  // Wider than the screen, it stays.
  const float aside = left <= right ? std::clamp(0.f, left, right) : 0;
  return {std::clamp(aside, std::min(lowest, 0.f), std::max(highest, 0.f)), std::min(screen.y - top.Max().y, 0.f)};
}

// How far a name or a balloon then rises in its column: over every rect of `placed` that one of its `parts` would
// cover, but for the blank `ends` that side by side they may share; `met` is told of each. Nothing where that would
// take the first of its parts over the screen's top.
template <class Met>
std::optional<float> RiseInColumn(std::span<const Rect> parts, std::span<const Rect> placed, float ends, Vec2 screen,
                                  Met met) {
  const float room = screen.y - parts.front().Max().y;
  // Each rise clears one of those placed for good, so this ends within as many rounds as there are.
  float rise = 0;
  for (bool again = true; again;) {
    again = false;
    for (size_t other = 0; other < placed.size(); ++other) {
      for (const Rect& part : parts) {
        if (part.Empty() || !Covers(Moved(part, {0, rise}), placed[other], ends)) continue;
        met(other);
        rise = placed[other].Max().y + kGap - part.y;
        if (rise > room) return std::nullopt;
        again = true;
      }
    }
  }
  return rise;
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
  void TrackBalloon(UnitTitleUI& bar, bool shown) { Keep(_Balloons, bar, shown); }
  std::span<const Rect> Drawn() const { return _Drawn; }

 private:
  struct NearBar {
    UnitTitleUI* bar;
    Vec2 at;
  };
  struct Talk {
    UnitTitleUI* bar;
    BalloonFootprint balloon;
    size_t plate;  // its name's, among those shown, or kNoPlate
  };
  static constexpr size_t kNoPlate = std::numeric_limits<size_t>::max();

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
    StackNames();
    StackBalloons();
  }

  // The names nearest the player's own, as their bars put them, stacked.
  void StackNames() {
    _Bars.Prune();
    _Near.clear();
    _Drawn.clear();
    _Heads.clear();
    _HeadOf.clear();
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
    const std::span<const Vec2> moves = _Layout.Settle(_Footprints, Screen::Size());
    for (size_t each = 0; each < _Shown.size(); ++each) {
      _Shown[each]->Settle(moves[each]);
      _Drawn.push_back(Moved(_Footprints[each].Name, moves[each]));
      _Heads.push_back(_Drawn.back());
      _HeadOf.push_back(each);
      if (const Rect& marks = _Footprints[each].Marks; !marks.Empty()) {
        _Heads.push_back(Moved(marks, moves[each]));
        _HeadOf.push_back(each);
      }
    }
  }

  // The balloons, each over its own name and the column that it stands in, risen over the names, the marks and the
  // balloons before it that it would cover: the lines said in chat first, then from the lowest up.
  void StackBalloons() {
    GatherTalks();
    // Where the lines said in a column, one over another, would find no room over it under the screen's top, its
    // balloons keep clear of the players' names only, standing over the townsfolk's there.
    _Room.assign(_Shown.size(), 0);
    for (const Talk& talk : _Talks) {
      if (talk.balloon.Said && talk.plate != kNoPlate) _Room[ColumnOf(talk.plate)] += talk.balloon.At.height + kGap;
    }
    _Placed.assign(_Heads.begin(), _Heads.end());
    size_t said = 0;
    for (const Talk& talk : _Talks) {
      const Vec2 move = Place(talk);
      const Rect placed = Moved(talk.balloon.At, move);
      // A townsman's idle line gives way to a said one that it would cover.
      const std::span<const Rect> saidBefore = std::span(_Placed).subspan(_Heads.size(), said);
      const bool drawn =
          talk.balloon.Said || std::ranges::none_of(saidBefore, [&](const Rect& line) { return Meets(placed, line); });
      talk.bar->PlaceBalloon(move, drawn);
      if (!drawn) continue;
      _Placed.push_back(placed);
      said += talk.balloon.Said;
    }
  }

  // The balloons shown, the lines said in chat first, then from the lowest up.
  void GatherTalks() {
    std::erase_if(_Balloons, [](const Ref<UnitTitleUI>& bar) { return !bar; });
    _Talks.clear();
    for (const Ref<UnitTitleUI>& bar : _Balloons) {
      const std::optional<BalloonFootprint> balloon = bar->Balloon();
      if (!balloon) continue;
      const auto shown = std::ranges::find(_Shown, bar.Get());
      _Talks.push_back({bar.Get(), *balloon, shown == _Shown.end() ? kNoPlate : size_t(shown - _Shown.begin())});
    }
    std::ranges::stable_sort(_Talks, [](const Talk& a, const Talk& b) {
      if (a.balloon.Said != b.balloon.Said) return a.balloon.Said;
      return a.balloon.At.y < b.balloon.At.y;
    });
  }

  // How far the balloon moves: over its column where there is room for the column's said lines, in from the screen's
  // sides, then risen over what it keeps clear of. A line said that would still rise over the screen's top stands just
  // under it, over whatever is there; a townsman's idle line is not brought down under the top.
  Vec2 Place(const Talk& talk) {
    const Rect& at = talk.balloon.At;
    const Vec2 screen = Screen::Size();
    const bool roomy = talk.plate == kNoPlate || ColumnTop(talk.plate) + _Room[ColumnOf(talk.plate)] <= screen.y;
    const Vec2 lift(0, roomy ? std::max(ColumnTop(talk.plate) + kGap - at.y, 0.f) : 0);
    const Rect over = Moved(at, lift);
    Vec2 start = lift + OnTheScreen(over, over, -talk.balloon.Reach, talk.balloon.Reach, screen);
    if (!talk.balloon.Said) start.y = lift.y;
    const Rect started = Moved(at, start);
    const std::span<const Rect> clear = roomy ? std::span<const Rect>(_Placed) : KeptClearShortOfRoom(talk.plate);
    const std::optional<float> rise = RiseInColumn({&started, 1}, clear, 0, screen, [](size_t) {});
    return start + Vec2(0, rise.value_or(std::max(screen.y - started.Max().y, 0.f)));
  }

  // What a balloon over the plate's name keeps clear of where its column is short of room: the players' names and
  // marks, its own, and the balloons placed before it.
  std::span<const Rect> KeptClearShortOfRoom(size_t plate) {
    _Clear.clear();
    for (size_t other = 0; other < _Placed.size(); ++other) {
      if (other >= _Heads.size() || _HeadOf[other] == plate || _Footprints[_HeadOf[other]].Player)
        _Clear.push_back(_Placed[other]);
    }
    return _Clear;
  }

  // The top of the names and marks stacked with the plate's name; lowest where its name is not stacked.
  float ColumnTop(size_t plate) const {
    return plate == kNoPlate ? std::numeric_limits<float>::lowest() : _Layout.ColumnTops()[plate];
  }
  size_t ColumnOf(size_t plate) const { return _Layout.Columns()[plate]; }

  Tracked<UnitTitleUI> _Bars;
  std::vector<Ref<UnitTitleUI>> _Balloons;
  // Kept from frame to frame, so that stacking allocates nothing.
  std::vector<NearBar> _Near;
  std::vector<UnitTitleUI*> _Shown;
  std::vector<PlateFootprint> _Footprints;
  std::vector<Rect> _Drawn;     // the names
  std::vector<Rect> _Heads;     // the names and the marks over them
  std::vector<size_t> _HeadOf;  // the plate of each of them
  std::vector<float> _Room;     // what each column's said lines take one over another, by the plate that stands for it
  std::vector<Talk> _Talks;
  std::vector<Rect> _Placed;
  std::vector<Rect> _Clear;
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

std::span<const Vec2> PlateLayout::Settle(std::span<const PlateFootprint> plates, Vec2 screen) {
  if (std::ranges::equal(plates, _Plates) && screen == _Screen) return _Moves;
  _Plates.assign(plates.begin(), plates.end());
  _Screen = screen;
  Start(plates, screen);
  _Placed.clear();
  _Owners.clear();
  _Columns.resize(plates.size());
  std::iota(_Columns.begin(), _Columns.end(), size_t{0});
  for (const size_t index : _Order) {
    const PlateFootprint& plate = plates[index];
    const Rect parts[]{Moved(plate.Name, _Moves[index]), Moved(plate.Marks, _Moves[index])};
    const auto join = [&](size_t met) { _Columns[ColumnOf(_Owners[met])] = ColumnOf(index); };
    // Where its column would lift it over the screen's top, it stands just under it, over whatever is there.
    _Moves[index].y += RiseInColumn(parts, _Placed, kBlankEnds, screen, join).value_or(screen.y - parts[0].Max().y);
    for (const Rect& part : {plate.Name, plate.Marks}) {
      if (part.Empty()) continue;
      _Placed.push_back(Moved(part, _Moves[index]));
      _Owners.push_back(index);
    }
  }
  _Tops.assign(plates.size(), std::numeric_limits<float>::lowest());
  for (size_t index = 0; index < _Owners.size(); ++index) {
    float& top = _Tops[ColumnOf(_Owners[index])];
    top = std::max(top, _Placed[index].Max().y);
  }
  for (size_t index = 0; index < plates.size(); ++index) {
    _Columns[index] = ColumnOf(index);
    _Tops[index] = _Tops[_Columns[index]];
  }
  return _Moves;
}

size_t PlateLayout::ColumnOf(size_t plate) {
  while (_Columns[plate] != plate) plate = _Columns[plate] = _Columns[_Columns[plate]];
  return plate;
}

void PlateLayout::Start(std::span<const PlateFootprint> plates, Vec2 screen) {
  _Moves.clear();
  for (const PlateFootprint& plate : plates) {
    const Vec2 over(0, std::max(plate.BodyTop + kGap - plate.Name.y, 0.f));
    const Rect name = Moved(plate.Name, over);
    const Rect whole = plate.Marks.Empty() ? name : name.Union(Moved(plate.Marks, over));
    const float reach = name.width * kMostAside, toFeet = plate.FeetX - name.Center().x;
    _Moves.push_back(over + OnTheScreen(whole, name, toFeet - reach, toFeet + reach, screen));
  }
  _Order.resize(plates.size());
  std::iota(_Order.begin(), _Order.end(), size_t{0});
  std::ranges::stable_sort(
      _Order, [&](size_t a, size_t b) { return plates[a].Name.y + _Moves[a].y < plates[b].Name.y + _Moves[b].y; });
}

void PlateSpacing::Track(UnitTitleUI& bar, bool shown) {
  if (Engine::Exists()) EngineLocal<Plates>().Track(bar, shown);
}

void PlateSpacing::TrackBalloon(UnitTitleUI& bar, bool shown) {
  if (Engine::Exists()) EngineLocal<Plates>().TrackBalloon(bar, shown);
}

std::span<const Rect> PlateSpacing::DrawnPlates() {
  if (!Engine::Exists()) return {};
  return EngineLocal<Plates>().Drawn();
}

}  // namespace farland
