#include "ui/features/mission/view/guide_focus_effect.h"

#include "engine/scene/layout_registry.h"
#include "engine/tween/tween_animation.h"

namespace farland {

FARLAND_COMPONENT(GuideFocusEffect);

void GuideFocusEffect::OnTextGuide(bool shown) {
  if (_GuideTextParent) _GuideTextParent->SetActive(shown);
}

void GuideFocusEffect::OnAni() { _Ani->SetEnabled(true); }

void GuideFocusEffect::OffAni() {
  _Ani->SetEnabled(false);
  _Ani->Object().SetLocalScale(Vec3(1));
}

void GuideFocusEffect::OnEnable() {
  OffAni();
  OnAni();
}

// Put back to its first look, so that a hidden frame runs nothing.
void GuideFocusEffect::OnDisable() {
  if (!_Ani) return;  // the scene's end
  _Ani->Rewind();
  OffAni();
}

}  // namespace farland
