// What the server says of used items: consumables, boxes, cards and summons, and the progress of the collections.

#include <vector>

#include "data/state/character_info.h"
#include "data/state/item_gain_line.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "net/dispatch/refusal.h"
#include "net/dispatch/register.h"
#include "protocol/messages/collection.h"
#include "protocol/messages/poly_pet.h"
#include "protocol/messages/use_item.h"
#include "rules/item_texts.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/pets/state/collection_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// Outside the world the answers of this file change nothing.
void Apply(const UpdateItemInfo& stack) {
  if (const auto items = ItemManager::Instance()) items->Apply(stack, ItemAnswer::Update);
}

// Takes the used item from its stack and starts the delay of its kind.
void Spend(const UpdateItemInfo& used) {
  // The stack is updated whether or not there is a battle; only the delay needs one. The delay
  // goes by the item's index, so it isn't tied to this one stack.
  Apply(used);
  if (const auto battle = Battle::Instance()) battle->UpdateCoolTime(used.ItemIndex(), false);
}

// Serves both polymorph and pet rows, since each has a UnitNameLocale. A missing row shows
// nothing, and the callers carry on with the rest of the answer.
template <class Row>
void AnnounceCard(Checked<const Row> row) {
  const auto popups = PopupController::Instance();
  if (row && popups) popups->AddMsg("", ToLocales(row->UnitNameLocale) + " " + ToLocales("Option_Get"));
}

void MarkMenuNew(TBL::MenuBtnType menu) {
  if (const auto top = TopMenuController::Instance()) top->CheckNewEvent(menu, true);
}

// Common path of the pet and polymorph results. The counter comes in by reference because it is
// the user's own and is overwritten here, and the notice can be any type with the same accessors.
template <class Notice>
void TakeSummonResult(const Notice& notice, Observable<int32_t>& ceilingCount, SummonKind kind, TBL::MenuBtnType menu) {
  const UpdateItemInfo& spent = *notice.UpdateItem();
  // Has to be worked out before the next line overwrites the counter, or it would come to 0. With
  // 40 held and a total of 50 the rise is 10; a total of 0 counts as none sent, giving a rise of 0
  // and leaving the counter at 40.
  const int32_t rise = notice.CeilingTotCount() != 0 ? notice.CeilingTotCount() - ceilingCount.Get() : 0;
  if (notice.CeilingTotCount() != 0) ceilingCount.Set(notice.CeilingTotCount());
  // A sequence number of 0 names no stack, so the bag is left alone, yet the item index is still
  // used below to find the row.
  if (spent.ItemSeq() != 0) Apply(spent);
  const auto row = TableManager::GetItem(spent.ItemIndex());
  // Without a row there is no gacha index to report. The counter and the stack are already
  // updated, but no results go out and the menu gets no mark.
  if (!row) return;
  SummonResultsTold told{.Kind = kind, .CeilingRise = rise, .GachaIndex = row->GachaIndex};
  for (const auto& result : notice.ResultList()) told.Results.push_back({result.Index(), result.AddCount()});
  CashShopManager::Instance()->SummonResults.Emit(told);
  MarkMenuNew(menu);
}

}  // namespace

FARLAND_HANDLER(STC_USE_ITEM_BRC, packet) {
  // The packet names the entity that used the item, and the bag isn't changed here;
  // STC_USE_ITEM_NTF is what spends the stack.
  if (const auto battle = Battle::Instance()) battle->UseItemClient(packet.EntityId(), packet.ItemIndex());
}

FARLAND_HANDLER(STC_USE_ITEM_NTF, packet) {
  if (Battle::InstanceExists()) Spend(*packet.UseItem());
}

FARLAND_HANDLER(STC_USE_BOOST_REFILL_ACK, packet) {
  Spend(*packet.UseItem());
  // A total, so it replaces the value held.
  if (const auto character = CharacterInfo::Instance()) character->CharInfo.Boost.Set(packet.TotBoost());
}

FARLAND_HANDLER(STC_USE_GACHABOX_ACK, packet) {
  const auto items = ItemManager::Instance();
  // Leaves before anything is spent, because the loop below reads the bag to work out the gains.
  if (!items) return;
  Spend(*packet.UseItem());
  for (const ServerItemInfo& gained : packet.AddItemList()) {
    if (const auto row = TableManager::GetItem(gained.ItemIndex())) {
      // The packet gives the stack's new total, so the gain is the difference from what the bag
      // holds: 7 held and 12 sent posts 5, and a new stack posts all 12. This must be read before
      // Apply below, after which the difference would be 0.
      const auto held = items->GetItem(gained.ItemSeq());
      PostItemGain(Helpers::GetItemName(row, gained.ItemLevel()), gained.ItemCount() - (held ? held->ItemAmount : 0));
    }
    items->Apply(gained);
  }
  Publish(TutorialEvent{TutorialType::DOUSEITEM, packet.UseItem()->ItemIndex()});
}

FARLAND_HANDLER(STC_USE_POLYMORPH_ACK, packet) {
  const auto& card = *packet.Info();
  const UpdateItemInfo& used = *packet.UseItem();
  AnnounceCard(TableManager::GetPoly(card.Index()));
  for (const auto& form : UserInfo::Instance()->PolyList) {
    // Forms count by the amount added, so 3 held and 2 added make 5. Pets, in the next handler but
    // one level simpler, take a total instead. A form that isn't in the list isn't added to it.
    if (form->PolymorphIndex == card.Index()) form->PolymorphCount += card.AddCount();
  }
  if (const auto collection = CollectionManager::Instance()) collection->MarkFormNew(card.Index());
  Spend(used);
  Publish(TutorialEvent{TutorialType::DOUSEITEM, used.ItemIndex()});
  MarkMenuNew(TBL::MenuBtnType_Poly);
}

FARLAND_HANDLER(STC_USE_PET_GET_ACK, packet) {
  const auto& card = *packet.Info();
  const UpdateItemInfo& used = *packet.UseItem();
  AnnounceCard(TableManager::GetPet(card.Index()));
  for (const auto& pet : UserInfo::Instance()->PetList) {
    // Assigned, not added, because this packet carries the total.
    if (pet->PetIndex == card.Index()) pet->PetCount = card.TotalCount();
  }
  if (const auto collection = CollectionManager::Instance()) collection->MarkPetNew(card.Index());
  Spend(used);
  MarkMenuNew(TBL::MenuBtnType_Pet);
}

FARLAND_HANDLER(STC_USE_PET_SUMMON_ACK, packet) {
  // The stack is spent first, so whoever hears of the summon sees the bag without the used item.
  Spend(*packet.UseItem());
  Publish(PetSummoned{});
}

FARLAND_HANDLER(STC_USE_POLY_CHANGE_ACK, packet) {
  const UpdateItemInfo& used = *packet.UseItem();
  SoundManager::PlayUISound("sfx_use_poly", "sfx_use_poly");
  Spend(used);
  UserInfo& user = *UserInfo::Instance();
  // The form shown and the form that gives the abilities are separate and may differ. Both are
  // stored before the collection window takes the answer.
  user.NowPolyViewIndex = packet.ChangePolyIndex();
  user.NowPolyAbilityIndex = packet.ChangeAbilityPolyIndex();
  if (const auto collection = CollectionManager::Instance())
    collection->TakeChangeAnswer(used.ItemIndex(), packet.ChangePolyIndex());
  Publish(TutorialEvent{TutorialType::DOCHANGEPOLY});
}

FARLAND_HANDLER(STC_USE_POLY_CHANGE_NAK, packet) {
  const auto scroll = TableManager::GetItemByItemType(TBL::ItemType_PolyScroll);
  // Only a missing scroll gets a message that names the item; any other code, or a table without a
  // scroll row, gets the general refusal.
  if (packet.Code() != ErrorCode::eFailure_Item_NotExist || !scroll) return ShowRefusal(packet.Code());
  ShowMessage("Item_NotEnough", ToLocales(scroll->NameLocale));
}

FARLAND_HANDLER(STC_RUN_GACHA_RESULT_PET_NTF, packet) {
  TakeSummonResult(packet, UserInfo::Instance()->CeilingPetCount, SummonKind::PET, TBL::MenuBtnType_Pet);
}

FARLAND_HANDLER(STC_RUN_GACHA_RESULT_POLY_NTF, packet) {
  TakeSummonResult(packet, UserInfo::Instance()->CeilingPolyCount, SummonKind::POLY, TBL::MenuBtnType_Poly);
}

FARLAND_HANDLER(STC_ITEM_COLLECTION_RUN_NTF, packet) {
  auto& running = UserInfo::Instance()->ItemCollectionRunInfoList;
  // Each notice replaces the whole list, so a collection that it leaves out is gone afterwards,
  // and an empty notice empties the list.
  running.clear();
  for (const auto& entry : packet.InfoList()) {
    running.push_back({entry.CollectionIndex(), entry.Count1(), entry.Count2(), entry.Count3(), entry.Count4()});
  }
}

FARLAND_HANDLER(STC_ITEM_COLLECTION_COM_NTF, packet) {
  // Replaced as a whole in the same way; the reward value kept beside each index comes straight
  // from the notice.
  auto& complete = UserInfo::Instance()->ItemCollectionComInfoList;
  complete.clear();
  for (const auto& entry : packet.InfoList()) complete.push_back({entry.CollectionIndex(), entry.Reward()});
}

}  // namespace farland
