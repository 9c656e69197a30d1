// Enchanting with scrolls. The dice decide, unless a test has named the next outcomes.

#include "sandbox/messages/enchanting.h"

#include "data/tables/groups/enchant_table.h"
#include "data/tables/groups/item_table.h"
#include "protocol/messages/use_item.h"
#include "sandbox/field/field.h"
#include "sandbox/field/stats.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/quests.h"

namespace farland::sandbox {
namespace {

using ItemRow = TBL::FLM_Item::Item;

// The level is the one to be reached, so the caller passes the current level plus one. Null means
// that this scroll can't make that step on this kind of item.
const TBL::FLM_Enchant::EnchantPercent* RateOf(World& world, int32_t scroll, int32_t level, TBL::ItemType kind) {
  for (const auto& rate : world.Table<TBL::FLM_Enchant::RootObject>().EnchantPercent) {
    if (std::cmp_equal(rate.EnchantScrollIndex, scroll) && std::cmp_equal(rate.EnchantLevel, level) &&
        rate.EnchanItemType == kind)
      return &rate;
  }
  return nullptr;
}

// Takes the current level, unlike RateOf. Null means that no protection is on offer.
const TBL::FLM_Enchant::Destruction* DestructionOf(World& world, const ItemRow& row, int32_t level) {
  for (const auto& each : world.Table<TBL::FLM_Enchant::RootObject>().Destruction) {
    if (each.ItemType == row.EnchantItemType && each.ItemGrade == row.Grade && std::cmp_equal(each.EnchantLevel, level))
      return &each;
  }
  return nullptr;
}

EnchantResult Roll(World& world, const TBL::FLM_Enchant::EnchantPercent& rate, bool safe) {
  // Named outcomes come before the safe level too, so a test can make a safe step fail.
  auto& scripted = world.Get<EnchantOutcomes>().next;
  if (!scripted.empty()) {
    const EnchantResult next = scripted.front();
    scripted.pop_front();
    return next;
  }
  if (safe) return EnchantResult::Success;
  // Rates are parts of a million. With 300000 for success and 100000 for destruction, rolls 0 to
  // 299999 succeed, 300000 to 399999 destroy, and the rest fail.
  const int32_t roll = std::uniform_int_distribution<int32_t>(0, 999'999)(world.random);
  if (roll < rate.SuccessPer) return EnchantResult::Success;
  return roll < rate.SuccessPer + rate.DestructionPer ? EnchantResult::Destroy : EnchantResult::Fail;
}

}  // namespace

SANDBOX_HANDLER(CTS_USE_ENCHANT_REQ, call, request) {
  Character& character = call.Player();
  Inventory& bag = character.inventory;
  const auto& items = call.world.Table<TBL::FLM_Item::RootObject>().Item;
  // Both are copies, so target keeps the level and the worn state from before the try.
  const Item scroll = bag.At(request.ItemSeq());
  const Item target = bag.At(request.EnchantItemSeq());
  const auto scrollRow = items.Find(scroll.ItemIndex);
  const auto targetRow = items.Find(target.ItemIndex);
  Require(scrollRow && scrollRow->ItemType == TBL::ItemType_EnchantScroll && targetRow &&
              targetRow->ItemUseType == TBL::ItemUseType_Equip,
          ErrorCode::eFailure_Item_NotUsable);
  Require(target.ItemLock == 0, ErrorCode::eFailure_Item_Lock);
  const int32_t level = target.ItemLevel;
  const auto rate = RateOf(call.world, scroll.ItemIndex, level + 1, targetRow->EnchantItemType);
  Require(rate && std::cmp_less(level, targetRow->MaxEnchant), ErrorCode::eFailure_Item_NotUsable);
  const Item* zen = nullptr;
  for (const Item& item : bag.items) {
    const auto row = items.Find(item.ItemIndex);
    if (row && row->ItemType == TBL::ItemType_Zen) zen = &item;
  }
  Require(rate->ZenCost == 0 || (zen && zen->ItemCount >= rate->ZenCost), ErrorCode::eFailure_ZEN_Lack);

  // With SafeEnchant at 3, the step from 2 to 3 can't fail by the dice, and the step from 3 to 4
  // can.
  const bool safe = std::cmp_less_equal(level + 1, targetRow->SafeEnchant);
  const auto destruction = DestructionOf(call.world, *targetRow, level);
  // Asking for protection on a safe step, or where the table has no row, costs nothing.
  const bool protect = request.DestructionPreventCheck() != 0 && !safe && destruction;
  if (protect)
    Require(bag.CountOf(destruction->PreventItem) >= destruction->PreventCost, ErrorCode::eFailure_Item_NotEnough);

  EnchantResult result = Roll(call.world, *rate, safe);
  // Protection only turns a destruction into a plain failure. Its price is paid below whatever the
  // result.
  if (protect && result == EnchantResult::Destroy) result = EnchantResult::Fail;

  STC_USE_ENCHANT_ACKT answer{.Result = result};
  answer.UpdaItemList.push_back(bag.Take(scroll.ItemSeq, 1));
  if (rate->ZenCost > 0) answer.UpdaItemList.push_back(bag.Take(zen->ItemSeq, rate->ZenCost));
  if (protect) answer.UpdaItemList.push_back(bag.Pay(destruction->PreventItem, destruction->PreventCost));

  // Looked up again, since the payments have changed the bag.
  Item& enchanted = bag.At(target.ItemSeq);
  if (result == EnchantResult::Success) ++enchanted.ItemLevel;
  // Described while the item still exists; a destroyed one is taken out of the bag just below.
  answer.EnchantData = Describe(enchanted);
  if (result == EnchantResult::Destroy) {
    enchanted.EquipType = 0;
    answer.EnchantData->EquipType = 0;
    bag.Take(target.ItemSeq, target.ItemCount);
  }
  call.Reply(answer);
  // Asks the copy from before the try, as the item itself may be destroyed and no longer worn.
  if (target.EquipType != 0) RefreshStats(call.world, ActorOf(call.world, character));
  // Every try counts for an enchanting quest; a success also for one that asks for a success.
  AdvanceQuests(call.world, character, TBL::ChallengeType_Enchant, target.ItemIndex);
  if (result == EnchantResult::Success) {
    AdvanceQuests(call.world, character, TBL::ChallengeType_SuccessEnchant, target.ItemIndex);
  }
}

}  // namespace farland::sandbox
