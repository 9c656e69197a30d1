#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/ref.h"

namespace farland {

// A guild's mark, as the guild's windows, the rankings and the missions show it. Leaves the image as it is when no
// mark has that index.
void SetGuildMarkSprite(uint32_t emblemIndex, Ref<Image> image);

}  // namespace farland
