#include "tests/scenarios/title_bars.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// Between the player's own plate and a name that rises over it, and the blank ends that plates side by side may share,
// in pixels, as the names are placed.
constexpr float kOwnGap = 8;
constexpr float kPlateEnds = 8;

// What is drawn of a title bar, on the screen, and the body it stands over.
struct Drawn {
  std::string whose;
  Rect name;          // empty where it is not drawn
  Rect natural;       // where the name would stand, unsettled, with the bars under it
  Rect naturalMarks;  // where its marks would stand, unsettled; empty where none is shown
  Rect plate;         // the name, its bars and its marks, unsettled
  bool mine = false;  // the player's own
  Vec2 moved{0};      // how far the name and its bars stand from there
  std::optional<Rect> bars;
  std::vector<Rect> marks;  // drawn
  std::optional<Rect> balloon;
  bool tailed = false;
  bool whole = true;   // its line not cut short
  bool named = false;  // its style shows its name, drawn or not
  float tailX = 0;
  // Its unit's feet, projected from its place in the world; and the point that the bar was placed from, if it was.
  Vec2 feet{0};
  std::optional<Vec2> placedAt;
  float feetX = 0;
  Rect body;
};

// The unit's hit box on the screen: it covers the body's first picture.
Rect BodyOf(const Unit2D& unit) {
  const Ref<BoxCollider>& box = unit.GetCollider();
  if (!box) return {};
  const Vec3 half = box->Size() / 2.f;
  const Vec2 low = Camera::Main()->WorldToScreen(box->Object().ToWorld(box->Center() - Vec3(half.x, half.y, 0)));
  const Vec2 high = Camera::Main()->WorldToScreen(box->Object().ToWorld(box->Center() + Vec3(half.x, half.y, 0)));
  const Vec2 min = glm::min(low, high), max = glm::max(low, high);
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Drawn DrawnOf(const Unit2D& unit) {
  UnitTitleUI& bar = *unit.TitleUI();
  const Vec2 feet(Camera::Main()->WorldToScreen(unit.Position()));
  Drawn drawn{.whose = unit.NickName,
              .named = bar.Object().Find("Base")->ActiveSelf(),
              .feet = feet,
              .feetX = feet.x,
              .body = BodyOf(unit)};
  const auto shown = [&](const char* part) -> RectTransform* {
    const Ref<SceneObject> object = bar.Object().Find(part);
    return object && RectTransform::Of(*object).IsShown() ? &RectTransform::Of(*object) : nullptr;
  };
  if (RectTransform* plate = shown("Plate")) drawn.name = plate->ScreenRect();
  if (const auto footprint = bar.Footprint()) {
    drawn.natural = footprint->Name;
    drawn.naturalMarks = footprint->Marks;
    drawn.plate = footprint->Plate;
    drawn.mine = footprint->Mine;
    drawn.placedAt = footprint->Anchor;
  }
  if (RectTransform* bars = shown("Bars")) drawn.bars = bars->ScreenRect();
  if (!drawn.name.Empty())
    drawn.moved = (drawn.bars ? drawn.name.Union(*drawn.bars) : drawn.name).Min() - drawn.natural.Min();
  for (const char* mark : {"NpcMark", "QuestMark", "SubQuestMark", "MainQuestMonster", "StoryQuestMonster",
                           "SubQuestMonster", "RedTeam", "BlueTeam"}) {
    if (RectTransform* at = shown(mark)) drawn.marks.push_back(at->ScreenRect());
  }
  if (RectTransform* balloon = shown("Balloon")) {
    drawn.balloon = balloon->ScreenRect();
    if (const Ref<SceneObject> talk = bar.Object().Find("Talk"); talk && talk->Get<Text>()) {
      drawn.whole = !talk->Get<Text>()->IsTruncated();
    }
    if (RectTransform* tail = shown("BalloonPoint")) {
      drawn.tailed = true;
      drawn.tailX = tail->ScreenRect().Center().x;
    }
  }
  return drawn;
}

// How far apart two rects stand, in pixels: 0 where they meet.
float Apart(const Rect& a, const Rect& b) {
  const float x = std::max({a.x - b.Max().x, b.x - a.Max().x, 0.f});
  const float y = std::max({a.y - b.Max().y, b.y - a.Max().y, 0.f});
  return std::hypot(x, y);
}

// Whether two rects share more than a sliver: an edge's antialiasing, or a name's blank end over a shoulder.
bool Covers(const Rect& a, const Rect& b) {
  const float x = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
  const float y = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
  return x > 4 && y > 2;
}

// Whether a name stands on the player's own plate or within the gap kept over it, side by side sharing no more than
// their blank ends.
bool OnTheOwnPlate(const Rect& name, const Rect& own) {
  return name.x + kPlateEnds < own.Max().x - kPlateEnds && own.x + kPlateEnds < name.Max().x - kPlateEnds &&
         name.y < own.Max().y + kOwnGap && own.y < name.Max().y + kOwnGap;
}

// Whether `part` stands on `body` or just over it, within its own height: there it reads as that unit's.
bool OnOrOver(const Rect& part, const Rect& body) {
  return Covers(part, {body.x, body.y, body.width, body.height + part.height});
}

// Whether a unit stands where another does, the other's body covering the most of its own: what covers the other
// covers it too.
bool StandsWhere(const Rect& body, const Rect& other) {
  const float x = std::min(body.Max().x, other.Max().x) - std::max(body.x, other.x);
  const float y = std::min(body.Max().y, other.Max().y) - std::max(body.y, other.y);
  return x > 0 && y > 0 && x * y >= body.width * body.height / 2;
}

// What stands astray of one unit's title bar among the others.
class Astray {
 public:
  Astray(const std::vector<Drawn>& drawn, const Drawn& each, std::optional<Rect> own, std::vector<std::string>& told)
      : _Drawn(drawn), _Each(each), _Own(own), _Told(told) {}

  void Look() {
    if (!LookAtTheName()) return;
    if (_Each.balloon) LookAtTheBalloon(*_Each.balloon);
  }

 private:
  void Tell(bool holds, const std::string& what) {
    if (!holds) _Told.push_back(fmt::format("{}: {}", _Each.whose, what));
  }
  template <typename Meets>
  const Drawn* OnAnother(const Rect& part, Meets meets) const {
    for (const Drawn& other : _Drawn) {
      if (&other != &_Each && meets(part, other.body)) return &other;
    }
    return nullptr;
  }
  // A balloon may cover its speaker, and with him whoever stands where he does.
  template <typename Meets>
  const Drawn* BalloonOnAnother(const Rect& balloon, Meets meets) const {
    return OnAnother(balloon, [&](const Rect& part, const Rect& body) {
      return !StandsWhere(body, _Each.body) && meets(part, body);
    });
  }

  // The name, its bars and its marks; false where a mark stands over a name that is not drawn.
  bool LookAtTheName() {
    const Drawn& each = _Each;
    _Head = each.name;
    if (each.bars) Tell(!each.name.Empty(), "its bars drawn without its name");
    // Where its name would stand is read from the bar itself: the bar must stand on its unit's feet for that to hold.
    if (each.placedAt && !each.name.Empty()) {
      const float off = glm::distance(*each.placedAt, each.feet);
      Tell(off <= 1.5f, fmt::format("its bar placed {:.0f} px from its unit's feet", off));
    }
    if (!each.name.Empty()) {
      Tell(each.name.x <= each.feetX && each.name.Max().x >= each.feetX, "the name stands aside of its unit's feet");
      const float aside = each.name.Center().x - each.feetX;
      Tell(std::abs(aside) <= each.name.width / 4 + 1, fmt::format("the name's middle {} px aside of its unit", aside));
      const float overTheOwn = RiseOverTheOwnPlate();
      // A speaker's name rises with his balloon as far as it must: the balloon's tail points at it.
      const bool carried = each.balloon && each.tailed;
      Tell(carried || each.moved.y <= overTheOwn + 2 * (each.natural.height + 2) + 1,
           overTheOwn > 0 ? fmt::format("lifted {} px over where it would stand, {} of them over the player's own",
                                        each.moved.y, overTheOwn)
                          : fmt::format("lifted {} px over where it would stand", each.moved.y));
      const bool moved = std::abs(each.moved.x) > 1 || std::abs(each.moved.y) > 1;
      if (const Drawn* other = moved ? OnAnother(each.name, Covers) : nullptr) {
        Tell(false, "the name, moved from where it would stand, on " + other->whose);
      }
    }
    for (const Rect& mark : each.marks) {
      if (each.name.Empty()) {
        Tell(false, "a mark over a name that is not drawn");
        return false;
      }
      const bool over = mark.y >= each.name.Max().y - 1 && mark.y <= each.name.Max().y + mark.height &&
                        mark.Center().x >= each.name.x && mark.Center().x <= each.name.Max().x;
      Tell(over, fmt::format("a mark at {},{} by the name at {},{}", mark.x, mark.y, each.name.x, each.name.y));
      _Head = _Head.Empty() ? mark : _Head.Union(mark);
    }
    return true;
  }

  // How far the name must rise to stand clear over the player's own plate, where it would stand on it in its column:
  // a name rises over hers as far as it must, and only then by at most two names over the others.
  float RiseOverTheOwnPlate() const {
    const Drawn& each = _Each;
    if (!_Own || each.mine) return 0;
    float rise = 0;
    for (const Rect& part : {each.natural, each.naturalMarks}) {
      const Rect column{part.x + each.moved.x, part.y, part.width, part.height};
      if (!part.Empty() && OnTheOwnPlate(column, *_Own)) rise = std::max(rise, _Own->Max().y + kOwnGap - part.y);
    }
    return rise;
  }

  void LookAtTheBalloon(const Rect& balloon) {
    const Drawn& each = _Each;
    if (each.named) Tell(!each.name.Empty(), "its balloon drawn without its name");
    Tell(each.whole, "its balloon's line cut short");
    for (const Drawn& other : _Drawn) {
      if (&other != &each && other.balloon)
        Tell(!balloon.Overlaps(*other.balloon), "its balloon over " + other.whose + "'s");
    }
    if (const Drawn* other = BalloonOnAnother(balloon, Covers)) Tell(false, "its balloon on " + other->whose);
    if (each.tailed) {
      LookAtTheTail(balloon);
      return;
    }
    Tell(!_Head.Empty() && balloon.y <= _Head.Center().y, "a tailless balloon stands apart from the name's level");
    if (each.name.Empty()) return;
    // Beside the name and the bars that hang under it.
    const float apart = Apart(balloon, each.bars ? each.name.Union(*each.bars) : each.name);
    Tell(apart <= 12, fmt::format("a tailless balloon {} px from its speaker's name", apart));
    for (const Drawn& other : _Drawn) {
      if (&other != &each && !other.name.Empty()) {
        Tell(Apart(balloon, other.name) > apart, "a tailless balloon nearer " + other.whose + "'s name");
      }
    }
    if (const Drawn* other = BalloonOnAnother(balloon, OnOrOver))
      Tell(false, "a tailless balloon on or just over " + other->whose);
  }

  void LookAtTheTail(const Rect& balloon) {
    const Drawn& each = _Each;
    const Rect head = _Head.Empty() ? each.natural : _Head;
    Tell(balloon.y - head.Max().y <= balloon.height,
         fmt::format("its balloon {} px over it", balloon.y - head.Max().y));
    Tell(std::abs(each.tailX - each.feetX) < head.width / 2, "the tail aside of its speaker");
    // Between the tail and the speaker's own name and marks.
    const Rect under{each.tailX - 10, head.Max().y, 20, std::max(balloon.y - head.Max().y, 0.f)};
    for (const Drawn& other : _Drawn) {
      if (&other == &each) continue;
      if (!other.name.Empty()) Tell(!under.Overlaps(other.name), "its tail on " + other.whose + "'s name");
      for (const Rect& mark : other.marks) Tell(!under.Overlaps(mark), "its tail on " + other.whose + "'s mark");
    }
  }

  const std::vector<Drawn>& _Drawn;
  const Drawn& _Each;
  // The player's own plate where it is drawn.
  std::optional<Rect> _Own;
  std::vector<std::string>& _Told;
  Rect _Head;
};

}  // namespace

std::vector<std::string> TitleBarsAstray() {
  std::vector<Drawn> drawn;
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    if (unit && unit->TitleUI()) drawn.push_back(DrawnOf(*unit));
  }
  std::optional<Rect> own;
  for (const Drawn& each : drawn) {
    if (each.mine && !each.name.Empty())
      own = Rect{each.plate.x + each.moved.x, each.plate.y + each.moved.y, each.plate.width, each.plate.height};
  }
  std::vector<std::string> told;
  for (const Drawn& each : drawn) Astray(drawn, each, own, told).Look();
  return told;
}

}  // namespace farland
