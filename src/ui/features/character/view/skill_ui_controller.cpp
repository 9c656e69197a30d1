/*
 * Runs the skill window: it builds the skill groups at an opening, filters them by tab, tracks the
 * one selected slot and decides which description is on show. Taps, casts and tutorial requests
 * arrive as subscriptions and are mostly passed on to every group through EachGroup. The selection
 * drives the detail button and the return from the full description to the brief. Opening and
 * closing both reset the selection, the descriptions and the area ring, so nothing carries over
 * from one visit to the next.
 */
#include "ui/features/character/view/skill_ui_controller.h"

#include <algorithm>
#include <ranges>

#include "data/state/skill_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/action_button.h"
#include "foundation/facts.h"
#include "rules/skill_rules.h"
#include "ui/features/character/view/skill_slot.h"
#include "ui/features/character/view/skill_tooltips.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/tutorial_event.h"
#include "world/effects/effect.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
FARLAND_COMPONENT(SkillUIController);

void SkillUIController::OnMessageAwake() {
  Hear<ComboSkillCast>(this, [this] { SetSelectSkillSlot(nullptr); });
  // Answers with the slot's object for the skill asked about, or null when no group holds it, as
  // before the groups are first made.
  AnswerShowing(this, Showing::Skill, [this](int32_t skillIndex) {
    const auto slot = GetSkillSlot(skillIndex);
    return slot ? Ref<SceneObject>(slot->Object()) : nullptr;
  });
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    if (held.hold == TutorialHold::SkillWindowOpen) HoldOpen(held.on);
    // Locks only the full description, which ShowDetail checks; the brief still appears.
    if (held.hold == TutorialHold::SkillTooltips) IsSkillTooltipLock = held.on;
  });
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask == TutorialAsk::SnapSkillsTo) SnapTo(asked.index);
    if (asked.ask == TutorialAsk::ShowAllSkillGroups) ShowAllGroups();
  });
}

// The tab numbers are the ones ConfigureType takes. ShowAllGroups relies on the first of these
// subscriptions when it switches the all tab on.
void SkillUIController::OnMessageStart() {
  _ToggleAll->Changed.Subscribe(this, [this](bool on) { OnTab(0, on); });
  _TogglePassive->Changed.Subscribe(this, [this](bool on) { OnTab(1, on); });
  _ToggleActive->Changed.Subscribe(this, [this](bool on) { OnTab(2, on); });
  SkillManager::Instance()->SkillUseSubject().Subscribe(this, [this](int32_t skill) { SkillUse(skill); });
}

void SkillUIController::MakeSkillList() {
  // Every opening lists all the skills, whatever tab was left on: the tabs only show and hide slots. The groups stay,
  // and each opening greys again the skills not learned.
  if (!_groupList.Empty()) return EachGroup([](OrderGroupUIView& group) { group.CheckEnable(); });
  const TBL::ClassType own = TableManager::GetClassTypeByUnitIndex(UserInfo::Instance()->SelectCharType);
  // The order keys serve only to group and sort; each view receives just its group's skills. If
  // the class yields no groups the list stays empty, and the next opening tries again.
  const auto groups = ClassSkillGroups(own);
  _groupList.Show(groups | std::views::values);
}

void SkillUIController::EachGroup(const std::function<void(OrderGroupUIView&)>& each) const {
  for (int index = 0; index < _groupList.Count(); ++index) each(*_groupList.RowAt(index));
}

void SkillUIController::ShowAllGroups() {
  // Setting a toggle that is already on brings no change to react to, so the tab's work is called
  // directly. Otherwise switching it on reaches OnTab through the Changed subscription.
  if (_ToggleAll->IsOn()) {
    OnTab(0, true);
  } else {
    _ToggleAll->SetOn(true);
  }
}

// The groups must exist before ShowAllGroups, since a tab acts on the groups that are there.
// Clearing the selection first does no harm at the first opening, when EachGroup has nothing to
// visit.
void SkillUIController::OnOpened() {
  ClearSkillListSelected();
  MakeSkillList();
  HideBrief();
  HideDetail();
  HideSkillAreaEffect();
  ShowAllGroups();
  if (const auto quickSlots = QuickSlotController::Instance()) quickSlots->OnInsertOkEffect(true);
  Publish(TutorialEvent{TutorialType::OPENSKILLUI});
}

void SkillUIController::OnClosed() {
  SetSelectSkillSlot(nullptr);
  // Removing the listeners straight after Emit is what makes them run once. One that wants the
  // following close too has to subscribe again after this one.
  if (ActionCloseSkillUI.HasObservers()) {
    ActionCloseSkillUI.Emit(1);
    ActionCloseSkillUI.RemoveObservers();
  }
  HideBrief();
  HideDetail();
  HideSkillAreaEffect();
  if (const auto quickSlots = QuickSlotController::Instance()) quickSlots->OnInsertOkEffect(false);
}

void SkillUIController::SetSelectSkillSlot(Ref<SkillSlot> slot) {
  _SelectSkillSlot = slot;
  if (slot) {
    // Every group hears of the slot, not just its own, so that the group with the former selection
    // can drop its highlight.
    EachGroup([&](OrderGroupUIView& group) { group.OnSelected(slot.Get()); });
  }
  _BtnDetail->Object().SetActive(static_cast<bool>(slot));
}

void SkillUIController::ClearSkillListSelected() {
  SetSelectSkillSlot(nullptr);
  EachGroup([](OrderGroupUIView& group) { group.OnSelected(nullptr); });
  // The brief belongs to the selection: once a skill has gone to the bar it would linger over the field.
  HideBrief();
}

void SkillUIController::OnTab(int tapType, bool on) {
  // Changing tabs can report one toggle going off and another going on; only the latter filters
  // the groups and scrolls back to the top.
  if (!on) return;
  EachGroup([tapType](OrderGroupUIView& group) { group.ConfigureType(tapType); });
  SetScroll(1);
}

void SkillUIController::ShowBrief(int32_t skillIndex) { _SkillBrief->SettingData(skillIndex); }

void SkillUIController::HideBrief() { _SkillBrief->Object().SetActive(false); }

SkillUIToolTip& SkillUIController::FactSheet() { return *Object().Find("SkillFacts")->Get<SkillUIToolTip>(); }

void SkillUIController::ShowDetail(int32_t skillIndex) {
  if (IsSkillTooltipLock) return;
  _SkillDescription->SettingData(skillIndex);
  // The description takes the brief's place. Its close button brings the brief back through
  // OnHideDescription, provided a slot is still selected.
  HideBrief();
}

void SkillUIController::HideDetail() {
  // Goes around the close button's handler, which would play a sound and bring the brief back.
  // OnClosed needs neither while it is putting everything away.
  if (_SkillDescription->Object().ActiveSelf()) _SkillDescription->HideTooltip();
}

void SkillUIController::OnHideDescription() {
  if (_SelectSkillSlot) ShowBrief(static_cast<int32_t>(_SelectSkillSlot->Skill()->Index));
}

void SkillUIController::OnClickBtnDetail() {
  if (_SelectSkillSlot) ShowDetail(static_cast<int32_t>(_SelectSkillSlot->Skill()->Index));
}

void SkillUIController::CheckAreaEffect(int32_t range) {
  // Only the ground axes grow with the range: 3 gives a scale of (3, 1, 3), so the ring widens
  // without getting taller.
  const Vec3 scale(static_cast<float>(range), 1, static_cast<float>(range));
  // The ring is made once and then reused; HideSkillAreaEffect merely switches it off, so later
  // calls only rescale and show it.
  if (skillAreaEffect) {
    skillAreaEffect->Object().SetLocalScale(scale);
    skillAreaEffect->Object().SetActive(true);
    return;
  }
  const auto me = EntityManager::MyUnit();
  if (!me) return;
  EffectManager::CreateEffectAsync("effect_attackarea", me->Position(), &me->Object(), me->UnitHeight, false,
                                   [self = Ref<SkillUIController>(this), scale](Ref<Effect> effect) {
                                     // The effect arrives later, when the window may be gone,
                                     // hence the check of the reference.
                                     if (!self) return;
                                     // Two calls made before the first effect arrives each create
                                     // one. The later arrival destroys the earlier, so that a
                                     // single ring is kept.
                                     if (self->skillAreaEffect) self->skillAreaEffect->DoDestory();
                                     self->skillAreaEffect = effect;
                                     if (effect) effect->Object().SetLocalScale(scale);
                                   });
}

void SkillUIController::HideSkillAreaEffect() {
  if (skillAreaEffect) skillAreaEffect->Object().SetActive(false);
}

void SkillUIController::SkillUse(int32_t skillIndex) {
  EachGroup([skillIndex](OrderGroupUIView& group) { group.SkillUse(skillIndex); });
}

int SkillUIController::TotalRows() const {
  int rows = 0;
  EachGroup([&rows](OrderGroupUIView& group) { rows += group.GetRowCount(); });
  return rows;
}

void SkillUIController::SetScroll(float position) {
  // 1 is the top of the list and 0 the bottom; values outside that range are clamped.
  Object().Find("SkillScroll")->Get<ScrollView>()->SetNormalizedPosition({0, std::clamp(position, 0.f, 1.f)});
}

void SkillUIController::SnapTo(int32_t skillIndex) {
  int before = 0;
  for (int index = 0; index < _groupList.Count(); ++index) {
    const OrderGroupUIView& group = *_groupList.RowAt(index);
    // Rows count from 1 within a group, so the rows of the groups before are added. With groups of
    // 2 and 3 rows, the first row of the second is row 3 overall. A skill that no group holds
    // leaves the scroll alone.
    if (const int row = group.IsIncludeSkill(skillIndex); row >= 0) return SnapToRow(before + row);
    before += group.GetRowCount();
  }
}

void SkillUIController::SnapToRow(int row) {
  // Row 3 of 5 scrolls to 1 - 3/5 = 0.4, and the last row to 0. The test for rows also keeps an
  // empty list from dividing by zero.
  if (const int total = TotalRows(); total > 0) SetScroll(1 - static_cast<float>(row) / static_cast<float>(total));
}

Ref<SkillSlot> SkillUIController::GetSkillSlot(int32_t skillIndex) const {
  Ref<SkillSlot> found;
  EachGroup([&](OrderGroupUIView& group) {
    // EachGroup cannot be broken off, so this test keeps the first match and spares the remaining
    // groups the search.
    if (!found) found = group.FindSkill(skillIndex);
  });
  return found;
}

}  // namespace farland
