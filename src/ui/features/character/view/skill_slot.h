#pragma once

#include <cstdint>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/bound_list.h"

namespace farland {

// One skill of the skill window: greyed while unlearned, shaded while it cools down. A tap selects it, a second tap
// uses it, and a long press describes it.
class SkillSlot : public Component {
 public:
  // Named Skill_N after its skill: the tutorial finds it by that name.
  void SettingView(const TBL::FLM_Skill::Skill* skill);
  // Binds the slot to the skill and loads its pictures.
  void SetSkillSlot(const TBL::FLM_Skill::Skill& kSkill);
  const TBL::FLM_Skill::Skill* Skill() const { return _Skill; }
  // Whether the character has learned it.
  void CheckEnable();
  bool EnableUse() const { return enableUse; }
  void OnSelected(bool value) { _Selected->SetActive(value); }
  void SelectSkill();
  void DoSkillAction(int32_t skillIndex);
  void NotifySkillUse(int32_t skillIndex, int32_t cooltimeGroup);
  float CurrentCoolTime() const { return currentCoolTime; }

 private:
  void OnStart() override;
  void CheckCoolTime();

  Control<Image> _SkillImg{this, "SkillImg"};
  Control<Image> _SkillType{this, "SkillType"};
  Control<SceneObject> _Selected{this, "Selected"};
  Control<Image> _CoolTime{this, "CoolTime"};
  Control<SceneObject> _ClickEffect{this, "ClickEffect"};
  const TBL::FLM_Skill::Skill* _Skill = nullptr;
  float coolTime = 0;
  float currentCoolTime = 0;
  bool enableUse = false;
  Subscription _Countdown;
};

// The skills of one order group, in a grid, by their order.
class OrderGroupUIView : public Component {
 public:
  void SettingView(const std::vector<const TBL::FLM_Skill::Skill*>& skills);
  // Greys the skills that the character has not learned.
  void CheckEnable() const;
  // 0 all, 1 passive, 2 active. Hides the group when it has nothing left to show.
  void ConfigureType(int tapType);
  void OnSelected(const SkillSlot* selected);
  void SkillUse(int32_t skillIndex);
  int GetRowCount() const;
  // The 1-based row of the skill, or -1.
  int IsIncludeSkill(int32_t skillIndex) const;
  Ref<SkillSlot> FindSkill(int32_t skillIndex) const;

 private:
  static constexpr int kColumns = 4;

  BoundList<SkillSlot> _Skills{this, "Slots", "ui/character/skill_slot"};
};

}  // namespace farland
