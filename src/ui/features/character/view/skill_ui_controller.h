#pragma once

#include <cstdint>
#include <functional>

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subject.h"
#include "engine/scene/control.h"
#include "ui/features/character/view/skill_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class Effect;
class SkillDescription;
class SkillUIToolTip;
class SkillSimpleTooltip;

// The skills of the character's class at the right, in rows of order groups, under three tabs. While a skill is
// selected here, a tap on a quick slot puts it there.
class SkillUIController : public Window<SkillUIController, UIType::RIGHT> {
 public:
  void OpenSkillInven(bool open) { OnUI(open); }
  void ToggleSkillInven() { ToggleOpen(); }
  bool IsSkillUIOpen() const { return Opened(); }
  // Every group of the class, from the top, under the all tab.
  void ShowAllGroups();

  Ref<SkillSlot> SelectSkillSlot() const { return _SelectSkillSlot; }
  // Clearing it leaves the highlight; ClearSkillListSelected also clears that.
  void SetSelectSkillSlot(Ref<SkillSlot> slot);
  void ClearSkillListSelected();

  void ShowBrief(int32_t skillIndex);
  void HideBrief();
  void ShowDetail(int32_t skillIndex);
  void HideDetail();
  void OnHideDescription();
  void OnClickBtnDetail();
  // Rings the player with the reach of the selected skill, in nodes.
  void CheckAreaEffect(int32_t range);
  void HideSkillAreaEffect();
  void SkillUse(int32_t skillIndex);
  void SnapTo(int32_t skillIndex);
  void SnapToRow(int row);
  Ref<SkillSlot> GetSkillSlot(int32_t skillIndex) const;

  // Each listener runs once, at the next close. The tutorial keeps the window open with HoldOpen.
  Subject<int> ActionCloseSkillUI;
  bool IsSkillTooltipLock = false;

  // The facts of one skill; the window itself never opens it.
  SkillUIToolTip& FactSheet();

 private:
  void OnMessageAwake() override;
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;
  void MakeSkillList();
  void OnTab(int tapType, bool on);
  void SetScroll(float position);
  int TotalRows() const;
  void EachGroup(const std::function<void(OrderGroupUIView&)>& each) const;

  Control<SkillDescription> _SkillDescription{this, "SkillDescription"};
  Control<SkillSimpleTooltip> _SkillBrief{this, "SkillBrief"};
  Control<Button> _BtnDetail{this, "BtnDetail", &SkillUIController::OnClickBtnDetail};
  Control<Toggle> _ToggleAll{this, "ToggleAll"};
  Control<Toggle> _TogglePassive{this, "TogglePassive"};
  Control<Toggle> _ToggleActive{this, "ToggleActive"};

  Ref<Effect> skillAreaEffect;
  Ref<SkillSlot> _SelectSkillSlot;
  // By order group, made at the first opening and kept, as the character's class is.
  BoundList<OrderGroupUIView> _groupList{this, "SkillScroll", "ui/character/skill_group"};
};

}  // namespace farland
