// The boss dungeon's matching, as the server follows it for the party.

#include "data/state/user_info.h"
#include "net/dispatch/register.h"
#include "protocol/messages/boss_dungeon.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"

namespace farland {

FARLAND_HANDLER(STC_BOSS_DUNGEON_MATCHING_BRC, packet) { BossDungeonMatchManager::Instance()->SetMatching(true); }

FARLAND_HANDLER(STC_BOSS_DUNGEON_CANCEL_MATCHING_BRC, packet) { BossDungeonMatchManager::Instance()->CancelMatching(); }

FARLAND_HANDLER(STC_BOSS_DUNGEON_COMPLETED_MATCHING_NTF, packet) {
  BossDungeonMatchManager::Instance()->CompleteMatching();
}

// Each member is shown at its place in the team's list; any team but blue (2) is red.
FARLAND_HANDLER(STC_BOSS_DUNGEON_JOIN_BRC, packet) {
  const auto& team = packet.TeamType() == 2 ? packet.BlueUnitList() : packet.RedUnitList();
  std::vector<PartyMemberInfo> members;
  int32_t place = 0;
  for (const auto& unit : team) {
    members.push_back(PartyMemberInfo{.MemberName = std::string(unit.CharacterNick()),
                                      .CharacterIndex = unit.CharacterIndex(),
                                      .Online = true,
                                      .EnterNumber = place++});
  }
  BossDungeonMatchManager::Instance()->JoinTeam(std::move(members), UserInfo::Instance()->SelectCharName);
}

FARLAND_HANDLER(STC_BOSS_DUNGEON_RESULT_NTF, packet) {
  BossDungeonMatchManager::Result result{.Result = static_cast<int8_t>(packet.Result()), .TotalExp = packet.TotalExp()};
  for (const auto& item : packet.UpdateItemList()) result.Items.push_back(Unpack(item));
  BossDungeonMatchManager::Instance()->SetResult(std::move(result));
}

// Told to every member, but nothing on this side follows them.
FARLAND_EMPTY_HANDLER(STC_BOSS_DUNGEON_ACCEPT_MATCHING_BRC);
FARLAND_EMPTY_HANDLER(STC_BOSS_DUNGEON_START_BRC);
FARLAND_EMPTY_HANDLER(STC_BOSS_DUNGEON_ENTER_BRC);
FARLAND_EMPTY_HANDLER(STC_BOSS_DUNGEON_LEAVE_BRC);

}  // namespace farland
