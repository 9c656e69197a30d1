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
#include "engine/scene/random.h"
#include "world/effects/effect_manager.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

constexpr float kBreath = 0.1f;
// The head-up display's menu row along the top of the screen, in canvas units.
constexpr float kHudTopBand = 76;
// Between a balloon brought down and its speaker's marks, and between a balloon and the screen's sides.
constexpr float kBalloonAside = 28;
constexpr float kBalloonMargin = 8;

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
  Rect area = balloon.ScreenRect();
  area.x -= offset.x;
  area.y -= offset.y;
  const Vec2 screen = Screen::Size();
  Vec2 move(0);
  if (const float top = screen.y - kHudTopBand * scale; area.y + area.height > top) {
    move.y = top - (area.y + area.height);
    // Beside the head, toward the middle of the screen, rather than over the marks and the name.
    const float aside = area.width / 2 + kBalloonAside * scale;
    move.x = area.Center().x < screen.x / 2 ? aside : -aside;
  }
  const float margin = kBalloonMargin * scale;
  move.x = std::clamp(area.x + move.x, margin, std::max(margin, screen.x - margin - area.width)) - area.x;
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
