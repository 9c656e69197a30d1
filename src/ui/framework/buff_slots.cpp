/*
 * Draws buff icons: a running one with its shade, stacks and countdown, and a presented one that
 * only answers presses. A running slot is used over and over: InitBuff fills it from the buff's
 * table row and ends in UpdateBuff, which later reports reach directly, and RemoveBuff frees it.
 * CheckUpdate draws from the fields that these calls leave behind, so they must be set before it
 * runs.
 */
#include "ui/framework/buff_slots.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "rules/classifications.h"
#include "ui/framework/tooltip_manager.h"

namespace farland {
namespace {

constexpr float kBlinkSeconds = 0.25f;

bool IsFinishing(int32_t seconds) { return seconds > 0 && seconds <= 3; }

}  // namespace

FARLAND_COMPONENT(BuffSlotView);
FARLAND_COMPONENT(BaseBuffSlot);

BuffSlotView::BuffSlotView() : _CoolTimeImage(this, "Elapsed"), _remainTime(this, "Countdown") {}

void BuffSlotView::InitBuff(int32_t buffIndex, int32_t remainTime, uint8_t overlapCount, uint8_t lifeCount) {
  _BuffIndex = buffIndex;
  const auto row = TableManager::GetApplyAbility(buffIndex);
  if (!row) return SetActive(false);
  durationTime = row->LifeTime;
  buffType = row->BuffType;
  ShowRow(*row);
  // Clears the shade of the slot's last buff, since CheckUpdate may leave it untouched, as it does
  // for a passive buff with time left.
  _CoolTimeImage->SetFillAmount(0);
  UpdateBuff(remainTime, overlapCount, lifeCount);
}

void BuffSlotView::UpdateBuff(int32_t remainTime, uint8_t overlapCount, uint8_t lifeCount) {
  RemainTime = remainTime;
  // One that came with no time left shows only when the server renews it.
  if (remainTime != 0) SetActive(true);
  ShowStacks(overlapCount, lifeCount);
  _remainTime->SetText(IsFinishing(remainTime) ? std::to_string(remainTime) : "");
  CheckUpdate();
}

void BuffSlotView::RemoveBuff() {
  _BuffIndex = -1;
  RemainTime = 0;
  SetActive(false);
}

void BuffSlotView::CheckUpdate() {
  if (RemainTime < 0) return _CoolTimeImage->SetFillAmount(0);
  if (!ActiveSelf() || FLM_Extentions::IsPassive(buffType)) return;
  // The shade grows as time runs out: with 15 of 60 seconds left it covers 1 - 15/60 = 0.75. A
  // duration of 0 would divide by zero.
  if (durationTime > 0) {
    _CoolTimeImage->SetFillAmount(1 - static_cast<float>(RemainTime) / static_cast<float>(durationTime));
  }
  if (IsFinishing(RemainTime)) OnBuffFinishingEffect();
}

void BuffSlotView::OnBuffFinishingEffect() {
  // A fade still running from an earlier call would go on changing the alpha against this one.
  KillTweens(*_remainTime);
  _remainTime->SetAlpha(1);
  _remainTime->FadeTo(0, kBlinkSeconds).OnComplete(this, [this] { _remainTime->FadeTo(1, kBlinkSeconds); });
}

BaseBuffSlot::BaseBuffSlot() : image(this, "BuffIcon") {}

void BaseBuffSlot::SettingBuff(int32_t buffIndex) {
  // Without a row the old picture stays, but ApplyAbility is empty and TakesPress refuses the
  // press.
  ApplyAbility = TableManager::GetApplyAbility(buffIndex);
  if (ApplyAbility) VessaAddressableManager::SetImageSprite(image, "atlas_skill", ApplyAbility->BuffIcon);
}

bool BaseBuffSlot::TakesPress() const { return ApplyAbility && ApplyAbility->Index != 0; }

void BaseBuffSlot::OnPointerDown(const PointerEvent&) { TooltipManager::ShowLongTouchProgressObject(Object()); }

void BaseBuffSlot::OnPointerUp(const PointerEvent&) { TooltipManager::HideLongTouchProgress(); }

bool BaseBuffSlot::OnLongPress(const PointerEvent&) {
  LongPointerDown();
  return true;
}

}  // namespace farland
