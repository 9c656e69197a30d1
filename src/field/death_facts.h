#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/state/item_info.h"

namespace farland {

// The player's death as its notice tells it, which the death window shows: who killed (a player's name and entity,
// or a monster of index 1 and up), the taunt that a killing player left (none for a monster), and what it took.
struct PlayerDeathTold {
  std::string KillerUserName;
  int32_t KillerEntityId = 0;
  int32_t MonsterIndex = 0;
  int32_t KillEmoticon = 0;
  std::string KillMessage;
  LossInfo LossExp;
  std::vector<LossInfo> LossItems;
};

// The death window comes up (the death effect is over, or a way back lost to a cut is offered again) or goes (the
// player was put elsewhere on this map).
struct DeathWindowDue {
  bool Open = true;
};

// The death window has opened, its way back offered; the map closes.
struct DeathWindowOpened {};

}  // namespace farland
