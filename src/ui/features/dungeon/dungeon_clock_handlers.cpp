// The clocks of a stage dungeon and of the colosseum's rounds.

#include "net/dispatch/register.h"
#include "protocol/messages/dungeon.h"
#include "protocol/messages/pvp.h"
#include "ui/features/dungeon/special_dungeon_helper_ui.h"

namespace farland {

FARLAND_HANDLER(STC_UPDATE_STAGE_DUNGEON_INFO_NTF, packet) {
  const auto clock = SpecialDungeonHelperUI::Instance();
  if (!clock) return;
  clock->SetStageDungeonRemainSec(packet.RemainSec());
  clock->Open();
}

FARLAND_HANDLER(STC_COLOSSEUM_START_ROUND_NTF, packet) {
  if (const auto clock = SpecialDungeonHelperUI::Instance()) clock->SetRound(packet.Index(), packet.RemainSec(), false);
}

}  // namespace farland
