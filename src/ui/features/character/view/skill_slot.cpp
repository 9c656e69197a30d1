/*
 * Draws skills as slots in ordered groups and turns taps into selection and use. The first tap on
 * a slot selects it in the skill window, and a second one asks the player's unit to use the skill
 * if it is learned. When a skill is used, the group tells all its slots, and each works out what
 * cooldown that puts on its own skill. The slot counts this down itself, while SkillManager keeps
 * the remaining time so that a slot made later can pick it up. A group finds its slots by
 * position, so its items and rows must stay in the same order.
 */
#include "ui/features/character/view/skill_slot.h"

#include <algorithm>

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/framework/long_press.h"
#include "ui/framework/tooltip_manager.h"
#include "ui/framework/tutorial_event.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(SkillSlot);
FARLAND_COMPONENT(OrderGroupUIView);

void SkillSlot::SettingView(const TBL::FLM_Skill::Skill* skill) {
  Object().SetName(fmt::format("Skill_{}", skill->Index));
  SetSkillSlot(*skill);
}

void SkillSlot::SetSkillSlot(const TBL::FLM_Skill::Skill& kSkill) {
  // Keeps a pointer to the table's row rather than a copy, so the row must outlive the slot.
  _Skill = &kSkill;
  if (TableManager::GetApplyAbility(kSkill.AbilltyIndex)) {
    const bool badge = !IsNoneText(kSkill.SkillTpyeIconImg);
    _SkillType->Object().SetActive(badge);
    if (badge) VessaAddressableManager::SetImageSprite(_SkillType, "atlas_common", kSkill.SkillTpyeIconImg);
  }
  VessaAddressableManager::SetImageSprite(_SkillImg, "atlas_skill", kSkill.Icon);
}

// Must run again after a skill is learned, as the result is kept: it greys the icon and also
// decides whether a second tap may use the skill.
void SkillSlot::CheckEnable() {
  enableUse = _Skill && SkillManager::Instance()->IsLearned(static_cast<int32_t>(_Skill->Index));
  _SkillImg->SetGrey(!enableUse);
  _SkillImg->SetColor(enableUse ? kWhite : Color{0.6f, 0.6f, 0.65f, 1});
}

void SkillSlot::OnStart() {
  ObservableLongPointerTrigger& press = Object().GetOrAdd<ObservableLongPointerTrigger>();
  press.onLongPointerDown.Subscribe(this, [this] {
    if (_Skill) SkillUIController::Instance()->ShowDetail(static_cast<int32_t>(_Skill->Index));
  });
  press.onPointerDown.Subscribe(this, [this] {
    if (_Skill) TooltipManager::ShowLongTouchProgressObject(_SkillImg->Object());
  });
  press.onPointerUp.Subscribe(this, [this] {
    if (_Skill) TooltipManager::HideLongTouchProgress();
  });
  press.onPointerClick.Subscribe(this, [this] { SelectSkill(); });
  // The handlers are subscribed before this check and test _Skill themselves, so a slot that gets
  // its skill after the start still answers to presses.
  if (!_Skill) return;
  const auto index = static_cast<int32_t>(_Skill->Index);
  const float own = CharacterInfo::Instance()->CalculateCooltime(index, _Skill->CoolTimeGroup, *_Skill);
  // coolTime is the full length that the fill is measured against, currentCoolTime what is left of
  // it.
  if (currentCoolTime < own) coolTime = own;
  // Takes up a cooldown that began before this slot existed. With 3 of 12 seconds left the cover
  // starts at about a quarter.
  if (const auto remain = SkillManager::Instance()->RemainCoolTime(index)) {
    currentCoolTime = static_cast<float>(*remain);
  }
  CheckCoolTime();
}

// A timer rather than OnFrame, so that the count goes on while the window is closed.
void SkillSlot::CheckCoolTime() {
  // Each call takes off one frame's time, a direct call included. At zero the timer cancels
  // itself; while it is running a further call does not start a second one, which would count
  // twice as fast.
  currentCoolTime = std::max(currentCoolTime - Clock::Delta(), 0.f);
  _CoolTime->SetFillAmount(coolTime > 0 ? currentCoolTime / coolTime : 0);
  if (currentCoolTime <= 0) {
    _Countdown.Cancel();
  } else if (!_Countdown.Active()) {
    _Countdown = EveryFrame(this, [this] { CheckCoolTime(); });
  }
}

void SkillSlot::NotifySkillUse(int32_t skillIndex, int32_t cooltimeGroup) {
  if (!_Skill) return;
  const auto index = static_cast<int32_t>(_Skill->Index);
  if (skillIndex == index && skillIndex >= 0) {
    // Switching it off first restarts the effect when it is still showing from the last use.
    _ClickEffect->SetActive(false);
    _ClickEffect->SetActive(true);
  }
  // The used skill and its group are weighed against this slot's own skill, so using one skill can
  // also put others on cooldown.
  const float c = CharacterInfo::Instance()->CalculateCooltime(skillIndex, cooltimeGroup, *_Skill);
  SkillManager::Instance()->ExtendCoolTime(index, c);
  // Only a longer cooldown replaces the running one. With 5 seconds left a new one of 2 changes
  // nothing; with 1 left both values become 2 and the cover starts full again.
  if (currentCoolTime < c) {
    coolTime = currentCoolTime = c;
    CheckCoolTime();
  }
}

void SkillSlot::SelectSkill() {
  if (!_Skill) return;
  Publish(TutorialEvent{TutorialType::CLICKSKILL});
  SkillUIController& window = *SkillUIController::Instance();
  if (window.SelectSkillSlot() != this) {
    window.HideBrief();
    window.SetSelectSkillSlot(this);
    const auto quickSlots = QuickSlotController::Instance();
    // While the quick slots are being set up, the tap still selects the slot but shows no brief.
    if (!quickSlots || !quickSlots->IsOpenQuickSetting()) window.ShowBrief(static_cast<int32_t>(_Skill->Index));
    if (const auto ability = TableManager::GetApplyAbility(_Skill->AbilltyIndex)) {
      int32_t range = ability->Range;
      const auto me = EntityManager::MyUnit();
      // An ability without a range of its own uses the attack range of the player's unit; without
      // a unit the value stays below 1.
      if (range < 1 && me) range = me->GetAttackRange();
      window.CheckAreaEffect(range);
    }
  } else if (enableUse) {
    DoSkillAction(static_cast<int32_t>(_Skill->Index));
  }
}

void SkillSlot::DoSkillAction(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  // On cooldown the tap is dropped and the slot stays selected. Otherwise the selection is
  // cleared, so the next use takes two taps again.
  if (!skill || currentCoolTime > 0) return;
  if (const auto me = EntityManager::MyUnit()) me->RequestUseSkill(skill, false);
  SkillUIController::Instance()->SetSelectSkillSlot(nullptr);
}

void OrderGroupUIView::SettingView(const std::vector<const TBL::FLM_Skill::Skill*>& skills) {
  std::vector<const TBL::FLM_Skill::Skill*> ordered = skills;
  // Stable, so skills with equal Order keep the sequence in which they were passed.
  std::ranges::stable_sort(ordered, {}, &TBL::FLM_Skill::Skill::Order);
  _Skills.Show(ordered);
  CheckEnable();
}

void OrderGroupUIView::CheckEnable() const {
  for (int k = 0; k < _Skills.Count(); ++k) _Skills.RowAt(k)->CheckEnable();
}

void OrderGroupUIView::ConfigureType(int tapType) {
  bool any = false;
  for (int k = 0; k < _Skills.Count(); ++k) {
    const bool active = _Skills.Items()[k]->IsActiveSkill;
    // 2 keeps active skills, 1 the others, and any other value shows everything. A group left with
    // no visible slot hides itself as well.
    const bool shown = tapType == 2 ? active : tapType == 1 ? !active : true;
    _Skills.RowAt(k)->Object().SetActive(shown);
    any = any || shown;
  }
  Object().SetActive(any);
}

void OrderGroupUIView::OnSelected(const SkillSlot* selected) {
  for (int k = 0; k < _Skills.Count(); ++k) {
    // A null selection clears the mark on all rows. A selected slot must hold a skill, since its
    // Index is read.
    _Skills.RowAt(k)->OnSelected(selected && _Skills.Items()[k]->Index == selected->Skill()->Index);
  }
}

void OrderGroupUIView::SkillUse(int32_t skillIndex) {
  const auto row = TableManager::GetSkill(skillIndex);
  if (!row) return;
  for (int k = 0; k < _Skills.Count(); ++k) _Skills.RowAt(k)->NotifySkillUse(skillIndex, row->CoolTimeGroup);
}

// Rounds up, so a partly filled row counts: with 4 columns, 9 skills give (9 + 3) / 4 = 3 rows.
int OrderGroupUIView::GetRowCount() const { return (_Skills.Count() + kColumns - 1) / kColumns; }

// Gives the grid row counted from 1, or -1 if the group lacks the skill. With 4 columns the sixth
// skill is at position 5, and 5 / 4 + 1 = 2. Slots hidden by ConfigureType still count.
int OrderGroupUIView::IsIncludeSkill(int32_t skillIndex) const {
  const auto& skills = _Skills.Items();
  const auto found = std::ranges::find(
      skills, skillIndex, [](const TBL::FLM_Skill::Skill* skill) { return static_cast<int32_t>(skill->Index); });
  return found == skills.end() ? -1 : static_cast<int>((found - skills.begin()) / kColumns) + 1;
}

Ref<SkillSlot> OrderGroupUIView::FindSkill(int32_t skillIndex) const {
  const auto& skills = _Skills.Items();
  const auto found = std::ranges::find(
      skills, skillIndex, [](const TBL::FLM_Skill::Skill* skill) { return static_cast<int32_t>(skill->Index); });
  return found == skills.end() ? nullptr : _Skills.RowAt(static_cast<int>(found - skills.begin()));
}

}  // namespace farland
