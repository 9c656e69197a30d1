// The clocks of a stage dungeon and of the colosseum's rounds.

#include "net/dispatch/register.h"
#include "protocol/messages/dungeon.h"
#include "protocol/messages/pvp.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"

namespace farland {

FARLAND_HANDLER(STC_UPDATE_STAGE_DUNGEON_INFO_NTF, packet) {
  if (const auto store = SpecialDungeonManager::Instance()) store->TakeStageTime(packet.RemainSec());
}

FARLAND_HANDLER(STC_COLOSSEUM_START_ROUND_NTF, packet) {
  if (const auto store = SpecialDungeonManager::Instance())
    store->TakeColosseumRound(packet.Index(), packet.RemainSec());
}

}  // namespace farland
