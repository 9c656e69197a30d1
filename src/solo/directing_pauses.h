#pragma once

#include "foundation/singleton.h"

namespace farland {

// The switches with which a story sequence holds the world still. The sequence player of the quest screens sets them;
// the simulation, the field and the reward display read them, and some of those set them too.
struct DirectingPauses {
  bool LogicPause = false;         // The simulation does not advance.
  bool InputPause = false;         // Field touches and item use are ignored.
  bool NpcSkillPause = false;      // The simulation's NPCs use no random skills.
  bool SinglePacketBlock = false;  // Deaths in the simulation go unreported.

  static DirectingPauses& Get() { return VessaSingleton<DirectingPauses>::Instance(); }
};

}  // namespace farland
