#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/messages/item_records.h"
#include "protocol/messages/ranking.h"
#include "protocol/messages/social_records.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

// What a kill or a death left in one character's history, beside the record its client is sent.
struct PvpEntry {
  PVPHistoryInfoT record;
  int64_t revengeEndsAt = 0;  // Unix seconds.
  std::vector<Boxed<ServerItemInfoT>> lostItems;
  int32_t tauntEmoticon = 0;  // What the other side chose to show.
  std::string tauntMessage;
};

// A character's PvP history, newest last, and its counts.
struct PvpLedger {
  std::vector<PvpEntry> entries;
  int32_t monthKills = 0;
  int32_t monthRewards = 0;
  int32_t killsSinceJail = 0;
  int64_t prisonEndsAt = 0;  // Unix seconds; 0 when free.
};

// The prizes on players' heads, highest first once listed.
struct Bounty {
  std::string nick;
  int32_t unitIndex = 0;
  int32_t prize = 0;
};
struct Bounties {
  std::vector<Bounty> list;
};

// One player killed another in a field that keeps PvP history: both are told, the killer earns a reward mail, and one
// who kills too often goes to prison. `lostExp` is what the death cost.
void RecordPvpKill(World& world, Character& killer, Character& victim, int64_t lostExp);
// The bounties placed in this world among those of the answer, ranked by prize.
void AddBounties(World& world, STC_WANTED_RANKING_LIST_ACKT& answer);

}  // namespace farland::sandbox
