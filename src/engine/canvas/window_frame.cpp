/*
 * Reads a frame's close button, side and slide offset from the layout; without "slide", the offset
 * stays unset.
 */
#include "engine/canvas/window_frame.h"

#include "engine/canvas/button.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(WindowFrame);

void WindowFrame::Configure(LayoutReader& reader) {
  reader.Read("close", _Close);
  reader.Choose("side", _Side, {{"left", Side::Left}, {"right", Side::Right}});
  _Slide = reader.Get<Vec2>("slide");
}

}  // namespace farland
