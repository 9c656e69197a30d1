#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"

namespace farland {

class MissionItemSlot;
class SceneObject;

// The mission rows, tabs and the quest teleport's question as the mission and quest windows show them.
struct MissionViews {
  // Puts the rows in display order among their siblings: by rank, then by quest index.
  static void Sort(std::vector<Ref<MissionItemSlot>> rows);
  // The last held mission of a class decides whether its tab (period, guild, repeat, fixed) shows; a class without
  // missions keeps its tab as it was.
  static void ShowOpenTabs(const std::array<SceneObject*, 4>& tabs);
  // Asks whether to pay a quest's teleport; on yes, travels and closes the quest window.
  static void MoveTeleport(uint32_t teleportIndex);
};

}  // namespace farland
