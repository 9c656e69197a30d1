// What the server says of equipment, the bag, pick-ups, stat points and buy-back.

#include "data/state/character_info.h"
#include "data/state/item_gain_line.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/ceiling_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "net/dispatch/register.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/inventory.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// This value picks only the text of the message; the pieces come off in the same way for any
// un-equip type.
constexpr int8_t kTakenOffByPolymorph = 2;

void PlayUISound(const char* name) { SoundManager::PlayUISound(name, name); }

// Outside the world the answers of this file change nothing.
void Apply(const UpdateItemInfo& stack) {
  if (const auto items = ItemManager::Instance()) items->Apply(stack, ItemAnswer::Update);
}

// Overload for a whole item record instead of a stack change; the argument's type decides which
// one runs, so PickUp and the buy-back answer end here for the item gained.
void Apply(const ServerItemInfo& gained) {
  if (const auto items = ItemManager::Instance()) items->Apply(gained);
}

// Stores the item first, then tells the battle, then posts the line. The announce flag holds back
// only that line, and so does an index without a table row: the bag and the battle have already
// been served by then.
void PickUp(const ServerItemInfo& item, int64_t addCount, bool announce) {
  Apply(item);
  if (const auto battle = Battle::Instance()) battle->RunEatItem(item.ItemSeq(), item.ItemIndex(), addCount);
  if (const auto row = TableManager::GetItem(item.ItemIndex()); row && announce) {
    PostItemGain("<color=#ffff00>" + ToLocales(row->NameLocale) + "</color>", addCount);
  }
}

// Takes a stack away by setting its amount to 0, so the caller needs only the sequence number and
// not what the stack held.
void RemoveWhole(int64_t itemSeq) {
  if (const auto items = ItemManager::Instance()) items->ChangeAmount(itemSeq, 0);
}

}  // namespace

FARLAND_HANDLER(STC_EQUIP_ITEM_ACK, packet) {
  if (const auto battle = Battle::Instance()) {
    battle->UseEquipClient(EntityManager::Instance()->MyEntityId, packet.ItemSeq(),
                           static_cast<TBL::EquipType>(packet.EquipType()));
  }
}

FARLAND_HANDLER(STC_UN_EQUIP_ITEM_NTF, packet) {
  // The next line dereferences the ItemManager without a test, so this return has to stay ahead of
  // it.
  if (!Battle::InPlay()) return;
  ItemManager& items = *ItemManager::Instance();
  const char* key = packet.UnEquipType() == kTakenOffByPolymorph ? "SystemMsg_Poly_Equip" : "SystemMsg_Equip_Disarm";
  for (const int64_t itemSeq : packet.UnEquipItemSeqList()) {
    const auto item = items.GetItem(itemSeq);
    // A piece that the bag or the table doesn't know costs only the message; EquipItem below still
    // runs for it.
    if (const auto row = item ? TableManager::GetItem(item->ItemIndex) : nullptr)
      ShowMessage(key, ToLocales(row->NameLocale));
    // Slots_None as the slot means worn nowhere, which is how a piece is taken off.
    items.EquipItem(itemSeq, TBL::EquipType_Slots_None);
  }
}

FARLAND_HANDLER(STC_EAT_ITEM_ACK, packet) { PickUp(*packet.AddItem(), packet.AddCount(), true); }

FARLAND_HANDLER(STC_EAT_ITEM_NTF, packet) {
  // Any other code leaves before the item of the packet is dereferenced.
  if (packet.Code() != ErrorCode::SUCCESS) return;
  const ServerItemInfo& item = *packet.AddItem();
  // Only the gain line is left out for a Pkcoin; it is stored and passed to the battle like any
  // other item.
  PickUp(item, packet.AddCount(), TableManager::GetItemType(item.ItemIndex()) != TBL::ItemType_Pkcoin);
}

FARLAND_HANDLER(STC_DELETE_ITEM_ACK, packet) {
  // The two facts stand on either side of the change: this one goes out while the bag still holds
  // the old amount, BagItemDeleted after Apply. A listener that reads the bag depends on that
  // order.
  Publish(BagItemDeletionAnswered{});
  const UpdateItemInfo& deleted = *packet.DeleteItem();
  PlayUISound("sfx_inventory_del");
  Apply(deleted);
  Publish(BagItemDeleted{});
  ShowMessage("SystemMsg_Inventory_ItemDel");
}

FARLAND_HANDLER(STC_INVEN_ITEM_MOVE_ACK, packet) {
  // The bag's store isn't touched here; the swap reaches the listeners only as this pair of
  // sequence numbers.
  Publish(BagItemsSwapped{.itemSeq = packet.SrcItemSeq(), .swapSeq = packet.DestItemSeq()});
  PlayUISound("sfx_inventory_move");
}

FARLAND_HANDLER(STC_INVEN_ITEM_LOCK_ACK, packet) {
  if (const auto items = ItemManager::Instance()) items->LockItem(packet.LockItemSeq(), packet.LockType());
}

FARLAND_HANDLER(STC_CHARACTER_STAT_UP_ACK, packet) {
  const auto character = CharacterInfo::Instance();
  if (!character) return;
  for (const auto& raised : packet.UpStatInfoList()) {
    const auto type = static_cast<TBL::AbilityType>(raised.UpStatAbilityType());
    // The server sends the new total, so it is assigned and not added: a stat of 12 with a total
    // of 15 becomes 15. A type for which Allocated gives null is passed over.
    if (int32_t* stat = character->CharExStatsData->Allocated(type)) *stat = raised.UpStatTotCount();
  }
  if (const auto points = packet.StatItem()) Apply(*points);
  // Goes out after the stack of points has been updated, so that listeners read what is left, but
  // before the unit's abilities are set again below.
  Publish(StatPointsSpent{});
  if (const auto me = EntityManager::MyUnit())
    character->SetUnitAblilityData(me->EntityType, character->CharInfo.CharLv.Get());
}

FARLAND_HANDLER(STC_CHARACTER_MAXLEVELUP_GETSTATPOINT_NTF, packet) {
  const auto points = packet.StatItem();
  if (!points) return;
  // Published before the stack is applied, so the new total travels in the event itself. The stack
  // then goes in as a Gain, not as the Update that the helper above would pass.
  Publish(StatPointsGranted{.held = points->ItemTotCount()});
  if (const auto items = ItemManager::Instance()) items->Apply(*points, ItemAnswer::Gain);
}

FARLAND_HANDLER(STC_REBUY_ITEM_ACK, packet) {
  const UpdateItemInfo& paid = *packet.UpdateItem();
  const ServerItemInfo& bought = *packet.ReBuyItem();
  // The entry is found by the sequence number of the buy-back list, not by the item's. The payment
  // is then applied ahead of the item bought.
  ShopManager::Instance()->RemoveRebuyInfo(packet.TableSeq());
  Apply(paid);
  Apply(bought);
}

FARLAND_HANDLER(STC_REBUY_ITEM_ADD_NTF, packet) {
  std::vector<ShopRebuyInfo> added;
  for (const auto& entry : packet.ReBuyList()) {
    const ServerItemInfo& item = *entry.ReBuyItem();
    added.push_back({.ShopSeq = entry.Seq(),
                     .ItemIndex = item.ItemIndex(),
                     .ItemLevel = item.ItemLevel(),
                     .ItemCount = item.ItemCount()});
  }
  // The entries are moved out of the vector into shared objects, so nothing may read it after this
  // loop.
  for (ShopRebuyInfo& info : added) ShopManager::Instance()->AddRebuyInfo(Share(std::move(info)));
}

FARLAND_HANDLER(STC_CEILING_COUNT_NTF, packet) {
  UserInfo& user = *UserInfo::Instance();
  user.CeilingPolyCount.Set(packet.PolyCeilingCount());
  user.CeilingPetCount.Set(packet.PetCeilingCount());
  // The maximum comes from the table, the count from the packet. Without a row the maximum set
  // earlier stays.
  if (const auto row = TableManager::GetUseCeilingPoly())
    user.CeilingMaxPolyCount.Set(static_cast<int32_t>(row->RequireCount));
  if (const auto row = TableManager::GetUseCeilingPet())
    user.CeilingMaxPetCount.Set(static_cast<int32_t>(row->RequireCount));
}

FARLAND_HANDLER(STC_TERM_ITEM_TIMEOVER_NTF, packet) { RemoveWhole(packet.ItemSeq()); }
FARLAND_HANDLER(STC_ALL_DELETE_ITEM_NTF, packet) { RemoveWhole(packet.ItemSeq()); }
// Unlike the two notices above, this one carries the stack as it now stands, so it is applied and
// not emptied.
FARLAND_HANDLER(STC_GUILD_CREATE_ITEM_CONSUME_NTF, packet) { Apply(*packet.UseItem()); }

}  // namespace farland
