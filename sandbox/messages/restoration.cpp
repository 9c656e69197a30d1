// Buying back what a death took. The field keeps the losses (death.cpp); only experience is ever lost here.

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

SANDBOX_HOOK(Login, world, character) {
  const auto& losses = character.Get<STC_LOSS_EXP_LIST_NTFT>();
  if (!losses.LossExpList.empty()) character.Send(losses);
}

SANDBOX_HANDLER(CTS_LOSS_EXP_RESTORE_REQ, call, request) {
  Character& character = call.Player();
  auto& losses = character.Get<STC_LOSS_EXP_LIST_NTFT>().LossExpList;
  const auto found = std::ranges::find_if(losses, [&](const auto& each) { return each->Seq == request.Seq(); });
  Require(found != losses.end(), ErrorCode::State_Error);
  const LossExpInfoT loss = **found;
  STC_CHARACTER_SUB_INFO_NTFT& sheet = SheetOf(character);
  const auto price = static_cast<int32_t>(call.world.Vars().PVPRestoration_ExpLoss_ItemIndex);
  const bool free = sheet.ResetExpFreeCount > 0;
  Require(free || character.inventory.CountOf(price) >= loss.RestoreCost, ErrorCode::eFailure_Item_NotEnough);

  UpdateItemInfoT paid = character.inventory.Pay(price, free ? 0 : loss.RestoreCost);
  if (free) --sheet.ResetExpFreeCount;
  character.exp += loss.LossExp;
  const STC_LOSS_EXP_RESTORE_ACKT answer{.Seq = loss.Seq,
                                         .ResetFreeCount = sheet.ResetExpFreeCount,
                                         .RestoreAddExp = loss.LossExp,
                                         .TotExp = character.exp,
                                         .UseItem = paid};
  losses.erase(found);
  call.Reply(answer);
}

}  // namespace farland::sandbox
