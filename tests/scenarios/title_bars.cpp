#include "tests/scenarios/title_bars.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <regex>

#include "data/state/option_manager.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/clock.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// A bar stands on whole pixels, and so does the name's base in it: each rounds by half a pixel, and a plate's edge may
// take one more.
constexpr float kPixel = 2;
// Between a name and what it rests on, and between a balloon's tail and its name, at most: further apart they read as
// standing on their own.
constexpr float kGap = 12;
// How far under the point that its bar raises each layout draws the middle of its name, in canvas units: the
// townsmen's, the monsters' and the players'.
constexpr float kTownsmanDrop = 20, kMonsterDrop = 68, kPlayerDrop = 22;
// The room that a townsman's layout keeps under his balloon for a quest's alarm, in canvas units.
constexpr float kAlarmRoom = 52;
// The blank margin at either end of a name's plate, in canvas units (world/title_bar/player.xml).
constexpr float kBlankEnds = 8;
// The most plates that a crowd stacks: the rest stand at their heights.
constexpr size_t kMostStacked = 24;
// Canvas units to a world unit in the stage that shows the emotions (world/title_bar/player.xml).
constexpr float kEmotionUnit = 64;
// What the balloon's tail draws of its icon's box (world/title_bar/balloon.xml): the icon font's "menu-down", a
// triangle from 7 to 17 across and from 10 to 15 down of the 24 of its box.
constexpr Rect kTailInk{7.f / 24, 9.f / 24, 10.f / 24, 5.f / 24};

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

// The name's middle: its base raised over the feet by its height, then its layout's drop.
Vec2 NameMiddle(const Unit2D& unit, bool bars, Vec2 feet) {
  Vec2 figure(0);
  if (const Ref<SpriteRenderer>& body = unit.CharacterSprite(); body && body->GetSprite()) {
    figure = {body->GetSprite()->Bounds().width, body->GetSprite()->Bounds().height};
  }
  const auto row = TableManager::GetUnit(unit.EntityType);
  const float nameHeight = !row ? 0 : row->NameHeight >= 1 ? static_cast<float>(row->NameHeight) : row->SizeY * 6.66f;
  const float drop = unit.SpeciesType == TBL::SpeciesType_Player ? kPlayerDrop
                     : IsTownsman(unit)                          ? kTownsmanDrop
                                                                 : kMonsterDrop;
  const Vec2 raised(figure.x * 0.01f, (100 + (bars ? 25.f : 5.f) * figure.y + nameHeight) * 1.15f - drop);
  return feet + raised * Canvas::Scale();
}

Rect Around(Vec2 middle, Vec2 size) { return {middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y}; }

float OverlapX(const Rect& a, const Rect& b) { return std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x); }
float OverlapY(const Rect& a, const Rect& b) { return std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y); }

// Whether two rects share more than a sliver: an edge's antialiasing.
bool Covers(const Rect& a, const Rect& b) { return OverlapX(a, b) > 2 && OverlapY(a, b) > 2; }

const Rect& Screen() {
  static Rect screen;
  screen = {0, 0, Screen::Size().x, Screen::Size().y};
  return screen;
}

// Where the part is drawn on the screen, if it is, or shown over its top: a plate that its place or its column
// lifts over the top leaves the screen there, as its unit's does.
std::optional<Rect> DrawnPart(const Ref<SceneObject>& object) {
  if (!object || !object->ActiveInHierarchy() || !RectTransform::Of(*object).IsShown()) return std::nullopt;
  const Rect drawn = RectTransform::Of(*object).ScreenRect();
  const Rect overTheTop{0, Screen().Max().y - kPixel, Screen().width, std::numeric_limits<float>::max()};
  if (!drawn.Overlaps(Screen()) && !drawn.Overlaps(overTheTop)) return std::nullopt;
  return drawn;
}

// Spaces and line breaks aside, as a balloon may break a line into several.
std::string Letters(std::string_view text) {
  std::string letters;
  for (const char c : text) {
    if (c != ' ' && c != '\r' && c != '\n') letters += c;
  }
  return letters;
}

// One of the parts that a player sees over a unit, which another's balloon must not stand between or cover.
struct Seen;
struct Part {
  Rect at;
  const char* what;  // "name", "mark", "balloon", "emotion"
  const Seen* whose = nullptr;
};

// What one unit's style shows, and what of it is drawn where.
struct Seen {
  std::string whose;
  Style style;
  bool townsman = false;
  bool standing = false;  // its feet on the screen, its figure shown and alive: its style's parts are drawn
  bool above = false;     // its feet over the screen's top
  Vec2 feet{0};
  int32_t id = 0;
  Rect height;                 // where its name stands by its height alone
  std::optional<Rect> figure;  // where its body is drawn, while it stands
  float idleDue = 0;           // the longest that a townsman who talks by himself stays silent, in seconds; else 0
  std::optional<Rect> name, letters, bars, mp, number, balloon, tail, emotion;
  bool balloonHeld = false;        // its bar shows a balloon, drawn or not
  std::optional<Rect> balloonBox;  // where its bar holds it, in the frame that it comes too
  bool whole = true;
  std::string talk, numberText;
  std::vector<Rect> marks;
  std::vector<std::string> marksLeftOut;

  // Whether it comes before the other in a column: its feet nearer the screen's bottom, or level and its id lower.
  bool Before(const Seen& other) const {
    return std::abs(feet.y - other.feet.y) < 0.5f ? id < other.id : feet.y < other.feet.y;
  }

  // The name with the marks over it.
  Rect Head() const {
    Rect head = name.value_or(height);
    for (const Rect& mark : marks) head = head.Union(mark);
    return head;
  }
  // All of its plate that is drawn, each part for itself: of its name the letters and the bars under them, without the
  // blank ends that names side by side may share.
  template <class F>
  void ForEachPart(F each) const {
    if (name) {
      const Rect drawn = letters.value_or(*name);
      each(Part{bars ? drawn.Union(*bars) : drawn, "name", this});
    }
    for (const Rect& mark : marks) each(Part{mark, "mark", this});
    if (balloon) each(Part{tail ? balloon->Union(*tail) : *balloon, "balloon", this});
    if (emotion) each(Part{*emotion, "emotion", this});
  }
};

// Where the emotion shown in the stage is drawn: the stage's middle, moved by the effect's place in it.
std::optional<Rect> DrawnEmotion(UnitTitleUI& bar) {
  const Ref<SceneObject> stage = bar.GetEmotionParent();
  if (!stage || !stage->ActiveInHierarchy() || !RectTransform::Of(*stage).IsShown()) return std::nullopt;
  for (SceneObject* effect : stage->Children()) {
    if (!effect->ActiveSelf()) continue;
    const Rect area = RectTransform::Of(*stage).ScreenRect();
    const Vec2 middle = area.Center() + Vec2(effect->LocalPosition()) * kEmotionUnit * Canvas::Scale();
    return Around(middle, area.Size());
  }
  return std::nullopt;
}

Seen SeenOf(const Unit2D& unit, UnitTitleUI& bar) {
  const Vec2 screen = Screen::Size();
  Seen seen{.whose = unit.NickName,
            .style = StyleOf(unit, bar),
            .townsman = IsTownsman(unit),
            .feet = Camera::Main()->WorldToScreen(unit.Position()),
            .id = unit.EntityId};
  const Ref<SpriteRenderer>& body = unit.CharacterSprite();
  const bool inside = seen.feet.x >= 0 && seen.feet.x <= screen.x;
  seen.above = inside && seen.feet.y > screen.y;
  seen.standing = !unit.IsDeath() && !unit.IsSpawning() && body && body->IsActiveAndEnabled() && inside &&
                  seen.feet.y >= 0 && seen.feet.y <= screen.y;
  if (seen.standing && body->GetSprite()) {
    const View view = Camera::Main()->CurrentView();
    const SceneObject& object = body->Object();
    const Rect bounds = body->GetSprite()->Bounds();
    const Vec2 low = view.Project(object.Position() + view.right * bounds.x * object.Scale().x +
                                  view.up * bounds.y * object.Scale().y),
               high = view.Project(object.Position() + view.right * bounds.Max().x * object.Scale().x +
                                   view.up * bounds.Max().y * object.Scale().y);
    seen.figure = Rect{low.x, low.y, high.x - low.x, high.y - low.y};
  }
  if (const auto row = TableManager::GetUnit(unit.EntityType); row && seen.townsman && row->SpeakIndex) {
    // As long as his extra breath and the longest wait after a line of those that he may say.
    std::vector<int64_t> groups{row->SpeakIndex};
    float longest = 0;
    for (size_t each = 0; each < groups.size() && each < 16; ++each) {
      for (const auto& line : TableManager::GetSpeakList(groups[each])) {
        longest = std::max(longest, static_cast<float>(line->ReplayTime));
        if (line->NextGroupId && std::ranges::find(groups, line->NextGroupId) == groups.end())
          groups.push_back(line->NextGroupId);
      }
    }
    seen.idleDue = static_cast<float>(TableManager::Vars()->Npc_Speak_MaxAddTime) + longest;
  }
  const SceneObject& root = bar.Object();
  seen.name = DrawnPart(root.Find("Plate"));
  // What the plate's row draws: its texts and icons, without the blank ends that names side by side may share.
  if (seen.name)
    seen.letters = Rect{seen.name->x + kBlankEnds * Canvas::Scale(), seen.name->y,
                        seen.name->width - 2 * kBlankEnds * Canvas::Scale(), seen.name->height};
  seen.bars = DrawnPart(root.Find("Bars"));
  seen.mp = DrawnPart(root.Find("MpBar"));
  if ((seen.number = DrawnPart(root.Find("PartyNumber"))))
    seen.numberText = root.Find("PartyNumber")->Get<Text>()->GetText();
  // The balloon is its panel, the talk's parent: its tail hangs under it, to its name.
  if (const Ref<SceneObject> balloon = root.Find("Balloon"); balloon && balloon->ActiveInHierarchy()) {
    seen.balloonHeld = true;
    seen.balloonBox = RectTransform::Of(*balloon).ScreenRect();
    SceneObject& talk = *root.Find("Talk");
    if (DrawnPart(balloon) && (seen.balloon = DrawnPart(talk.Parent()))) {
      if (const auto icon = DrawnPart(root.Find("BalloonPoint")))
        seen.tail = Rect{icon->x + icon->width * kTailInk.x, icon->y + icon->height * kTailInk.y,
                         icon->width * kTailInk.width, icon->height * kTailInk.height};
      Text& text = *talk.Get<Text>();
      seen.talk = text.GetText();
      seen.whole = !text.IsTruncated();
    }
  }
  seen.emotion = DrawnEmotion(bar);
  if (const auto mark = DrawnPart(root.Find("NpcMark"))) {
    seen.marks.push_back(*mark);
  } else if (seen.style.mark) {
    seen.marksLeftOut.push_back("mark");
  }
  // The quest logic shows these: what it shows is drawn.
  for (const char* mark : {"QuestMark", "SubQuestMark", "MainQuestMonster", "StoryQuestMonster", "SubQuestMonster",
                           "RedTeam", "BlueTeam"}) {
    const Ref<SceneObject> object = root.Find(mark);
    if (!object || !object->ActiveSelf()) continue;
    if (const auto drawn = DrawnPart(object)) {
      seen.marks.push_back(*drawn);
    } else {
      seen.marksLeftOut.push_back(
          mark == std::string_view("RedTeam") || mark == std::string_view("BlueTeam") ? "team flag" : "quest mark");
    }
  }
  // A name not drawn takes the size that its layout gives it.
  const Rect size = seen.name ? *seen.name : RectTransform::Of(*root.Find("Plate")).ScreenRect();
  seen.height = Around(NameMiddle(unit, seen.style.bars, seen.feet), size.Size());
  return seen;
}

// What stands astray of one unit's title bar among the others.
class Astray {
 public:
  Astray(const std::vector<Seen>& seen, const Seen& each, const std::map<std::string, std::string>& speaking,
         std::vector<std::string>& told)
      : _Seen(seen), _Each(each), _Speaking(speaking), _Told(told) {}

  void Look() {
    if (_Each.standing) LookForWhatIsLeftOut();
    if (_Each.name) LookAtTheName(*_Each.name);
    if (_Each.balloon) LookAtTheBalloon(*_Each.balloon);
    if (_Each.emotion && _Each.balloon) LookAtTheEmotion(*_Each.emotion, *_Each.balloon);
  }

 private:
  void Tell(bool holds, std::string_view what) {
    if (!holds) _Told.push_back(fmt::format("{}'s {}", _Each.whose, what));
  }

  // Past the plates that a crowd stacks, which are drawn, a name is left out where at its height its letters would
  // come on another's letters or bars, or on his plate from his name up to his balloon; never a speaker's, nor the
  // player's own or her party's, which are always stacked.
  bool LeftOutOfACrowd() const {
    if (_Each.balloonHeld || _Each.style.bars) return false;
    const auto drawn = std::ranges::count_if(_Seen, [](const Seen& seen) { return seen.name || seen.balloon; });
    if (static_cast<size_t>(drawn) < kMostStacked) return false;
    const float ends = kBlankEnds * Canvas::Scale();
    const Rect letters{_Each.height.x + ends, _Each.height.y, _Each.height.width - 2 * ends, _Each.height.height};
    const auto on = [&](const Rect& other) {
      return OverlapX(letters, other) > 0 && OverlapY(letters, other) > -kPixel;
    };
    return std::ranges::any_of(_Seen, [&](const Seen& other) {
      if (&other == &_Each || !other.letters) return false;
      const Rect name = other.bars ? other.letters->Union(*other.bars) : *other.letters;
      return on(name) || (other.balloon && on(other.balloon->Union(*other.name)));
    });
  }

  void LookForWhatIsLeftOut() {
    const Style& style = _Each.style;
    Tell(!style.name || _Each.name || LeftOutOfACrowd(), "name is not drawn");
    Tell(!style.bars || _Each.bars, "bars are not drawn");
    Tell(!style.mp || _Each.mp, "MP bar is not drawn");
    static const std::regex kNumber("[1-9][0-9]*P");
    Tell(!style.number || (_Each.number && std::regex_match(_Each.numberText, kNumber)), "party number is not drawn");
    for (const std::string& mark : _Each.marksLeftOut) Tell(false, mark + " is not drawn");
    Tell(!_Speaking.contains(_Each.whose) || _Each.balloon, "line's balloon is not drawn");
    // Nothing gives way for want of room: a line that its bar holds is drawn, a townsman's idle one too.
    Tell(!_Each.balloonHeld || _Each.balloon || _Speaking.contains(_Each.whose),
         _Each.townsman ? "idle line is not drawn" : "balloon is not drawn");
  }

  void LookAtTheName(const Rect& name) {
    const Seen& each = _Each;
    // Over its feet: its middle within a quarter of its width of them, where it comes in from the screen's side too.
    const float aside = std::max(std::abs(name.Center().x - each.feet.x) - name.width / 4 - kPixel, 0.f);
    Tell(aside == 0, fmt::format("name stands aside of its unit ({:.0f} px)", aside));
    // Never under its height, nor under its unit's feet, by the screen's top too.
    const float low = each.height.y - name.y;
    Tell(low <= kPixel, fmt::format("name stands under its height ({:.0f} px)", low));
    Tell(name.Max().y >= each.feet.y,
         fmt::format("name stands under its unit's feet ({:.0f} px)", each.feet.y - name.Max().y));
    if (low >= -kPixel) return LookAtTheOthersNames(name);
    // Lifted, it rests on what it, or another part of its plate, would cover lower: the letters, balloon, emotion or
    // marks of a unit before it in its column, but a name never on marks alone, which hold no letters.
    const float bottom = each.bars ? std::min(name.y, each.bars->y) : name.y;
    bool rests = false;
    std::optional<std::string> onALater;
    each.ForEachPart([&](const Part& mine) {
      const bool named = mine.what == std::string_view("name");
      const float foot = named ? bottom : mine.at.y;
      for (const Seen& other : _Seen) {
        if (&other == &each) continue;
        other.ForEachPart([&](const Part& part) {
          if (OverlapX(part.at, mine.at) <= 0 || part.at.Max().y > foot + kPixel ||
              part.at.Max().y < foot - kGap - kPixel || (named && part.what == std::string_view("mark")))
            return;
          if (other.Before(each)) {
            rests = true;
          } else {
            onALater = fmt::format("{} stands on {}'s {}, who comes after it in their column", mine.what, other.whose,
                                   part.what);
          }
        });
      }
    });
    Tell(rests || !onALater, onALater.value_or(""));
    Tell(rests || onALater, fmt::format("name stands lifted over nothing that it would cover ({:.0f} px)", -low));
    // And no higher than it must: at its height its plate would meet another's letters, balloon, emotion or marks, or
    // stand under another's balloon, over that speaker's name; its name would not for marks alone.
    bool covers = false;
    each.ForEachPart([&](const Part& mine) {
      const Rect down{mine.at.x, mine.at.y + low, mine.at.width, mine.at.height};
      const auto meets = [&](const Rect& at) { return OverlapX(down, at) > 0 && OverlapY(down, at) > -kPixel; };
      for (const Seen& other : _Seen) {
        if (&other == &each) continue;
        other.ForEachPart([&](const Part& part) {
          covers = covers ||
                   (meets(part.at) && (mine.what != std::string_view("name") || part.what != std::string_view("mark")));
        });
        if (other.balloonBox) covers = covers || meets(*other.balloonBox);
        // Under a balloon, down to its speaker's name, a name would read as his.
        if (other.balloon && other.name)
          covers = covers || meets({other.balloon->x, other.name->Max().y, other.balloon->width,
                                    other.balloon->y - other.name->Max().y});
      }
    });
    Tell(covers, fmt::format("name stands lifted though at its height it would cover nothing ({:.0f} px)", -low));
    // Lifted, it stands on no unit's figure but where its height puts it too.
    for (const Seen& other : _Seen) {
      if (&other != &each && other.figure && each.letters && Covers(*each.letters, *other.figure) &&
          !Covers(each.height, *other.figure))
        Tell(false, fmt::format("name stands lifted onto {}'s figure ({:.0f} px)", other.whose, -low));
    }
    LookAtTheOthersNames(name);
  }

  void LookAtTheOthersNames(const Rect& name) {
    const Seen& each = _Each;
    for (const Seen& other : _Seen) {
      if (&other < &each && each.letters && other.letters && Covers(*each.letters, *other.letters))
        Tell(false, "name covers " + other.whose + "'s");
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

  void LookAtTheBalloon(const Rect& balloon) {
    const Seen& each = _Each;
    each.ForEachPart([&](const Part& part) {
      if (part.what != std::string_view("balloon") && part.what != std::string_view("emotion") &&
          Covers(balloon, part.at))
        Tell(false, fmt::format("balloon covers its own {}", part.what));
    });
    const auto said = _Speaking.find(each.whose);
    Tell(each.whole && (said == _Speaking.end() || Letters(each.talk) == Letters(said->second)),
         "line is cut short in its balloon");
    for (const Seen& other : _Seen) {
      if (&other == &each) continue;
      other.ForEachPart([&](const Part& part) {
        if (part.what != std::string_view("emotion") && Covers(balloon, part.at))
          Tell(false, fmt::format("balloon covers {}'s {}", other.whose, part.what));
      });
    }
    // A unit off the screen's sides or bottom takes its balloon's tail and its name off the screen with it, and only
    // the balloon's edge may come in.
    const bool on = each.feet.x >= 0 && each.feet.x <= Screen::Size().x && each.feet.y >= 0;
    if (!each.tail) return Tell(!on, "balloon has no tail");
    if (!each.name) return Tell(!on || !each.style.name, "balloon is drawn without its name");
    const Rect& tail = *each.tail;
    const float x = tail.Center().x;
    const Rect& name = *each.name;
    const float aside = std::max({name.x - x, x - name.Max().x, 0.f});
    Tell(aside == 0, fmt::format("balloon's tail stands aside of its name ({:.0f} px)", aside));
    // Straight under the tail, the first name is its speaker's, and nothing of another's stands between them.
    const Rect head = each.Head();
    const Rect between{tail.x, head.Max().y, tail.width, tail.y - head.Max().y};
    std::optional<std::pair<float, std::string>> under;
    for (const Seen& other : _Seen) {
      if (&other == &each) continue;
      other.ForEachPart([&](const Part& part) {
        if (between.height > 0 && Covers(between, part.at))
          Tell(false, fmt::format("balloon stands over {}'s {}, between it and its name", other.whose, part.what));
        if (part.what == std::string_view("name") && part.at.x <= x && x <= part.at.Max().x &&
            part.at.Max().y <= tail.y + kPixel && (!under || part.at.Max().y > under->first))
          under = {part.at.Max().y, other.whose};
      });
    }
    Tell(!under || under->first < head.y,
         fmt::format("balloon's tail stands over {}'s name", under ? under->second : ""));
    const float apart = tail.y - head.Max().y - (each.townsman ? kAlarmRoom * Canvas::Scale() : 0);
    Tell(apart <= kGap, fmt::format("balloon stands apart from its name ({:.0f} px)", apart));
  }

  void LookAtTheEmotion(const Rect& emotion, const Rect& balloon) {
    const float aside = std::max({balloon.x - emotion.Center().x, emotion.Center().x - balloon.Max().x, 0.f});
    Tell(aside == 0, fmt::format("emotion stands aside of its balloon ({:.0f} px)", aside));
    // As high over the balloon's foot as four fifths of the balloon, or higher.
    const float under = balloon.y + balloon.height * 0.8f - kPixel - emotion.Center().y;
    Tell(under <= 0, fmt::format("emotion stands down on its balloon ({:.0f} px)", under));
  }

  const std::vector<Seen>& _Seen;
  const Seen& _Each;
  const std::map<std::string, std::string>& _Speaking;
  std::vector<std::string>& _Told;
};

std::vector<Seen> SeeAll() {
  std::vector<Seen> seen;
  if (!Camera::Main()) return seen;
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    if (unit && unit->TitleUI()) seen.push_back(SeenOf(*unit, *unit->TitleUI()));
  }
  return seen;
}

}  // namespace

std::optional<Rect> NameByItsHeight(const Unit2D& unit) {
  if (!Camera::Main() || !unit.TitleUI()) return std::nullopt;
  const Seen seen = SeenOf(unit, *unit.TitleUI());
  return seen.height;
}

const std::vector<std::string>& TitleBarWatch::Look(const std::map<std::string, std::string>& speaking) {
  _Now.clear();
  const std::vector<Seen> seen = SeeAll();
  for (const Seen& each : seen) Astray(seen, each, speaking, _Now).Look();
  const double now = Clock::UnscaledNow();
  if (_Start < 0) _Start = now;
  for (const Seen& a : seen) {
    if (a.balloon && std::ranges::find(_Spoke, a.whose) == _Spoke.end()) _Spoke.push_back(a.whose);
    // A townsman who stands all along says a line within the longest that he stays silent.
    if (a.idleDue > 0) {
      Idle& idle = _Idle.try_emplace(a.whose, Idle{.due = a.idleDue, .since = now}).first->second;
      if (!a.standing || a.balloon) idle.since = now;
      if (now - idle.since > idle.due + 0.5 && !idle.missed) idle.missed = now - _Start;
    }
    if (a.balloon && a.emotion && std::ranges::find(_Emoted, a.whose) == _Emoted.end()) _Emoted.push_back(a.whose);
  }
  ++_Frames;
  for (const std::string& told : _Now) {
    // "Mira's balloon stands apart from its name (30 px)": one fault, however far.
    const std::string what = told.substr(0, told.find(" ("));
    ++_Faults.try_emplace(what, Fault{.since = now - _Start, .far = told.substr(what.size())}).first->second.frames;
  }
  return _Now;
}

std::vector<std::string> TitleBarWatch::Told() const {
  std::vector<std::string> told;
  for (const auto& [whose, idle] : _Idle) {
    if (idle.missed)
      told.push_back(fmt::format("{}'s idle line fell due and was not drawn at {:.1f} s, silent over {:.1f} s", whose,
                                 *idle.missed, idle.due));
  }
  for (const auto& [what, seen] : _Faults) {
    told.push_back(
        fmt::format("{} at {:.1f} s{}, and at {} of {} frames", what, seen.since, seen.far, seen.frames, _Frames));
  }
  return told;
}

std::vector<std::string> TitleBarsAstray(const std::map<std::string, std::string>& speaking) {
  TitleBarWatch watch;
  return watch.Look(speaking);
}

}  // namespace farland
