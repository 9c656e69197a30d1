#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "data/state/item_store.h"
#include "data/tables/table_fwd.h"
#include "foundation/singleton.h"
#include "net/client/command.h"
#include "protocol/messages/item_records.h"

namespace FarlandProtocol {
struct STC_ITEM_COLLECTION_COMPLETE_ACK;
struct STC_ITEM_COLLECTION_REGISTE_ACK;
struct STC_ITEM_DISMANTLE_ACK;
struct STC_USE_ENCHANT_ACK;
struct STC_ITEM_PRODUCTION_ACK;
struct MoveItemInfo;
}  // namespace FarlandProtocol

namespace farland {

// What an answer's stack record means for the bag. Its amount is the stack's new total either way.
enum class ItemAnswer {
  Update,  // a stack the bag holds: used, paid, taken apart; one that it does not hold is ignored
  Gain,    // a stack the answer gives: added when new, and a new piece of equipment may be put on by itself
};

// The character's inventory, mirroring the server's. Currencies and point counters are items too.
class ItemManager : public SingletonClassWithoutDontDestroy<ItemManager>, public ItemStore {
 public:
  // A new item arrived with the request to equip it.
  const Subject<Shared<ItemInfo>>& ItemAutoEquipSubject() const { return _AutoEquip; }
  const Observable<int64_t>& Cash() const { return _Cash; }
  const Observable<int64_t>& Mileage() const { return _Mileage; }
  const Observable<int64_t>& PkCoin() const { return _PkCoin; }
  const Observable<int64_t>& StatPoint() const { return _StatPoint; }
  const Observable<int64_t>& StatResetPoint() const { return _StatResetPoint; }
  const Observable<int64_t>& ReturnScroll() const { return _ReturnScroll; }

  // Room and load (item_room.cpp). The capacity is the default slots and those bought; the weight counts the items
  // that take a slot, and is followed from the first full list on, also while the bag window is closed.
  const Observable<int32_t>& MaxSlot() const { return _MaxSlot; }
  // The carried weight as a share of the character's capacity; 0 without a capacity.
  const Observable<float>& WeightRatio() const { return _WeightRatio; }
  void SetSlotExpansion(int32_t expansionSlots);
  int32_t FreeSlots() const { return _MaxSlot.Get() - ItemCount().Get(); }
  int64_t GetItemWeight() const { return _ItemWeight; }
  // Also when the capacity may have changed.
  void CalculateWeight();
  float PreCalculateWeight(float addWeight) const;
  float GetRemainWeight() const;
  // Truncated, so 70 of 100 reads 69. Everything that tests a weight level must use this.
  int WeightPercent() const;
  // Whether there is room; the caller says so when there is not.
  bool IsEnablePickItem(int32_t itemIndex) const;
  bool IsCanGetRewards_SlotCount(std::span<const ReceiveItemInfo> rewards) const;
  bool IsCanGetRewards_Weight(std::span<const ReceiveItemInfo> rewards) const;
  // Whether `count` pieces of `itemIndex` can be carried on top of the load, counted in 64 bits so that a large stack
  // never wraps into a fit; an item without a row never fits.
  bool FitsWeight(int32_t itemIndex, int64_t count) const;
  bool IsCanGetRewards_Booster(std::span<const ReceiveItemInfo> rewards) const;

  // Makes the store match a full list from the server; the weight is followed from then on.
  void Refresh(const std::vector<Shared<ItemInfo>>& listed);

  // The one door from an answer's item records to the bag. Returns the change of the amount (all of it when new).
  int64_t Apply(const UpdateItemInfo& stack, ItemAnswer answer);
  int64_t Apply(const UpdateItemInfoT& stack, ItemAnswer answer);
  // An item the answer gives, at its level.
  int64_t Apply(const ServerItemInfo& gained);
  // An item bought on the market: unlocked, never put on by itself, and held back from trade until `tradeLimit`.
  int64_t Apply(const ServerItemInfo& bought, DateTime tradeLimit);
  // A stack moved in from the warehouse: the answer's new total, with the index, level, lock and trade limit of the
  // warehouse's copy; never put on by itself.
  int64_t Apply(const FarlandProtocol::MoveItemInfo& moved, const ItemInfo& stored);
  // Every record of an answer's list, in order.
  template <class Records, class... Answer>
  void ApplyAll(const Records& records, Answer... answer) {
    for (const auto& record : records) Apply(record, answer...);
  }

  // Commands (item_requests.cpp). Each sends its request and applies the answer to the bag even when the window that
  // asked has closed meanwhile; `shown` then runs, while `owner` lives, to show the result.
  void ReqDismantle(std::vector<int64_t> itemSeqs, Owner owner,
                    std::function<void(const STC_ITEM_DISMANTLE_ACK&)> shown);
  // Paid with the stack `paymentSeq`; the capacity grows by the expansion the server counts.
  void ReqExpandSlot(int64_t paymentSeq, Owner owner, std::function<void()> shown);
  // A success or a destruction waits, unwritten, until RevealEnchant, so that the window can show it first; without
  // the window it is written at once. The scroll, the fee and what a destruction leaves are written with the answer.
  void ReqEnchant(int64_t scrollSeq, int64_t itemSeq, bool protect, Owner owner, Shown<STC_USE_ENCHANT_ACK> callbacks);
  // What the bag allows of a recipe (item_crafting.cpp): one piece, with its fee and every material; and the most
  // pieces, up to `most`, at `feePerPiece` of the fee item, 0 without a stack of it.
  bool CanCraft(const TBL::FLM_Production::NormalProduction& recipe) const;
  int64_t LargestCraftable(const TBL::FLM_Production::NormalProduction& recipe, int32_t feeItem, int64_t feePerPiece,
                           int64_t most) const;
  // Spends the materials and the fee, and adds what was made.
  void ReqProduction(int32_t productionIndex, int32_t count, Owner owner, Shown<STC_ITEM_PRODUCTION_ACK> callbacks);
  // Registers `itemCount` of the stack `itemSeq` in the collection's slot `slot` (from 0). The answer writes the
  // collection lists of UserInfo first (a completed collection joins the completed ones, otherwise its running counts
  // are set) and then spends the stack. A collection request waits for the answer of the one before: while one is
  // pending, another is not sent.
  void ReqCollectionRegist(int64_t itemSeq, int32_t collectionIndex, int16_t itemCount, int8_t slot, Owner owner,
                           Shown<STC_ITEM_COLLECTION_REGISTE_ACK> callbacks);
  // Marks the collection's reward taken and adds the reward item. Without the window the character's collection
  // abilities are summed again here, as the window does when it shows the reward.
  void ReqCollectionCompleteReward(int32_t collectionIndex, Owner owner,
                                   Shown<STC_ITEM_COLLECTION_COMPLETE_ACK> callbacks);
  // Whether a collection registration or reward waits for its answer, a refusal or a failure, whether or not the
  // window that asked still lives.
  bool CollectionRequestPending() const { return _CollectionRequests.use_count() > 1; }
  // Writes the enchant result that waits, if any; a second call changes nothing.
  void RevealEnchant();

  using ItemStore::Create;
  // Adds an item, or only sets the amount of a known one. Returns the amount gained.
  int64_t Create(int64_t itemSeq, int32_t itemIndex, int64_t itemAmount, int32_t itemLevel, int32_t itemLock,
                 bool autoEquip = false, DateTime tradeLimitTime = {});
  void Delete(int64_t itemSeq) { ChangeAmount(itemSeq, 0); }
  void EnchantItem(int64_t itemSeq, int32_t level);
  void EquipItem(int64_t itemSeq, TBL::EquipType equipType);
  void LockItem(int64_t itemSeq, int32_t lockType);

  // For results that a window reveals only after its effect has played.
  void ChangeAmountDelay(int64_t itemSeq, int64_t amount, float delay);
  void EnchantItemDelay(int64_t itemSeq, int32_t level, float delay);

  Shared<ItemInfo> GetItemBySeq(int64_t itemSeq) const { return _Items.ValueOr(itemSeq); }
  int32_t GetItemLv(int64_t itemSeq) const;
  // Usable as an ingredient: neither locked nor worn.
  Shared<ItemInfo> GetItemUseable(int32_t itemIndex, int32_t itemLevel, int64_t itemCount,
                                  const std::vector<Shared<ItemInfo>>& exclusionList = {}) const;
  int64_t GetItemUseableTotal(int32_t itemIndex, int32_t itemLevel) const;
  // Whether an item of that type is worn.
  bool IsItemEquipType(TBL::ItemType type) const;
  // What is worn, as the records tell it: the piece at a place, the first worn piece of an index in the order of the
  // places, and whether a piece of one of those types is worn (ItemType_None stands for an empty place).
  Shared<ItemInfo> GetEquippedItem(TBL::EquipType place) const;
  Shared<ItemInfo> GetEquippedItemByIndex(int32_t itemIndex) const;
  bool HasEquipItemTypes(std::span<const TBL::ItemType> types) const;

 private:
  void OnCreate() override;
  void OnStockChanged();
  void OnFrame() override { SampleCurrencies(); }
  Observable<int64_t>* CurrencyOf(const ItemInfo& item) override;
  void NoteChange(ItemInfo& item, int64_t change) override { item.ChangeItemAmount = change; }

  template <class Field>
  void SetField(int64_t itemSeq, Field ItemInfo::*field, Field value);
  // What both forms of a stack record mean.
  int64_t ApplyStack(int64_t itemSeq, int32_t itemIndex, int64_t total, ItemAnswer answer);

  Subject<Shared<ItemInfo>> _AutoEquip;
  Observable<int64_t> _Cash;
  Observable<int64_t> _Mileage;
  Observable<int64_t> _PkCoin;
  Observable<int64_t> _StatPoint;
  Observable<int64_t> _StatResetPoint;
  Observable<int64_t> _ReturnScroll;
  Observable<int32_t> _MaxSlot;
  Observable<float> _WeightRatio;
  struct PendingEnchant {
    bool destroyed;
    int64_t itemSeq;
    int32_t level;
  };
  std::optional<PendingEnchant> _PendingEnchant;
  // Each collection request holds a copy until its handlers are let go, once it is answered, refused or failed.
  std::shared_ptr<const int> _CollectionRequests = std::make_shared<const int>(0);
  int64_t _ItemWeight = 0;
  bool _Loaded = false;  // from the end of the first full list
};

}  // namespace farland
