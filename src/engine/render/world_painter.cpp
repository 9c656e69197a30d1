#include "engine/render/world_painter.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/post_effect.h"

namespace farland {

void WorldPainter::Add(Renderer& renderer) {
  if (renderer._Serial != 0) return;
  renderer._Slot = _Renderers.size();
  renderer._Serial = ++_LastSerial;
  _Renderers.push_back(&renderer);
}

void WorldPainter::Remove(Renderer& renderer) {
  if (std::exchange(renderer._Serial, 0) == 0) return;
  _Renderers[renderer._Slot] = _Renderers.back();
  _Renderers[renderer._Slot]->_Slot = renderer._Slot;
  _Renderers.pop_back();
}

void WorldPainter::Paint(DrawList& list) {
  std::ranges::stable_sort(_Cameras, {}, &Camera::Order);
  for (const Camera* camera : _Cameras) {
    if (camera->CullingMask() != 0) PaintCamera(list, *camera);
  }
}

void WorldPainter::PaintCamera(DrawList& list, const Camera& camera) {
  const View view = camera.CurrentView();
  const PostEffect* effect = camera.Object().Peek<PostEffect>();
  if (effect && !effect->IsActiveAndEnabled()) effect = nullptr;

  list.PushClip(view.area);
  if (camera.Background().a > 0) list.AddRect({}, view.area, camera.Background());
  PaintRenderers(list, view, _Renderers, camera.CullingMask(), effect ? effect->Tint() : kWhite);
  if (effect) effect->DrawVignette(list, view.area);
  list.PopClip();
}

void WorldPainter::PaintRenderers(DrawList& list, const View& view, std::span<Renderer* const> renderers,
                                  uint32_t layers, const Color& tint) {
  _Visible.clear();
  for (const Renderer* renderer : renderers) {
    const SceneObject& object = renderer->Object();
    if (!(layers >> object.Layer() & 1)) continue;
    const Vec3 position = object.Position();
    const float reach = renderer->Reach();
    if (reach < 0 || !(std::isinf(reach) || view.Sees(position, reach)) || renderer->_Color.a <= 0) continue;

    const float nearness = renderer->_DepthBias - view.Depth(position);
    if (std::isnan(nearness)) continue;
    const Blend blend = renderer->_SortingLayer == SortingLayer::Default ? Blend::Alpha : renderer->_Material.blend;
    _Visible.emplace_back(Rank{renderer->_SortingLayer, renderer->_SortOrder, blend, nearness, renderer->_Serial},
                          renderer);
  }
  std::stable_sort(_Visible.begin(), _Visible.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [rank, renderer] : _Visible) renderer->Draw(list, view, tint);
}

}  // namespace farland
