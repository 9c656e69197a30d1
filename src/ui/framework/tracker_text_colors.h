#pragma once

#include "engine/canvas/controls_fwd.h"

namespace farland {

// The colours of a tracker's line (the quests' tracker, the missions' helper): a finished one greys its title and
// description and lights its count.
void SetColorHelperUIText(Text& title, Text& desc, Text& countText, bool isComplete);

}  // namespace farland
