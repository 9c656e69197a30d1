#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/tables/table_enums.h"
#include "support/shared_record.h"

namespace farland {

struct QuestInfo;

// The requests that change missions. Each writes its answer into the quest store, the character's experience and the
// bag itself, whoever asked and whether or not a window is still open; a refusal shows its line.
namespace mission {

// Files the server's list in the quest store; `answered` runs once, whatever the answer.
void ReqMissionList(std::function<void()> answered = {});
void ReqRun(int32_t missionIndex);
void ReqCancel(int32_t missionIndex);
// Sends nothing when the rewards do not fit in the bag or pass the booster cap.
void ReqRewardMission(int32_t missionIndex);
void ReqRepeatRewardMission(int32_t missionIndex);
// Deals new missions for the open ones of a tab, at the price that the tab named. `dealt` gets the missions it
// replaced and the new records, both by quest index, so that the tab can turn one into the other.
using Dealt = std::function<void(std::vector<Shared<QuestInfo>> replaced, std::vector<Shared<QuestInfo>> dealt)>;
void ReqChange(TBL::QuestType questType, Dealt dealt = {});

// Whether another repeat mission may be taken now; tells the player why not.
bool EnableProgressRepeatMission();

}  // namespace mission
}  // namespace farland
