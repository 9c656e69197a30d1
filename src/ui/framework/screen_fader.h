#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace farland {

// Darkens what lies under its element, an Image that covers the screen, and may lighten it again after a pause.
// The image is clear while no fade runs. Attributes: `fadeSpeed` (opacity a second), `wait`.
class ScreenFader : public Component {
 public:
  using OnCompleted = std::function<void()>;

  // A new fade goes on from where a running one stands.
  void FadeOut(OnCompleted funcCompleted);
  void FadeOutIn(OnCompleted completeFadeOut, OnCompleted completeFadeIn);

  void Configure(LayoutReader& layout) override;

 private:
  Routine Fade(bool andBack, OnCompleted dark, OnCompleted light);
  Routine Reach(float alpha);
  void SetAlpha(float alpha);

  float fadeSpeed = 0.2f;
  float fadeOutInWaitTime = 0.2f;
  float fAlpha = 0;
  RoutineHandle _Fading;
};

}  // namespace farland
