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
#include "support/strings.h"
#include "world/effects/effect_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr float kBreath = 0.1f;
// Between a balloon's tail and either end of the balloon, in canvas units: the tail's half width and the rounded
// corner.
constexpr float kTailInset = 26;
// As many as the longest line that the chat's input takes fills.
constexpr int kMostLines = 8;

// A balloon never holds more than kMostLines lines, so that it shows whole: the breaks of a line that would need more
// read as spaces, from its last one back.
void SetTalk(Text& text, std::string talk) {
  const LayoutRules& panel = RectTransform::Of(*text.Object().Parent()).Rules();
  const float width = panel.MaxSize.x - panel.Padding.Total().x;
  const float most = std::ceil(text.FontSize() * kLineHeight * kMostLines);
  text.SetText(talk);
  for (size_t at = talk.rfind('\n'); at != std::string::npos && text.ContentHeight(width) > most;
       at = talk.rfind('\n', at)) {
    talk[at] = ' ';
    text.SetText(talk);
  }
}

}  // namespace

// Talk belongs to the bar's life and not to its object, which is hidden whenever the unit's body is. A line with
// nothing to show leaves the balloon as it is; the chat keeps the line as it came.
void UnitTitleUI::AddTalk(std::string talk, float delayTime, bool isLoop) {
  talk = WithoutBlankLines(talk);
  if (!_ParentUnit2D || talk.empty()) return;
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

// The emotion stands over the balloon in the same column, so it moves over it by itself.
void UnitTitleUI::ShowBalloon(std::string talk) {
  Made(&UnitTitleUI::_TalkBalloonObj);
  if (_Talk) SetTalk(*_Talk, std::move(talk));
  Show(_TalkBalloonObj, true);
  TrackPlate();
}

void UnitTitleUI::HideBalloon() {
  Show(_TalkBalloonObj, false);
  PlaceBalloon(0);
  TrackPlate();
}

// Its tail stays over its speaker, who must stand on the screen for the balloon to come in from the side.
void UnitTitleUI::AddBalloon(PlateFootprint& plate, float scale) const {
  // An emotion whose time ended this frame is gone by the time the frame is drawn.
  const bool emotes = _emotionInst && _emotionInst->Object().ActiveSelf() && !_emotionInst->Object().Condemned();
  if (emotes && _EmotionParent) plate.Emotion = RectTransform::Of(*_EmotionParent).ScreenRect();
  if (!IsShown(_TalkBalloonObj)) return;
  const float aside = _TalkBalloonObj->LocalPosition().x * scale;
  plate.Balloon = RectTransform::Of(*_TalkBalloonObj).ScreenRect();
  plate.Balloon.x -= aside;
  const bool seen = plate.Feet.x >= 0 && plate.Feet.x <= Screen::Size().x;
  plate.Reach = seen ? std::max(plate.Balloon.width / 2 - kTailInset * scale, 0.f) : 0;
}

void UnitTitleUI::PlaceBalloon(float aside) {
  if (!_TalkBalloonObj) return;
  // Most balloons stand where their bars put them, every frame.
  const Vec3 place(aside == 0 ? 0.f : std::round(aside) / Canvas::Scale(), 0, 0);
  if (place == _TalkBalloonObj->LocalPosition()) return;
  _TalkBalloonObj->SetLocalPosition(place);
  if (_TalkBalloonPointObj) _TalkBalloonPointObj->SetLocalPosition(_PointPlace - place);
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
