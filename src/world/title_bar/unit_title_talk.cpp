#include <algorithm>
#include <array>
#include <ranges>
#include <span>

#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/screen.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "world/effects/effect_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr float kBreath = 0.1f;
// Between a balloon and what it keeps clear of, and the screen's sides.
constexpr float kBalloonMargin = 8;
// Between a balloon's tail and either end of the balloon, in pixels: the tail's half width and the rounded corner.
constexpr float kTailInset = 26;
// Half the width of what a balloon's tail points along, down to its speaker, in pixels.
constexpr float kTailHalfWidth = 10;

// A line of at most this many characters stays on one line however little room its balloon finds.
constexpr int kOneLine = 11;
// The widths, in canvas units, to which a longer line is wrapped again, one after the other, where its balloon finds
// no room beside nor over its name at the width that the layout gives it: lines of about ten characters, then of
// about seven, which stand in the gap beside a neighbour's body.
constexpr std::array kNarrower{120.f, 90.f};
static_assert(kNarrower.size() + 1 == std::tuple_size_v<UnitTitleUI::BalloonSizes>);

// The candidate moves along each axis: none, and those that take a balloon just past each edge of what stands near.
constexpr size_t kMostMoves = 49;
using Moves = std::array<float, kMostMoves>;

// How far a balloon over its speaker's head may move aside with its tail still under it, pointing at the speaker.
float TailReach(const Rect& natural, float scale) { return std::max(natural.width / 2 - kTailInset * scale, 0.f); }

// How far apart two rects stand: 0 where they meet.
float Apart(const Rect& a, const Rect& b) {
  const float x = std::max({a.x - (b.x + b.width), b.x - (a.x + a.width), 0.f});
  const float y = std::max({a.y - (b.y + b.height), b.y - (a.y + a.height), 0.f});
  return std::hypot(x, y);
}

// Where a balloon's speaker stands on the screen.
struct Speaker {
  Vec2 feet{0};
  Rect name;             // with the bars that hang under it, which a balloon beside it stands beside as well
  float nameMiddle = 0;  // the height of the middle of the name itself
  Rect body;
};

// Whose words a tailless balloon seems: those of the name it stands by, its speaker's, only where it stands right
// beside it, nearer it than any of the others' names and marks (`heads`), level with none of them near it (where names
// stand one over another, a balloon beside two of them reads as either's), and neither on nor within its own height
// over another of the heads or another unit's body (`bodies`): just over someone's head, even one whose name is not
// drawn, it reads as theirs.
bool BesideItsSpeaker(const Rect& at, const Speaker& speaker, std::span<const Rect> heads, std::span<const Rect> bodies,
                      float margin) {
  const Rect& name = speaker.name;
  const float apart = Apart(at, name);
  if (apart > 1.5f * margin) return false;
  const auto onOrOver = [&](const Rect& other) {
    return Meets(at, {other.x, other.y, other.width, other.height + at.height});
  };
  const auto levelNear = [&](const Rect& other) {
    const float aside = std::max({other.x - (at.x + at.width), at.x - (other.x + other.width), 0.f});
    return aside < 3 * margin && other.y < at.y + at.height && at.y < other.y + other.height;
  };
  return std::ranges::none_of(
             heads, [&](const Rect& head) { return Apart(at, head) <= apart || levelNear(head) || onOrOver(head); }) &&
         std::ranges::none_of(bodies, [&](const Rect& body) { return body != speaker.body && onOrOver(body); });
}

// Where a balloon at `natural` is to move: the least move that takes it clear of the obstacles and keeps it within
// the screen and near its speaker: no lower than its feet,
// and aside no further than its tail can follow over the heads (far aside, it would stand over another's and read as
// theirs), or its own width where it comes down level with its speaker's name; there, tailless, it stands beside that
// name (BesideItsSpeaker). Over the heads it rises no more than its own height, stands on no other unit's body (one
// standing behind its speaker, whose name may stand higher or have given way, would seem to speak through it), and
// nothing of what it keeps clear of stands under its tail, between it and its speaker: its tail would point at that.
// Nothing when there is none.
std::optional<Vec2> BalloonMove(const Rect& natural, std::span<const Rect> obstacles, std::span<const Rect> heads,
                                std::span<const Rect> bodies, Vec2 screen, float scale, const Speaker& speaker) {
  const Vec2 feet = speaker.feet;
  const float nameMiddle = speaker.nameMiddle;
  const float margin = kBalloonMargin * scale;
  const float leftmost = std::max(margin - natural.x, -natural.width);
  const float rightmost = std::min(screen.x - margin - natural.width - natural.x, natural.width);
  const float lowest = std::max(margin, feet.y) - natural.y;
  const float highest = screen.y - margin - natural.height - natural.y;
  Moves xs{}, ys{};
  size_t xCount = 0, yCount = 0;
  const auto add = [](Moves& moves, size_t& count, float move) {
    if (count < moves.size()) moves[count++] = move;
  };
  add(xs, xCount, std::clamp(0.f, leftmost, std::max(leftmost, rightmost)));
  const float reach = TailReach(natural, scale);
  // The tail stays over its speaker where the balloon would stand.
  const float tailX = natural.Center().x;
  const float tailHalf = kTailHalfWidth * scale;
  add(xs, xCount, -reach);
  add(xs, xCount, reach);
  add(ys, yCount, std::clamp(0.f, lowest, std::max(lowest, highest)));
  // What stands within a balloon's size of it, brought within those bounds, may be stepped past.
  const Vec2 start(natural.x + xs[0], natural.y + ys[0]);
  Rect near{start.x - natural.width, start.y - natural.height, 3 * natural.width, 3 * natural.height};
  const auto stepPast = [&](const Rect& other) {
    if (!Meets(near, other)) return;
    add(xs, xCount, other.x - margin - natural.width - natural.x);
    add(xs, xCount, other.x + other.width + margin - natural.x);
    add(ys, yCount, other.y - margin - natural.height - natural.y);
    add(ys, yCount, other.y + other.height + margin - natural.y);
  };
  std::ranges::for_each(obstacles, stepPast);
  // What stands lower, down to its speaker's feet, that was not stepped past already.
  const auto stepPastDownToTheFeet = [&] {
    const Rect first = near;
    near.height += near.y - (feet.y - natural.height);
    near.y = feet.y - natural.height;
    for (const Rect& other : obstacles) {
      if (!Meets(first, other)) stepPast(other);
    }
  };
  const auto another = [&](const Rect& body) { return body != speaker.body; };
  const auto onABody = [&](const Rect& at) {
    return std::ranges::any_of(bodies | std::views::filter(another), [&](const Rect& body) { return Meets(at, body); });
  };
  // The length of the least move found clear of all else but on another unit's body.
  std::optional<float> onlyABody;
  const auto search = [&] {
    std::optional<Vec2> best;
    for (size_t x = 0; x < xCount; ++x) {
      for (size_t y = 0; y < yCount; ++y) {
        const Vec2 move(xs[x], ys[y]);
        if (best && glm::length(move) >= glm::length(*best)) continue;
        if (move.x < leftmost || move.x > rightmost || move.y < lowest || move.y > highest) continue;
        const bool tailed = natural.y + move.y >= nameMiddle;
        if (tailed && (std::abs(move.x) > reach || move.y > natural.height)) continue;
        const Rect at{natural.x + move.x, natural.y + move.y, natural.width, natural.height};
        const auto meets = [&](const Rect& area) {
          return std::ranges::any_of(obstacles, [&](const Rect& other) { return Meets(area, other); });
        };
        if (meets(at)) continue;
        if (tailed && move.y > 0 && meets({tailX - tailHalf, natural.y, 2 * tailHalf, move.y})) continue;
        if (!tailed && !BesideItsSpeaker(at, speaker, heads, bodies, margin)) continue;
        if (tailed && onABody(at)) {
          onlyABody = std::min(onlyABody.value_or(glm::length(move)), glm::length(move));
          continue;
        }
        best = move;
      }
    }
    return best;
  };
  std::optional<Vec2> best = search();
  // Only where a body stood in the way are the bodies' edges tried as well: a balloon that no body troubles stands
  // where the rest puts it.
  if (onlyABody && (!best || *onlyABody < glm::length(*best))) {
    for (const Rect& body : bodies | std::views::filter(another)) stepPast(body);
    best = search();
  }
  // Only where nothing near its natural place is clear are the edges of what stands lower, down to its speaker's
  // feet, tried as well: beside the name or the body under it.
  if (!best && near.y > feet.y - natural.height) {
    stepPastDownToTheFeet();
    best = search();
  }
  return best;
}

// Whether a unit's body stands where the speaker's stands, his covering the most of it: what covers him covers it too,
// and reads as his, whose name stands nearer.
bool WhereItsSpeakerStands(const Rect& body, const Speaker& speaker) {
  const Rect& his = speaker.body;
  const float x = std::min(body.x + body.width, his.x + his.width) - std::max(body.x, his.x);
  const float y = std::min(body.y + body.height, his.y + his.height) - std::max(body.y, his.y);
  return x > 0 && y > 0 && x * y >= body.width * body.height / 2;
}

// Where a balloon at `natural` is to move that finds no room by its speaker's name nor over the heads, however it is
// wrapped: tailless, just under the name, over its speaker's own body, which it covers while it shows rather than
// leave his line unseen. It keeps within the screen and clear of the obstacles, stands on no other unit's body but
// those that stand where he does, and on none of the heads nor just over one; it stands nearer his name than any of
// them. The least move aside that does so, or nothing.
std::optional<Vec2> BalloonOverItsSpeaker(const Rect& natural, std::span<const Rect> obstacles,
                                          std::span<const Rect> heads, std::span<const Rect> bodies, Vec2 screen,
                                          float scale, const Speaker& speaker) {
  const float margin = kBalloonMargin * scale;
  const Rect& name = speaker.name;
  const float y = name.y - margin - natural.height;
  if (y < margin) return std::nullopt;
  const auto onOrOver = [&](const Rect& at, const Rect& other) {
    return Meets(at, {other.x, other.y, other.width, other.height + at.height});
  };
  const auto fits = [&](float x) {
    const Rect at{x, y, natural.width, natural.height};
    if (x < margin || x + natural.width > screen.x - margin) return false;
    if (x >= name.x + name.width || name.x >= x + natural.width || !Meets(at, speaker.body)) return false;
    if (std::ranges::any_of(obstacles, [&](const Rect& other) { return Meets(at, other); })) return false;
    const float apart = Apart(at, name);
    const auto astray = [&](const Rect& head) { return Apart(at, head) <= apart || onOrOver(at, head); };
    const auto onAnother = [&](const Rect& body) {
      return body != speaker.body && !WhereItsSpeakerStands(body, speaker) && onOrOver(at, body);
    };
    return std::ranges::none_of(heads, astray) && std::ranges::none_of(bodies, onAnother);
  };
  // Under the middle of the name, or just past the edge of what stands beside it.
  std::optional<float> best;
  const auto consider = [&](float x) {
    if ((!best || std::abs(x - natural.x) < std::abs(*best - natural.x)) && fits(x)) best = x;
  };
  consider(name.Center().x - natural.width / 2);
  for (std::span<const Rect> near : {obstacles, heads, bodies}) {
    for (const Rect& other : near) {
      consider(other.x - margin - natural.width);
      consider(other.x + other.width + margin);
    }
  }
  if (!best) return std::nullopt;
  return Vec2(*best - natural.x, y - natural.y);
}

// A search for a balloon's room finds what it found before among the same: a balloon that stands still, or finds no
// room, is not searched for again at every frame.
void KeepSearchesAmong(UnitTitleUI::BalloonSearches& searches, std::span<const Rect> obstacles,
                       std::span<const Rect> heads, std::span<const Rect> bodies, Vec2 screen, float scale,
                       const Speaker& speaker) {
  const bool same = searches.feet == speaker.feet && searches.nameMiddle == speaker.nameMiddle &&
                    searches.name == speaker.name && searches.body == speaker.body && searches.screen == screen &&
                    searches.scale == scale && std::ranges::equal(searches.obstacles, obstacles) &&
                    std::ranges::equal(searches.heads, heads) && std::ranges::equal(searches.bodies, bodies);
  if (same) return;
  searches.feet = speaker.feet;
  searches.nameMiddle = speaker.nameMiddle;
  searches.name = speaker.name;
  searches.body = speaker.body;
  searches.screen = screen;
  searches.scale = scale;
  searches.obstacles.assign(obstacles.begin(), obstacles.end());
  searches.heads.assign(heads.begin(), heads.end());
  searches.bodies.assign(bodies.begin(), bodies.end());
  searches.found.clear();
}

}  // namespace

// Talk belongs to the bar's life and not to its object, which is hidden whenever the unit's body is.
void UnitTitleUI::AddTalk(std::string talk, float delayTime, bool isLoop) {
  if (!_ParentUnit2D) return;
  _Talking.Stop();
  _Talking = RunRoutine(&_Life, Talk(std::move(talk), delayTime, isLoop));
}

Routine UnitTitleUI::Talk(std::string talk, float delayTime, bool isLoop) {
  for (;;) {
    if (isLoop) co_await Seconds(kBreath);
    ShowBalloon(talk, Line::Said);
    co_await Seconds(delayTime);
    HideBalloon();
    if (!isLoop) co_return;
    co_await Seconds(delayTime);
  }
}

void UnitTitleUI::AddNPCTalk(const TBL::FLM_Unit::Unit& unit) {
  const auto lines = TableManager::GetSpeakList(unit.SpeakIndex);
  const auto isAuto = [](const auto& line) { return line->SpeakType == TBL::SpeakType_Auto; };
  if (!_ParentUnit2D || lines.empty() || !std::ranges::all_of(lines, isAuto)) return;
  _Talking.Stop();
  _Talking = RunRoutine(&_Life, TalkByItself(unit.SpeakIndex));
}

Routine UnitTitleUI::TalkByItself(uint32_t speakIndex) {
  // Each has its own pace, so that a town does not speak in chorus.
  const float extra = Random().Range(kBreath, static_cast<float>(TableManager::Vars()->Npc_Speak_MaxAddTime));
  const float interval = static_cast<float>(TableManager::Vars()->Npc_Speak_PlayTime);
  co_await Seconds(extra);
  for (uint32_t group = speakIndex;;) {
    const auto lines = TableManager::GetSpeakList(group);
    if (lines.empty()) co_return;
    const TBL::FLM_Unit::Speak line = *lines[Random().Range(0, static_cast<int>(lines.size()))];
    ShowBalloon(ToLocales(line.Locale), Line::Idle);
    co_await Seconds(interval + extra);
    HideBalloon();
    co_await Seconds(extra + static_cast<float>(line.ReplayTime));
    group = line.NextGroupId != 0 ? line.NextGroupId : speakIndex;
  }
}

// An emotion stands in the same column, so it moves over the balloon by itself.
void UnitTitleUI::ShowBalloon(std::string talk, Line line) {
  Made(&UnitTitleUI::_TalkBalloonObj);
  _BalloonLine = line;
  Wrap(0);
  _BalloonSizes = {};
  _BalloonSearches = {};
  if (_Talk) _Talk->SetText(std::move(talk));
  Show(_TalkBalloonObj, true);
  if (_TalkBalloonObj) PlateSpacing::TrackBalloon(*this, true);
}

void UnitTitleUI::HideBalloon() {
  Show(_TalkBalloonObj, false);
  _BalloonRises = Rising::No;
  Wrap(0);
  _BalloonSizes = {};
  _BalloonSearches = {};
  PlateSpacing::TrackBalloon(*this, false);
  if (_TalkBalloonObj) _TalkBalloonObj->SetLocalPosition(Vec3(0));
  if (_TalkBalloonPointObj) _TalkBalloonPointObj->SetLocalPosition(_PointPlace);
  Show(_TalkBalloonPointObj, true);
}

void UnitTitleUI::Wrap(size_t narrowed) {
  if (narrowed == _BalloonNarrowed || !_Talk || !_Talk->Object().Parent()) return;
  RectTransform& box = RectTransform::Of(*_Talk->Object().Parent());
  if (_BalloonNarrowed == 0) _BalloonWidth = box.Rules().MaxSize.x;
  _BalloonNarrowed = narrowed;
  const float width = narrowed == 0 ? _BalloonWidth : std::min(kNarrower[narrowed - 1], _BalloonWidth);
  box.EditRules([width](LayoutRules& rules) { rules.MaxSize.x = width; });
}

Vec2 UnitTitleUI::WrappedSize(size_t narrowed) {
  std::optional<Vec2>& size = _BalloonSizes[narrowed];
  if (size) return *size;
  Wrap(narrowed);
  const Rect natural = NaturalBalloon();
  size = _Talk->IsTruncated() ? Vec2(0) : Vec2(natural.width, natural.height);
  return *size;
}

Rect UnitTitleUI::NaturalBalloon() const {
  const Vec2 offset = Vec2(_TalkBalloonObj->LocalPosition()) * Canvas::Scale();
  Rect natural = RectTransform::Of(*_TalkBalloonObj).ScreenRect();
  natural.x -= offset.x;
  natural.y -= offset.y;
  return natural;
}

Rect UnitTitleUI::RisingBalloon() const {
  if (_BalloonRises != Rising::Yes || !IsShown(_TalkBalloonObj)) return {};
  // With the margin that it keeps from the screen's sides and top.
  const float margin = kBalloonMargin * Canvas::Scale();
  const Rect natural = NaturalBalloon();
  return {natural.x - margin, natural.y, natural.width + 2 * margin, natural.height + margin};
}

void UnitTitleUI::PlaceBalloon(std::vector<Rect>& obstacles, std::span<const Rect> covers, std::span<const Rect> heads,
                               std::span<const Rect> bodies) {
  if (!_Seen.value_or(false) || !_Placed || !IsShown(_TalkBalloonObj)) return;
  // Its speaker's name gave way: the balloon would stand by nobody's name, and read as the nearest one's.
  if (_Base->ActiveSelf() && !_Drawn) {
    if (_BalloonRises == Rising::Yes) _BalloonRises = Rising::InVain;
    if (_BalloonGroup) _BalloonGroup->SetAlpha(0);
    return;
  }
  const float scale = Canvas::Scale();
  const Vec2 screen = Screen::Size();
  // The speaker stands beyond the screen's edge, or the middle of its body under a panel: a balloon would speak for
  // nobody seen.
  const Vec2 feet = Vec2(*_Placed) * scale;
  const Vec2 body = BodyPoint(0.5f).value_or(feet);
  const bool hidden = std::ranges::any_of(covers, [&](const Rect& cover) { return cover.Contains(body); });
  if (hidden || !Rect{0, 0, screen.x, screen.y}.Contains(feet)) {
    if (_BalloonGroup) _BalloonGroup->SetAlpha(0);
    return;
  }
  // Over the heads, or level with its speaker's name as the name stands now: its foot below the name's middle. Just
  // over the name's top it would stand over the heads as well, tailless and far aside.
  const Rect name = RectTransform::Of(*_Plate).ScreenRect();
  const float nameMiddle = name.Center().y;
  const Rect head = _IsOnHpBar && IsShown(_HpMpObj) ? name.Union(RectTransform::Of(*_HpMpObj).ScreenRect()) : name;
  const Speaker speaker{.feet = feet, .name = head, .nameMiddle = nameMiddle, .body = BodyRect()};
  KeepSearchesAmong(_BalloonSearches, obstacles, heads, bodies, screen, scale, speaker);
  const auto find = [&](const Rect& natural, bool overItsSpeaker) {
    for (const auto& found : _BalloonSearches.found) {
      if (found.natural == natural && found.overItsSpeaker == overItsSpeaker) return found.move;
    }
    std::optional<Vec2> move;
    if (overItsSpeaker) {
      move = BalloonOverItsSpeaker(natural, obstacles, heads, bodies, screen, scale, speaker);
    } else {
      // Nor over its speaker: the column from the feet up to where the balloon would stand.
      const float tall = std::max(std::min(natural.y, screen.y) - feet.y, 0.f);
      obstacles.push_back({feet.x - tall / 4, feet.y, tall / 2, tall});
      move = BalloonMove(natural, obstacles, heads, bodies, screen, scale, speaker);
      obstacles.pop_back();
    }
    _BalloonSearches.found.push_back({natural, overItsSpeaker, move});
    return move;
  };
  Rect natural = NaturalBalloon();
  const Rect laid = natural;
  // Where it found no room either as its name stood or rising with it, a line longer than a few words is wrapped at
  // the width that the layout gives it where it finds room so, or else at the widest of the narrower ones where it
  // does, as the name now stands as it would.
  const auto wrappedToFit = [&](bool overItsSpeaker) -> std::optional<Vec2> {
    if (!_Talk || _Talk->CharacterCount() <= kOneLine) return find(laid, overItsSpeaker);
    for (size_t wrapped = 0; wrapped < _BalloonSizes.size(); ++wrapped) {
      const Vec2 size = WrappedSize(wrapped);
      if (size == Vec2(0)) continue;
      // It stands on its tail over the name's middle however it is wrapped.
      natural = {laid.Center().x - size.x / 2, laid.y, size.x, size.y};
      if (const std::optional<Vec2> found = find(natural, overItsSpeaker)) {
        Wrap(wrapped);
        return found;
      }
    }
    Wrap(0);
    return std::nullopt;
  };
  std::optional<Vec2> room;
  if (_BalloonRises != Rising::InVain) {
    room = find(natural, false);
  } else if (!(room = wrappedToFit(false)) && _BalloonLine == Line::Said) {
    // Where none of those finds room by the name or over the heads, a line said in chat takes the first that finds
    // room over its speaker.
    room = wrappedToFit(true);
  }
  if (_BalloonGroup) _BalloonGroup->SetAlpha(room ? 1 : 0);
  // Where it finds no room, its name rises with it over the names above, from the next settling on; where it finds
  // none so either, the name stands as it would again, and the balloon, finding no room even over its speaker or a
  // townsman's idle line, is not drawn while it shows.
  if (!room) {
    _BalloonRises = _BalloonRises == Rising::No ? Rising::Yes : Rising::InVain;
    return;
  }
  obstacles.push_back({natural.x + room->x, natural.y + room->y, natural.width, natural.height});
  const Vec3 place(glm::round(*room) / scale, 0);
  // Over the heads its tail stays under it over its speaker; brought down beside the speaker, it points at nobody. The
  // name may have moved under a balloon that stays.
  Show(_TalkBalloonPointObj, natural.y + room->y >= nameMiddle);
  if (place == _TalkBalloonObj->LocalPosition()) return;
  _TalkBalloonObj->SetLocalPosition(place);
  if (_TalkBalloonPointObj) _TalkBalloonPointObj->SetLocalPosition(_PointPlace - Vec3(place.x, 0, 0));
}

void UnitTitleUI::PlayEmotion(int32_t index) {
  const auto row = TableManager::GetSystemEmotion(index);
  if (!row || !_EmotionParent || !_ParentUnit2D) return;
  ShowEffect(row->EmoticonEffect, *_EmotionParent, &UnitTitleUI::_emotionInst);
}

void UnitTitleUI::ShowEffect(const std::string& name, SceneObject& stage, Ref<Effect> UnitTitleUI::*slot) {
  const Owner life(&_Life);
  EffectManager::CreateEffectAsync(name, Vec3(0), stage, 0, false, [this, life, slot](const Ref<Effect>& effect) {
    if (!effect) return;
    if (!life) return effect->DoDestory();
    if (const auto earlier = std::exchange(this->*slot, effect)) earlier->DoDestory();
    effect->Object().SetLocalPosition(Vec3(0));
    const Ref<EffectUI> animated = effect.As<EffectUI>();
    if (!animated || !animated->GetAnimator()) return;
    const int loops = std::max(animated->GetLoopTime(), 1);
    effect->SetDestroyTime(animated->GetAnimator()->StateLength() * static_cast<float>(loops));
  });
}

}  // namespace farland
