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
#include "ui/framework/tutorial_event.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(SkillSlot);
FARLAND_COMPONENT(OrderGroupUIView);

void SkillSlot::SetSkillSlot(const TBL::FLM_Skill::Skill& kSkill) {
  _Skill = &kSkill;
  if (TableManager::GetApplyAbility(kSkill.AbilltyIndex)) {
    const bool badge = !IsNoneText(kSkill.SkillTpyeIconImg);
    _SkillType->Object().SetActive(badge);
    if (badge) VessaAddressableManager::SetImageSprite(_SkillType, "atlas_common", kSkill.SkillTpyeIconImg);
  }
  VessaAddressableManager::SetImageSprite(_SkillImg, "atlas_skill", kSkill.Icon);
}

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
  press.onPointerClick.Subscribe(this, [this] { SelectSkill(); });
  if (!_Skill) return;
  const auto index = static_cast<int32_t>(_Skill->Index);
  const float own = CharacterInfo::Instance()->CalculateCooltime(index, _Skill->CoolTimeGroup, *_Skill);
  if (currentCoolTime < own) coolTime = own;
  if (const auto remain = SkillManager::Instance()->RemainCoolTime(index)) {
    currentCoolTime = static_cast<float>(*remain);
  }
  CheckCoolTime();
}

// A timer rather than OnFrame, so that the count goes on while the window is closed.
void SkillSlot::CheckCoolTime() {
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
    _ClickEffect->SetActive(false);
    _ClickEffect->SetActive(true);
  }
  const float c = CharacterInfo::Instance()->CalculateCooltime(skillIndex, cooltimeGroup, *_Skill);
  SkillManager::Instance()->ExtendCoolTime(index, c);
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
    if (!quickSlots || !quickSlots->IsOpenQuickSetting()) window.ShowBrief(static_cast<int32_t>(_Skill->Index));
    if (const auto ability = TableManager::GetApplyAbility(_Skill->AbilltyIndex)) {
      int32_t range = ability->Range;
      const auto me = EntityManager::MyUnit();
      if (range < 1 && me) range = me->GetAttackRange();
      window.CheckAreaEffect(range);
    }
  } else if (enableUse) {
    DoSkillAction(static_cast<int32_t>(_Skill->Index));
  }
}

void SkillSlot::DoSkillAction(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  if (!skill || currentCoolTime > 0) return;
  if (const auto me = EntityManager::MyUnit()) me->RequestUseSkill(skill, false);
  SkillUIController::Instance()->SetSelectSkillSlot(nullptr);
}

void OrderGroupUIView::ConfigureSkills(const std::vector<const TBL::FLM_Skill::Skill*>& list) {
  for (const TBL::FLM_Skill::Skill* row : list) {
    const bool known = std::ranges::any_of(skillList, [&](const Ref<SkillSlot>& slot) { return slot->Skill() == row; });
    if (known) continue;
    SkillSlot& slot = Instantiate<SkillSlot>("ui/character/skill_slot", _Slots.Get());
    slot.Object().SetName(fmt::format("Skill_{}", row->Index));
    slot.SetSkillSlot(*row);
    skillList.emplace_back(&slot);
  }
  std::ranges::stable_sort(skillList, {}, [](const Ref<SkillSlot>& slot) { return slot->Skill()->Order; });
  for (size_t position = 0; position < skillList.size(); ++position) {
    skillList[position]->Object().SetSiblingIndex(static_cast<int>(position));
    skillList[position]->CheckEnable();
  }
}

void OrderGroupUIView::ConfigureType(int tapType) {
  bool any = false;
  for (const auto& slot : skillList) {
    const bool active = slot->Skill()->IsActiveSkill;
    const bool shown = tapType == 2 ? active : tapType == 1 ? !active : true;
    slot->Object().SetActive(shown);
    any = any || shown;
  }
  Object().SetActive(any);
}

void OrderGroupUIView::OnSelected(const SkillSlot* selected) {
  for (const auto& slot : skillList) {
    slot->OnSelected(selected && slot->Skill()->Index == selected->Skill()->Index);
  }
}

void OrderGroupUIView::SkillUse(int32_t skillIndex) {
  const auto row = TableManager::GetSkill(skillIndex);
  if (!row) return;
  for (const auto& slot : skillList) slot->NotifySkillUse(skillIndex, row->CoolTimeGroup);
}

int OrderGroupUIView::GetRowCount() const { return static_cast<int>((skillList.size() + kColumns - 1) / kColumns); }

int OrderGroupUIView::IsIncludeSkill(int32_t skillIndex) const {
  for (size_t k = 0; k < skillList.size(); ++k) {
    if (static_cast<int32_t>(skillList[k]->Skill()->Index) == skillIndex) {
      return static_cast<int>((k + 1 + kColumns - 1) / kColumns);
    }
  }
  return -1;
}

Ref<SkillSlot> OrderGroupUIView::FindSkill(int32_t skillIndex) const {
  const auto found = std::ranges::find_if(
      skillList, [&](const Ref<SkillSlot>& slot) { return static_cast<int32_t>(slot->Skill()->Index) == skillIndex; });
  return found == skillList.end() ? nullptr : *found;
}

}  // namespace farland
