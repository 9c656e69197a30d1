#include "tests/scenarios/title_bars.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// What is drawn of a title bar, on the screen.
struct Drawn {
  std::string whose;
  Rect name;      // empty where it is not drawn
  Rect natural;   // where the name would stand, unsettled, with the bars under it
  Vec2 moved{0};  // how far the name and its bars stand from there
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
};

Drawn DrawnOf(const Unit2D& unit) {
  UnitTitleUI& bar = *unit.TitleUI();
  const Vec2 feet(Camera::Main()->WorldToScreen(unit.Position()));
  Drawn drawn{.whose = unit.NickName, .named = bar.Object().Find("Base")->ActiveSelf(), .feet = feet, .feetX = feet.x};
  const auto shown = [&](const char* part) -> RectTransform* {
    const Ref<SceneObject> object = bar.Object().Find(part);
    return object && RectTransform::Of(*object).IsShown() ? &RectTransform::Of(*object) : nullptr;
  };
  if (RectTransform* plate = shown("Plate")) drawn.name = plate->ScreenRect();
  if (const auto footprint = bar.Footprint()) drawn.natural = footprint->Name;
  if (const auto anchor = bar.Anchor()) drawn.placedAt = *anchor * Canvas::Scale();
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

// What stands astray of one unit's title bar among the others.
class Astray {
 public:
  Astray(const std::vector<Drawn>& drawn, const Drawn& each, std::vector<std::string>& told)
      : _Drawn(drawn), _Each(each), _Told(told) {}

  void Look() {
    if (!LookAtTheName()) return;
    if (_Each.balloon) LookAtTheBalloon(*_Each.balloon);
  }

 private:
  void Tell(bool holds, const std::string& what) {
    if (!holds) _Told.push_back(fmt::format("{}: {}", _Each.whose, what));
  }

  // The name, its bars and its marks; false where a mark stands over a name that is not drawn.
  bool LookAtTheName() {
    const Drawn& each = _Each;
    _Head = each.name;
    if (each.bars) Tell(!each.name.Empty(), "its bars drawn without its name");
    if (each.named && each.placedAt) Tell(!each.name.Empty(), "its name not drawn");
    // Where its name would stand is read from the bar itself: the bar must stand on its unit's feet for that to hold.
    if (each.placedAt && !each.name.Empty()) {
      const float off = glm::distance(*each.placedAt, each.feet);
      Tell(off <= 1.5f, fmt::format("its bar placed {:.0f} px from its unit's feet", off));
    }
    if (!each.name.Empty()) {
      Tell(each.name.x <= each.feetX && each.name.Max().x >= each.feetX, "the name stands aside of its unit's feet");
      const float aside = each.name.Center().x - each.feetX;
      Tell(std::abs(aside) <= each.name.width / 4 + 1, fmt::format("the name's middle {} px aside of its unit", aside));
      // Only the screen's top brings a name down.
      const bool underTheTop = each.name.Max().y >= Screen::Size().y - 1;
      Tell(each.moved.y >= -1 || underTheTop,
           fmt::format("the name brought {} px down from where it would stand", -each.moved.y));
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

  // Over its own name and marks, with its tail over its speaker, and on no other balloon where there is room.
  void LookAtTheBalloon(const Rect& balloon) {
    const Drawn& each = _Each;
    if (each.named) Tell(!each.name.Empty(), "its balloon drawn without its name");
    Tell(each.whole, "its balloon's line cut short");
    // Up by the screen's top, where a column finds no room, a balloon stands where its bar puts it, over what is there.
    const auto roomOver = [](const Rect& at) { return at.Max().y + at.height <= Screen::Size().y; };
    for (const Drawn& other : _Drawn) {
      if (&other == &each || !other.balloon || !roomOver(balloon) || !roomOver(*other.balloon)) continue;
      Tell(!balloon.Overlaps(*other.balloon), "its balloon over " + other.whose + "'s");
    }
    Tell(each.tailed, "its balloon without its tail");
    const Rect head = _Head.Empty() ? each.natural : _Head;
    // Up by the screen's top, a line said stands just under it, over whatever is there.
    const bool underTheTop = balloon.Max().y >= Screen::Size().y - 1;
    Tell(balloon.y >= head.Max().y - 1 || underTheTop,
         fmt::format("its balloon {} px under the top of its name and marks", head.Max().y - balloon.y));
    if (each.tailed) Tell(std::abs(each.tailX - each.feetX) < head.width / 2, "the tail aside of its speaker");
  }

  const std::vector<Drawn>& _Drawn;
  const Drawn& _Each;
  std::vector<std::string>& _Told;
  Rect _Head;
};

}  // namespace

std::vector<std::string> TitleBarsAstray() {
  std::vector<Drawn> drawn;
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    if (unit && unit->TitleUI()) drawn.push_back(DrawnOf(*unit));
  }
  std::vector<std::string> told;
  for (const Drawn& each : drawn) Astray(drawn, each, told).Look();
  return told;
}

}  // namespace farland
