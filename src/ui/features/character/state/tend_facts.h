#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"

namespace farland {

namespace TBL::FLM_TendAbility {
struct TendAbility;
}  // namespace TBL::FLM_TendAbility

// What the character has of the tend tree, read from its learned nodes in UserInfo (which the tend commands keep) and
// from the tend table.
namespace tend {

bool IsAwakenGroup(int32_t groupType);
inline bool IsAwakenGroup(TBL::TendGroupType type) { return IsAwakenGroup(static_cast<int32_t>(type)); }
// Whether a learned node counts for the character: awaken nodes always, the others on the side of the tend value.
bool IsNodeActive(const TBL::FLM_TendAbility::TendAbility& row, int32_t tend);
// The highest level of the node's group.
uint32_t MaxLevel(const TBL::FLM_TendAbility::TendAbility& row);
// The learned level of a group, 0 when it is not learned.
int32_t LearnedLevel(uint32_t group);
// Every node of both normal boards is at its highest level (eight of each side), which lets the character awaken.
bool AllNormalLearned();
// Some node of an awakening is learned.
bool AnyAwakenLearned();

}  // namespace tend
}  // namespace farland
