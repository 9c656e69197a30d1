#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"

namespace farland {

class MissionItemSlot;

// What the missions' rows and tabs tell the window that holds the tabs, which hears them.

// A row was tapped: it becomes the one mission selected over all the tabs.
struct MissionRowTapped {
  MissionItemSlot* row;
};

// A mission of that kind waits for its reward: its tab shows it, with the tab's new mark.
struct MissionRewardWaits {
  TBL::QuestType type;
  int32_t questIndex;
};

// A tab's bonus mission was claimed: the tab's new mark shows whether any reward of its kind still waits.
struct MissionBonusClaimed {
  const TBL::FLM_Quest::Quest& bonus;
  int32_t missionIndex;
};

// The player asks for the missions' tab of that kind.
struct MissionTabAsked {
  TBL::QuestType type;
};

}  // namespace farland
