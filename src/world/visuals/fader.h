#pragma once

#include <functional>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace farland {

class Renderer;

// Fades every renderer of its object as one. Attributes: `includeChild`, and `checkAtAwake="false"` to leave the
// finding of them to LoadMaterials.
class Fader : public Component {
 public:
  void LoadMaterials();
  // Without renderers these do nothing.
  void SetFadeIn(float _fadeTime) { Fade(true, _fadeTime); }
  void SetFadeOut(float _fadeTime) { Fade(false, _fadeTime); }
  bool IsFading() const { return _Fading.IsPlaying(); }

  void Configure(LayoutReader& layout) override;

  std::function<void(bool bFadeIn)> onCompleteFade;

 private:
  void OnCreate() override;
  void Fade(bool in, float seconds);

  std::vector<Ref<Renderer>> fadeInfo;
  Tween _Fading;
  bool CheckAtAwake = true;
  bool IncludeChild = true;
};

// These reach every renderer on and below the object, active or not.
namespace ShaderUtility {

void ChangeShader(SceneObject& kTransform, Shade shade, Blend blend);
void ChangeShaderColor(SceneObject& kTransform, Color kColor);

}  // namespace ShaderUtility
}  // namespace farland
