// The runner mini-game of the patch screen: the claim of its reward, which comes as money in a system mail.

#include <algorithm>

#include "data/tables/groups/mail_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/battle_system.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/mail.h"

namespace farland::sandbox {
namespace {

// The runner banks 100 for every hundred points and shows the player 1000 Zen for them.
constexpr int64_t kZenPerBanked = 10;

}  // namespace

// The claim has no answer. A claim of nothing, or one that the reward mail's row cannot carry, is dropped.
SANDBOX_HANDLER(CTS_MINI_GAME_MAIL_REWARD_REQ, call, request) {
  const TBL::FLM_Vars& vars = call.world.Vars();
  const auto row = call.world.Table<TBL::FLM_Mail::RootObject>().Mail.Find(vars.Minigame_RewardMail);
  if (request.Score() <= 0 || !row) return;
  int64_t zen = int64_t{request.Score()} * kZenPerBanked;
  if (vars.Minigame_MaxZen > 0) zen = std::min<int64_t>(zen, vars.Minigame_MaxZen);
  SendMail(call.world, call.Player(),
           {.MailMessage = row->TitleName,
            .MailType = static_cast<int8_t>(TBL::MailType_System),
            .MailItemIndex = static_cast<int32_t>(vars.SellItem_RewardZenId),
            .MailItemCount = zen},
           row->KeepTime);
}

}  // namespace farland::sandbox
