/*
 * Keeps each renderer known to whatever draws it: the nearest RendererHost above, or else the
 * engine's WorldPainter. Enabling, disabling and moving in the tree all look the host up afresh,
 * as it is not stored. The rest holds the settings and tells the painter when a reach it may have
 * kept is out of date.
 */
#include "engine/render/renderer.h"

#include "engine/render/world_painter.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout_reader.h"

namespace farland {

void Renderer::SetMaterial(const Material& material) {
  SetLook(&Looks::tint, material.tint);
  _Shade = material.shade;
  _Blend = material.blend;
}

void Renderer::SetDepthBias(float units) { SetLook(&Looks::depthBias, units); }

void Renderer::Configure(LayoutReader& reader) {
  reader.Read("color", _Color);
  reader.Read("sortingLayer", _SortingLayer);
  reader.Read("sortOrder", _SortOrder);
  reader.Read("sortsWithParent", _SortsWithParent);
  if (const auto bias = reader.Get<float>("depthBias")) SetDepthBias(*bias);
  Material material = GetMaterial();
  material.Read(reader, "material");
  SetMaterial(material);
}

// The original must be a Renderer. The slot, the serial and the kept reach stay the copy's own,
// and the looks are duplicated because each renderer owns its block.
void Renderer::TakeCopy(const Component& original, const ObjectCopies&) {
  const auto& from = static_cast<const Renderer&>(original);
  _Color = from._Color;
  _SortingLayer = from._SortingLayer;
  _SortOrder = from._SortOrder;
  _SortsWithParent = from._SortsWithParent;
  _Shade = from._Shade;
  _Blend = from._Blend;
  _Looks = from._Looks ? std::make_unique<Looks>(*from._Looks) : nullptr;
}

RendererHost* Renderer::Host() const {
  // Starts at the renderer's own object, so a host beside it counts too.
  for (const SceneObject* above = &Object(); above; above = above->Parent()) {
    if (RendererHost* host = above->Peek<RendererHost>()) return host;
  }
  return nullptr;
}

void Renderer::OnEnable() {
  if (RendererHost* host = Host()) return host->RenderersChanged();
  EngineLocal<WorldPainter>().Add(*this);
}

// As OnDisable and then OnEnable, with one look for the host above: a crowd's figures are each moved in as they come.
void Renderer::OnParentChanged() {
  RendererHost* host = Host();
  if (host) host->RenderersChanged();
  WorldPainter& painter = EngineLocal<WorldPainter>();
  // Needed even under a host: the one found now does not tell whether the painter drew this before
  // the move.
  painter.Remove(*this);
  if (!IsActiveAndEnabled()) return;
  if (host) return host->RenderersChanged();
  painter.Add(*this);
}

void Renderer::OnDisable() {
  if (RendererHost* host = Host()) host->RenderersChanged();
  EngineLocal<WorldPainter>().Remove(*this);
}

void Renderer::SetKeptReach(float reach) {
  // The flag lets the first call through even when the reach equals the field's initial -1.
  if (_ReachKept && reach == _KeptReach) return;
  _KeptReach = reach;
  _ReachKept = true;
  if (_Serial != 0) EngineLocal<WorldPainter>().ForgetReach(*this);
}

void Renderer::OnWorldMoved() {
  if (_Serial != 0) EngineLocal<WorldPainter>().ForgetReach(*this);
}

float Renderer::LargestScale() const {
  // A mirrored axis has a negative scale but reaches as far: (-3, 1, 2) gives 3.
  const Vec3 scale = glm::abs(Object().Scale());
  return std::max({scale.x, scale.y, scale.z});
}

}  // namespace farland
