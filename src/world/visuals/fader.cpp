/*
 * Drives the alpha of a stored list of renderers from one tween, and passes the direction to
 * onCompleteFade at the end. The ShaderUtility functions keep no list and look the renderers up at
 * each call.
 */
#include "world/visuals/fader.h"

#include "engine/render/renderer.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(Fader, "a building block that a scene or a template may carry; none of the sample game's does");

void Fader::Configure(LayoutReader& layout) {
  layout.Read("checkAtAwake", CheckAtAwake);
  layout.Read("includeChild", IncludeChild);
}

void Fader::OnCreate() {
  if (CheckAtAwake) LoadMaterials();
}

void Fader::LoadMaterials() {
  fadeInfo = Object().GetAllInChildren<Renderer>();
  if (!IncludeChild) std::erase_if(fadeInfo, [this](const auto& renderer) { return &renderer->Object() != &Object(); });
}

void Fader::Fade(bool in, float seconds) {
  // No tween starts here, so onCompleteFade is not called either.
  if (fadeInfo.empty()) return;
  // Two tweens must not write the same alphas. The new one starts from its own end of the range: a
  // fade out begun at alpha 0.5 starts from 1.
  _Fading.Kill();
  _Fading = Animate(this, seconds, [this, in](float progress) {
    for (const auto& renderer : fadeInfo) {
      if (renderer) renderer->SetAlpha(in ? progress : 1 - progress);
    }
  });
  _Fading.SetEase(Ease::Linear).OnComplete(this, [this, in] {
    if (onCompleteFade) onCompleteFade(in);
  });
}

void ShaderUtility::ChangeShader(SceneObject& kTransform, Shade shade, Blend blend) {
  for (const auto& renderer : kTransform.GetAllInChildren<Renderer>()) {
    // The tint is carried over; only shade and blend change.
    renderer->SetMaterial({renderer->GetMaterial().tint, shade, blend});
  }
}

void ShaderUtility::ChangeShaderColor(SceneObject& kTransform, Color kColor) {
  for (const auto& renderer : kTransform.GetAllInChildren<Renderer>()) renderer->SetColor(kColor);
}

}  // namespace farland
