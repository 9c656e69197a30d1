#pragma once

#include "sandbox/field/field.h"

namespace farland::sandbox {

// Experience and money go straight to the killer. The rest of the unit's drop group falls around `position`.
void RewardKill(Actor& killer, int32_t unitIndex, glm::vec3 position);
// `ownerSeq` is the character that alone may take it for a while, or 0.
Drop& DropItem(Field& field, int32_t itemIndex, int32_t count, glm::vec3 position, int32_t ownerSeq);
// One tick: ownership lapses, and old drops vanish.
void AgeDrops(Field& field);

}  // namespace farland::sandbox
