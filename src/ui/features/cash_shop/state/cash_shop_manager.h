#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/scene/ref.h"
#include "protocol/messages/shop_records.h"
#include "support/checked_ptr.h"
#include "ui/features/cash_shop/state/summon_results.h"

namespace farland {

struct CashBuySelection;
struct ConsumableItem;

// One reward that a full polymorph pity gauge offers: the item and the polymorph it gives, either missing when the
// tables lack it.
struct PityChoice {
  Checked<const TBL::FLM_Item::Item> _rewardItemTable;
  Checked<const TBL::FLM_Poly::Poly> _polyTable;
};

// The three stacks of a storage box entry, item index and count, in order; an index below 1 is no stack.
using StorageStacks = std::array<std::pair<int32_t, int64_t>, 3>;
StorageStacks StacksOf(const CashShopStoreItemInfoT& entry);

// What the cash shop and the summon shop have under way with the server: the storage box, purchases with in-game
// currencies, purchases through the phone's store and the pity rewards. Each command sends its request and applies its
// answer even when the window that asked has closed; the window's callback then runs while its owner lives.
class CashShopManager : public SessionSingleton<CashShopManager> {
 public:
  void Init() override;

  // The storage box (cash_shop_storage.cpp). Entries by their sequence, in the server's order.
  const RecordStore<int64_t, CashShopStoreItemInfoT>& StorageDictionary() const { return _Storage; }
  // Something waits in the box. The mark is worked out as the window opens and as the player goes back from the box to
  // the products; a purchase sent to the box lights it. Listing or emptying the box leaves it as it is.
  const Observable<bool>& StorageNew() const { return _StorageNew; }
  void EnableCashStoreNewFlag() { _StorageNew.Set(true); }
  // Asks for the box and lights the mark by what it holds.
  void CheckCountStorage();
  // Lights the mark by the entries last listed and not yet received.
  void MarkStorageByBox();
  // Lists the box afresh; `listed` runs after a success.
  void ReqStorageList(Owner owner, std::function<void()> listed);
  // Moves one entry into the bag. The entry leaves the box before `receive(true)`; a refusal or an error gives false.
  void ReqStorageItemGet(int64_t storageSeq, Owner owner, std::function<void(bool)> receive);
  // Moves every entry into the bag: the first of the box, then the next after each success, until none is left or one
  // fails. The chain ends with `owner`.
  void ReqStorageAllGet(Owner owner);

  // Purchases paid with an in-game currency (cash_shop_purchases.cpp). One at a time: while one is unanswered the next
  // is ignored, so that a second tap never pays twice. `bought` gets the answer's StoreSend.
  void ProcessBuyCashShop(Checked<const TBL::FLM_Shop::Shop> product, int64_t count, Owner owner,
                          std::function<void(bool stored)> bought);
  // The guide's free summon.
  void ReqTutorialBuyCashShop(int8_t type, Owner owner, std::function<void()> done);
  // The buy buttons: the guide's free buy, else, when the player holds the price, the purchase in the cost item; the
  // cash shop's also refuses a limit that is reached and sends a store-paid product to the store. `closed` runs when
  // the buy popup closes with the answer.
  void BuyCashShopItem(const CashBuySelection& buy, Owner owner, std::function<void()> closed);
  void BuySummon(const CashBuySelection& buy, Owner owner, std::function<void()> closed);

  // Purchases through the phone's store (cash_shop_store_purchases.cpp).
  bool IsStorePurchasing() const { return _StorePurchasing; }
  // Whether the store sells now: true or false, or no answer at all when the store answers anything else.
  static void CheckCashShopMaintance(Owner owner, std::function<void(bool)> open);
  // Starts the purchase of a store-paid product: prepare, the store, then the process request.
  void ProcessBuyInAppItem(Checked<const TBL::FLM_Shop::Shop> product);
  // The same once the store sells and for an account that may pay there; always one product.
  void BuyInStore(Checked<const TBL::FLM_Shop::Shop> product);
  // Tells the server that the prepared purchase will not come.
  void CancelBuyItem();
  // Finishes the purchases of the selected character that the store has delivered and the server has not credited.
  void CheckConsumeItems();
  // The same, once in a run of the program: after the first entry into a field.
  void CheckConsumeItemsOnce();
  // The process answers: of our own requests, and of the shop's handlers for those that reach no request.
  void OnProcessAck(const std::string& productId, int32_t cashShopIndex);
  void OnProcessNak(const std::string& productId, int32_t billingErrorCode);
  void OnProcessReward(const std::string& productId, int32_t cashShopIndex, bool popup);
  // A store purchase has ended one way or the other and the buy popup closes.
  Subject<> StorePurchaseClosed;
  // A summon's results have arrived, from the item handlers; the summon show hears them while the world stands.
  Subject<SummonResultsTold> SummonResults;

  // The pity rewards (cash_shop_ceiling.cpp). Type 1 polymorph, 2 pet. The bag's room is checked first; a request
  // under way makes a second one do nothing.
  void ReqCeilingReward(int32_t rewardIndex, int8_t type);
  // The pet reward has no choice: the first of the pity row in use, when there is one.
  void ReqPetCeilingReward();
  // What the polymorph pity row in use offers, in its order; nothing without such a row.
  static std::vector<PityChoice> PolyPityChoices();

  // The payload that ties a store purchase to its character.
  static std::string Payload();

 private:
  // One entry of a receive-all came in, or not: a success goes on with the next.
  void ReceiveComplete(bool success, Owner owner);
  // Looks for the purchases that wait once the first map has started.
  void OnCreate() override;
  void PaymentItem(const std::string& productId, const std::string& receipt);
  void AfterStorePurchase(int32_t code, const ConsumableItem& item, const std::string& productId);
  void Consume(std::vector<ConsumableItem> items);
  void ConsumeProcess(std::vector<ConsumableItem> items);

  RecordStore<int64_t, CashShopStoreItemInfoT> _Storage;
  Observable<bool> _StorageNew;
  bool _Buying = false;
  bool _StorePurchasing = false;
  bool _CeilingRequesting = false;
};

}  // namespace farland
