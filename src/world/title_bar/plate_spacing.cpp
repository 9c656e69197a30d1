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
#include "world/title_bar/world_text_cover.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// Between two plates, between a plate and the body under it, and between a plate and a head-up panel, in pixels.
constexpr float kPlateGap = 2;
// The blank margin at either end of a plate, in pixels.
constexpr float kPlateEnds = 8;
// Between a plate and the screen's sides, in pixels.
constexpr float kScreenMargin = 4;
// Between the player's own plate and another that stands beside it or over it, in pixels: not to be read as one.
constexpr float kOwnGap = 8;
// How far a name's middle may stand aside of its unit's feet, in shares of its width: further, it reads as a
// neighbour's.
constexpr float kMostAside = 0.25f;
// A plate brought down from under a panel comes down by at most this share of its name's height: its name stands over
// its unit's head, and the unit's picture does not tell how far above it.
constexpr float kMostDrop = 0.2f;
// Rounds of moving aside out of the panels and rising over the plates below, before a plate is given up.
constexpr int kRounds = 3;
// How far a plate may rise over those placed before it, in names of its height with the gap over each: lifted
// higher, it stands by another unit and reads as theirs.
constexpr float kMostRise = 2;
// What a sum of rises may come to over the most, in pixels, before a plate is given up: the names' edges are no whole
// pixels.
constexpr float kRiseSlack = 0.5f;
// The rise of the player's own name, and of one that carries its balloon, as far as both stand clear: the balloon's
// tail points at it.
constexpr float kNoBound = std::numeric_limits<float>::max();
// How far aside of another name or marks a name that carries its balloon stands at the least, level with them.
constexpr float kLevelApart = 24;
// The plates on the screen that are settled at most, nearest the player's own first.
constexpr size_t kMostSettled = 24;

// Side by side, plates may share the blank margins at their ends.
bool Covers(const Rect& a, const Rect& b, float gap) {
  const float ends = kPlateEnds;
  return a.x + ends < b.x + b.width - ends && b.x + ends < a.x + a.width - ends && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

Rect Moved(const Rect& at, Vec2 by) { return {at.x + by.x, at.y + by.y, at.width, at.height}; }

// The name with what hangs under it; the whole plate where nothing marks it.
const Rect& NameOf(const PlateFootprint& plate) { return plate.Name.Empty() ? plate.Plate : plate.Name; }

// Lifted too far over the names below, a name reads as another's, a player's as an NPC's: it gives way rather. Over the
// player's own it rises as far as it must, as her own does over what keeps its place.
float MostRise(const PlateFootprint& plate, float gap) {
  return plate.Mine ? kNoBound : kMostRise * (NameOf(plate).height + gap);
}

bool MeetsAny(const Rect& at, std::span<const Rect> others, float gap) {
  return std::ranges::any_of(others, [&](const Rect& other) { return Meets(at, other, gap); });
}

// The highest place, no lower than `lowest`, at which `at` stands clear under the rects it meets, or nothing.
std::optional<float> Below(const Rect& at, std::span<const Rect> others, float gap, float lowest) {
  std::optional<float> best;
  for (const Rect& other : others) {
    if (!Meets(at, other, gap)) continue;
    const float y = other.y - gap - at.height;
    if (y < lowest || y >= at.y || (best && y <= *best)) continue;
    if (!MeetsAny({at.x, y, at.width, at.height}, others, gap)) best = y;
  }
  return best;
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
    WorldTextCover::ShownCovers(_Covers);
    WorldTextCover::ShownCovers(_BalloonCovers, true);
    FindStanding();
    SettleNames();
    SettleBalloons();
  }

  // A standing text cannot move out from under a panel, so there it is not drawn.
  void FindStanding() {
    std::erase_if(_Texts, [](const Ref<RectTransform>& text) { return !text; });
    _Standing.clear();
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    for (const Ref<RectTransform>& text : _Texts) {
      if (!text->Object().ActiveInHierarchy()) continue;
      const Rect area = text->ScreenRect();
      if (!Meets(area, screen)) continue;
      const bool covered = MeetsAny(area, _Covers, kPlateGap);
      CanvasGroup& group = text->Object().GetOrAdd<CanvasGroup>();
      if (const float alpha = covered ? 0 : 1; group.Alpha() != alpha) group.SetAlpha(alpha);
      if (!covered) _Standing.push_back(area);
    }
  }

  void SettleNames() {
    _Bars.Prune();
    _Near.clear();
    _Drawn.clear();
    _DrawnMarks.clear();
    _Heads.clear();
    _Mine.reset();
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
    // A crowd's names cover one another whatever is done; those around the player's own are settled, the rest stay.
    if (_Near.size() > kMostSettled) {
      const Vec2 centre = mine.value_or(Canvas::Size() / 2.f);
      const auto distance = [&](const NearBar& near) { return glm::dot(near.at - centre, near.at - centre); };
      std::ranges::nth_element(_Near, _Near.begin() + kMostSettled, {}, distance);
      for (auto far = _Near.begin() + kMostSettled; far != _Near.end(); ++far) far->bar->Settle({});
      _Near.resize(kMostSettled);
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
    const std::span<const PlatePlace> places =
        _Layout.Settle(_Footprints, _Covers, _Standing, Screen::Size(), kPlateGap);
    for (size_t each = 0; each < _Shown.size(); ++each) {
      _Shown[each]->Settle(places[each]);
      if (!places[each].Drawn) continue;
      Rect plate = _Footprints[each].Name;
      plate.x += places[each].Shift.x;
      plate.y += places[each].Shift.y;
      _Drawn.push_back(plate);
      _Heads.push_back({_Shown[each], plate});
      if (const Rect& marks = _Footprints[each].Marks; !marks.Empty()) {
        _DrawnMarks.push_back(Moved(marks, places[each].Shift));
        _Heads.push_back({_Shown[each], _DrawnMarks.back()});
      }
      if (_Footprints[each].Mine) _Mine = {plate, _Footprints[each].Anchor};
    }
  }

  // A balloon keeps clear of the panels and the titles over the world, of the screen's top, of the names and the marks
  // over them, of the player's own figure, of the balloons placed before it and of the other units' bodies; tailless,
  // it stands by its speaker's name and neither on nor just over another unit.
  void SettleBalloons() {
    std::erase_if(_Balloons, [](const Ref<UnitTitleUI>& bar) { return !bar; });
    if (_Balloons.empty()) return;
    const Vec2 screen = Screen::Size();
    _Obstacles.assign(_Covers.begin(), _Covers.end());
    _Obstacles.insert(_Obstacles.end(), _BalloonCovers.begin(), _BalloonCovers.end());
    _Obstacles.push_back({0, screen.y, screen.x, screen.y});
    _Obstacles.insert(_Obstacles.end(), _Drawn.begin(), _Drawn.end());
    _Obstacles.insert(_Obstacles.end(), _DrawnMarks.begin(), _DrawnMarks.end());
    _Obstacles.insert(_Obstacles.end(), _Standing.begin(), _Standing.end());
    if (_Mine) {
      const auto& [plate, feet] = *_Mine;
      _Obstacles.push_back({plate.x, feet.y, plate.width, std::max(plate.y - feet.y, 0.f)});
    }
    _Bodies.clear();
    for (const PlateFootprint& footprint : _Footprints) {
      if (!footprint.Body.Empty()) _Bodies.push_back(footprint.Body);
    }
    // Those whose names rose with them were given their room over the names: they take it before the others.
    std::ranges::stable_partition(_Balloons, [](const Ref<UnitTitleUI>& bar) { return bar->BalloonRises(); });
    for (const Ref<UnitTitleUI>& bar : _Balloons) {
      _OthersHeads.clear();
      for (const auto& [whose, head] : _Heads) {
        if (whose != bar.Get()) _OthersHeads.push_back(head);
      }
      bar->PlaceBalloon(_Obstacles, _Covers, _OthersHeads, _Bodies);
    }
  }

  struct NearBar {
    UnitTitleUI* bar;
    Vec2 at;
  };

  Tracked<UnitTitleUI> _Bars;
  std::vector<Ref<UnitTitleUI>> _Balloons;
  std::vector<Ref<RectTransform>> _Texts;
  // Kept from frame to frame, so that settling allocates nothing.
  std::vector<NearBar> _Near;
  std::vector<UnitTitleUI*> _Shown;
  std::vector<PlateFootprint> _Footprints;
  std::vector<Rect> _Covers;
  std::vector<Rect> _BalloonCovers;
  std::vector<Rect> _Standing;
  std::vector<Rect> _Drawn;
  std::vector<Rect> _DrawnMarks;
  std::vector<Rect> _Obstacles;
  // The names and marks drawn, each with the bar it belongs to, and those of the bars but one.
  std::vector<std::pair<const UnitTitleUI*, Rect>> _Heads;
  std::vector<Rect> _OthersHeads;
  std::vector<Rect> _Bodies;
  std::optional<std::pair<Rect, Vec2>> _Mine;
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
    if (!MeetsAny(moved, others, gap)) best = move;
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

std::span<const PlatePlace> PlateLayout::Settle(std::span<const PlateFootprint> plates, std::span<const Rect> covers,
                                                std::span<const Rect> standing, Vec2 screen, float gap) {
  const auto same = [](auto now, const auto& then) { return std::ranges::equal(now, then); };
  if (same(plates, _Plates) && same(covers, _Covers) && same(standing, _Standing) && screen == _Screen && gap == _Gap) {
    return _Places;
  }
  _Plates.assign(plates.begin(), plates.end());
  _Covers.assign(covers.begin(), covers.end());
  _Standing.assign(standing.begin(), standing.end());
  _Screen = screen;
  _Gap = gap;
  return SettleAfresh(plates, covers, standing, screen, gap);
}

std::span<const PlatePlace> PlateLayout::SettleAfresh(std::span<const PlateFootprint> plates,
                                                      std::span<const Rect> covers, std::span<const Rect> standing,
                                                      Vec2 screen, float gap) {
  _Order.resize(plates.size());
  std::iota(_Order.begin(), _Order.end(), size_t{0});
  std::ranges::sort(_Order, [&](size_t a, size_t b) {
    if (plates[a].Mine != plates[b].Mine) return plates[a].Mine;
    if (plates[a].Speaking != plates[b].Speaking) return plates[b].Speaking;
    if (plates[a].Selected != plates[b].Selected) return plates[a].Selected;
    if (plates[a].Plate.y != plates[b].Plate.y) return plates[a].Plate.y < plates[b].Plate.y;
    return a < b;
  });
  const size_t drawn = PlaceInOrder(plates, covers, standing, screen, gap);
  if (drawn < plates.size()) PlaceAgain(plates, covers, standing, screen, gap, drawn);
  Carry(plates, covers, standing, screen, gap);
  return _Places;
}

void PlateLayout::PlaceAgain(std::span<const PlateFootprint> plates, std::span<const Rect> covers,
                             std::span<const Rect> standing, Vec2 screen, float gap, size_t drawn) {
  // A name that gave way may have found its room taken by one placed before it, which could have risen over it: the
  // plates are placed again, after the player's own and the one picked out those that gave way, then those that may
  // rise least first, the speakers' after the others', and this is kept where it draws more names. Two players on one
  // spot, by a townsman, are each named so, one over the other and the townsman's over both.
  _Given.assign(_Places.begin(), _Places.end());
  const auto rank = [&](size_t index) {
    return plates[index].Mine ? 0 : plates[index].Selected ? 1 : !_Given[index].Drawn ? 2 : 3;
  };
  const auto ceiling = [&](size_t index) { return plates[index].Plate.y + MostRise(plates[index], gap); };
  _Again.assign(_Order.begin(), _Order.end());
  std::ranges::stable_sort(_Again, [&](size_t a, size_t b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    if (rank(a) != 3) return false;
    if (plates[a].Speaking != plates[b].Speaking) return plates[b].Speaking;
    return ceiling(a) < ceiling(b);
  });
  std::swap(_Order, _Again);
  if (PlaceInOrder(plates, covers, standing, screen, gap) <= drawn) _Places.swap(_Given);
}

void PlateLayout::Carry(std::span<const PlateFootprint> plates, std::span<const Rect> covers,
                        std::span<const Rect> standing, Vec2 screen, float gap) {
  for (size_t self = 0; self < plates.size(); ++self) {
    if (plates[self].Balloon.Empty() || !_Places[self].Drawn) continue;
    _Placed.assign(standing.begin(), standing.end());
    for (size_t other = 0; other < plates.size(); ++other) {
      if (other == self || !_Places[other].Drawn) continue;
      const PlateFootprint& plate = plates[other];
      const Vec2 shift = _Places[other].Shift;
      _Placed.push_back(plate.Mine ? Moved(plate.Plate, shift) : Moved(NameOf(plate), shift));
      if (!plate.Mine && !plate.Marks.Empty()) _Placed.push_back(Moved(plate.Marks, shift));
      // A balloon carried before it, whose name has moved with it.
      if (!plate.Balloon.Empty() && shift != Vec2(0)) _Placed.push_back(Moved(plate.Balloon, shift));
    }
    // Nor level with another name or marks near it, beside which it would read as one of a stack with it.
    for (Rect& other : _Placed) other = {other.x - kLevelApart, other.y, other.width + 2 * kLevelApart, other.height};
    if (const std::optional<Rect> at = Place(self, plates, covers, screen, gap, kNoBound)) {
      _Places[self].Shift = at->Min() - plates[self].Plate.Min();
    }
  }
}

size_t PlateLayout::PlaceInOrder(std::span<const PlateFootprint> plates, std::span<const Rect> covers,
                                 std::span<const Rect> standing, Vec2 screen, float gap) {
  _Places.assign(plates.size(), {});
  _Placed.assign(standing.begin(), standing.end());
  _Mine.reset();
  size_t drawn = 0;
  for (const size_t index : _Order) {
    const PlateFootprint& plate = plates[index];
    const Rect& from = plate.Plate;
    _Alone = plate;
    _Alone.Balloon = {};
    std::optional<Rect> at = Place(index, plates, covers, screen, gap, MostRise(plate, gap), &_Alone);
    // The marks widen what must stand clear, so that under a panel's edge the name alone may find room where the
    // rectangle round both does not: it is placed alone then, and drawn where its marks stand clear with it too. A
    // name is not lifted over others without its marks.
    if (!at && !plate.Marks.Empty()) at = PlaceApart(index, plates, covers, screen, gap);
    if (!at) {
      _Places[index].Drawn = false;
      continue;
    }
    ++drawn;
    _Places[index].Shift = at->Min() - from.Min();
    if (plate.Mine) {
      _Placed.push_back(*at);
      _Mine = *at;
      _Avoid.assign(covers.begin(), covers.end());
      _Avoid.push_back(*at);
      continue;
    }
    // The name and the marks over it apart: the corners of the rectangle round both hold nothing.
    _Placed.push_back(Moved(NameOf(plate), _Places[index].Shift));
    if (!plate.Marks.Empty()) _Placed.push_back(Moved(plate.Marks, _Places[index].Shift));
  }
  return drawn;
}

std::optional<Rect> PlateLayout::PlaceApart(size_t self, std::span<const PlateFootprint> plates,
                                            std::span<const Rect> covers, Vec2 screen, float gap) const {
  const PlateFootprint& whole = plates[self];
  PlateFootprint bare = whole;
  bare.Plate = NameOf(whole);
  bare.Marks = {};
  bare.Balloon = {};
  const std::optional<Rect> name = Place(self, plates, covers, screen, gap, 0, &bare);
  if (!name) return std::nullopt;
  const Vec2 shift = name->Min() - bare.Plate.Min();
  const Rect marks = Moved(whole.Marks, shift);
  const bool onScreen = marks.y >= 0 && marks.Max().y <= screen.y && marks.x >= 0 && marks.Max().x <= screen.x;
  const bool clear = onScreen && (whole.Townsman || !MeetsAny(marks, covers, gap)) &&
                     std::ranges::none_of(_Placed, [&](const Rect& other) { return Covers(marks, other, gap); }) &&
                     (shift == Vec2(0) || !OnAnotherBody(marks, self, plates));
  if (!clear) return std::nullopt;
  return Moved(whole.Plate, shift);
}

bool PlateLayout::OnAnotherBody(const Rect& at, size_t self, std::span<const PlateFootprint> plates) {
  for (size_t other = 0; other < plates.size(); ++other) {
    if (other != self && !plates[other].Body.Empty() && Meets(at, plates[other].Body)) return true;
  }
  return false;
}

std::optional<Rect> PlateLayout::Place(size_t self, std::span<const PlateFootprint> plates,
                                       std::span<const Rect> covers, Vec2 screen, float gap, float mostRise,
                                       const PlateFootprint* as) const {
  const PlateFootprint& footprint = as ? *as : plates[self];
  // A townsman's stands where it would, under a panel too.
  if (footprint.Townsman) covers = {};
  Rect plate = footprint.Plate;
  plate.y = std::max(plate.y, footprint.BodyTop + gap);
  // How far it may go either way: its name's middle near its unit's feet, and within the screen's sides.
  const Rect& name = NameOf(footprint);
  const float reach = name.width * kMostAside;
  const float middle = name.Center().x;
  const float lowest = std::max(footprint.Anchor.x - reach - middle, kScreenMargin - plate.x);
  const float highest =
      std::min(footprint.Anchor.x + reach - middle, screen.x - kScreenMargin - (plate.x + plate.width));
  // Or down a little toward its feet.
  const float lowestY = plate.y - kMostDrop * NameOf(footprint).height;
  float moved = 0;
  float risen = 0;  // over the plates placed, but for the player's own
  for (int round = 0; round < kRounds; ++round) {
    // Brought down, it may yet have to step in from the screen's side at its new height.
    bool cameDown = false;
    if (const std::optional<float> aside = Aside(plate, covers, gap, lowest - moved, highest - moved)) {
      plate.x += *aside;
      moved += *aside;
    } else if (const std::optional<float> down = Below(plate, covers, gap, lowestY)) {
      plate.y = *down;
      cameDown = true;
    } else {
      return std::nullopt;
    }
    // Beside the player's own, a name rather steps aside than stacks on it, where it may stay over its unit.
    if (_Mine && Covers(plate, *_Mine, kOwnGap)) {
      const std::span<const Rect> avoid = footprint.Townsman ? std::span<const Rect>(&*_Mine, 1) : _Avoid;
      const std::optional<float> aside = Aside(plate, avoid, kOwnGap, lowest - moved, highest - moved);
      if (aside && std::abs(*aside) <= plate.width / 2) {
        plate.x += *aside;
        moved += *aside;
      }
    }
    // Each rise clears one plate and may meet another already passed, so the search starts again until none is met.
    // The name and its marks rise until neither covers what is placed.
    bool rose = false;
    for (bool again = true; again;) {
      again = false;
      for (const Rect& other : _Placed) {
        const float apart = other == _Mine ? kOwnGap : gap;
        const Vec2 offset = plate.Min() - footprint.Plate.Min();
        float clear = plate.y;
        for (const Rect& part : {NameOf(footprint), footprint.Marks, footprint.Balloon}) {
          if (part.Empty() || !Covers(Moved(part, offset), other, apart)) continue;
          clear = std::max(clear, plate.y + other.y + other.height + apart - (part.y + offset.y));
        }
        if (clear == plate.y) continue;
        if (other != _Mine) risen += clear - plate.y;
        if (risen > mostRise + kRiseSlack) return std::nullopt;
        plate.y = clear;
        again = rose = true;
      }
    }
    if (!cameDown && (!rose || !MeetsAny(plate, covers, gap))) break;
  }
  const bool onScreen =
      plate.y >= 0 && plate.y + plate.height <= screen.y && plate.x >= 0 && plate.x + plate.width <= screen.x;
  if (!onScreen || MeetsAny(plate, covers, gap)) return std::nullopt;
  // The balloon that it carries stands on the screen clear of the panels, or the name does not carry it.
  const Vec2 offset = plate.Min() - footprint.Plate.Min();
  if (const Rect balloon = Moved(footprint.Balloon, offset); !footprint.Balloon.Empty()) {
    const bool shown = balloon.y >= 0 && balloon.Max().y <= screen.y && balloon.x >= 0 && balloon.Max().x <= screen.x;
    if (!shown || MeetsAny(balloon, covers, gap)) return std::nullopt;
  }
  // Moved onto another unit, it reads as that unit's; the player's own stands where it must.
  if (plate.Min() != footprint.Plate.Min() && !footprint.Mine) {
    for (const Rect& part : {name, footprint.Marks, footprint.Balloon}) {
      if (!part.Empty() && OnAnotherBody(Moved(part, offset), self, plates)) return std::nullopt;
    }
  }
  return plate;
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
