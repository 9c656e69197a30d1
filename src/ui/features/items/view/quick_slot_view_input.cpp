/*
 * Turns taps, holds, swipes and the delete button of a quick slot into assignments, switches of
 * the automatic use, and uses. Changes go through the controller, which keeps both rows alike; the
 * slot does not write its own content here. An assignment fills the slot first and then reports to
 * the server what the slot holds. DoUseSlot returns false when nothing was used, for example
 * during a cooldown.
 */
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "rules/classifications.h"
#include "ui/features/character/view/skill_slot.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/framework/tutorial_event.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

QuickSlotController& Bar() { return *QuickSlotController::Instance(); }

}  // namespace

// A tap is tried in a fixed order: a selected bag item, then a selected skill, then the automatic
// switch in the setting view, and only then a use. A special slot goes straight to the use.
void QuickSlotView::OnPointerClick(const PointerEvent&) {
  if (!SpecailBtn) {
    if (Bar().QuickSlotSelectSlotLock) return;
    if (SelectEffectTarget) {
      // A fade that still runs is stopped, so that a quick second tap flashes from half strength
      // again.
      KillTweens(*SelectEffectTarget);
      SelectEffectTarget->SetAlpha(0.5f);
      SelectEffectTarget->FadeTo(0, 0.1f).SetUnscaled();
    }
    if (TakeSelectedItem()) return;
    if (const auto skills = SkillUIController::Instance(); skills && skills->IsSkillUIOpen()) {
      if (const auto selected = skills->SelectSkillSlot()) {
        Publish(TutorialEvent{TutorialType::CLICKQUICKSLOT});
        // A skill that cannot go into the slot stays selected, and the tap is spent all the same,
        // so it does not use the slot.
        if (AssignSkill(static_cast<int32_t>(selected->Skill()->Index))) skills->ClearSkillListSelected();
        return;
      }
    }
    if (eQuickSlotType == EQuickSlotModeType::Setting) return FlipAuto();
  }
  DoUseSlot(false);
}

// True when the tap was meant as an assignment, also one that is not allowed.
bool QuickSlotView::TakeSelectedItem() {
  const auto bag = Inventory::Instance();
  const auto selected = ItemTouches::Instance()->SelecInventorySlot();
  if (!bag || !bag->IsOpenInventory() || !selected || selected->ItemIndex <= 0) return false;

  Publish(TutorialEvent{TutorialType::CLICKQUICKSLOT, selected->ItemIndex});
  // An item that may not be put into slots ends the tap here and stays selected.
  if (const auto row = TableManager::GetItem(selected->ItemIndex); row && !row->IsUseSlots) return true;
  // The item is looked up again by its sequence. If it is no longer held, nothing is assigned, but
  // the selection is still cleared.
  if (const auto item = ItemManager::Instance()->GetItem(selected->ItemSeq)) {
    Bar().AddQuickSlot(SlotNumber, QuickSlotType::Item, item->ItemSeq, item->ItemIndex, false);
    Report(false);
    Bar().OnInsertOkEffect(false);
  }
  ItemTouches::Instance()->ClearInventorySelect();
  return true;
}

bool QuickSlotView::AssignSkill(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  // The skill needs a table row that allows slots, and it must be among the learned skills.
  if (!skill || !skill->IsSlot || !SkillManager::Instance()->SkillItemInfoDictionary().Contains(skillIndex))
    return false;
  const auto ability = TableManager::GetApplyAbility(skill->AbilltyIndex);
  if (ability && FLM_Extentions::IsPassive(ability->BuffType)) return false;

  // This comes before Report, which reads type, index and sequence from the slot's own fields.
  Bar().AddQuickSlot(SlotNumber, QuickSlotType::Skill, 0, skillIndex, false);
  Report(false);
  return true;
}

void QuickSlotView::Report(bool isAuto) { Bar().ReqQuickSlot(SlotNumber, SlotObjIndex, SlotObjSeq, SlotType, isAuto); }

void QuickSlotView::FlipAuto() {
  // Asks for the opposite of the present state and leaves _IsAuto to the controller.
  if (enableAuto && SlotObjIndex >= 1) Report(!_IsAuto);
}

bool QuickSlotView::OnLongPress(const PointerEvent&) {
  Bar().PressSlotIndex = SlotNumber;
  return true;
}

void QuickSlotView::OnPointerUp(const PointerEvent&) {
  // Only the slot that is recorded as held clears the record, so a release elsewhere does not wipe
  // it.
  if (Bar().PressSlotIndex == SlotNumber) Bar().PressSlotIndex = -1;
}

// Sideways drags are the pager's.
bool QuickSlotView::TakesDrag(const PointerEvent& event) const {
  // The y axis points up, so a swipe down has a negative y. A move of (10, -30) is taken, as 30 is
  // at least 10; (30, -10) is left to the pager.
  const Vec2 moved = event.Position - event.PressPosition;
  return eQuickSlotType == EQuickSlotModeType::Use && -moved.y >= std::abs(moved.x);
}

void QuickSlotView::OnEndDrag(const PointerEvent&) {
  // FlipAuto makes the same test, but without it here the switch effect would play on slots that
  // cannot be automatic.
  if (!enableAuto || SlotObjIndex < 1) return;
  FlipAuto();
  // _IsAuto is read after the flip, because the controller shows a change at once and the effect
  // must match the new state.
  if (_IsAuto) Publish(TutorialEvent{TutorialType::CLICKQUICKSLOTLONGAUTO});
  _SwitchEffect.Show(_IsAuto ? "effect_ui_quickslot_auto_on" : "effect_ui_quickslot_auto_off", Object());
}

void QuickSlotView::OnClick_DeleteBtn() {
  // Either number is enough: a slot whose stack is used up has a sequence of -1 but keeps its
  // index, and can still be removed.
  if (!Bar().QuickSlotDeleteLock && (SlotObjSeq > 0 || SlotObjIndex > 0)) Bar().ReqRemoveSlot(SlotNumber);
}

bool QuickSlotView::DoUseSlot(bool isAuto) {
  if (SlotObjIndex < 0 || IsCooling()) return false;
  if (SlotType == QuickSlotType::Skill) return UseQuickSlotSkill(isAuto);
  const auto battle = Battle::Instance();
  return SlotType == QuickSlotType::Item && battle && battle->DoUseItem(SlotObjSeq, isAuto);
}

bool QuickSlotView::UseQuickSlotSkill(bool isAuto) {
  // A skill that is already reserved is not requested a second time.
  if (SkillManager::Instance()->ReserveIndex().Get() == SlotObjIndex) return false;
  const auto skill = TableManager::GetSkill(SlotObjIndex);
  const auto me = EntityManager::MyUnit();
  return skill && me && me->RequestUseSkill(skill, isAuto);
}

}  // namespace farland
