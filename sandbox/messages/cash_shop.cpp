// The cash shop and the summon shop: purchases with in-game currencies, purchases through the phone's store (prepare,
// process, cancel), the storage box that store goods are delivered into, summons with their pity counts, and the pity
// rewards. Every check is made before anything changes.

#include <map>
#include <random>
#include <set>
#include <string>

#include "data/tables/groups/ceiling_table.h"
#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/unit_table.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/poly_pet.h"
#include "protocol/messages/shop.h"
#include "protocol/messages/storage.h"
#include "protocol/messages/use_item.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/pets.h"

namespace farland::sandbox {
namespace {

constexpr int32_t kDiamond = 11040102, kMileage = 11040103, kSummonTicket = 11110102;
// What a new character has besides its class's kit (which holds the summon tickets), so that every road of the two
// shops can be tried.
constexpr int64_t kStartDiamonds = 5000, kStartMileage = 100;
// Bounds the count of a single purchase request, not what a character may buy over time.
constexpr int64_t kMostPerProduct = 999;
constexpr int32_t kAlreadyConsumed = 502;
// Takes the place of a pity count once its reward is claimed. It must stay above any required
// count, or a full count would read as claimed, and within int16_t, to which SendCounts casts it.
constexpr int32_t kClaimed = 30000;

// One character's state in both shops. Each ceiling field holds either the summons counted so far,
// up to the required number, or kClaimed.
struct CashShop {
  std::map<int32_t, int32_t> bought;  // by shop index, for limited products
  std::vector<CashShopStoreItemInfoT> storage;
  std::string prepared;  // the product id of a store purchase that the client prepares
  int32_t polyCeiling = 0;
  int32_t petCeiling = 0;
};

// A receipt is credited once, on any character.
struct Receipts {
  // Kept on the World and not on a character, which lets the check reach across characters.
  std::set<std::string> credited;
};

CashShop& ShopOf(Character& character) { return character.Get<CashShop>(); }

// Null for a product that is unknown, hidden or of another shop. Rows paid through the phone's
// store do pass, so a caller that takes in-game currency must refuse them itself.
const TBL::FLM_Shop::Shop* CashRow(World& world, int32_t shopIndex) {
  const auto row = world.Table<TBL::FLM_Shop::RootObject>().Shop.Find(shopIndex);
  return row && row->ShopType == TBL::ShopType_Cash && !row->IsHide ? &*row : nullptr;
}

// Looks a product up by the store's id instead of the shop index. BuyType_Cash picks out the rows
// paid through the phone's store from others of the same shop type.
const TBL::FLM_Shop::Shop* StoreRow(World& world, const std::string& productId) {
  for (const auto& row : world.Table<TBL::FLM_Shop::RootObject>().Shop) {
    if (row.ShopType == TBL::ShopType_Cash && row.BuyType == TBL::BuyType_Cash && row.CashCode == productId)
      return &row;
  }
  return nullptr;
}

// The goods of such a product are drawn and go straight into the collection, not into the bag.
bool IsSummon(const TBL::FLM_Shop::Shop& row) {
  return row.RewardGiveType == TBL::RewardGiveType_PolyImmediately ||
         row.RewardGiveType == TBL::RewardGiveType_PetImmediately;
}

// The number of summons that fills the count, from the first ceiling row switched on. With no such
// row it is 0, which Summon turns into a count held at 0 and the reward handler refuses.
int32_t Required(World& world, bool poly) {
  const auto& ceilings = world.Table<TBL::FLM_Ceiling::RootObject>();
  if (poly) {
    const auto row = ceilings.PolyCeiling.First([](const auto& r) { return r.UseSwitch; });
    return row ? static_cast<int32_t>(row->RequireCount) : 0;
  }
  const auto row = ceilings.PetCeiling.First([](const auto& r) { return r.UseSwitch; });
  return row ? static_cast<int32_t>(row->RequireCount) : 0;
}

void SendCounts(Character& character) {
  const CashShop& shop = ShopOf(character);
  character.Send(STC_CEILING_COUNT_NTFT{.PolyCeilingCount = static_cast<int16_t>(shop.polyCeiling),
                                        .PetCeilingCount = static_cast<int16_t>(shop.petCeiling)});
}

// Sends the whole list of purchase counts, not just the product that changed, so it serves both at
// login and after a purchase.
void SendLimits(Character& character) {
  STC_SHOP_BUY_LIMIT_LIST_NTFT limits{.CashShopViewHot = {5003, 5002}, .CashShopViewMonth = {5005, 5010}};
  for (const auto& [index, count] : ShopOf(character).bought) {
    limits.ShopBuyLimitList.push_back(
        ShopBuyLimitInfoT{.CharSeq = character.seq, .ShopIndex = index, .BuyCount = count});
  }
  character.Send(limits);
}

// One unit of the group, drawn by weight.
uint32_t Draw(World& world, uint32_t group) {
  const auto prizes = world.Table<TBL::FLM_Gacha::RootObject>().Gacha.Where(
      [&](const auto& row) { return row.Index == group && row.Percent > 0; });
  // A distribution built from no weights still returns 0, which would index an empty list.
  Require(!prizes.empty(), ErrorCode::eFailure_Item_NotUsable);
  std::vector<double> weights;
  for (const auto& prize : prizes) weights.push_back(prize->Percent);
  return prizes[std::discrete_distribution<size_t>(weights.begin(), weights.end())(world.random)]->ItemIndex;
}

// The notice that shows a summon's results: one line for each form or pet, with the count it now has.
void Summon(Call& call, const TBL::FLM_Shop::Shop& product) {
  World& world = call.world;
  Character& player = call.Player();
  const auto& items = world.Table<TBL::FLM_Item::RootObject>().Item;
  // The product names a scroll, and the scroll's GachaIndex names the group to draw from. The
  // scroll itself is not put into the bag.
  const auto scroll = items.Find(product.BuyItemId);
  Require(scroll && scroll->GachaIndex != 0, ErrorCode::eFailure_Item_NotUsable);
  const bool poly = product.RewardGiveType == TBL::RewardGiveType_PolyImmediately;
  // A quantity of 0 in the table still means one draw.
  const int units = std::max<int>(static_cast<int>(product.BuyQuantity), 1);
  std::map<int32_t, int32_t> drawn;
  std::vector<int32_t> order;
  // The draws are gathered before the collection and the pity count are touched, so a draw that is
  // refused leaves both as they were.
  for (int i = 0; i < units; ++i) {
    const auto card = items.Find(Draw(world, scroll->GachaIndex));
    Require(static_cast<bool>(card), ErrorCode::eFailure_Item_NotUsable);
    const auto unit = static_cast<int32_t>(poly ? card->PolyIndex : card->PetIndex);
    // The map adds up repeats, and the vector keeps the order of first appearance, which the map
    // would lose. Draws of 7, 3, 7 give counts of 2 and 1, reported as 7, then 3.
    if (drawn[unit]++ == 0) order.push_back(unit);
  }
  Collection& owned = CollectionOf(player);
  CashShop& shop = ShopOf(player);
  int32_t& ceiling = poly ? shop.polyCeiling : shop.petCeiling;
  // The count stops at the required number and the surplus is lost: with 100 required, 95 and a
  // summon of 10 give 100. A claimed count is left alone, because the minimum would pull it back
  // to 100 and open the reward again.
  if (ceiling < kClaimed) ceiling = std::min(ceiling + units, Required(world, poly));
  // Only tells the client which scroll the result belongs to; nothing is taken from the bag here.
  const UpdateItemInfoT spent{.ItemSeq = 0, .ItemIndex = static_cast<int32_t>(product.BuyItemId)};
  if (poly) {
    STC_RUN_GACHA_RESULT_POLY_NTFT notice{.UpdateItem = spent, .CeilingTotCount = static_cast<int16_t>(ceiling)};
    for (const int32_t unit : order) {
      // The owned count is raised before the line is built, so TotalCount already includes these
      // draws.
      owned.forms[unit].count += drawn[unit];
      notice.ResultList.push_back(
          UpdatePolymorphInfoT{.Index = unit, .AddCount = drawn[unit], .TotalCount = owned.forms[unit].count});
    }
    return call.Send(notice);
  }
  STC_RUN_GACHA_RESULT_PET_NTFT notice{.UpdateItem = spent, .CeilingTotCount = static_cast<int16_t>(ceiling)};
  for (const int32_t unit : order) {
    owned.pets[unit] += drawn[unit];
    notice.ResultList.push_back(UpdatePetInfoT{.Index = unit, .AddCount = drawn[unit], .TotalCount = owned.pets[unit]});
  }
  call.Send(notice);
}

}  // namespace

SANDBOX_HOOK(Created, world, character) {
  character.inventory.Add(world, kDiamond, kStartDiamonds);
  character.inventory.Add(world, kMileage, kStartMileage);
}

// Login hooks run before EnterWorld sends the end of the login, so the client has its pity counts
// and purchase limits by then.
SANDBOX_HOOK(Login, world, character) {
  SendCounts(character);
  SendLimits(character);
}

// Buys with items from the bag. The price is paid first, then goods, bonus and mileage are added,
// and the answer lists both sides. A summon product gives no goods in the answer; its results
// follow in a notice of their own.
SANDBOX_HANDLER(CTS_CASH_SHOP_BUY_ITEM_REQ, call, request) {
  World& world = call.world;
  Character& player = call.Player();
  Inventory& bag = player.inventory;
  const auto* row = CashRow(world, request.BuyShopIndex());
  // Products paid through the phone's store are turned away here, since they go through prepare
  // and process.
  Require(row && row->BuyType != TBL::BuyType_Cash, ErrorCode::eFailure_Item_NotExist);
  const int64_t count = request.BuyShopCount();
  // The range is checked before the count is multiplied: a count below 1 would make the cost zero
  // or negative. Summons are bought singly because Summon draws for one product only.
  Require(count >= 1 && count <= kMostPerProduct && (!IsSummon(*row) || count == 1), ErrorCode::State_Error);
  Require(player.level >= row->BuyLevel, ErrorCode::eFailure_BuyConditionLimit);
  if (row->BuyClassType != TBL::ClassType_None) {
    // The row names a class, while the character knows only its unit, so the class is looked up
    // through the unit's base stats.
    const auto stats = world.Table<TBL::FLM_Unit::RootObject>().DefaultClassStat.Find(player.unitIndex);
    Require(stats && stats->ClassType == row->BuyClassType, ErrorCode::eFailure_BuyConditionLimit);
  }
  CashShop& shop = ShopOf(player);
  const bool limited = row->BuyLimitedType != TBL::BuyLimitedType_None;
  // The whole request must fit under the limit: with 3 bought of at most 5, a count of 2 passes
  // and 3 is refused.
  Require(!limited || shop.bought[static_cast<int32_t>(row->Index)] + count <= row->MaxBuyCnt,
          ErrorCode::eFailure_BuyConditionLimit);
  const int64_t cost = count * row->Cost;
  Require(row->CostItemId == 0 || bag.CountOf(static_cast<int32_t>(row->CostItemId)) >= cost,
          ErrorCode::eFailure_Item_NotEnough);

  STC_CASH_SHOP_BUY_ITEM_ACKT answer;
  // A free product has no cost item or a cost of 0; nothing is paid, and the list of removed items
  // stays empty.
  if (row->CostItemId != 0 && cost > 0)
    answer.DelItemList.push_back(bag.Pay(static_cast<int32_t>(row->CostItemId), cost));
  if (!IsSummon(*row)) {
    // The count is in products, not items: 3 of a product that holds 10 give 30. A quantity of 0
    // in the table counts as 1.
    const int64_t gained = count * std::max<int64_t>(row->BuyQuantity, 1);
    const ServerItemInfoT total = bag.Add(world, static_cast<int32_t>(row->BuyItemId), gained);
    answer.ItemList.push_back(UpdateItemInfoT{.ItemSeq = total.ItemSeq,
                                              .ItemIndex = total.ItemIndex,
                                              .ItemAddCount = gained,
                                              .ItemTotCount = total.ItemCount});
    // The bonus grows with the count as well, and appears in the answer as a separate line.
    if (row->BuyBonusItemIndex != 0 && row->BuyBonusItemCnt != 0) {
      const int64_t bonus = count * row->BuyBonusItemCnt;
      const ServerItemInfoT extra = bag.Add(world, static_cast<int32_t>(row->BuyBonusItemIndex), bonus);
      answer.ItemList.push_back(UpdateItemInfoT{.ItemSeq = extra.ItemSeq,
                                                .ItemIndex = extra.ItemIndex,
                                                .ItemAddCount = bonus,
                                                .ItemTotCount = extra.ItemCount});
    }
  }
  // Stands outside the branch above, so summon products earn mileage too.
  if (row->RewardMileage != 0) {
    const int64_t mileage = count * row->RewardMileage;
    const ServerItemInfoT total = bag.Add(world, kMileage, mileage);
    answer.ItemList.push_back(UpdateItemInfoT{
        .ItemSeq = total.ItemSeq, .ItemIndex = kMileage, .ItemAddCount = mileage, .ItemTotCount = total.ItemCount});
  }
  if (limited) shop.bought[static_cast<int32_t>(row->Index)] += static_cast<int32_t>(count);
  // The answer goes out before the new limits and the summon's results, so the client hears that
  // the purchase succeeded before it hears what followed from it.
  call.Reply(answer);
  if (limited) SendLimits(player);
  if (IsSummon(*row)) Summon(call, *row);
}

// The guide's free summon spends a ticket on the pet summon.
SANDBOX_HANDLER(CTS_TUTORIAL_GACHA_REQ, call, request) {
  const auto* row = CashRow(call.world, 101006);
  Require(row && request.Type() == 2 && call.Player().inventory.CountOf(kSummonTicket) >= 1,
          ErrorCode::eFailure_Item_NotEnough);
  // The ticket is paid here directly, without the shop's purchase handler, so this summon earns no
  // mileage and counts towards no purchase limit. It does count towards pity, which Summon
  // handles.
  const UpdateItemInfoT paid = call.Player().inventory.Pay(kSummonTicket, 1);
  call.Reply(STC_TUTORIAL_GACHA_ACKT{});
  // The acknowledgement is sent without item data, so the spent ticket is reported by this notice.
  call.Send(STC_USE_ITEM_NTFT{.UseItem = paid});
  Summon(call, *row);
}

// A product sold a limited number of times is refused once that many are bought, before the store takes the money.
SANDBOX_HANDLER(CTS_PREPARE_INAPP_ITEM_REQ, call, request) {
  const auto* row = StoreRow(call.world, request.ProductID());
  Require(row != nullptr, ErrorCode::eFailure_BillingServer);
  CashShop& shop = ShopOf(call.Player());
  // A store purchase is for one product at a time, so being below the limit is enough.
  Require(row->BuyLimitedType == TBL::BuyLimitedType_None ||
              shop.bought[static_cast<int32_t>(row->Index)] < static_cast<int32_t>(row->MaxBuyCnt),
          ErrorCode::eFailure_BuyConditionLimit);
  // A character has one prepared purchase at a time: a second prepare replaces the first, and
  // process accepts only the product named last.
  shop.prepared = request.ProductID();
  call.Reply(STC_PREPARE_INAPP_ITEM_ACKT{});
}

// Forgets the prepared product whatever it was, and sends no reply.
SANDBOX_HANDLER(CTS_PREPARE_INAPP_ITEM_CANCEL_REQ, call, request) { ShopOf(call.Player()).prepared.clear(); }

// The goods go into the storage box. A receipt that was credited before is refused as already consumed, so that the
// client may confirm it with its store.
SANDBOX_HANDLER(CTS_PROCESS_INAPP_ITEM_REQ, call, request) {
  CashShop& shop = ShopOf(call.Player());
  const auto* row = StoreRow(call.world, request.ProductID());
  Require(row && !request.Receipt().empty(), ErrorCode::eFailure_BillingServer);
  auto& credited = call.world.Get<Receipts>().credited;
  // Comes before the test of the prepared product on purpose. A client that repeats a credited
  // receipt has nothing prepared any more, and would otherwise get State_Error instead of the code
  // that tells it the receipt is consumed.
  if (credited.contains(request.Receipt())) {
    return call.Reply(STC_PROCESS_INAPP_ITEM_NAKT{.Code = ErrorCode::eFailure_BillingServer,
                                                  .BillingErrorCode = kAlreadyConsumed,
                                                  .ProductID = request.ProductID()});
  }
  Require(shop.prepared == request.ProductID(), ErrorCode::State_Error);
  // From here on nothing is refused: the receipt is marked, the preparation is used up and the
  // goods are stored.
  credited.insert(request.Receipt());
  shop.prepared.clear();
  // The sequence number identifies this delivery, so two purchases of the same product can be
  // collected separately.
  CashShopStoreItemInfoT entry{.CashShopStoreSeq = call.world.NextSeq(),
                               .CashShopIndex = static_cast<int32_t>(row->Index),
                               .ItemIndex1 = static_cast<int32_t>(row->BuyItemId),
                               .ItemCount1 = std::max<int64_t>(row->BuyQuantity, 1)};
  // The second slot is for the bonus and the third for mileage. A slot that is not filled is
  // passed over when the goods are collected.
  if (row->BuyBonusItemIndex != 0) {
    entry.ItemIndex2 = static_cast<int32_t>(row->BuyBonusItemIndex);
    entry.ItemCount2 = std::max<int64_t>(row->BuyBonusItemCnt, 1);
  }
  if (row->RewardMileage != 0) {
    entry.ItemIndex3 = kMileage;
    entry.ItemCount3 = row->RewardMileage;
  }
  shop.storage.push_back(entry);
  const bool limited = row->BuyLimitedType != TBL::BuyLimitedType_None;
  // Counted when the goods are credited and not at prepare, so a cancelled purchase uses up none
  // of the limit.
  if (limited) ++shop.bought[entry.CashShopIndex];
  call.Reply(STC_PROCESS_INAPP_ITEM_ACKT{.ProductID = request.ProductID(), .CashShopIndex = entry.CashShopIndex});
  if (limited) SendLimits(call.Player());
}

SANDBOX_HANDLER(CTS_CASH_SHOP_STORE_LIST_REQ, call, request) {
  STC_CASH_SHOP_STORE_LIST_ACKT answer;
  for (const auto& entry : ShopOf(call.Player()).storage) answer.ResultInfo.push_back(entry);
  call.Reply(answer);
}

// Moves one delivery from the storage box into the bag, with a line in the answer for each slot in
// use.
SANDBOX_HANDLER(CTS_CASH_SHOP_STORE_ITEM_GET_REQ, call, request) {
  CashShop& shop = ShopOf(call.Player());
  const auto found =
      std::ranges::find(shop.storage, request.CashShopStoreSeq(), &CashShopStoreItemInfoT::CashShopStoreSeq);
  Require(found != shop.storage.end(), ErrorCode::eFailure_Item_NotExist);
  STC_CASH_SHOP_STORE_ITEM_GET_ACKT answer;
  Inventory& bag = call.Player().inventory;
  for (const auto& [index, count] :
       {std::pair{found->ItemIndex1, found->ItemCount1}, std::pair{found->ItemIndex2, found->ItemCount2},
        std::pair{found->ItemIndex3, found->ItemCount3}}) {
    if (index < 1) continue;
    const ServerItemInfoT total = bag.Add(call.world, index, count);
    answer.GetItem.push_back(UpdateItemInfoT{
        .ItemSeq = total.ItemSeq, .ItemIndex = index, .ItemAddCount = count, .ItemTotCount = total.ItemCount});
  }
  // Erased only after the loop, which reads the slots through this iterator, and before the reply,
  // so the delivery cannot be collected twice.
  shop.storage.erase(found);
  call.Reply(answer);
}

// A full count lets the player claim one reward of its kind, once.
SANDBOX_HANDLER(CTS_CEILING_REWARD_REQ, call, request) {
  World& world = call.world;
  const bool poly = request.Type() == 1;
  Require(poly || request.Type() == 2, ErrorCode::State_Error);
  CashShop& shop = ShopOf(call.Player());
  int32_t& count = poly ? shop.polyCeiling : shop.petCeiling;
  const int32_t required = Required(world, poly);
  // The upper bound is needed because kClaimed also exceeds the required number, and a claimed
  // reward would otherwise pass as a full count.
  Require(required > 0 && count >= required && count < kClaimed, ErrorCode::eFailure_BuyConditionLimit);
  const auto& ceilings = world.Table<TBL::FLM_Ceiling::RootObject>();
  const std::vector<uint32_t>* rewards = nullptr;
  if (poly) {
    // Uses the same search as Required, whose result above 0 has already shown that the row
    // exists, so it can be followed without a test.
    rewards = &ceilings.PolyCeiling.First([](const auto& r) { return r.UseSwitch; })->RewardIndex;
  } else {
    rewards = &ceilings.PetCeiling.First([](const auto& r) { return r.UseSwitch; })->RewardIndex;
  }
  // The client names the reward it wants, and it must be one that the active row offers.
  Require(std::ranges::count(*rewards, static_cast<uint32_t>(request.RewardItemIndex())) > 0, ErrorCode::State_Error);
  // Later summons leave this mark in place, so the kind stays claimed.
  count = kClaimed;
  call.Reply(STC_CEILING_REWARD_ACKT{.Type = request.Type(),
                                     .RewardItem = call.Player().inventory.Add(world, request.RewardItemIndex(), 1)});
}

}  // namespace farland::sandbox
