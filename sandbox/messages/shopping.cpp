// The merchants of the town. Prices, limits and what may be sold come from the shop and item tables; every check is
// made before anything changes, so that a refused trade leaves the bag as it was.

#include <map>
#include <utility>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/shop.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {
namespace {

// More than any shop sells at once; a count beyond it is a client's fault.
constexpr int64_t kMostPerProduct = 9999;
// How long a sold stack can be bought back, and how many are kept.
constexpr int64_t kRebuySeconds = 3600;
constexpr size_t kMostRebuys = 10;

// Sold stacks wait here to be bought back, oldest first.
std::vector<Boxed<ReBuyItemInfoT>>& RebuysOf(Character& character) {
  return character.Get<STC_REBUY_ITEM_LIST_NTFT>().ReBuyInfoList;
}

// The sale price and the surcharge, as the client shows it.
int64_t RebuyPrice(World& world, const Item& item) {
  const auto row = world.Table<TBL::FLM_Item::RootObject>().Item.Find(item.ItemIndex);
  const float cost = row ? static_cast<float>(row->SellGoldCost) : 0.f;
  const auto unit = static_cast<int64_t>(cost + cost / 100 * static_cast<float>(world.Vars().SellItem_ReBuyZenPer));
  return unit * item.ItemCount;
}

bool TakesSlot(World& world, const Item& item) {
  const auto row = world.Table<TBL::FLM_Item::RootObject>().Item.Find(item.ItemIndex);
  return row && row->IsViewInventory && item.EquipType == 0;
}

int64_t FreeSlots(World& world, Inventory& bag) {
  int64_t used = 0;
  for (const Item& item : bag.items) used += TakesSlot(world, item) ? 1 : 0;
  return world.Vars().Inventory_DefaultSlotsCnt + bag.expansionSlots - used;
}

// The stacks that a purchase would start: one per piece of equipment, one per item the bag lacks.
int64_t NewStacks(World& world, Inventory& bag, const std::map<int32_t, int64_t>& gains) {
  int64_t stacks = 0;
  for (const auto& [index, count] : gains) {
    const auto row = world.Table<TBL::FLM_Item::RootObject>().Item.Find(index);
    if (!row || !row->IsViewInventory) continue;
    if (row->ItemUseType == TBL::ItemUseType_Equip) {
      stacks += count;
    } else if (!bag.FindByIndex(index)) {
      ++stacks;
    }
  }
  return stacks;
}

}  // namespace

SANDBOX_HANDLER(CTS_NPC_BUY_ITEM_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  const auto& shop = call.world.Table<TBL::FLM_Shop::RootObject>().Shop;
  std::map<int32_t, int64_t> costs, gains;
  for (const auto& entry : request.ShopList()) {
    const auto row = shop.Find(entry.ShopIndex());
    Require(row && row->BuyType != TBL::BuyType_Cash && !row->IsHide, ErrorCode::eFailure_Item_NotExist);
    Require(entry.Count() > 0 && entry.Count() <= kMostPerProduct, ErrorCode::State_Error);
    Require(!row->IsMaxLimited || std::cmp_less_equal(entry.Count(), row->MaxBuyCnt), ErrorCode::State_Error);
    costs[static_cast<int32_t>(row->CostItemId)] += entry.Count() * row->Cost;
    gains[static_cast<int32_t>(row->BuyItemId)] += entry.Count() * std::max<int64_t>(row->BuyQuantity, 1);
  }
  Require(!gains.empty(), ErrorCode::State_Error);
  for (const auto& [index, cost] : costs) {
    const bool zen = index == static_cast<int32_t>(call.world.Vars().SellItem_RewardZenId);
    Require(index == 0 || bag.CountOf(index) >= cost,
            zen ? ErrorCode::eFailure_ZEN_Lack : ErrorCode::eFailure_Item_NotEnough);
  }
  Require(NewStacks(call.world, bag, gains) <= FreeSlots(call.world, bag), ErrorCode::eFailure_Inven_Full);

  STC_BUY_ITEM_ACKT answer;
  for (const auto& [index, cost] : costs) {
    if (index != 0 && cost > 0) answer.DelItemList.push_back(bag.Pay(index, cost));
  }
  for (const auto& [index, count] : gains) {
    const auto row = call.world.Table<TBL::FLM_Item::RootObject>().Item.Find(index);
    const int64_t pieces = row && row->ItemUseType == TBL::ItemUseType_Equip ? count : 1;
    for (int64_t piece = 0; piece < pieces; ++piece) {
      const int64_t each = pieces == 1 ? count : 1;
      const ServerItemInfoT total = bag.Add(call.world, index, each);
      answer.ItemList.push_back(UpdateItemInfoT{
          .ItemSeq = total.ItemSeq, .ItemIndex = index, .ItemAddCount = each, .ItemTotCount = total.ItemCount});
    }
  }
  call.Reply(answer);
}

// Only what the item table lets a merchant buy, neither worn nor locked, at its table price.
SANDBOX_HANDLER(CTS_SELL_ITEM_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  const auto& items = call.world.Table<TBL::FLM_Item::RootObject>().Item;
  std::map<int64_t, int64_t> sold;
  int64_t money = 0;
  for (const auto& entry : request.ItemList()) {
    const Item& item = bag.At(entry.ItemSeq());
    const auto row = items.Find(item.ItemIndex);
    Require(row && row->IsSell && item.EquipType == 0 && item.ItemLock == 0, ErrorCode::eFailure_Item_NotUsable);
    sold[entry.ItemSeq()] += entry.ItemCount();
    Require(entry.ItemCount() > 0 && sold[entry.ItemSeq()] <= item.ItemCount, ErrorCode::eFailure_Item_NotEnough);
    money += entry.ItemCount() * row->SellGoldCost;
  }
  Require(!sold.empty(), ErrorCode::State_Error);

  STC_SELL_ITEM_ACKT answer;
  STC_REBUY_ITEM_ADD_NTFT kept;
  auto& rebuys = RebuysOf(call.Player());
  for (const auto& [seq, count] : sold) {
    Item stack = bag.At(seq);
    stack.ItemCount = count;
    answer.DelItemList.push_back(bag.Take(seq, count));
    ReBuyItemInfoT rebuy{.Seq = call.world.NextSeq(), .RemainSec = kRebuySeconds, .ReBuyItem = Describe(stack)};
    kept.ReBuyList.emplace_back(rebuy);
    rebuys.emplace_back(rebuy);
  }
  while (rebuys.size() > kMostRebuys) rebuys.erase(rebuys.begin());
  const auto zen = static_cast<int32_t>(call.world.Vars().SellItem_RewardZenId);
  if (money > 0) {
    const ServerItemInfoT purse = bag.Add(call.world, zen, money);
    answer.ItemList.push_back(UpdateItemInfoT{
        .ItemSeq = purse.ItemSeq, .ItemIndex = zen, .ItemAddCount = money, .ItemTotCount = purse.ItemCount});
  }
  call.Reply(answer);
  call.Send(kept);
}

SANDBOX_HOOK(Login, world, character) {
  if (!RebuysOf(character).empty()) character.Send(character.Get<STC_REBUY_ITEM_LIST_NTFT>());
}

// The stack comes back under a new sequence, for its sale price and the surcharge.
SANDBOX_HANDLER(CTS_REBUY_ITEM_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  auto& rebuys = RebuysOf(call.Player());
  const auto found = std::ranges::find_if(rebuys, [&](const auto& each) { return each->Seq == request.TableSeq(); });
  Require(found != rebuys.end(), ErrorCode::eFailure_NotReBuyItem);
  const ServerItemInfoT stack = *(*found)->ReBuyItem;
  const Item sold{.ItemIndex = stack.ItemIndex, .ItemLevel = stack.ItemLevel, .ItemCount = stack.ItemCount};
  const int64_t price = RebuyPrice(call.world, sold);
  const auto zen = static_cast<int32_t>(call.world.Vars().SellItem_RewardZenId);
  Require(bag.CountOf(zen) >= price, ErrorCode::eFailure_ZEN_Lack);
  Require(FreeSlots(call.world, bag) >= 1, ErrorCode::eFailure_Inven_Full);

  STC_REBUY_ITEM_ACKT answer{.TableSeq = request.TableSeq(), .UpdateItem = bag.Pay(zen, price)};
  answer.ReBuyItem = bag.Add(call.world, stack.ItemIndex, stack.ItemCount, stack.ItemLevel);
  rebuys.erase(found);
  call.Reply(answer);
}

}  // namespace farland::sandbox
