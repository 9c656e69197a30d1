/*
 * Draws world renderers inside a canvas element. Paint gathers the active ones with Collect, then
 * hands them to the engine's WorldPainter with a view that sets their place and scale in pixels.
 * The element's colour and the painter's tint are multiplied into them.
 */
#include "engine/canvas/stage.h"

#include "engine/canvas/painter.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/world_painter.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/object_copies.h"

namespace farland {
namespace {

void Collect(const SceneObject& object, std::vector<Renderer*>& renderers) {
  for (const auto& component : object.Components()) {
    auto* renderer = dynamic_cast<Renderer*>(component.get());
    if (renderer && renderer->IsActiveAndEnabled()) renderers.push_back(renderer);
  }
  for (const SceneObject* child : object.Children()) {
    // A child that hosts renderers itself is skipped with all below it, so that they are not
    // painted by two hosts.
    if (child->ActiveSelf() && !child->Peek<RendererHost>()) Collect(*child, renderers);
  }
}

}  // namespace

void Stage::Configure(LayoutReader& reader) {
  reader.Read("unit", _Unit);
  reader.Read("origin", _Origin);
}

std::unique_ptr<Component> Stage::MakeCopy() const { return std::make_unique<Stage>(); }

void Stage::TakeCopy(const Component& original, const ObjectCopies& copies) {
  Graphic::TakeCopy(original, copies);
  const auto& from = static_cast<const Stage&>(original);
  _Unit = from._Unit;
  _Origin = from._Origin;
}

void Stage::Paint(Painter& painter, Vec2 size) {
  std::vector<Renderer*> renderers;
  Collect(Object(), renderers);
  // The element's scale is in its pixel transform and in its children's world scale, and must count once.
  const float ownScale = std::abs(Object().Scale().x);
  // A zero scale must leave here, as the zoom is divided by it.
  if (renderers.empty() || ownScale == 0) return;

  const DrawState& state = painter.State();
  // With a size of 200 by 200 and an origin of 0.5 0, the centre starts from (100, 200), the
  // middle of the bottom edge, as y runs down here. With a unit of 100, a pixel scale of 3 and an
  // own scale of 1.5, the zoom is 200.
  const View view{.position = Object().Position(),
                  .area = {0, 0, Screen::Size().x, Screen::Size().y},
                  .center = FlipY(state.ToPixels * Vec3(size.x * _Origin.x, size.y * (1 - _Origin.y), 1)),
                  .zoom = _Unit * glm::length(state.ToPixels[0]) / ownScale};
  EngineLocal<WorldPainter>().PaintRenderers(painter.List(), view, renderers, Camera::kAllLayers,
                                             GetColor() * state.Tint);
}

}  // namespace farland
