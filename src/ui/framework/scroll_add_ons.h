#pragma once

#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace farland {

// Sends the drags of its scroll view on to the object `target`, as the messages OnBeginDrag, OnDrag and OnEndDrag.
class ScrollViewDragEvent : public Component {
 public:
  void Configure(LayoutReader& layout) override;
};

// Scales the items of its scroll view by their distance from the middle, and draws the biggest on top.
// Attributes: `centerScale`, `borderScale`, `ease`.
class UIScrollFocusScaler : public Component {
 public:
  // Call when the items have changed.
  void CalculateContents();
  void Configure(LayoutReader& layout) override;

 private:
  void ProcessScrollPosition();

  Ref<ScrollView> m_ScrollRect;
  std::vector<Ref<SceneObject>> m_Childs;
  float _centerScale = 1;
  float _borderScale = 0.7f;
  Ease _Ease = Ease::InOutSine;
};

}  // namespace farland
