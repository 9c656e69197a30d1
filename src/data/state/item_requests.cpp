// The item requests whose answers change the bag. The store owns them, so that an answer lands although the window
// that asked for it has closed; the window's callback only shows what happened.

#include <array>
#include <memory>
#include <utility>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "net/client/command.h"
#include "net/client/request.h"
#include "protocol/messages/collection.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/use_item.h"
#include "support/log.h"

namespace farland {

// The window's life is tested only after both lists have reached the bag, so closing it drops the
// display and nothing else.
void ItemManager::ReqDismantle(std::vector<int64_t> itemSeqs, Owner owner,
                               std::function<void(const STC_ITEM_DISMANTLE_ACK&)> shown) {
  Request(this, CTS_ITEM_DISMANTLE_REQT{.ReqItemSeqList = std::move(itemSeqs)})
      .OnAck([this, owner = std::move(owner), shown = std::move(shown)](const STC_ITEM_DISMANTLE_ACK& ack) {
        // What was taken apart goes first, so the slots it frees are already counted when the
        // gained items arrive. The amounts are totals: a stack of 5 that gave up 2 arrives as 3.
        ApplyAll(ack.DelItemList(), ItemAnswer::Update);
        ApplyAll(ack.AddItemList(), ItemAnswer::Gain);
        if (owner) shown(ack);
      });
}

void ItemManager::ReqExpandSlot(int64_t paymentSeq, Owner owner, std::function<void()> shown) {
  Request(this, CTS_INVEN_SLOT_EXPANSION_REQT{.InvenType = INVEN_TYPE::NORMAL, .NeedItemSeq = paymentSeq})
      .OnAck([this, owner = std::move(owner), shown = std::move(shown)](const STC_INVEN_SLOT_EXPANSION_ACK& ack) {
        // The answer carries the whole expansion, so it is assigned, never added. With 5 bought
        // slots and 5 more, it brings 10.
        UserInfo::Instance()->ExpansionSlotCount = ack.TotalExpansionSlotNum();
        if (const auto paid = ack.UseItem()) Apply(*paid, ItemAnswer::Gain);
        // Raises the capacity before `shown` runs, so a window that reads FreeSlots there gets the
        // new room.
        SetSlotExpansion(ack.TotalExpansionSlotNum());
        if (owner) shown();
      });
}

// The first handler below writes the bag for an answer whether or not the window lives. The second
// stands in for a window that is gone and reveals the result at once, since nobody else would call
// RevealEnchant for it.
void ItemManager::ReqEnchant(int64_t scrollSeq, int64_t itemSeq, bool protect, Owner owner,
                             Shown<STC_USE_ENCHANT_ACK> callbacks) {
  Command(
      this,
      CTS_USE_ENCHANT_REQT{
          .ItemSeq = scrollSeq, .EnchantItemSeq = itemSeq, .DestructionPreventCheck = static_cast<int8_t>(protect)},
      std::move(owner), std::move(callbacks),
      [this](const STC_USE_ENCHANT_ACK& ack) {
        if (const auto enchanted = ack.EnchantData()) {
          // There is room for one waiting result. An earlier one that was never revealed is
          // written now, or the assignment below would lose it.
          RevealEnchant();
          const int64_t seq = enchanted->ItemSeq();
          switch (ack.Result()) {
            // The record keeps its old level for now. For a piece going from 6 to 7, the 7 waits
            // here and reaches the item only through RevealEnchant.
            case EnchantResult::Success: _PendingEnchant = {false, seq, enchanted->ItemLevel()}; break;
            case EnchantResult::Destroy:
              _PendingEnchant = {true, seq, enchanted->ItemLevel()};
              // A destroyed piece is taken off at once, although its record stays in the bag until
              // the reveal. Until then the bag still lists it, but no longer as worn.
              if (GetItemBySeq(seq)) EquipItem(seq, TBL::EquipType_Slots_None);
              break;
            // A failure has nothing to hold back for RevealEnchant, so its level goes out with a
            // delay of 0 and `_PendingEnchant` stays empty.
            case EnchantResult::Fail: EnchantItemDelay(seq, enchanted->ItemLevel(), 0); break;
            default: break;
          }
        }
        // Outside the test for enchant data, so the scroll and the fee are written even when the
        // answer names no enchanted item.
        ApplyAll(ack.UpdaItemList(), ItemAnswer::Update);
        // What a destruction leaves counts only together with enchant data, and a sequence of 0 or
        // less means that nothing was left.
        const auto left = ack.EnchantData() ? ack.DestryGetItem() : nullptr;
        if (left && left->ItemSeq() > 0) Apply(*left, ItemAnswer::Gain);
      },
      [this](const STC_USE_ENCHANT_ACK&) { RevealEnchant(); });
}

void ItemManager::ReqProduction(int32_t productionIndex, int32_t count, Owner owner,
                                Shown<STC_ITEM_PRODUCTION_ACK> callbacks) {
  Command(this, CTS_ITEM_PRODUCTION_REQT{.EntityID = 0, .ProductionIndex = productionIndex, .ProductionCount = count},
          std::move(owner), std::move(callbacks), [this](const STC_ITEM_PRODUCTION_ACK& ack) {
            // Materials and fee are written before the product, so stacks used up have given their
            // slots back when the new item comes in.
            ApplyAll(ack.UpdateMaterialItemList(), ItemAnswer::Update);
            if (const auto fee = ack.UpdateTaxItemInfo()) {
              Apply(*fee, ItemAnswer::Update);
            } else {
              // Only logged: the materials are already written and the product below is still
              // added, because the server has done its part.
              LogError("A crafting answer without its fee");
            }
            ApplyAll(ack.GetItem(), ItemAnswer::Gain);
          });
}

void ItemManager::ReqCollectionRegist(int64_t itemSeq, int32_t collectionIndex, int16_t itemCount, int8_t slot,
                                      Owner owner, Shown<STC_ITEM_COLLECTION_REGISTE_ACK> callbacks) {
  // Returns without calling any of `callbacks`, so a window that waits for one should ask
  // CollectionRequestPending first.
  if (CollectionRequestPending()) return;
  // The server counts the slots from 1, so slot 0 goes out as 1. The handler's captured copy of
  // `_CollectionRequests` raises its use count above 1, which is what marks the request as
  // pending; without that capture a second request could be sent.
  Command(this,
          CTS_ITEM_COLLECTION_REGISTE_REQT{.ItemCollectionIndex = collectionIndex,
                                           .RegisteItemOrder = static_cast<int8_t>(slot + 1),
                                           .RegisteItemSeq = itemSeq,
                                           .RegisteItemCount = itemCount},
          std::move(owner), std::move(callbacks),
          [this, collectionIndex, pending = _CollectionRequests](const STC_ITEM_COLLECTION_REGISTE_ACK& ack) {
            UserInfo& user = *UserInfo::Instance();
            const bool complete = ack.ItemCollectionColplete();
            // `false` means that the reward is not yet taken; ReqCollectionCompleteReward turns it
            // to true.
            if (complete) user.ItemCollectionComInfoList.push_back({collectionIndex, false});
            if (const auto info = ack.UpdateItemCollectionInfo()) {
              // On completion the running counts are left as they were, and the entry just added
              // to the completed list tells the state.
              if (!complete) {
                const std::array counts{info->Count1(), info->Count2(), info->Count3(), info->Count4()};
                bool matched = false;
                // The counts are new totals and overwrite the old ones. A collection with no
                // running entry yet, as on its first registration, gets one below.
                for (auto& each : user.ItemCollectionRunInfoList) {
                  if (each.CollectionIndex != info->CollectionIndex()) continue;
                  each.Count_1 = counts[0], each.Count_2 = counts[1], each.Count_3 = counts[2],
                  each.Count_4 = counts[3];
                  matched = true;
                }
                if (!matched) {
                  user.ItemCollectionRunInfoList.push_back(
                      {info->CollectionIndex(), counts[0], counts[1], counts[2], counts[3]});
                }
              }
            } else {
              LogError("A collection answer without its counts");
            }
            // Spent last, because observers of the bag are told inside this call and may read the
            // collection lists, which are up to date by now.
            if (const auto spent = ack.DelItem()) Apply(*spent, ItemAnswer::Update);
          });
}

void ItemManager::ReqCollectionCompleteReward(int32_t collectionIndex, Owner owner,
                                              Shown<STC_ITEM_COLLECTION_COMPLETE_ACK> callbacks) {
  // Registrations and rewards share one counter, so a pending registration holds back a reward
  // too, again without a callback.
  if (CollectionRequestPending()) return;
  Command(
      this, CTS_ITEM_COLLECTION_COMPLETE_REQT{.ItemCollectionIndex = collectionIndex}, std::move(owner),
      std::move(callbacks),
      [this, pending = _CollectionRequests](const STC_ITEM_COLLECTION_COMPLETE_ACK& ack) {
        const int32_t index = ack.ItemCollectionIndex();
        auto& complete = UserInfo::Instance()->ItemCollectionComInfoList;
        bool known = false;
        for (auto& each : complete) {
          if (each.CollectionIndex != index) continue;
          each.Reward = true;
          known = true;
        }
        // The reward is marked as taken before the item is added, so an observer of the bag sees a
        // known collection as settled. A missing item is logged and the mark stays.
        if (const auto item = ack.AddItem()) {
          Apply(*item);
        } else {
          LogError("A collection reward answer without its item");
        }
        // A collection that the list did not hold is added with its reward already taken, so that
        // it is not offered again.
        if (!known) complete.push_back({index, true});
      },
      [](const STC_ITEM_COLLECTION_COMPLETE_ACK&) {
        // Runs in place of the closed window; without a character there are no abilities to sum.
        if (const auto character = CharacterInfo::Instance()) character->SetCollectionAblilityData();
      });
}

void ItemManager::RevealEnchant() {
  // Emptied before the write, because the write tells observers, and one that calls back into
  // RevealEnchant must find nothing left to do.
  const auto pending = std::exchange(_PendingEnchant, std::nullopt);
  if (!pending) return;
  if (pending->destroyed) {
    // A total of 0 takes a slot item out of the store.
    ChangeAmount(pending->itemSeq, 0);
  } else {
    EnchantItem(pending->itemSeq, pending->level);
  }
}

}  // namespace farland
