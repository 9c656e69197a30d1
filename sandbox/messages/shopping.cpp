// The merchants of the town. Prices, limits and what may be sold come from the shop and item tables; every check is
// made before anything changes, so that a refused trade leaves the bag as it was.

#include <map>
#include <utility>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/shop.h"
#include "protocol/messages/storage.h"
#include "protocol/messages/targeting.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/shopping.h"

namespace farland::sandbox {
namespace {

// More than any shop sells at once; a count beyond it is a client's fault.
constexpr int64_t kMostPerProduct = 9999;
// How long a sold stack can be bought back; as many are kept as the buy-back list holds (`SellItem_MaxListCnt`).
constexpr int64_t kRebuySeconds = 3600;

// Sold stacks wait here to be bought back, oldest first.
std::vector<Boxed<ReBuyItemInfoT>>& RebuysOf(Character& character) {
  // The list message itself is the character's store of sold stacks. The selling and buy-back
  // handlers change it in place through this reference, and the login hook sends it as it stands.
  return character.Get<STC_REBUY_ITEM_LIST_NTFT>().ReBuyInfoList;
}

// The sale price and the surcharge, as the client shows it.
int64_t RebuyPrice(World& world, const Item& item) {
  // An item without a table row is priced at 0. The fraction is cut off per unit, before the count
  // is multiplied in: a sale price of 15 with a surcharge of 10 percent is 16.5, cut to 16, so
  // three units cost 48 and not 49.
  const auto row = world.Table<TBL::FLM_Item::RootObject>().Item.Find(item.ItemIndex);
  const float cost = row ? static_cast<float>(row->SellGoldCost) : 0.f;
  const auto unit = static_cast<int64_t>(cost + cost / 100 * static_cast<float>(world.Vars().SellItem_ReBuyZenPer));
  return unit * item.ItemCount;
}

// What is worn stays in the bag and keeps its slot, as the client counts it.
bool TakesSlot(World& world, const Item& item) {
  const auto row = world.Table<TBL::FLM_Item::RootObject>().Item.Find(item.ItemIndex);
  // An item that the table does not know takes no slot.
  return row && row->IsViewInventory;
}

int64_t FreeSlots(World& world, Inventory& bag) {
  int64_t used = 0;
  for (const Item& item : bag.items) used += TakesSlot(world, item) ? 1 : 0;
  // Not clamped at zero: a bag with more slot-taking items than slots gives a negative number,
  // which then fails each comparison the callers make.
  return world.Vars().Inventory_DefaultSlotsCnt + bag.expansionSlots - used;
}

// The stacks that a purchase would start: one per piece of equipment, one per item the bag lacks.
int64_t NewStacks(World& world, Inventory& bag, const std::map<int32_t, int64_t>& gains) {
  // Three new swords and five potions need four stacks if the bag holds no such potion, and three
  // if it does. Because gains is keyed by item, the same potion bought through two shop entries
  // still counts once. Items that take no slot in the bag are passed over.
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

// What a character has bought of the limited products, and which hidden ones it has unlocked.
struct ShopStanding {
  // Keyed by shop index, not by item index; the value is the running total that is compared with
  // the product's MaxBuyCnt.
  std::map<int32_t, int32_t> bought;
  // Shop indices of bought products that some other product names in its HideOnBuyIndex.
  std::vector<int32_t> unlocked;
  // One kind may have several entries here, so AutoType is not a unique key.
  std::vector<ShopAutoInfoT> autoSettings;
};

bool Unlocked(const ShopStanding& standing, uint32_t shopIndex) {
  return std::ranges::count(standing.unlocked, static_cast<int32_t>(shopIndex)) > 0;
}

// One charge per stack taken out of the warehouse.
int64_t WithdrawalFee(World& world, int64_t stacks) { return stacks * world.Vars().Storage_FindCostItemCnt; }

}  // namespace

SANDBOX_HOOK(Login, world, character) {
  const ShopStanding& standing = character.Get<ShopStanding>();
  // The limit, unlock and auto-setting lists are sent even when empty; only the buy-back list is
  // held back when there is nothing in it.
  STC_SHOP_BUY_LIMIT_LIST_NTFT limits;
  for (const auto& [index, count] : standing.bought)
    limits.ShopBuyLimitList.push_back(
        ShopBuyLimitInfoT{.CharSeq = character.seq, .ShopIndex = index, .BuyCount = count});
  character.Send(limits);
  STC_SHOP_HIDE_OPEN_BUY_LIST_NTFT hidden;
  for (const int32_t index : standing.unlocked)
    hidden.ShopHideOpenBuyList.push_back(ShopHideOpenBuyInfoT{.CharSeq = character.seq, .ShopIndex = index});
  character.Send(hidden);
  STC_SHOP_AUTO_LIST_NTFT autoList;
  for (const ShopAutoInfoT& entry : standing.autoSettings) autoList.InfoList.emplace_back(entry);
  character.Send(autoList);
  if (!RebuysOf(character).empty()) character.Send(character.Get<STC_REBUY_ITEM_LIST_NTFT>());
}

// The settings are kept per kind: a change of one kind replaces that kind's entries.
SANDBOX_HANDLER(CTS_SHOP_AUTO_CHANGE_REQ, call, request) {
  // All counts are checked before the first entry is erased, so a refused change leaves the old
  // settings whole. A count of 0 is accepted.
  for (const auto& change : request.ChangeInfo()) Require(change.ItemCount() >= 0, ErrorCode::State_Error);
  auto& settings = call.Player().Get<ShopStanding>().autoSettings;
  // Erasing and adding are separate passes on purpose. If the request has two entries of one kind,
  // a single loop would let the second erase the first; this way both are kept.
  for (const auto& change : request.ChangeInfo())
    std::erase_if(settings, [&](const ShopAutoInfoT& kept) { return kept.AutoType == change.AutoType(); });
  for (const auto& change : request.ChangeInfo())
    settings.push_back(
        ShopAutoInfoT{.AutoType = change.AutoType(), .ItemIndex = change.ItemIndex(), .ItemCount = change.ItemCount()});
  call.Reply(STC_SHOP_AUTO_CHANGE_ACKT{});
}

SANDBOX_HANDLER(CTS_NPC_BUY_ITEM_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  const auto& shop = call.world.Table<TBL::FLM_Shop::RootObject>().Shop;
  ShopStanding& standing = call.Player().Get<ShopStanding>();
  // Totals over the whole request: costs and gains by item index, limited by shop index. Checking
  // sums rather than single entries matters: with 100 zen in the bag, two entries of 60 each pass
  // alone, but their total of 120 is refused.
  std::map<int32_t, int64_t> costs, gains, limited;
  for (const auto& entry : request.ShopList()) {
    const auto row = shop.Find(entry.ShopIndex());
    Require(row && row->BuyType != TBL::BuyType_Cash && !row->IsHide, ErrorCode::eFailure_Item_NotExist);
    Require(entry.Count() > 0 && entry.Count() <= kMostPerProduct, ErrorCode::State_Error);
    Require(call.Player().level >= row->BuyLevel, ErrorCode::State_Error);
    // A HideOnBuyIndex of 0 means that the product waits on no other purchase.
    Require(row->HideOnBuyIndex == 0 || Unlocked(standing, row->HideOnBuyIndex), ErrorCode::State_Error);
    if (row->IsMaxLimited) {
      // The same product may appear in several entries, so the request's own count is added up as
      // well. With 3 bought of at most 5, entries of 1 and 2 give 4, which passes, and then 6,
      // which is refused. A product not bought before reads as 0.
      limited[entry.ShopIndex()] += entry.Count();
      Require(std::cmp_less_equal(standing.bought[entry.ShopIndex()] + limited[entry.ShopIndex()], row->MaxBuyCnt),
              ErrorCode::State_Error);
    }
    costs[static_cast<int32_t>(row->CostItemId)] += entry.Count() * row->Cost;
    // A BuyQuantity of 0 counts as 1. Two purchases of a product that holds 10 pieces gain 20.
    gains[static_cast<int32_t>(row->BuyItemId)] += entry.Count() * std::max<int64_t>(row->BuyQuantity, 1);
  }
  // Every accepted entry adds a gain, so this refuses just the empty request.
  Require(!gains.empty(), ErrorCode::State_Error);
  for (const auto& [index, cost] : costs) {
    // Decides only which error the client is given; the check is the same for zen and for other
    // items.
    const bool zen = index == static_cast<int32_t>(call.world.Vars().SellItem_RewardZenId);
    // Cost item 0 stands for no payment: it is passed over here and again when the costs are paid.
    Require(index == 0 || bag.CountOf(index) >= cost,
            zen ? ErrorCode::eFailure_ZEN_Lack : ErrorCode::eFailure_Item_NotEnough);
  }
  // Counted while the bag is still untouched, so a stack that the payment would use up does not
  // make room for this purchase.
  Require(NewStacks(call.world, bag, gains) <= FreeSlots(call.world, bag), ErrorCode::eFailure_Inven_Full);

  STC_BUY_ITEM_ACKT answer;
  for (const auto& [index, cost] : costs) {
    if (index != 0 && cost > 0) answer.DelItemList.push_back(bag.Pay(index, cost));
  }
  for (const auto& [index, count] : gains) {
    const auto row = call.world.Table<TBL::FLM_Item::RootObject>().Item.Find(index);
    // Equipment is added piece by piece, so that each piece gets its own Add and its own line in
    // the answer; anything else goes in at once. Three swords make three calls of 1, twenty
    // potions one call of 20. An item without a row is handled like the potions.
    const int64_t pieces = row && row->ItemUseType == TBL::ItemUseType_Equip ? count : 1;
    for (int64_t piece = 0; piece < pieces; ++piece) {
      // A single piece of equipment also lands in the first case, where count is 1 anyway.
      const int64_t each = pieces == 1 ? count : 1;
      const ServerItemInfoT total = bag.Add(call.world, index, each);
      answer.ItemList.push_back(UpdateItemInfoT{
          .ItemSeq = total.ItemSeq, .ItemIndex = index, .ItemAddCount = each, .ItemTotCount = total.ItemCount});
    }
  }
  call.Reply(answer);

  // A bought limited product counts; a bought product that another waits on unlocks that one.
  STC_SHOP_BUY_LIMIT_USE_NTFT used;
  // The limits were checked above for these same totals, so they can be added without another
  // test. BuyCount reports the new total, not what this purchase added.
  for (const auto& [index, count] : limited) {
    standing.bought[index] += static_cast<int32_t>(count);
    used.ShopBuyLimitList.push_back(
        ShopBuyLimitInfoT{.CharSeq = call.Player().seq, .ShopIndex = index, .BuyCount = standing.bought[index]});
  }
  if (!used.ShopBuyLimitList.empty()) call.Send(used);
  STC_SHOP_HIDE_OPEN_BUY_ADD_NTFT opened;
  for (const auto& entry : request.ShopList()) {
    // True if at least one row of the shop table waits on this product.
    const bool awaited =
        !!shop.First([&](const auto& row) { return std::cmp_equal(row.HideOnBuyIndex, entry.ShopIndex()); });
    // The list grows inside this loop, so a product that appears twice in the request is unlocked
    // and announced once.
    if (!awaited || Unlocked(standing, entry.ShopIndex())) continue;
    standing.unlocked.push_back(entry.ShopIndex());
    opened.ShopHideOpenBuyList.push_back(
        ShopHideOpenBuyInfoT{.CharSeq = call.Player().seq, .ShopIndex = entry.ShopIndex()});
  }
  if (!opened.ShopHideOpenBuyList.empty()) call.Send(opened);
}

// The warehouse list answers the request under its tag, in slot order.
SANDBOX_HANDLER(CTS_ACCOUNT_STORE_ITEM_LIST_REQ, call, request) {
  // The warehouse hangs on the account, hence the caller and not the player; the bag belongs to
  // the character.
  Inventory& warehouse = WarehouseOf(call.Caller());
  STC_ACCOUNT_STORE_ITEM_LIST_NTFT answer{.AccountStoreTotalExpansionSlotNum = warehouse.expansionSlots};
  for (const Item& item : warehouse.items) answer.AccountStoreItemList.emplace_back(item);
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_ITEM_MOVE_INVEN_TO_ACCOUNTSTORE_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  Inventory& warehouse = WarehouseOf(call.Caller());
  const TBL::FLM_Vars& vars = call.world.Vars();
  const auto& items = call.world.Table<TBL::FLM_Item::RootObject>().Item;
  Require(request.MoveItemInfo().size() > 0, ErrorCode::State_Error);
  int64_t newStacks = 0;
  for (const auto& entry : request.MoveItemInfo()) {
    const Item& item = bag.At(entry.ItemSeq());
    const auto row = items.Find(item.ItemIndex);
    Require(row && row->IsStorage && item.EquipType == 0 && item.ItemLock == 0, ErrorCode::eFailure_Item_NotUsable);
    Require(entry.ItemCount() > 0 && entry.ItemCount() <= item.ItemCount, ErrorCode::eFailure_Item_NotEnough);
    // Equipment never joins a stack, and other items join only if the warehouse already has them
    // before the move. Two entries of an item that it lacks are therefore counted as two new
    // stacks.
    const bool joins = row->ItemUseType != TBL::ItemUseType_Equip && warehouse.FindByIndex(item.ItemIndex);
    newStacks += joins ? 0 : 1;
  }
  // In the warehouse each stored item takes a slot, whatever its IsViewInventory says; that is why
  // FreeSlots, which counts for the bag, is not used here.
  Require(std::ssize(warehouse.items) + newStacks <= vars.Storage_DefaultSlotsCnt + warehouse.expansionSlots,
          ErrorCode::eFailure_AccountStore_Full);

  STC_ITEM_MOVE_INVEN_TO_ACCOUNTSTORE_ACKT answer;
  for (const auto& entry : request.MoveItemInfo()) {
    // A copy and not a reference, since Take changes the bag while the index and level are still
    // needed for the warehouse.
    const Item item = bag.At(entry.ItemSeq());
    const UpdateItemInfoT left = bag.Take(entry.ItemSeq(), entry.ItemCount());
    const ServerItemInfoT stored = warehouse.Add(call.world, item.ItemIndex, entry.ItemCount(), item.ItemLevel);
    answer.MoveItemInfoInvenDelete.push_back(MoveItemInfoT{
        .ItemSeq = left.ItemSeq, .ItemChangeCount = left.ItemAddCount, .ItemTotCount = left.ItemTotCount});
    answer.MoveItemInfoAccountStoreAdd.push_back(MoveItemInfoT{
        .ItemSeq = stored.ItemSeq, .ItemChangeCount = entry.ItemCount(), .ItemTotCount = stored.ItemCount});
  }
  call.Reply(answer);
}

// Taking out costs a fee per stack, paid in zen; the answer's zen is the new total.
SANDBOX_HANDLER(CTS_ITEM_MOVE_ACCOUNTSTORE_TO_INVEN_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  Inventory& warehouse = WarehouseOf(call.Caller());
  const auto zen = static_cast<int32_t>(call.world.Vars().SellItem_RewardZenId);
  Require(request.MoveItemInfo().size() > 0, ErrorCode::State_Error);
  // Summed by item for NewStacks, so equipment needs a slot per piece and an item already in the
  // bag needs none.
  std::map<int32_t, int64_t> gains;
  for (const auto& entry : request.MoveItemInfo()) {
    const Item& item = warehouse.At(entry.ItemSeq());
    Require(entry.ItemCount() > 0 && entry.ItemCount() <= item.ItemCount, ErrorCode::eFailure_Item_NotEnough);
    gains[item.ItemIndex] += entry.ItemCount();
  }
  // The fee goes by entries and not by pieces: at a cost of 100, three entries cost 300 whether
  // they move 3 potions or 3,000.
  const int64_t fee = WithdrawalFee(call.world, request.MoveItemInfo().size());
  Require(bag.CountOf(zen) >= fee, ErrorCode::eFailure_ZEN_Lack);
  Require(NewStacks(call.world, bag, gains) <= FreeSlots(call.world, bag), ErrorCode::eFailure_Inven_Full);

  STC_ITEM_MOVE_ACCOUNTSTORE_TO_INVEN_ACKT answer;
  // Without a fee UpdateItem stays unset at this point, which is what the step after the moves
  // tests for.
  if (fee > 0) answer.UpdateItem = bag.Pay(zen, fee);
  for (const auto& entry : request.MoveItemInfo()) {
    // Copied for the same reason as in the move the other way: the level has to outlive the Take.
    const Item item = warehouse.At(entry.ItemSeq());
    const UpdateItemInfoT left = warehouse.Take(entry.ItemSeq(), entry.ItemCount());
    const ServerItemInfoT taken = bag.Add(call.world, item.ItemIndex, entry.ItemCount(), item.ItemLevel);
    answer.MoveItemInfoAccountStoreDelete.push_back(MoveItemInfoT{
        .ItemSeq = left.ItemSeq, .ItemChangeCount = left.ItemAddCount, .ItemTotCount = left.ItemTotCount});
    answer.MoveItemInfoInvenAdd.push_back(
        MoveItemInfoT{.ItemSeq = taken.ItemSeq, .ItemChangeCount = entry.ItemCount(), .ItemTotCount = taken.ItemCount});
  }
  // No fee was paid, so the purse is reported with a change of 0 to give the client its total all
  // the same. It is looked up after the moves, so zen that was itself taken out is included. A bag
  // without zen leaves UpdateItem unset.
  if (!answer.UpdateItem && bag.FindByIndex(zen)) {
    const Item& purse = *bag.FindByIndex(zen);
    answer.UpdateItem = Boxed<UpdateItemInfoT>(UpdateItemInfoT{
        .ItemSeq = purse.ItemSeq, .ItemIndex = zen, .ItemAddCount = 0, .ItemTotCount = purse.ItemCount});
  }
  call.Reply(answer);
}

// Only what the item table lets a merchant buy, neither worn nor locked, at its table price.
SANDBOX_HANDLER(CTS_SELL_ITEM_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  const auto& items = call.world.Table<TBL::FLM_Item::RootObject>().Item;
  // Keyed by the stack's sequence, so a stack named twice is judged and taken as one. With 10 in
  // the stack, entries of 6 and 5 reach 11 at the second one and the whole sale is refused.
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
    // Copied before the Take and cut down to the part that is sold: selling 4 of 10 puts a stack
    // of 4 on the buy-back list.
    Item stack = bag.At(seq);
    stack.ItemCount = count;
    answer.DelItemList.push_back(bag.Take(seq, count));
    // This fresh Seq is what the buy-back request names as its TableSeq; it is not the sequence of
    // the sold item.
    ReBuyItemInfoT rebuy{.Seq = call.world.NextSeq(), .RemainSec = kRebuySeconds, .ReBuyItem = Describe(stack)};
    // Each sold stack goes both into the notice for the client and into the character's own list,
    // so that the two agree.
    kept.ReBuyList.emplace_back(rebuy);
    rebuys.emplace_back(rebuy);
  }
  // Stacks beyond the limit fall off the front, the oldest first: with a limit of 10, 8 kept and 4
  // just sold, the first 2 go. A limit of 0 keeps them all.
  const size_t most = call.world.Vars().SellItem_MaxListCnt;
  while (most > 0 && rebuys.size() > most) rebuys.erase(rebuys.begin());
  const auto zen = static_cast<int32_t>(call.world.Vars().SellItem_RewardZenId);
  // Goods with a table price of 0 can be sold too; then no zen is added and ItemList stays empty.
  if (money > 0) {
    const ServerItemInfoT purse = bag.Add(call.world, zen, money);
    answer.ItemList.push_back(UpdateItemInfoT{
        .ItemSeq = purse.ItemSeq, .ItemIndex = zen, .ItemAddCount = money, .ItemTotCount = purse.ItemCount});
  }
  call.Reply(answer);
  call.Send(kept);
}

// The stack comes back under a new sequence, for its sale price and the surcharge.
SANDBOX_HANDLER(CTS_REBUY_ITEM_REQ, call, request) {
  Inventory& bag = call.Player().inventory;
  auto& rebuys = RebuysOf(call.Player());
  const auto found = std::ranges::find_if(rebuys, [&](const auto& each) { return each->Seq == request.TableSeq(); });
  Require(found != rebuys.end(), ErrorCode::eFailure_NotReBuyItem);
  // Copied out of the entry, which is erased before the reply is sent. Both the entry and the item
  // in it are boxed, hence the two dereferences.
  const ServerItemInfoT stack = *(*found)->ReBuyItem;
  // Built only for RebuyPrice, which reads the index and the count.
  const Item sold{.ItemIndex = stack.ItemIndex, .ItemLevel = stack.ItemLevel, .ItemCount = stack.ItemCount};
  const int64_t price = RebuyPrice(call.world, sold);
  const auto zen = static_cast<int32_t>(call.world.Vars().SellItem_RewardZenId);
  Require(bag.CountOf(zen) >= price, ErrorCode::eFailure_ZEN_Lack);
  // One free slot is asked for in every case, even if the bag already has a stack of the same
  // item.
  Require(FreeSlots(call.world, bag) >= 1, ErrorCode::eFailure_Inven_Full);

  STC_REBUY_ITEM_ACKT answer{.TableSeq = request.TableSeq(), .UpdateItem = bag.Pay(zen, price)};
  answer.ReBuyItem = bag.Add(call.world, stack.ItemIndex, stack.ItemCount, stack.ItemLevel);
  // The iterator dates from the search above, so nothing may add to or remove from rebuys between
  // there and here.
  rebuys.erase(found);
  call.Reply(answer);
}

}  // namespace farland::sandbox
