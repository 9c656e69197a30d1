// Equipment and the order of the bag.

#include "protocol/messages/inventory.h"

#include <algorithm>
#include <tuple>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_text.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/quests.h"
#include "sandbox/messages/shopping.h"

namespace farland::sandbox {
namespace {

using ItemRow = TBL::FLM_Item::Item;

// Gives the table row behind a bag item. Find's result is dereferenced unchecked, so the item's
// index must exist in the item table.
const ItemRow& RowOf(const World& world, const Item& item) {
  return *world.Table<TBL::FLM_Item::RootObject>().Item.Find(item.ItemIndex);
}

// Picks the inventory a request works on: the character's own bag, or the warehouse, which is
// looked up through the caller and not the character. Any other container ends in State_Error. The
// result is a reference, so changes go straight into the stored inventory.
Inventory& BagOf(const Call& call, INVEN_TYPE container) {
  Require(container == INVEN_TYPE::NORMAL || container == INVEN_TYPE::ACCOUNT_STORE, ErrorCode::State_Error);
  return container == INVEN_TYPE::NORMAL ? call.Player().inventory : WarehouseOf(call.Caller());
}

// The level is tested first, then the one flag of the row that belongs to the character's class. A
// class without a case here can wear nothing. The unit must have a DefaultClassStat row, since the
// lookup is dereferenced unchecked.
bool Suits(const World& world, const Character& character, const ItemRow& row) {
  if (character.level < row.UseLevel) return false;
  switch (world.Table<TBL::FLM_Unit::RootObject>().DefaultClassStat.Find(character.unitIndex)->ClassType) {
    case TBL::ClassType_Fighter: return row.IsEquipFighter;
    case TBL::ClassType_Dancer: return row.IsEquipDancer;
    case TBL::ClassType_Doctor: return row.IsEquipDoctor;
    case TBL::ClassType_Gunner: return row.IsEquipGunner;
    case TBL::ClassType_Police: return row.IsEquipPolice;
    case TBL::ClassType_Engineer: return row.IsEquipEngineer;
    default: return false;
  }
}

// Gives the first item worn at the place, or null. The pointer leads into the bag's vector, so it
// must not be kept once items are added, removed or reordered.
Item* WornAt(Inventory& bag, TBL::EquipType place) {
  const auto worn = std::ranges::find(bag.items, static_cast<int32_t>(place), &Item::EquipType);
  return worn == bag.items.end() ? nullptr : &*worn;
}

// The login lists the items in this order.
void Renumber(Inventory& bag) {
  // ItemSlot mirrors the position in the vector, so each reordering of the items has to end with
  // this.
  int32_t slot = 0;
  for (Item& item : bag.items) item.ItemSlot = slot++;
}

}  // namespace

SANDBOX_HANDLER(CTS_EQUIP_ITEM_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  Item& item = bag.At(request.ItemSeq());
  // Zero means not worn, so taking off only clears the mark; the checks for class, level and place
  // below apply to putting on.
  if (request.Equip() == 0) {
    item.EquipType = 0;
    return call.Reply(STC_EQUIP_ITEM_ACKT{.ItemSeq = item.ItemSeq});
  }
  const ItemRow& row = RowOf(call.world, item);
  const auto places = call.world.Table<TBL::FLM_Item::RootObject>().ItemEquip.Find(row.ItemType);
  // An item already worn is refused, so it cannot end up replacing itself. Requiring a non-empty
  // list of places also keeps the front() below valid.
  Require(places && !places->EquipType.empty() && item.EquipType == 0 && Suits(call.world, call.Player(), row),
          ErrorCode::eFailure_Item_NotUsable);

  // The first free place wins; when all are taken, the first one listed gives up its item. With
  // places A and B, a first item goes to A, a second to B, and a third replaces the one at A.
  const auto free = std::ranges::find_if(places->EquipType, [&](TBL::EquipType place) { return !WornAt(bag, place); });
  const TBL::EquipType place = free != places->EquipType.end() ? *free : places->EquipType.front();
  Item* replaced = WornAt(bag, place);
  // Cleared before the new item is marked, so that no two items share the place.
  if (replaced) replaced->EquipType = 0;
  item.EquipType = static_cast<int32_t>(place);
  // A PreItemSeq of 0 tells the client that nothing had to come off.
  call.Reply(STC_EQUIP_ITEM_ACKT{
      .ItemSeq = item.ItemSeq, .EquipType = item.EquipType, .PreItemSeq = replaced ? replaced->ItemSeq : 0});
  AdvanceQuests(call.world, call.Player(), TBL::ChallengeType_Equip, item.ItemIndex);
}

SANDBOX_HANDLER(CTS_DELETE_ITEM_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  const Item& item = bag.At(request.DeleteItemSeq());
  // A locked item gets an error of its own; one that is worn, or whose row forbids deletion,
  // counts as not usable.
  Require(item.ItemLock == 0, ErrorCode::eFailure_Item_Lock);
  Require(item.EquipType == 0 && RowOf(call.world, item).IsDel, ErrorCode::eFailure_Item_NotUsable);
  call.Reply(STC_DELETE_ITEM_ACKT{.DeleteItem = bag.Take(item.ItemSeq, request.DeleteItemCount())});
}

SANDBOX_HANDLER(CTS_INVEN_ITEM_LOCK_REQ, call, request) {
  // The value is stored as it comes. Deleting and selling on the market both demand 0, so any
  // other value blocks them.
  BagOf(call, request.InvenType()).At(request.LockItemSeq()).ItemLock = request.LockType();
  call.Reply(STC_INVEN_ITEM_LOCK_ACKT{.LockType = request.LockType(), .LockItemSeq = request.LockItemSeq()});
}

SANDBOX_HANDLER(CTS_INVEN_ITEM_MOVE_REQ, call, request) {
  Inventory& bag = BagOf(call, request.InvenType());
  // Whole records change places and each keeps its own sequence, so only the slots differ after
  // Renumber.
  std::swap(bag.At(request.SrcItemSeq()), bag.At(request.DestItemSeq()));
  Renumber(bag);
  call.Reply(STC_INVEN_ITEM_MOVE_ACKT{.SrcItemSeq = request.SrcItemSeq(), .DestItemSeq = request.DestItemSeq()});
}

SANDBOX_HANDLER(CTS_INVEN_ITEM_SORT_REQ, call, request) {
  Inventory& bag = BagOf(call, request.InvenType());
  // Sorted by item type, then worn before unworn, since the negated place puts -2 ahead of 0. The
  // sequence comes last to settle ties, because this sort is not stable.
  std::ranges::sort(bag.items, {}, [&](const Item& item) {
    return std::tuple(RowOf(call.world, item).ItemType, -item.EquipType, item.ItemIndex, item.ItemSeq);
  });
  Renumber(bag);
  call.Reply(STC_INVEN_ITEM_SORT_ACKT{});
}

// The warehouse grows by its own step, paid from the bag.
SANDBOX_HANDLER(CTS_INVEN_SLOT_EXPANSION_REQ, call, request) {
  // The container that grows and the one that pays differ for the warehouse, so they are kept
  // apart here.
  Inventory& bag = BagOf(call, request.InvenType());
  Inventory& purse = call.Player().inventory;
  const TBL::FLM_Vars& vars = call.world.Vars();
  const bool warehouse = request.InvenType() == INVEN_TYPE::ACCOUNT_STORE;
  const auto added = static_cast<int32_t>(warehouse ? vars.Storage_SlotsAddCnt : vars.Inventory_SlotsAddCnt);
  const int32_t group = warehouse ? vars.Storage_SlotsExpansionGroupIndex : vars.Inventory_SlotsExpansionGroupIndex;
  const int32_t slots = warehouse ? vars.Storage_DefaultSlotsCnt : vars.Inventory_DefaultSlotsCnt;
  // The cost row is found by the total size after the growth. With 50 default slots, 10 already
  // added and a step of 5, it looks for 65. Without such a row the container cannot grow further
  // and the request fails as full.
  const auto offer = call.world.Table<TBL::FLM_System::RootObject>().ExpansionCost.First([&](const auto& row) {
    return std::cmp_equal(row.GroupIndex, group) &&
           std::cmp_equal(row.ExpansionCnt, slots + bag.expansionSlots + added);
  });
  Require(static_cast<bool>(offer), warehouse ? ErrorCode::eFailure_AccountStore_Full : ErrorCode::eFailure_Inven_Full);
  const std::vector<ItemEntry> prices = ParseItemEntries(offer->CostList);
  // The client chooses how to pay by naming one of its items. That item's index must be among the
  // listed costs, and only that one cost is taken.
  const auto price =
      std::ranges::find(prices, static_cast<uint32_t>(purse.At(request.NeedItemSeq()).ItemIndex), &ItemEntry::Index);
  Require(price != prices.end(), ErrorCode::eFailure_Item_NotUsable);

  // The price is taken before the slots are added. The total in the answer counts added slots
  // only, without the default ones.
  const UpdateItemInfoT paid = purse.Take(request.NeedItemSeq(), price->Count);
  bag.expansionSlots += added;
  call.Reply(STC_INVEN_SLOT_EXPANSION_ACKT{
      .UseItem = paid, .ExpansionSlotNum = added, .TotalExpansionSlotNum = bag.expansionSlots});
}

}  // namespace farland::sandbox
