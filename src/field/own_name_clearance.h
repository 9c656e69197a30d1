#pragma once

#include "engine/scene/geometry.h"

namespace farland {

class SceneObject;

// A banner over the middle of the screen stands at `home`, which its layout sets above the player's own name and bars
// as a body of the usual height carries them. A tall form lifts them, and the banner goes up with them, as far as the
// top bar lets it.
void KeepAboveOwnName(SceneObject& banner, Vec2 home);

}  // namespace farland
