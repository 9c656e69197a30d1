// The clocks of a stage dungeon and of the colosseum's rounds.

#include "foundation/facts.h"
#include "net/dispatch/register.h"
#include "protocol/messages/dungeon.h"
#include "protocol/messages/pvp.h"
#include "ui/features/dungeon/state/dungeon_clock.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"

namespace farland {

FARLAND_HANDLER(STC_UPDATE_STAGE_DUNGEON_INFO_NTF, packet) {
  if (const auto store = SpecialDungeonManager::Instance()) store->SetDungeonRemainSec(packet.RemainSec());
  Publish(StageDungeonTimeTold{.RemainSec = packet.RemainSec()});
}

FARLAND_HANDLER(STC_COLOSSEUM_START_ROUND_NTF, packet) {
  if (const auto store = SpecialDungeonManager::Instance()) store->SetColosseumRound();
  Publish(ColosseumRoundBegun{.Index = packet.Index(), .RemainSec = packet.RemainSec()});
}

}  // namespace farland
