// The storage box: goods that the server keeps for the player until they are taken into the bag.

#include <algorithm>

#include "data/state/item_manager.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/storage.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {

StorageStacks StacksOf(const CashShopStoreItemInfoT& entry) {
  return {{{entry.ItemIndex1, entry.ItemCount1},
           {entry.ItemIndex2, entry.ItemCount2},
           {entry.ItemIndex3, entry.ItemCount3}}};
}

// Only the mark changes: the entries in the answer are not kept, so StorageDictionary() still
// shows the last listing. A refusal leaves the mark as it was.
void CashShopManager::CheckCountStorage() {
  Request(this, CTS_CASH_SHOP_STORE_LIST_REQT{})
      .OnAck([this](const STC_CASH_SHOP_STORE_LIST_ACK& ack) { _StorageNew.Set(ack.ResultInfo().size() > 0); })
      .IgnoreNak();
}

void CashShopManager::MarkStorageByBox() { _StorageNew.Set(_Storage.Count() > 0); }

void CashShopManager::ReqStorageList(Owner owner, std::function<void()> listed) {
  Request(this, CTS_CASH_SHOP_STORE_LIST_REQT{})
      .OnAck([this, owner = std::move(owner), listed = std::move(listed)](const STC_CASH_SHOP_STORE_LIST_ACK& ack) {
        // Cleared only once the new list is here, so a failed request keeps the entries of the
        // last one.
        _Storage.Clear();
        for (const auto& entry : ack.ResultInfo()) _Storage.Add(entry.CashShopStoreSeq(), Share(Unpack(entry)));
        if (owner && listed) listed();
      });
}

// Only the bag's room is checked here: the server weighs nothing either.
void CashShopManager::ReqStorageItemGet(int64_t storageSeq, Owner owner, std::function<void(bool)> receive) {
  const auto answer = [owner, receive](bool received) {
    if (owner && receive) receive(received);
  };
  const Shared<CashShopStoreItemInfoT> entry = _Storage.ValueOr(storageSeq);
  // A sequence that is not among the listed entries is answered with false and never sent.
  if (!entry) return answer(false);
  // Counts one slot for each real stack of the entry: indexes 501, 0 and 730 give 2, so one free
  // slot is refused and two are enough.
  const auto needed = std::ranges::count_if(StacksOf(*entry), [](const auto& stack) { return stack.first >= 1; });
  if (ItemManager::Instance()->FreeSlots() < needed) {
    ShowMessage("SystemMsg_InventoryMail");
    return answer(false);
  }
  Request(this, CTS_CASH_SHOP_STORE_ITEM_GET_REQT{.CashShopStoreSeq = storageSeq})
      .OnAck([this, storageSeq, answer](const STC_CASH_SHOP_STORE_ITEM_GET_ACK& ack) {
        ItemManager::Instance()->ApplyAll(ack.GetItem(), ItemAnswer::Gain);
        // Must come before answer(true): in a receive-all that call asks for the first entry of
        // the box again, which would otherwise still be this one.
        _Storage.Remove(storageSeq);
        answer(true);
        ShowMessage("CashShop_Text_21");
      })
      .OnNak([answer](ErrorCode code) {
        ShowRefusal(code);
        answer(false);
      })
      .OnError([answer] { answer(false); });
}

void CashShopManager::ReqStorageAllGet(Owner owner) {
  const auto entries = _Storage.Values();
  if (entries.empty()) return;
  // The box itself is the chain's memory, as each success shortens it by one. With entries 7, 8
  // and 9 and a failure at 8, entry 7 is in the bag while 8 and 9 stay in the box.
  ReqStorageItemGet(entries.front()->CashShopStoreSeq, owner,
                    [this, owner](bool success) { ReceiveComplete(success, owner); });
}

void CashShopManager::ReceiveComplete(bool success, Owner owner) {
  if (success) ReqStorageAllGet(owner);
}

}  // namespace farland
