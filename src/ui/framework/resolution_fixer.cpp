/*
 * Shrinks the cameras' viewports to a centred area of the wanted shape and covers the two strips
 * left over with black cameras of its own. The object outlives its scene and does this after each
 * scene load; CamList remembers the cameras already shrunk, since shrinking one again would make
 * it smaller still.
 */
#include "ui/framework/resolution_fixer.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/world_painter.h"
#include "engine/scene/layout.h"
#include "engine/scene/scenes.h"

namespace farland {
namespace {

// A camera that sees no layer at all would not paint its background either.
constexpr uint32_t kUnusedLayerMask = 1u << 31;
constexpr int kBarOrder = -100;

}  // namespace

FARLAND_KEPT_COMPONENT(ResolutionFixer, "for a scene that letterboxes its cameras; no scene of the sample game does");

void ResolutionFixer::Configure(LayoutReader& layout) {
  layout.Read("aspect", AspectRatio);
  layout.Read("expand", useExpandHorizontalOverflow);
}

void ResolutionFixer::OnAwake() {
  SetInstance(this);
  Object().MakePersistent();
  Scenes::Loaded().Subscribe(this, [this](const std::string&, SceneMode) { UpdateResolution(); });
}

void ResolutionFixer::UpdateResolution() {
  const Vec2 units = Vec2(Screen::Size()) / AspectRatio;
  if (units.x == units.y || (units.x > units.y && useExpandHorizontalOverflow)) return;
  // A 1600 x 1200 screen at 16:9 has units of 100 and 133.3, so the content takes (1, 0.75) of it
  // and each bar 0.125 of the height.
  const Vec2 content = std::min(units.x, units.y) / units;
  const Vec2 bar = (1.f - content) / 2.f;

  while (Object().ChildCount() > 0) Object().Child(0).DestroyNow();
  std::erase(CamList, nullptr);
  // The old bars are destroyed by now and the new ones not yet made, so no bar is shrunk as if it
  // were a scene's camera.
  for (Camera* camera : EngineLocal<WorldPainter>().Cameras()) {
    if (std::ranges::count(CamList, Ref<Camera>(camera)) > 0) continue;
    CamList.emplace_back(camera);
    const Vec2 corner = bar + content * camera->Viewport().Min(), size = content * camera->Viewport().Size();
    camera->SetViewport({corner.x, corner.y, size.x, size.y});
  }
  const Vec2 barSize = bar.x > 0 ? Vec2(bar.x, 1) : Vec2(1, bar.y);
  AddBar(Vec2(0), barSize);
  // A bar of (1, 0.125) puts this second one at (0, 0.875), against the opposite edge.
  AddBar(1.f - barSize, barSize);
}

void ResolutionFixer::AddBar(Vec2 corner, Vec2 size) {
  Camera& camera = SceneObject::Create("BackScissor", &Object()).Add<Camera>();
  camera.SetViewport({corner.x, corner.y, size.x, size.y});
  camera.SetCullingMask(kUnusedLayerMask);
  camera.SetBackground(kBlack);
  camera.SetOrder(kBarOrder);
}

}  // namespace farland
