#include <array>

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
#include "engine/scene/engine.h"
#include "engine/scene/random.h"
#include "ui/framework/world_text_cover.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr float kBreath = 0.1f;
// Between a balloon brought down and its speaker's marks, and between a balloon and the screen's sides.
constexpr float kBalloonAside = 28;
constexpr float kBalloonMargin = 8;

// The balloons placed so far in this frame: a later one keeps clear of them as it does of the panels.
std::vector<Rect>& BalloonsPlaced() {
  struct Placed {
    int64_t frame = -1;
    std::vector<Rect> rects;
  };
  Placed& placed = EngineLocal<Placed>();
  if (placed.frame != Clock::Frame()) {
    placed.frame = Clock::Frame();
    placed.rects.clear();
  }
  return placed.rects;
}

bool Meets(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The least move that takes `at` out of the cover: down, or sideways while that stays within the screen's sides.
Vec2 OutOf(const Rect& at, const Rect& cover, Vec2 screen, float margin) {
  const std::array<Vec2, 3> moves{Vec2(0, cover.y - margin - (at.y + at.height)),
                                  Vec2(cover.x - margin - (at.x + at.width), 0),
                                  Vec2(cover.x + cover.width + margin - at.x, 0)};
  Vec2 best = moves[0];
  for (const Vec2& move : moves) {
    const bool within = at.x + move.x >= margin && at.x + at.width + move.x <= screen.x - margin;
    if (within && glm::length(move) < glm::length(best)) best = move;
  }
  return best;
}

// Where a balloon at `natural` is to move so that it stands clear of the covers and within the screen's sides. One
// brought down comes beside its speaker's head, toward the middle of the screen, rather than over the marks and the
// name.
Vec2 BalloonMove(const Rect& natural, const std::vector<Rect>& covers, Vec2 screen, float scale) {
  const float margin = kBalloonMargin * scale;
  Rect at = natural;
  const auto clampSides = [&] { at.x = std::clamp(at.x, margin, std::max(margin, screen.x - margin - at.width)); };
  const auto clear = [&](bool aside) {
    for (size_t tries = 0; tries < 2 * covers.size(); ++tries) {
      const auto met = std::ranges::find_if(covers, [&](const Rect& cover) { return Meets(at, cover); });
      if (met == covers.end()) return;
      const Vec2 step = OutOf(at, *met, screen, margin);
      at.x += step.x;
      at.y += step.y;
      if (aside && step.y < 0) {
        at.x += (natural.Center().x < screen.x / 2 ? 1 : -1) * (natural.width / 2 + kBalloonAside * scale);
        aside = false;
        clampSides();
      }
    }
  };
  clampSides();
  clear(true);
  return at.Min() - natural.Min();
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
    ShowBalloon(talk);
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
    ShowBalloon(ToLocales(line.Locale));
    co_await Seconds(interval + extra);
    HideBalloon();
    co_await Seconds(extra + static_cast<float>(line.ReplayTime));
    group = line.NextGroupId != 0 ? line.NextGroupId : speakIndex;
  }
}

// An emotion stands in the same column, so it moves over the balloon by itself.
void UnitTitleUI::ShowBalloon(std::string talk) {
  if (_Talk) _Talk->SetText(std::move(talk));
  Show(_TalkBalloonObj, true);
}

void UnitTitleUI::HideBalloon() {
  Show(_TalkBalloonObj, false);
  if (_TalkBalloonObj) _TalkBalloonObj->SetLocalPosition(Vec3(0));
  Show(_TalkBalloonPointObj, true);
}

void UnitTitleUI::KeepBalloonInView() {
  RectTransform& balloon = RectTransform::Of(*_TalkBalloonObj);
  const float scale = Canvas::Scale();
  const Vec2 offset = Vec2(_TalkBalloonObj->LocalPosition()) * scale;
  Rect natural = balloon.ScreenRect();
  natural.x -= offset.x;
  natural.y -= offset.y;
  const Vec2 screen = Screen::Size();
  std::vector<Rect> covers = WorldTextCover::ShownCovers();
  covers.push_back({0, screen.y, screen.x, natural.height});  // above the screen
  std::vector<Rect>& placed = BalloonsPlaced();
  covers.insert(covers.end(), placed.begin(), placed.end());
  // Nor does one come down over the player's own name.
  const Ref<Unit2D> me = EntityManager::MyUnit();
  if (const Ref<UnitTitleUI> mine = me && me.Get() != _ParentUnit2D.Get() ? me->TitleUI() : nullptr) {
    if (const auto footprint = mine->Footprint()) covers.push_back(footprint->Plate);
  }
  const Vec2 move = BalloonMove(natural, covers, screen, scale);
  placed.push_back({natural.x + move.x, natural.y + move.y, natural.width, natural.height});
  const Vec3 place(glm::round(move) / scale, 0);
  if (place == _TalkBalloonObj->LocalPosition()) return;
  _TalkBalloonObj->SetLocalPosition(place);
  // Beside the head it points at nobody.
  Show(_TalkBalloonPointObj, move.y == 0);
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
