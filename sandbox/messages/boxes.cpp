// Boxes and pet cards.

#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/item_table.h"
#include "protocol/messages/use_item.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/pets.h"

namespace farland::sandbox {
namespace {

// Finds the table row behind an item in the player's bag, and refuses a locked item before the
// callers can spend it.
const TBL::FLM_Item::Item& UnlockedRow(const Call& call, int64_t itemSeq) {
  const Item& item = call.Player().inventory.At(itemSeq);
  Require(item.ItemLock == 0, ErrorCode::eFailure_Item_Lock);
  return *call.world.Table<TBL::FLM_Item::RootObject>().Item.Find(item.ItemIndex);
}

}  // namespace

// One prize of the box's group, drawn by weight.
SANDBOX_HANDLER(CTS_USE_GACHABOX_REQ, call, request) {
  const uint32_t group = UnlockedRow(call, request.ItemSeq()).GachaIndex;
  const auto prizes = call.world.Table<TBL::FLM_Gacha::RootObject>().Gacha.Where(
      [&](const auto& row) { return row.Index == group && row.Percent > 0; });
  // Group 0 marks an item that is no box. An empty list must not reach the draw, which would still
  // give index 0.
  Require(group != 0 && !prizes.empty(), ErrorCode::eFailure_Item_NotUsable);

  std::vector<double> weights;
  for (const auto& prize : prizes) weights.push_back(prize->Percent);
  // Weights need no fixed sum: 30 and 10 give chances of 3/4 and 1/4. They stand in the order of
  // the prizes, so the drawn index fits both.
  const auto& prize = *prizes[std::discrete_distribution<size_t>(weights.begin(), weights.end())(call.world.random)];
  const uint32_t count =
      std::uniform_int_distribution(prize.MinCnt, std::max(prize.MinCnt, prize.MaxCnt))(call.world.random);

  Inventory& bag = call.Player().inventory;
  // The prize is added before the box is taken, so a failure in Add leaves the box unspent.
  const ServerItemInfoT won = bag.Add(call.world, static_cast<int32_t>(prize.ItemIndex), count);
  call.Reply(STC_USE_GACHABOX_ACKT{.UseItem = bag.Take(request.ItemSeq(), 1), .AddItemList = {won}});
}

SANDBOX_HANDLER(CTS_USE_PET_GET_REQ, call, request) {
  const auto pet = static_cast<int32_t>(UnlockedRow(call, request.ItemSeq()).PetIndex);
  Require(pet != 0, ErrorCode::eFailure_Item_NotUsable);
  const UpdateItemInfoT used = call.Player().inventory.Take(request.ItemSeq(), 1);
  // The first card of a pet creates its entry at 0 and raises it to 1.
  const int32_t total = ++CollectionOf(call.Player()).pets[pet];
  call.Reply(
      STC_USE_PET_GET_ACKT{.UseItem = used, .Info = UpdatePetInfoT{.Index = pet, .AddCount = 1, .TotalCount = total}});
}

}  // namespace farland::sandbox
