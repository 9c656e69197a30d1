/*
 * Checks equipment changes before sending them, sends the other bag, stat and tower matching
 * requests, and applies an equip to the player's own state. ReqEquipItem tests the current form
 * through kWearableFlags and the number already worn through WearsEnoughOf, but changes nothing
 * itself. The worn item changes in UseEquipClient, which afterwards brings HP and MP down to the
 * limits then in force.
 */
#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/item_uses.h"
#include "field/tutorial_event.h"
#include "field/worn_items.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "platform/screen_prompts.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/pvp_matching.h"
#include "rules/item_classes.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_relations.h"

namespace farland {

namespace {

using Item = TBL::FLM_Item::Item;
using Poly = TBL::FLM_Poly::Poly;

// Ties an item type to the form's flag that permits it. A type without an entry is allowed in
// every known form, so a type that forms should restrict needs a line here.
constexpr std::pair<TBL::ItemType, bool Poly::*> kWearableFlags[] = {
    {TBL::ItemType_Weapon_Dagger, &Poly::IsDagger},
    {TBL::ItemType_Weapon_Sword, &Poly::IsSword},
    {TBL::ItemType_Weapon_Gauntlet, &Poly::IsGauntlet},
    {TBL::ItemType_Weapon_Highheel, &Poly::IsHighheel},
    {TBL::ItemType_Weapon_Gun, &Poly::IsGun},
    {TBL::ItemType_Weapon_Staff, &Poly::IsStaff},
    {TBL::ItemType_Weapon_Tonfa, &Poly::IsTonfa},
    {TBL::ItemType_Weapon_TohandSword, &Poly::IsTohandSword},
    {TBL::ItemType_Weapon_Axe, &Poly::IsAxe},
    {TBL::ItemType_Armor_Head, &Poly::IsHead},
    {TBL::ItemType_Armor_T, &Poly::IsT},
    {TBL::ItemType_Armor_Shirts, &Poly::IsShirts},
    {TBL::ItemType_Armor_Pants, &Poly::IsPants},
    {TBL::ItemType_Armor_Glove, &Poly::IsGlove},
    {TBL::ItemType_Armor_Shoes, &Poly::IsShoes},
    {TBL::ItemType_Armor_Shield, &Poly::IsShield},
    {TBL::ItemType_Armor_Cloak, &Poly::IsCloak},
    {TBL::ItemType_Armor_Face, &Poly::IsFace},
    {TBL::ItemType_Accessory_Belt, &Poly::IsBelt},
    {TBL::ItemType_Accessory_Earring, &Poly::IsEarring},
    {TBL::ItemType_Accessory_Ring, &Poly::IsRing},
    {TBL::ItemType_Accessory_RingSpecial, &Poly::IsRingSpecial},
    {TBL::ItemType_Accessory_Necklace, &Poly::IsNecklace},
    {TBL::ItemType_Accessory_Special, &Poly::IsSpecial},
    {TBL::ItemType_Accessory_Pattern, &Poly::IsPattern},
};

// Only rings and earrings have more than one place.
bool WearsEnoughOf(const Item& row) {
  // A missing equip row or an unknown count does not block the item. With EquipCnt 2, a ring
  // already worn twice is refused and one worn once passes.
  const auto equip = TableManager::GetItemEquip(row.ItemType);
  const std::optional<int32_t> worn = WornItems::Count(row.Index);
  const auto isPaired = [](TBL::EquipType slot) {
    return slot == TBL::EquipType_Slots_Ring1 || slot == TBL::EquipType_Slots_Earring1;
  };
  return equip && worn && std::ranges::any_of(equip->EquipType, isPaired) && *worn >= row.EquipCnt;
}

// With a limit of 80 and a current value of 100, current and maximum both become 80. A limit of
// 100 or more leaves both as they are. The shown value is notified either way.
void LimitTo(int32_t limit, int32_t& current, int32_t& maximum, Observable<int32_t>& shown) {
  if (limit < current) current = maximum = limit;
  shown.SetAndNotify(current);
}

}  // namespace

void Battle::ReqEquipItem(const ItemInfo& item) {
  const auto row = TableManager::GetItem(item.ItemIndex);
  const auto me = EntityManager::MyUnit();
  if (!row || !me || me->IsDieReserved) return;
  // These tests apply only to putting an item on, so a form or a full count never prevents taking
  // one off.
  if (!item.IsEquipped()) {
    // A PolyTableIndex of 0 means no form, which must be ruled out first:
    // IsEnableEquipPolyItemType answers false for a form it cannot find.
    if (me->PolyTableIndex != 0 && !IsEnableEquipPolyItemType(me->PolyTableIndex, row->ItemType)) {
      return ShowMessage("SystemMsg_Poly_ImpossibleEquip", ToLocales(EnumName(row->ItemType)));
    }
    // The unary plus passes on a plain number instead of the table field itself.
    if (WearsEnoughOf(*row)) return ShowMessage("SystemMsg_ItemEquipCnt", +row->EquipCnt);
  }
  // Asks for the opposite of the present state: 0 takes a worn item off, 1 puts it on.
  Send(CTS_EQUIP_ITEM_REQT{.ItemSeq = item.ItemSeq, .Equip = item.IsEquipped() ? 0 : 1});
}

bool Battle::IsEnableEquipPolyItemType(uint32_t polyIndex, TBL::ItemType itemType) {
  const auto form = TableManager::GetPoly(polyIndex);
  if (!form) return false;
  for (const auto& [type, flag] : kWearableFlags) {
    // The dereference binds before the member pointer, so this reads the chosen flag of the form's
    // row.
    if (type == itemType) return *form.*flag;
  }
  return true;
}

bool Battle::IsCanEquipItemByClass(int32_t unitIndex, int32_t itemIndex) {
  const auto item = TableManager::GetItem(itemIndex);
  const auto wearer = TableManager::GetDefaultClassStat(unitIndex);
  if (!item || !wearer) return false;
  // ClassMayEquip may give no verdict, and that counts as permission. A missing item or class row
  // was already refused above.
  return ClassMayEquip(*item, wearer->ClassType).value_or(true);
}

void Battle::UseEquipClient(int32_t entityId, int64_t itemSeq, TBL::EquipType equipType) {
  // Equips of other players' units are ignored, since all the state changed below belongs to the
  // player.
  if (!GameStart || entityId != EntityManager::Instance()->MyEntityId) return;
  Publish(TutorialEvent{TutorialType::DOEQUIPITEM});
  // Must come before the GetAbility calls below, so that the limits for HP and MP count the new
  // item.
  ItemManager::Instance()->EquipItem(itemSeq, equipType);
  const auto character = CharacterInfo::Instance();
  Publish(OwnItemEquipped{});
  const auto me = EntityManager::MyUnit();
  // Without a unit on the field the item is still equipped and announced; only the HP and MP
  // limits are skipped.
  if (!me) return;
  LimitTo(character->GetAbility(TBL::AbilityType_Hp), me->Stat.CurHP, me->Stat.MaxHP, character->CharInfo.CharHp);
  LimitTo(character->GetAbility(TBL::AbilityType_Mp), me->Stat.CurMP, me->Stat.MaxMP, character->CharInfo.CharMp);
}

// Only asks; the local bag is left as it is.
void Battle::ReqDeleteItem(int64_t itemSeq, int64_t count) {
  Send(CTS_DELETE_ITEM_REQT{.DeleteItemSeq = itemSeq, .DeleteItemCount = count});
}

void Battle::ReqInvenItemMove(int64_t srcItemSeq, int64_t destItemSeq) {
  Send(CTS_INVEN_ITEM_MOVE_REQT{.InvenType = INVEN_TYPE::NORMAL, .SrcItemSeq = srcItemSeq, .DestItemSeq = destItemSeq});
}

void Battle::ReqInvenItemLock(int64_t itemSeq, int32_t lockType) {
  // The lock type travels in 8 bits, so callers must stay within -128 to 127.
  Send(CTS_INVEN_ITEM_LOCK_REQT{
      .InvenType = INVEN_TYPE::NORMAL, .LockType = static_cast<int8_t>(lockType), .LockItemSeq = itemSeq});
}

void Battle::ReqInvenSlotExpansion() {
  const auto cash = ItemManager::Instance()->GetItem(TBL::ItemType_Cash);
  // A player without a cash item still sends the request, with 0 as the item's sequence.
  Send(CTS_INVEN_SLOT_EXPANSION_REQT{.InvenType = INVEN_TYPE::NORMAL, .NeedItemSeq = cash ? cash->ItemSeq : 0});
}

void Battle::ReqStatUp(std::span<const AddStatInfo> stats) {
  CTS_CHARACTER_STAT_UP_REQT request;
  for (const AddStatInfo& stat : stats) {
    // Counts travel in 16 bits, so one entry can carry at most 32767. Entries keep the caller's
    // order, and an empty span sends an empty list.
    request.UpStatInfoList.push_back(UpStatInfoT{.UpStatAbilityType = static_cast<int32_t>(stat.StatType),
                                                 .UpStatCount = static_cast<int16_t>(stat.StatCount)});
  }
  Send(request);
}

void Battle::ReqStatReset(std::function<void()> reset) {
  const auto item = ItemManager::Instance()->GetItem(TBL::ItemType_StatPointReset);
  // The callback moves on with the item request. Without a reset item nothing is sent and the
  // callback is dropped uncalled.
  if (item && item->ItemAmount > 0) ReqUseStatResetItem(*item, false, std::move(reset));
}

void Battle::ReqTowerMatching() {
  // Being in a party stops the registration with a message. If no party is offered at all, the
  // player counts as alone.
  if (const auto* party = UnitRelations::OfferedParty(); party && party->InParty())
    return ShowMessage("SystemMsg_JoinMode_ParttyError");
  Send(CTS_REGISTER_PVP_MATCHING_REQT{});
}

void Battle::ReqTowerMatchingCancel() { Send(CTS_CANCEL_PVP_MATCHING_REQT{}); }

}  // namespace farland
