/*
 * Stores what the server tells of one character's shops and answers from it what may be bought,
 * sold, stored or carried. List handlers fill the stores through the Add methods, and Init empties
 * them. The answers build on one another: SoldOut reads BoughtInPeriod, while UnitsUpToWeight
 * combines CarryCapacity with Allowance. Items are judged by their table row together with the
 * stack's own state, the automatic settings or the warehouse's contents. Bag, warehouse and
 * character are looked up anew at each question, so an answer holds only for that moment.
 */
#include "ui/features/shop/state/shop_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "data/state/character_info.h"
#include "data/state/storage_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "rules/server_clock.h"

namespace farland {

// A character choice resets the shops after the quests.
FARLAND_SESSION_STORE(ShopManager, "QuestManager");

namespace {

// Compares the count alone: a stored {1, false} given {1, true} stays unflagged, while {0, true}
// replaces both fields. The change is written into the shared record, so whoever holds it sees the
// new setting.
void SetAutoEntry(ShopManager::AutoSetDictionary& entries, int32_t itemIndex, AutoSetInfo setting) {
  if (const auto stored = entries.ValueOr(itemIndex); !stored) {
    entries.Add(itemIndex, Share(setting));
  } else if (stored->ItemCount != setting.ItemCount) {
    *stored = setting;
  }
}

// The setting that covers an item: equipment of the first two grades goes by kind, anything else by its own index.
std::optional<uint32_t> AutoSellKey(const TBL::FLM_Item::Item& row) {
  if (row.ItemUseType != TBL::ItemUseType_Equip) return row.Index;
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  if (row.Grade == 1) return row.IsTradeShop ? vars.AutoSet_TradeItem_Grade_1 : vars.AutoSet_NoneTradeItem_Grade_1;
  if (row.Grade == 2) return row.IsTradeShop ? vars.AutoSet_TradeItem_Grade_2 : vars.AutoSet_NoneTradeItem_Grade_2;
  // Equipment of another grade has no key, so no setting can make IsAutoSold pick it.
  return std::nullopt;
}

bool IsKeptOnHand(TBL::ItemType type) {
  switch (type) {
    case TBL::ItemType_Potion:
    case TBL::ItemType_ReturnScroll:
    case TBL::ItemType_TeleportScroll:
    case TBL::ItemType_PolyScroll:
    case TBL::ItemType_PetScroll: return true;
    default: return false;
  }
}

// A limit equal to the present moment counts as over.
bool TradePeriodRunning(const ItemInfo& item) { return item.ItemTradeLimitTime > Helpers::GetNowLocalTime(); }

}  // namespace

// The login lists only add and update, so an entry left in a store here would show up under the
// next character.
void ShopManager::Init() {
  _Limits.Clear();
  _Rebuys.Clear();
  _Unlocked.Clear();
  _Monthly.Clear();
  AddBestProduct(0, 0);
  _AutoBuy.Clear();
  ClearAutoSell();
  ClearAutoDecompose();
  _marketListInFlight = false;
  _IsLastListReq = false;
  _MyListings.SetAndNotify({});
  _StorageMaxSlot.Set(0);
  ClearCart();
  _CartMode = TBL::ShopType_None;
  _current_storageType = CartDirection::None;
  NewSellingCount.Set(0);
  NewBuyEndCount.Set(0);
  NewSellEndCount.Set(0);
}

void ShopManager::AddLimitInfo(Shared<ShopLimitInfo> shopLimitInfo) {
  _Limits.Upsert(shopLimitInfo->ShopIndex, shopLimitInfo);
}

void ShopManager::RemoveLimitInfo(int32_t shopIndex) { _Limits.Remove(shopIndex); }

// Counters are zeroed rather than removed, so BoughtInPeriod then answers 0 instead of none.
void ShopManager::ResetLimit(TBL::ResetTimeType resetType, bool allDelete) {
  for (const auto& limit : _Limits.Values()) {
    if (limit->ResetType != resetType || (limit->charSeq == 0 && !allDelete)) continue;
    limit->buyAmount = 0;
    // The count was changed through the shared record, not through the store, so listeners are
    // told by hand.
    _Limits.Updated.Emit(limit);
  }
}

std::optional<bool> ShopManager::AwaitsPrerequisite(const TBL::FLM_Shop::Shop& product) const {
  if (product.HideOnBuyIndex == 0) return std::nullopt;
  return !GetHideItem(static_cast<int32_t>(product.HideOnBuyIndex));
}

std::optional<int32_t> ShopManager::BoughtInPeriod(const TBL::FLM_Shop::Shop& product) const {
  const auto limit = product.IsMaxLimited ? GetLimitItem(static_cast<int32_t>(product.Index)) : nullptr;
  return limit ? std::optional(limit->buyAmount) : std::nullopt;
}

void ShopManager::AddHideInfo(Shared<ShopHideInfo> shopHideInfo) {
  _Unlocked.Add(shopHideInfo->ShopIndex, shopHideInfo);
}

void ShopManager::AddRebuyInfo(Shared<ShopRebuyInfo> shopRebuyInfo) {
  _Rebuys.Upsert(shopRebuyInfo->ShopSeq, shopRebuyInfo);
  // The server keeps only the newest sales, as many as the list's length, and tells nobody of those it lets go: the
  // oldest, whose sequence is the lowest, go here too. Otherwise each sale would stay until the character is left.
  const auto vars = TableManager::Vars();
  // Without the table, or with a setting of 0, nothing is dropped. With a setting of 20, a 21st
  // record pushes out the lowest sequence, which is the new record itself when it is older than
  // the rest.
  const int most = vars ? static_cast<int>(vars->SellItem_MaxListCnt) : 0;
  while (most > 0 && _Rebuys.Count() > most) _Rebuys.Remove(std::ranges::min(_Rebuys.Keys()));
}

// The store's order is not the sales' order, as a record let go leaves its place to the next one.
std::vector<Shared<ShopRebuyInfo>> ShopManager::NewestRebuys(size_t most) const {
  // Sorting works on a copy of the list, so the store keeps its own order.
  std::vector<Shared<ShopRebuyInfo>> records = _Rebuys.Values();
  std::ranges::sort(records, std::ranges::greater{}, &ShopRebuyInfo::ShopSeq);
  if (records.size() > most) records.resize(most);
  return records;
}

void ShopManager::RemoveRebuyInfo(int64_t shopSeq) { _Rebuys.Remove(shopSeq); }

void ShopManager::AddBestProduct(int32_t shopIndex01, int32_t shopIndex02) {
  _BestProduct01.Set(shopIndex01);
  _BestProduct02.Set(shopIndex02);
}

std::optional<int> ShopManager::BestPlaceOf(int32_t shopIndex) const {
  if (shopIndex == _BestProduct01.Get()) return 1;
  if (shopIndex == _BestProduct02.Get()) return 2;
  return std::nullopt;
}

void ShopManager::AddMontlyProduct(int32_t shopIndex) { _Monthly.Add(shopIndex, shopIndex); }

void ShopManager::AddAutoInfo(int32_t itemIndex, int32_t itemCount) { _AutoBuy.Set(itemIndex, itemCount); }

void ShopManager::AddAutoSellInfo(int32_t itemIndex, int32_t itemCount, bool save) {
  SetAutoEntry(_AutoSell, itemIndex, {itemCount, save});
}

void ShopManager::AddAutoDecomposeInfo(int32_t itemIndex, int32_t itemCount, bool save) {
  SetAutoEntry(_AutoDecompose, itemIndex, {itemCount, save});
}

void ShopManager::ClearAutoSell() { _AutoSell.Clear(); }

void ShopManager::ClearAutoDecompose() { _AutoDecompose.Clear(); }

int32_t ShopManager::GetAutoSellSaveCount() const {
  return static_cast<int32_t>(std::ranges::count_if(_AutoSell.Values(), [](const auto& entry) { return entry->Save; }));
}

bool ShopManager::IsSellable(const ItemInfo& item, bool market) const {
  const auto row = TableManager::GetItem(item.ItemIndex);
  return row && row->IsViewInventory && (market ? row->IsTradeShop : row->IsSell) && item.ItemLock != 1 &&
         !item.IsEquipped() && row->ExpireTime == 0;
}

bool ShopManager::MayStore(int32_t itemIndex, bool worn) {
  const auto row = TableManager::GetItem(itemIndex);
  return !row || (row->IsStorage && !worn);
}

// The stack is checked first, then its key, then the setting under that key. A setting stored with
// count 0 means off, the same as no setting.
bool ShopManager::IsAutoSold(const ItemInfo& item) const {
  if (item.ItemAmount <= 0 || item.ItemLock > 0 || TradePeriodRunning(item)) return false;
  const auto row = TableManager::GetItem(item.ItemIndex);
  const auto key = row ? AutoSellKey(*row) : std::nullopt;
  const auto setting = key ? _AutoSell.ValueOr(static_cast<int32_t>(*key)) : nullptr;
  return setting && setting->ItemCount >= 1;
}

bool ShopManager::IsAutoStored(const ItemInfo& item) const {
  if (item.ItemAmount <= 0 || item.ItemLock > 0) return false;
  const auto row = TableManager::GetItem(item.ItemIndex);
  if (!row || row->ItemUseType == TBL::ItemUseType_Equip || row->ItemUseType == TBL::ItemUseType_Goods ||
      IsKeptOnHand(row->ItemType))
    return false;
  const auto stored = StorageManager::Instance();
  return stored && stored->GetItemCountByIndex(item.ItemIndex) > 0;
}

// Amounts are summed per currency before the bag is asked, because two costs may each be covered
// while their sum is not. Costs of 100 of currency 5, 50 of currency 2 and 30 more of currency 5
// need 130 of 5; a bag with 120 of it yields 5.
std::optional<int32_t> ShopManager::UncoveredCurrency(std::span<const Cost> costs) const {
  // The map sorts by currency, so the order of first mention is kept apart.
  std::vector<int32_t> order;
  std::map<int32_t, int64_t> need;
  for (const Cost& cost : costs) {
    if (!need.contains(cost.currency)) order.push_back(cost.currency);
    need[cost.currency] += cost.amount;
  }
  for (const int32_t currency : order) {
    const auto stack = ItemManager::Instance()->GetItemByIndex(currency);
    // A currency without a stack counts as uncovered even when its sum is 0.
    if (!stack || stack->ItemAmount < need[currency]) return currency;
  }
  return std::nullopt;
}

// Without a character the capacity is 0, which leaves no room in CarryRoom.
int32_t ShopManager::CarryCapacity() const {
  const auto character = CharacterInfo::Instance();
  return character ? character->GetAbility(TBL::AbilityType_Weight) : 0;
}

// With capacity 1000, a bag of 600 and a cart of 150, 250 is left; a cart of -50, whose rows leave
// the bag, gives 450.
int32_t ShopManager::CarryRoom(int32_t cartWeight) const {
  return CarryCapacity() - static_cast<int32_t>(ItemManager::Instance()->GetItemWeight()) - cartWeight;
}

// A product without a count is not sold out, even if it is limited.
bool ShopManager::SoldOut(const TBL::FLM_Shop::Shop& product) const {
  const auto bought = BoughtInPeriod(product);
  return bought && *bought >= static_cast<int64_t>(product.MaxBuyCnt);
}

// May go below 0 when the cart already exceeds the limit, so callers clamp it as UnitsUpToWeight
// does. A limit of 10 with 4 bought and 3 in the cart leaves 3. Without a stored count, nothing is
// taken as bought.
int64_t ShopManager::Allowance(int32_t shopIndex, int64_t inCart) const {
  const auto product = TableManager::GetShop(shopIndex);
  if (!product || static_cast<int32_t>(product->MaxBuyCnt) <= 0) return INT64_MAX;
  const auto limit = GetLimitItem(shopIndex);
  return static_cast<int64_t>(product->MaxBuyCnt) - (limit ? limit->buyAmount : 0) - inCart;
}

// At capacity 1000 and 70 percent the target is 700; a bag of 400 and a cart of 100 leave 200, so
// items of weight 30 give 6 units and a load of 680. The allowance may lower that further.
int64_t ShopManager::UnitsUpToWeight(int32_t percent, int32_t cartWeight, int32_t shopIndex, int32_t itemIndex,
                                     int64_t inCart) const {
  // Weights below 1 must be turned away here, as the weight is the divisor further down.
  const auto item = TableManager::GetItem(itemIndex);
  if (!item || item->ItemUseType == TBL::ItemUseType_Equip || item->ItemUseType == TBL::ItemUseType_Goods ||
      static_cast<int32_t>(item->Weight) < 1)
    return 0;
  const auto target = static_cast<int32_t>(std::trunc(static_cast<float>(CarryCapacity() * percent) * 0.01f));
  const int64_t add = (target - static_cast<int32_t>(ItemManager::Instance()->GetItemWeight()) - cartWeight) /
                      static_cast<int32_t>(item->Weight);
  // A load already past the target gives a negative number, which becomes 0: this method never
  // asks for units to be taken out.
  return std::max<int64_t>(std::min(add, Allowance(shopIndex, inCart)), 0);
}

// The total is set anew from the default, not added to the last one: 20 default slots and 30
// bought give 50, however often the list arrives.
void ShopManager::SetStorageExpansion(int32_t expansionSlots) {
  _StorageMaxSlot.Set(TableManager::Vars()->Storage_DefaultSlotsCnt + expansionSlots);
}

// Only what the bag shows takes a warehouse slot, so only such a stack can be joined.
bool ShopManager::IsCanSaveItemCount(std::span<const ReceiveItemInfo> stacks) const {
  const StorageManager& stored = *StorageManager::Instance();
  int64_t needed = 0;
  for (const ReceiveItemInfo& stack : stacks) {
    const auto row = TableManager::GetItem(stack.ItemIndex);
    const bool joins = row && row->ItemUseType != TBL::ItemUseType_Equip && row->IsViewInventory &&
                       std::ranges::any_of(stored.ItemInfoDictionary().Values(),
                                           [&](const auto& item) { return item->ItemIndex == stack.ItemIndex; });
    // Incoming stacks are not matched with each other, so two stacks of one item that the
    // warehouse lacks count as two slots.
    needed += joins ? 0 : 1;
  }
  // With 50 slots and 48 taken, three stacks of which one joins need 2 and just fit; a fourth that
  // joins nothing would not.
  return _StorageMaxSlot.Get() - stored.ItemCount().Get() >= needed;
}

}  // namespace farland
