#pragma once

#include <string_view>

#include "engine/scene/control.h"
#include "tests/driver/ui_driver.h"

namespace farland {

// Checks what a guide overlay lays beside the control it frames, once the frame stands: the pointing hand, the line's
// box, the title and the next button. None of them may cover the framed control, nor what the lifted control behind
// it (`sub`) shows (the hand only its labels), nor each other, and each lies whole on the screen; the title covers no
// label of the panels and windows dimmed round it either. With a name it takes a picture as well.
void ExpectGuideClear(UiDriver& ui, std::string_view overlay, Ref<SceneObject> target, Ref<SceneObject> sub = nullptr,
                      std::string_view picture = {});

}  // namespace farland
