#pragma once

#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

// The steps of a guided walk, as the path guider takes them. The map window marks the way on its area map, the quest
// talk and the quest helper follow a quest's walk; each hears what it follows, in its own folder.

// A walk was asked for, or only a quest walk's flag noted: the map window hides its NPC names.
struct PathGuideAsked {};

// The path has come and the walk begins: the map window marks every second corner of it.
struct PathGuideFound {
  const std::vector<Vec3>& Corners;
};

// The unit has gone one unit further since the last time: the map window drops the marks it has passed.
struct PathGuideAdvanced {};

// The walk ended, on arrival (`Arrived`, also when the unit stood too long on one node) or because something else
// stopped it. The map window takes its marks away and hides its NPC names; after a quest walk's arrival (`QuestWalk`)
// the quest helper starts the walked quest's talk, and then puts out its play effect.
struct PathGuideStopped {
  bool Arrived = false;
  bool QuestWalk = false;
};

// The unit reached the end of a walk of one leg, after that walk stopped: the quest talk looks for the NPC that the
// quest on its way leads to.
struct PathGuideArrived {};

}  // namespace farland
