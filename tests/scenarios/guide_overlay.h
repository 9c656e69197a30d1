#pragma once

#include <string_view>

#include "engine/scene/control.h"
#include "tests/driver/ui_driver.h"

namespace farland {

// Checks what a guide overlay lays beside the control it frames, once the frame stands: the pointing hand, the line's
// box, the title and the next button. The hand touches the frame, points at it, covers less than half of the framed
// control, and covers no other control as much as the framed one; the rest cover neither the framed control nor what
// the lifted control behind it (`sub`) shows. No piece covers another or a label of what is lifted (the hand may cover
// the framed control's own), and each lies whole on the screen. A step's title keeps its place from control to control
// while that place covers neither the framed control, nor what is lifted with it, nor a label of the panels and windows
// round it (a tooltip, a popup, up before the step began or opened since), and it never covers such a label. The frame
// stands with the overlay's dim, where it has one, and the tutorial's on a control that takes a tap. With a name it
// takes a picture as well.
void ExpectGuideClear(UiDriver& ui, std::string_view overlay, Ref<SceneObject> target, Ref<SceneObject> sub = nullptr,
                      std::string_view picture = {});
// The game's scene loaded again (the hero chosen again, the client started again): a step's title shown after it is
// placed afresh, and does not keep the place it had before.
void ForgetTheTitlesPlace();

}  // namespace farland
