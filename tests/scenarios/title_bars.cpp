#include "tests/scenarios/title_bars.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <span>

#include "data/state/option_manager.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "world/entities/entity_manager.h"
#include "world/map/trigger_ui.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// A bar stands on whole pixels, and so does the name's base in it: each rounds by half a pixel, and a plate's edge may
// take one more.
constexpr float kPixel = 2;
// Between a name and the one stacked over it in a column, and between a balloon and the one stacked over it, at most:
// further apart they read as standing on their own.
constexpr float kGap = 12;
// How far under the point that its bar raises each layout draws the middle of its name, in canvas units: the
// townsmen's, the monsters' and the players'.
constexpr float kTownsmanDrop = 20, kMonsterDrop = 68, kPlayerDrop = 22;
// The room that a townsman's layout keeps under his balloon for a quest's alarm.
constexpr float kAlarmRoom = 52;

// What the unit's style shows over it.
struct Style {
  bool name = false, bars = false, mp = false, number = false, mark = false;
};

bool IsTownsman(const Unit2D& unit) {
  const auto row = TableManager::GetUnit(unit.EntityType);
  return row && row->SpeciesType == TBL::SpeciesType_TownNpc && row->UnitType != TBL::UnitType_Guard;
}

// The player's own unit shows her name with both bars; a townsman his name and the icon of what he does; a party
// member his name, his HP bar and his number; a member of her guild or of an enemy guild his name where he has a guild
// name; another player his name while the option says so; any other unit none of them.
Style StyleOf(const Unit2D& unit, const UnitTitleUI& bar) {
  if (unit.IsMyEntity()) return {.name = true, .bars = true, .mp = true};
  if (IsTownsman(unit)) {
    const auto row = TableManager::GetUnit(unit.EntityType);
    return {.name = !unit.NickName.empty(), .mark = !row->MiniMapIcon.empty() && row->MiniMapIcon != "0"};
  }
  if (unit.IsMyParty()) return {.name = true, .bars = true, .number = true};
  if (unit.IsMyGuild() || unit.IsEnemyGuild()) return {.name = !bar.GetGuildName().empty()};
  const auto options = OptionManager::Instance();
  if (!unit.Npc && unit.SpeciesType == TBL::SpeciesType_Player) {
    return {.name = options && options->OtherPlayerTitleSetting.Get()};
  }
  return {};
}

// Where the name stands by its height alone, a rect of `size` on the screen, y up. The bar stands at its unit's feet
// and raises the name's base (100 + k × the figure's height + the row's name height) × 1.15 canvas units over them, k
// 25 while the bars show and 5 otherwise; the row's name height is its NameHeight, or 6.66 per unit of its SizeY where
// that is below 1. Its layout then draws the name's middle its drop under that base.
Rect HeightOfTheName(const Unit2D& unit, const Style& style, Vec2 size, Vec2 feet) {
  Vec2 figure(0);
  if (const Ref<SpriteRenderer>& body = unit.CharacterSprite(); body && body->GetSprite()) {
    figure = {body->GetSprite()->Bounds().width, body->GetSprite()->Bounds().height};
  }
  const auto row = TableManager::GetUnit(unit.EntityType);
  const float nameHeight = !row ? 0 : row->NameHeight >= 1 ? static_cast<float>(row->NameHeight) : row->SizeY * 6.66f;
  const float drop = unit.SpeciesType == TBL::SpeciesType_Player ? kPlayerDrop
                     : IsTownsman(unit)                          ? kTownsmanDrop
                                                                 : kMonsterDrop;
  const Vec2 raised(figure.x * 0.01f, (100 + (style.bars ? 25.f : 5.f) * figure.y + nameHeight) * 1.15f - drop);
  const Vec2 middle = feet + raised * Canvas::Scale();
  return {middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y};
}

// Whether two rects share more than a sliver: an edge's antialiasing, or a name's blank end over a neighbour's.
bool Covers(const Rect& a, const Rect& b) {
  const float x = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
  const float y = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
  return x > 4 && y > 2;
}

// Where a column meets the screen's top it finds no more room: there what it stacks may cover each other.
bool AtTheTop(const Rect& part) { return part.Max().y >= Screen::Size().y - kGap; }

// A name's plate without its blank ends, which plates side by side may share.
Rect Letters(const Rect& name) { return {name.x + 8, name.y, name.width - 16, name.height}; }

// What one unit's style shows, and what of it is drawn where.
struct Seen {
  std::string whose;
  Style style;
  bool player = false;    // a player's, not a townsman's or a monster's
  bool standing = false;  // on the screen, its figure shown and alive: its style's parts are drawn
  Vec2 feet{0};
  Rect height;        // where its name would stand by its height alone, kept in from the screen's edges
  bool kept = false;  // moved in so
  Rect plate;         // and its bars and marks with it, as a column stacks them
  std::optional<Rect> name, bars, mp, number, balloon, tail;
  std::optional<Rect> givenWay;  // a townsman's idle line that stands faded out, with its tail
  std::string numberText;
  std::vector<Rect> marks;
  std::vector<std::string> marksLeftOut;
  bool whole = true;
  size_t column = 0;
};

// Where the part is drawn, on the screen. A balloon's tail that points at a speaker beyond the screen's edge is drawn
// there too.
std::optional<Rect> DrawnPart(UnitTitleUI& bar, const char* part, bool beyondTheEdge = false) {
  const Ref<SceneObject> object = bar.Object().Find(part);
  if (!object || !RectTransform::Of(*object).IsShown()) return std::nullopt;
  const Rect drawn = RectTransform::Of(*object).ScreenRect();
  if (!beyondTheEdge && !drawn.Overlaps({0, 0, Screen::Size().x, Screen::Size().y})) return std::nullopt;
  return drawn;
}

Seen SeenOf(const Unit2D& unit, UnitTitleUI& bar) {
  Seen seen{.whose = unit.NickName,
            .style = StyleOf(unit, bar),
            .player = !unit.Npc,
            .feet = Camera::Main()->WorldToScreen(unit.Position())};
  const Vec2 screen = Screen::Size();
  const Ref<SpriteRenderer>& body = unit.CharacterSprite();
  seen.standing = !unit.IsDeath() && !unit.IsSpawning() && body && body->IsActiveAndEnabled() && seen.feet.x >= 0 &&
                  seen.feet.y >= 0 && seen.feet.x <= screen.x && seen.feet.y <= screen.y;
  seen.name = DrawnPart(bar, "Plate");
  seen.bars = DrawnPart(bar, "Bars");
  seen.mp = DrawnPart(bar, "MpBar");
  if ((seen.number = DrawnPart(bar, "PartyNumber")))
    seen.numberText = bar.Object().Find("PartyNumber")->Get<Text>()->GetText();
  // The balloon is its panel: its tail hangs under it, to its name.
  if (DrawnPart(bar, "Balloon")) {
    SceneObject& talk = *bar.Object().Find("Talk");
    if (const Rect panel = RectTransform::Of(*talk.Parent()).ScreenRect(); panel.Overlaps({0, 0, screen.x, screen.y})) {
      seen.balloon = panel;
      seen.tail = DrawnPart(bar, "BalloonPoint", true);
      seen.whole = !talk.Get<Text>()->IsTruncated();
    }
  }
  if (const Ref<SceneObject> talk = bar.Object().Find("Balloon"); talk && talk->ActiveInHierarchy() && seen.standing) {
    const CanvasGroup* faded = talk->Peek<CanvasGroup>();
    if (faded && faded->Alpha() == 0) seen.givenWay = RectTransform::Of(*talk).ScreenRect();
  }
  if (const auto mark = DrawnPart(bar, "NpcMark")) {
    seen.marks.push_back(*mark);
  } else if (seen.style.mark) {
    seen.marksLeftOut.push_back("mark");
  }
  // The quest logic shows these: what it shows is drawn.
  for (const char* mark : {"QuestMark", "SubQuestMark", "MainQuestMonster", "StoryQuestMonster", "SubQuestMonster",
                           "RedTeam", "BlueTeam"}) {
    const Ref<SceneObject> object = bar.Object().Find(mark);
    if (!object || !object->ActiveSelf()) continue;
    if (const auto drawn = DrawnPart(bar, mark)) {
      seen.marks.push_back(*drawn);
    } else {
      seen.marksLeftOut.push_back(
          mark == std::string_view("RedTeam") || mark == std::string_view("BlueTeam") ? "team flag" : "quest mark");
    }
  }
  // A name not drawn takes the size that its layout gives it.
  const Rect size = seen.name ? *seen.name : RectTransform::Of(*bar.Object().Find("Plate")).ScreenRect();
  seen.height = HeightOfTheName(unit, seen.style, size.Size(), seen.feet);
  // A unit under the screen's top edge with its head over it need show no name, as it shows no head; one that it
  // shows may come in from the screen's edges.
  seen.standing = seen.standing && seen.height.Max().y <= screen.y;
  const Vec2 kept(std::clamp(seen.height.x, 0.f, screen.x - size.width),
                  std::min(seen.height.y, screen.y - size.height));
  seen.kept = kept != seen.height.Min();
  seen.height = {kept.x, kept.y, size.width, size.height};
  // In its column it takes the room of all that stands with its name.
  Rect plate = seen.name ? *seen.name : seen.height;
  if (seen.name && seen.bars) plate = plate.Union(*seen.bars);
  for (const Rect& mark : seen.marks) plate = plate.Union(mark);
  if (!seen.name && seen.style.bars) plate.height += 16;
  const float under = seen.name ? seen.name->y - plate.y : plate.height - size.height;
  seen.plate = {seen.height.x, seen.height.y - under, size.width, plate.height};
  return seen;
}

// Units that stand together have their names stacked in a column where they would cover each other, and a column that
// grows so takes in the names over it that it would then cover: names whose plates (with their bars and marks) stand
// over one another, within the room that their columns' stacks take, stand in one column.
void FindColumns(std::vector<Seen>& seen) {
  struct Column {
    std::vector<size_t> members;
    float low, high;  // from its lowest name up to the top of all its names stacked over its highest
  };
  std::vector<Column> columns;
  for (size_t at = 0; at < seen.size(); ++at) {
    seen[at].column = seen.size() + at;
    const Rect& plate = seen[at].plate;
    if (seen[at].name || (seen[at].style.name && seen[at].standing)) columns.push_back({{at}, plate.y, plate.Max().y});
  }
  const auto meet = [&](const Column& a, const Column& b) {
    if (std::min(a.high, b.high) - std::max(a.low, b.low) <= 2) return false;
    return std::ranges::any_of(a.members, [&](size_t one) {
      return std::ranges::any_of(b.members, [&](size_t other) {
        const Rect &x = seen[one].plate, &y = seen[other].plate;
        return std::min(x.Max().x, y.Max().x) - std::max(x.x, y.x) > 4;
      });
    });
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < columns.size() && !merged; ++a) {
      for (size_t b = a + 1; b < columns.size() && !merged; ++b) {
        if (!meet(columns[a], columns[b])) continue;
        Column& column = columns[a];
        column.members.insert(column.members.end(), columns[b].members.begin(), columns[b].members.end());
        column.low = std::min(column.low, columns[b].low);
        float highest = column.low, stacked = -kGap;
        for (const size_t member : column.members) {
          highest = std::max(highest, seen[member].plate.y);
          stacked += seen[member].plate.height + kGap;
        }
        column.high = highest + stacked;
        columns.erase(columns.begin() + static_cast<ptrdiff_t>(b));
        merged = true;
      }
    }
  }
  for (size_t at = 0; at < columns.size(); ++at) {
    for (const size_t member : columns[at].members) seen[member].column = at;
  }
}

// What stands astray of one unit's title bar among the others.
//
// A name stands by its own unit while it stands over that unit's column: between the feet of the units in it, widened
// by a quarter of its own width on each side, no lower than its own height and no higher than the highest height in
// the column with all the others' names, bars and marks stacked under it, a gap of at most kGap over each; and lifted
// from its height, it rests on what it would cover there. Higher or further aside it stands by nobody, or by another
// unit, and reads as theirs. A balloon stands over its speaker's name and marks and the names stacked on them, its tail
// between the column's feet as a name's middle is, no higher than its own height over them or over what it rose over.
class Astray {
 public:
  Astray(const std::vector<Seen>& seen, std::span<const Rect> titles, const Seen& each,
         const std::set<std::string>& speaking, std::vector<std::string>& told)
      : _Seen(seen), _Titles(titles), _Each(each), _AllSpeaking(speaking), _Told(told) {
    _Speaking = speaking.contains(each.whose);
    _Feet = {each.feet.x, each.feet.x};
    for (const Seen& other : Column()) {
      _Feet = {std::min(_Feet.x, other.feet.x), std::max(_Feet.y, other.feet.x)};
      _Highest = std::max(_Highest, other.height.y);
      if (&other != &each) _Under += other.plate.height + kGap;
    }
  }

  void Look() {
    if (_Each.standing) LookForWhatIsLeftOut();
    if (_Each.name) LookAtTheName(*_Each.name);
    if (_Each.balloon) LookAtTheBalloon(*_Each.balloon);
    if (_Each.givenWay) {
      const bool toASaidLine = std::ranges::any_of(_Seen, [&](const Seen& other) {
        if (!other.player || !other.balloon) return false;
        const Rect &idle = *_Each.givenWay, said = other.tail ? other.balloon->Union(*other.tail) : *other.balloon;
        return std::min(idle.Max().x, said.Max().x) - std::max(idle.x, said.x) > -kPixel &&
               std::min(idle.Max().y, said.Max().y) - std::max(idle.y, said.y) > -kPixel;
      });
      Tell(toASaidLine, "idle line gives way to no line said in chat");
    }
  }

 private:
  void Tell(bool holds, std::string_view what) {
    if (!holds) _Told.push_back(fmt::format("{}'s {}", _Each.whose, what));
  }
  std::vector<std::reference_wrapper<const Seen>> Column() const {
    std::vector<std::reference_wrapper<const Seen>> column;
    for (const Seen& other : _Seen) {
      if (other.column == _Each.column) column.emplace_back(other);
    }
    return column;
  }
  // The name with its marks as they are drawn, or as they would stand by its height.
  static Rect Head(const Seen& seen) {
    if (!seen.name) return seen.plate;
    Rect head = *seen.name;
    for (const Rect& mark : seen.marks) head = head.Union(mark);
    return head;
  }
  // How far the point stands aside of the column's feet, widened by a quarter of the name's width, or of where the
  // name comes in from the screen's side.
  float Aside(float x) const {
    const float reach = (_Each.name ? _Each.name->width : _Each.height.width) / 4 + kPixel;
    const float in = _Each.kept ? _Each.height.Center().x : _Feet.x;
    return std::max({std::min(_Feet.x, in) - reach - x, x - std::max(_Feet.y, in) - reach, 0.f});
  }

  void LookForWhatIsLeftOut() {
    const Style& style = _Each.style;
    Tell(!style.name || _Each.name, "name is not drawn");
    Tell(!style.bars || _Each.bars, "bars are not drawn");
    Tell(!style.mp || _Each.mp, "MP bar is not drawn");
    static const std::regex kNumber("[1-9][0-9]*P");
    Tell(!style.number || (_Each.number && std::regex_match(_Each.numberText, kNumber)), "party number is not drawn");
    for (const std::string& mark : _Each.marksLeftOut) Tell(false, mark + " is not drawn");
    Tell(!_Speaking || _Each.balloon, "line's balloon is not drawn");
  }

  void LookAtTheName(const Rect& name) {
    const Seen& each = _Each;
    const float aside = Aside(name.Center().x);
    Tell(aside == 0, fmt::format("name stands aside of its unit ({:.0f} px)", aside));
    // At the screen's edges a name may keep a margin.
    const float low = each.height.y - name.y;
    Tell(low <= (each.kept ? kGap : kPixel), fmt::format("name stands under its height ({:.0f} px)", low));
    const float high = name.y - (_Highest + _Under);
    Tell(high <= kPixel, fmt::format("name stands over its column ({:.0f} px)", high));
    // Lifted, it rests on what it would cover: another name or its marks, or a portal's title.
    const float bottom = each.bars ? std::min(name.y, each.bars->y) : name.y;
    const auto under = [&](const Rect& part) {
      return std::min(part.Max().x, name.Max().x) > std::max(part.x, name.x) && part.Max().y <= bottom + kPixel &&
             part.Max().y >= bottom - kGap - kPixel;
    };
    const bool rests = std::ranges::any_of(_Seen,
                                           [&](const Seen& other) {
                                             return &other != &each && other.name &&
                                                    (under(*other.name) || std::ranges::any_of(other.marks, under));
                                           }) ||
                       std::ranges::any_of(_Titles, under);
    Tell(low >= -kPixel || rests, fmt::format("name stands lifted over nothing that it would cover ({:.0f} px)", -low));
    for (const Seen& other : _Seen) {
      if (&other < &each && other.name && Covers(Letters(name), Letters(*other.name)) && !AtTheTop(name) &&
          !AtTheTop(*other.name)) {
        Tell(false, "name covers " + other.whose + "'s");
      }
    }
    if (each.bars) {
      Tell(std::abs(each.bars->Max().y - name.y) <= 4 && each.bars->Center().x >= name.x &&
               each.bars->Center().x <= name.Max().x,
           "bars stand apart from its name");
    }
    for (const Rect& mark : each.marks) {
      const bool over = mark.y >= name.Max().y - 1 && mark.y <= name.Max().y + mark.height &&
                        mark.Center().x >= name.x && mark.Center().x <= name.Max().x;
      Tell(over, "mark stands apart from its name");
    }
  }

  // The top of its name and marks and of the names and marks stacked on them under the balloon, one on another: of the
  // players' alone, or with the townsfolk's and the monsters'.
  float StackTop(const Rect& balloon, bool everyones) const {
    float top = Head(_Each).Max().y;
    const auto stacked = [&](const Rect& part) {
      const bool under = std::min(part.Max().x, balloon.Max().x) - std::max(part.x, balloon.x) > 4;
      if (!under || part.Max().y <= top || part.y > top + kGap) return false;
      top = part.Max().y;
      return true;
    };
    for (bool grew = true; grew;) {
      grew = false;
      for (const Seen& other : Column()) {
        if (&other == &_Each || !other.name || !(everyones || other.player)) continue;
        grew = stacked(other.bars ? other.name->Union(*other.bars) : *other.name) || grew;
        for (const Rect& mark : other.marks) grew = stacked(mark) || grew;
      }
    }
    return top;
  }

  // Whether the lines said in the column, one over another over all its names and marks, would rise over the screen's
  // top: give or take a pixel for each. Only players say them; a townsman's line is his own.
  bool ShortOfRoom() const {
    float top = std::numeric_limits<float>::lowest();
    for (const Seen& other : Column()) top = std::max(top, Head(other).Max().y);
    for (const Seen& other : Column()) {
      if (other.balloon && other.player) top += other.balloon->height + kPixel;
    }
    return top > Screen::Size().y - kGap;
  }

  void LookAtTheBalloon(const Rect& balloon) {
    const Seen& each = _Each;
    Tell(!each.style.name || each.name, "balloon is drawn without its name");
    Tell(each.whole, "line is cut short in its balloon");
    Tell(each.tail.has_value(), "balloon has no tail");
    if (each.tail) {
      const float aside = Aside(each.tail->Center().x);
      Tell(aside == 0, fmt::format("balloon's tail stands aside of its unit ({:.0f} px)", aside));
    }
    // Where the lines said in the column, one over another, find no room over it under the screen's top, its balloons
    // may stand over the townsfolk's names in it, never over the players'.
    const float everyones = StackTop(balloon, true);
    const float top = ShortOfRoom() ? StackTop(balloon, false) : everyones;
    const float low = top - balloon.y;
    Tell(low <= kPixel, fmt::format("balloon stands down on the names of its column ({:.0f} px)", low));
    // Over its column it rises over what it would cover there: the names and marks of others, their balloons, a
    // portal's title. It may stand as high as its own height over what is under it, and a townsman's layout keeps room
    // under his for a quest's alarm.
    float under = top;
    const auto rise = [&](const Rect& part) {
      if (std::min(part.Max().x, balloon.Max().x) > std::max(part.x, balloon.x) && part.y < balloon.y)
        under = std::max(under, std::min(part.Max().y, balloon.y));
    };
    for (const Seen& other : _Seen) {
      if (&other == &each) continue;
      if (other.name) rise(*other.name);
      std::ranges::for_each(other.marks, rise);
      if (!other.balloon) continue;
      rise(*other.balloon);
      // Two lines said in chat are read whole, at the screen's top too.
      const bool said = _Speaking && _AllSpeaking.contains(other.whose);
      if (&other < &each && Covers(balloon, *other.balloon) &&
          (said || (!AtTheTop(balloon) && !AtTheTop(*other.balloon)))) {
        Tell(false, "balloon covers " + other.whose + "'s");
      }
    }
    std::ranges::for_each(_Titles, rise);
    const float high = balloon.y - (under + balloon.height + kGap + (each.style.mark ? kAlarmRoom : 0));
    Tell(high <= kPixel, fmt::format("balloon stands over nothing under it ({:.0f} px)", high));
  }

  const std::vector<Seen>& _Seen;
  std::span<const Rect> _Titles;
  const Seen& _Each;
  const std::set<std::string>& _AllSpeaking;
  std::vector<std::string>& _Told;
  bool _Speaking = false;
  Vec2 _Feet{0};                                          // the column's feet from left to right
  float _Highest = std::numeric_limits<float>::lowest();  // the highest height of a name in it
  float _Under = 0;  // what stacks under each name at most: the others' names, bars and marks
};

}  // namespace

std::vector<std::string> TitleBarsAstray(const std::set<std::string>& speaking) {
  std::vector<std::string> told;
  if (!Camera::Main()) return told;
  std::vector<Seen> seen;
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    if (unit && unit->TitleUI()) seen.push_back(SeenOf(*unit, *unit->TitleUI()));
  }
  FindColumns(seen);
  std::vector<Rect> titles;
  if (const auto triggers = TriggerUI::Instance()) {
    for (SceneObject* object : triggers->Object().Subtree()) {
      if (object->Peek<TriggerTitle>() && RectTransform::Of(*object).IsShown())
        titles.push_back(RectTransform::Of(*object).ScreenRect());
    }
  }
  for (const Seen& each : seen) Astray(seen, titles, each, speaking, told).Look();
  return told;
}

}  // namespace farland
