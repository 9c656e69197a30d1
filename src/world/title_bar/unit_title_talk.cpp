#include <algorithm>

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
// Between a balloon's tail and either end of the balloon, in canvas units: the tail's half width and the rounded
// corner.
constexpr float kTailInset = 26;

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
  if (_Talk) _Talk->SetText(std::move(talk));
  Show(_TalkBalloonObj, true);
  if (_TalkBalloonObj) PlateSpacing::TrackBalloon(*this, true);
}

void UnitTitleUI::HideBalloon() {
  Show(_TalkBalloonObj, false);
  PlateSpacing::TrackBalloon(*this, false);
  PlaceBalloon(Vec2(0), true);
}

Rect UnitTitleUI::NaturalBalloon() const {
  const Vec2 offset = Vec2(_TalkBalloonObj->LocalPosition()) * Canvas::Scale();
  Rect natural = RectTransform::Of(*_TalkBalloonObj).ScreenRect();
  natural.x -= offset.x;
  natural.y -= offset.y;
  return natural;
}

// Its tail stays over its speaker, who must stand on the screen for it to come in from the side.
std::optional<BalloonFootprint> UnitTitleUI::Balloon() const {
  if (!_Seen.value_or(false) || !_Placed || !IsShown(_TalkBalloonObj)) return std::nullopt;
  const Rect at = NaturalBalloon();
  const float feet = _Placed->x * Canvas::Scale();
  const bool seen = feet >= 0 && feet <= Screen::Size().x;
  return BalloonFootprint{.At = at,
                          .Reach = seen ? std::max(at.width / 2 - kTailInset * Canvas::Scale(), 0.f) : 0,
                          .Said = _BalloonLine == Line::Said};
}

// The tail stays where the layout puts it, over the speaker, as the balloon moves aside.
void UnitTitleUI::PlaceBalloon(Vec2 move, bool drawn) {
  if (_BalloonGroup) _BalloonGroup->SetAlpha(drawn ? 1 : 0);
  if (!_TalkBalloonObj) return;
  const Vec3 place(glm::round(move) / Canvas::Scale(), 0);
  if (place == _TalkBalloonObj->LocalPosition()) return;
  _TalkBalloonObj->SetLocalPosition(place);
  if (_TalkBalloonPointObj) _TalkBalloonPointObj->SetLocalPosition(_PointPlace - Vec3(place.x, 0, 0));
}

void UnitTitleUI::PlayEmotion(int32_t index) {
  const auto row = TableManager::GetSystemEmotion(index);
  if (!row || !_EmotionParent || !_ParentUnit2D) return;
  ShowEffect(row->EmoticonEffect, *_EmotionParent, &UnitTitleUI::_emotionInst);
}

void UnitTitleUI::ShowEffect(const std::string& name, SceneObject& stage, Ref<Effect> UnitTitleUI::*slot, Vec3 place) {
  const Owner life(&_Life);
  EffectManager::CreateEffectAsync(
      name, Vec3(0), stage, 0, false, [this, life, slot, place](const Ref<Effect>& effect) {
        if (!effect) return;
        if (!life) return effect->DoDestory();
        if (const auto earlier = std::exchange(this->*slot, effect)) earlier->DoDestory();
        effect->Object().SetLocalPosition(place);
        const Ref<EffectUI> animated = effect.As<EffectUI>();
        if (!animated || !animated->GetAnimator()) return;
        const int loops = std::max(animated->GetLoopTime(), 1);
        effect->SetDestroyTime(animated->GetAnimator()->StateLength() * static_cast<float>(loops));
      });
}

}  // namespace farland
