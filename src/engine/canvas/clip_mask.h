#pragma once

#include <vector>

#include "engine/canvas/rect_transform.h"

namespace farland {

// Lets the elements it is given show only inside its own rectangle, wherever they lie in the hierarchy: the particles
// of a list's cell that must not spill out of the list, or that must go while a popup covers it. The rectangle is
// the mask's element as it shows on the screen, scale included (a scale of 0 lets nothing through), cut by the clips
// above the mask; while the mask is not shown nothing that it masks shows. A masked element's canvases with an order
// of their own are cut as well, though they are drawn apart. The mask itself draws nothing.
//   <Box name="Mask" component="ClipMask" anchor="fill"/>     mask.Mask(*effect);
class ClipMask : public Component {
 public:
  // The element, with all that is in it, shows only within this mask from now on; one that another mask held moves
  // here. An element that holds the mask cannot be masked by it.
  void Mask(SceneObject& element);
  void Unmask(SceneObject& element);
  // Pixels from the screen's top left corner.
  Rect Area() const;

 private:
  void OnDestroy() override;
  void OnLateFrame() override;

  std::vector<Ref<RectTransform>> _Masked;
  Rect _Shown;
};

}  // namespace farland
