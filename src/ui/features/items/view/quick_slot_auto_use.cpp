/*
 * Decides on each automatic pass whether a quick slot should be used. CheckAutoSlot tries the slot
 * at PressSlotIndex and then the bar in order; CheckAutoUse tests cooling, stock and the auto mark
 * and hands over to the item or the skill rules. A pressed slot counts as the player's own wish,
 * so the healing threshold and the safe-zone and idle limits bind automatic use alone.
 */
#include "data/state/character_info.h"
#include "data/state/option_manager.h"
#include "data/state/skill_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/buff_manager.h"
#include "solo/directing_pauses.h"
#include "solo/tiny_net_processor.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

const ControlOption& Options() { return OptionManager::Instance()->controlOption; }

// The option at 0 holds automatic use back in a safe zone; another value lifts that limit.
bool IsRestingInSafety() {
  return Options().quickslotSafeZone == 0 &&
         EntityManager::Instance()->MyZoneType.Get() == static_cast<int32_t>(TBL::ZoneType_Safety);
}

bool NeedsHealing(const Unit2D& me, bool isAuto) {
  // A full value of 0 or less could not be divided by and counts as nothing to heal.
  const int32_t full = CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Hp);
  if (me.Stat.CurHP == full || full <= 0) return false;
  // The casts keep the fraction: with 300 of 1000 HP and hpPercent at 50, 0.3 is below 0.5 and the
  // potion is used. A pressed slot needs only HP that differs from full.
  return !isAuto || static_cast<float>(me.Stat.CurHP) / static_cast<float>(full) < Options().hpPercent * 0.01f;
}

bool NeedsPet(const Unit2D& me) {
  const auto& recent = UserInfo::Instance()->LastPetList;
  if (recent.empty()) return false;
  if (me.PetIndex < 1) return true;
  const auto pet = TableManager::GetPet(me.PetIndex);
  // With a pet out, a scroll is worth using only to renew the buff of the pet at the front of the
  // list; a different pet is left as it is.
  return me.PetIndex == recent.front()->PetIndex && pet &&
         BuffManager::Instance()->IsNeedRefresh(static_cast<int32_t>(pet->ApplyAbilityIndex));
}

bool NeedsForm(const Unit2D& me) {
  const UserInfo& user = *UserInfo::Instance();
  // Wants no form at present and a remembered one to return to, with both of its indices set.
  return me.PolyUnitIndex < 1 && user.LastPolyViewIndex > 0 && user.LastPolyAbilityIndex > 0;
}

}  // namespace

// At most one use a pass, and the held slot first.
void QuickSlotController::CheckAutoSlot() {
  if (!Battle::InPlay()) return;
  if (solo::tiny_net_processor::IsOn() && DirectingPauses::Get().LogicPause) return;
  const auto me = EntityManager::MyUnit();
  if (!me || me->IsDeath() || me->IsDieReserved) return;

  // CheckAutoUse tests the index first, which is what allows the lookup after it. If DoUseSlot
  // refuses, the pass goes on to the automatic slots.
  if (CheckAutoUse(PressSlotIndex, false) && quickSlotViewList[PressSlotIndex]->DoUseSlot(true)) return;
  for (const auto& slot : quickSlotViewList) {
    if (CheckAutoUse(slot->SlotNumber, true) && slot->DoUseSlot(true)) return;
  }
}

bool QuickSlotController::CheckAutoUse(int slotindex, bool isAuto) const {
  if (!HasSlot(slotindex)) return false;
  const QuickSlotView& slot = *quickSlotViewList[slotindex];
  // Cooling and empty stock stop a pressed slot too; only the auto mark is waived for it. The unit
  // is tested here because CheckAutoUseItem dereferences it.
  if (slot.IsCooling() || (isAuto && !slot.SlotIsAuto()) || slot.SlotObjCount <= 0 || !EntityManager::MyUnit())
    return false;
  return slot.SlotType == QuickSlotType::Skill ? CheckAutoUseSkill(isAuto) : CheckAutoUseItem(slot, isAuto);
}

bool QuickSlotController::CheckAutoUseItem(const QuickSlotView& slot, bool isAuto) const {
  if (slot.ItemUseType == TBL::ItemUseType_Equip) return false;
  const Unit2D& me = *EntityManager::MyUnit();
  // A buff, pet or form would run down for nothing in a safe zone, or when idle without a target.
  // Healing below does not ask this.
  const bool wasted = isAuto && (IsRestingInSafety() || (IsIdle() && !Battle::Instance()->AttackTarget()));
  switch (slot.ItemType) {
    case TBL::ItemType_Potion: return NeedsHealing(me, isAuto);
    case TBL::ItemType_BuffPotion:
    case TBL::ItemType_BuffScroll:
    case TBL::ItemType_PoliceBuffScroll:
      return !wasted && BuffManager::Instance()->IsNeedRefresh(slot.CheckApplyAbilityIndex);
    case TBL::ItemType_BuffPetScroll:
    case TBL::ItemType_PetScroll: return !wasted && NeedsPet(me);
    case TBL::ItemType_PolyScroll: return !wasted && NeedsForm(me);
    case TBL::ItemType_BuffPolyScroll: return NeedsForm(me);
    // Other types have no condition of their own: in stock and not cooling is enough.
    default: return true;
  }
}

bool QuickSlotController::CheckAutoUseSkill(bool isAuto) const {
  const SkillManager& skills = *SkillManager::Instance();
  // A reserved skill, or a wait that has not run out, holds back even a pressed slot.
  if (skills.ReserveIndex().Get() >= 1 || skills.WaitSkillReqTime > Clock::Now()) return false;
  return !isAuto || !(IsRestingInSafety() || IsIdle());
}

bool QuickSlotController::IsIdle() const {
  // Either automatic option makes this false. Otherwise the last behaviour must be older than the
  // wait: with a wait of 5 and a behaviour at 100, it turns true after 105.
  return Options().quickslotBuffAuto == 0 && !OptionManager::Instance()->AutoSetting.Get() &&
         LastBehaviorTime + static_cast<double>(TableManager::Vars()->Common_WaitingTime) < Clock::Now();
}

}  // namespace farland
