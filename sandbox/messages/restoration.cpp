// Buying back what a death took. The field takes the losses (death.cpp); only experience is ever lost here.

#include "sandbox/messages/restoration.h"

#include <algorithm>

#include "data/tables/groups/vars_table.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/login_info.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {

// A new character has a day's free restores.
SANDBOX_HOOK(Created, world, character) {
  STC_CHARACTER_SUB_INFO_NTFT& sheet = SheetOf(character);
  sheet.ResetExpFreeCount = static_cast<int16_t>(world.Vars().PVPRestoration_Exp_DailyCnt);
  sheet.ResetItemFreeCount = static_cast<int16_t>(world.Vars().PVPRestoration_Item_DailyCnt);
}

void KeepExpLoss(Character& character, const LossExpInfoT& loss) {
  // The end is stored as an absolute time, so the clock runs on while the character is offline. A
  // RemainSec of 600 kept at second 1,000 gives endsAt 1,600, and a login at 1,200 sends it as
  // 400.
  character.Get<ExpLosses>().kept.push_back({.loss = loss, .endsAt = World::UnixNow() + loss.RemainSec});
}

// Each with the time that is left of it; those whose time is up are gone.
SANDBOX_HOOK(Login, world, character) {
  const int64_t now = World::UnixNow();
  auto& kept = character.Get<ExpLosses>().kept;
  // A loss that ends exactly now is dropped too, so each RemainSec sent below is at least 1.
  std::erase_if(kept, [now](const KeptExpLoss& each) { return each.endsAt <= now; });
  STC_LOSS_EXP_LIST_NTFT list;
  for (const KeptExpLoss& each : kept) {
    LossExpInfoT loss = each.loss;
    loss.RemainSec = each.endsAt - now;
    list.LossExpList.push_back(loss);
  }
  if (!list.LossExpList.empty()) character.Send(list);
}

SANDBOX_HANDLER(CTS_LOSS_EXP_RESTORE_REQ, call, request) {
  Character& character = call.Player();
  auto& losses = character.Get<ExpLosses>().kept;
  const auto found =
      std::ranges::find_if(losses, [&](const KeptExpLoss& each) { return each.loss.Seq == request.Seq(); });
  Require(found != losses.end(), ErrorCode::State_Error);
  // A copy, because the entry it comes from is erased before the handler ends.
  const LossExpInfoT loss = found->loss;
  STC_CHARACTER_SUB_INFO_NTFT& sheet = SheetOf(character);
  const auto price = static_cast<int32_t>(call.world.Vars().PVPRestoration_ExpLoss_ItemIndex);
  // Free restores are used up first; the item price is checked and charged only when none is left.
  const bool free = sheet.ResetExpFreeCount > 0;
  Require(free || character.inventory.CountOf(price) >= loss.RestoreCost, ErrorCode::eFailure_Item_NotEnough);

  // A free restore also goes through Pay, with an amount of 0, so the answer's UseItem comes from
  // the same call in both cases.
  UpdateItemInfoT paid = character.inventory.Pay(price, free ? 0 : loss.RestoreCost);
  if (free) --sheet.ResetExpFreeCount;
  character.exp += loss.LossExp;
  // Built after the count and the experience have changed, so it carries the free restores still
  // left and the new total.
  const STC_LOSS_EXP_RESTORE_ACKT answer{.Seq = loss.Seq,
                                         .ResetFreeCount = sheet.ResetExpFreeCount,
                                         .RestoreAddExp = loss.LossExp,
                                         .TotExp = character.exp,
                                         .UseItem = paid};
  losses.erase(found);
  call.Reply(answer);
}

}  // namespace farland::sandbox
