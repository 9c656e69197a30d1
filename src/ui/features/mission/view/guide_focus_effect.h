#pragma once

#include "engine/scene/component.h"
#include "engine/scene/control.h"

namespace farland {

class TweenAnimation;

// On the gold frame of a guide's focus (the tutorial's, the quest advice's, the hints' and the content guides'): the
// frame's animation starts over whenever the frame is shown, and stands still while it is hidden. `FrameOver` starts it
// over as the frame lands on another control.
class GuideFocusEffect final : public Component {
 public:
  // The frame's own text, where it has one.
  void OnTextGuide(bool shown);
  // Starts the animation over if the frame is shown, else as soon as it is.
  void OnAni();
  void OffAni();

 private:
  void OnEnable() override;
  void OnDisable() override;

  Control<TweenAnimation> _Ani{this, "FocusEffectImg"};
  Control<SceneObject> _GuideTextParent{this, "GuideText", kOptional};
};

}  // namespace farland
