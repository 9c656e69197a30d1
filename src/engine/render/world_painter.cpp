/*
 * Culls the registered renderers for each camera, sorts what is left by Rank and draws it from
 * back to front. _Renderers and _Seen run in parallel and are indexed by a renderer's _Slot, so
 * they must grow, shrink and move together. _Visible is scratch space, refilled for each camera or
 * list. A serial of 0 marks a renderer that is not registered.
 */
#include "engine/render/world_painter.h"

#include <algorithm>
#include <bit>

#include "engine/render/camera.h"
#include "engine/render/post_effect.h"

namespace farland {
namespace {

// A negative reach means nothing to draw; an infinite one skips the test, even behind a
// perspective camera.
bool OutOfView(const View& view, Vec3 position, float reach) {
  return reach < 0 || !(std::isinf(reach) || view.Sees(position, reach));
}

// A float's bits as an unsigned number in the float's own order; the two zeros are one.
uint32_t OrderedBits(float value) {
  // Adding zero turns -0 into +0. Negatives are then inverted and the rest get the top bit: -1
  // becomes 0x407FFFFF, 0 becomes 0x80000000 and 1 becomes 0xBF800000.
  const auto bits = std::bit_cast<uint32_t>(value + 0.f);
  return bits & 0x8000'0000u ? ~bits : bits | 0x8000'0000u;
}

}  // namespace

// Layer sits above order, and order above blend. Flipping the sign bit makes signed values compare
// rightly as unsigned: order -1 becomes 0x7FFFFFFF, just below 0 at 0x80000000.
WorldPainter::Rank::Rank(SortingLayer layer, int order, Blend blend, float nearness, uint64_t serial)
    : group(uint64_t{static_cast<uint8_t>(static_cast<uint8_t>(layer) ^ 0x80u)} << 40 |
            uint64_t{static_cast<uint32_t>(order) ^ 0x8000'0000u} << 8 | static_cast<uint8_t>(blend)),
      nearness(OrderedBits(nearness)),
      serial(serial) {}

void WorldPainter::Add(Renderer& renderer) {
  if (renderer._Serial != 0) return;
  renderer._Slot = static_cast<uint32_t>(_Renderers.size());
  renderer._Serial = ++_LastSerial;
  _Renderers.push_back(&renderer);
  _Seen.emplace_back();
  SceneObject& object = renderer.Object();
  // An object has one listener. A second renderer on it goes without, so its Seen never becomes
  // current and it is read for each camera.
  if (renderer._ReachKept && !object.WorldListener()) object.SetWorldListener(&renderer);
}

void WorldPainter::Remove(Renderer& renderer) {
  if (std::exchange(renderer._Serial, 0) == 0) return;
  SceneObject& object = renderer.Object();
  if (object.WorldListener() == &renderer) object.SetWorldListener(nullptr);
  // The last entry fills the gap, and its _Slot must follow or ForgetReach would clear another's
  // entry. Drawing order does not suffer, as ties go by serial and not by slot.
  _Renderers[renderer._Slot] = _Renderers.back();
  _Renderers[renderer._Slot]->_Slot = renderer._Slot;
  _Renderers.pop_back();
  _Seen[renderer._Slot] = _Seen.back();
  _Seen.pop_back();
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
  _Visible.clear();
  for (size_t slot = 0; slot < _Renderers.size(); ++slot) {
    Seen& seen = _Seen[slot];
    if (seen.current && OutOfView(view, seen.position, seen.reach)) continue;
    Consider(*_Renderers[slot], view, camera.CullingMask(), &seen);
  }
  DrawVisible(list, view, effect ? effect->Tint() : kWhite);
  if (effect) effect->DrawVignette(list, view.area);
  list.PopClip();
}

void WorldPainter::PaintRenderers(DrawList& list, const View& view, std::span<Renderer* const> renderers,
                                  uint32_t layers, const Color& tint) {
  _Visible.clear();
  // Passes no Seen, because an index into this list is not a slot.
  for (size_t index = 0; index < renderers.size(); ++index) {
    const size_t drawn = _Visible.size();
    Consider(*renderers[index], view, layers, nullptr);
    // These are not the cameras' and have no serial of their own: their place in the list settles ties.
    if (_Visible.size() > drawn) _Visible.back().first.serial = index;
  }
  DrawVisible(list, view, tint);
}

void WorldPainter::Consider(const Renderer& renderer, const View& view, uint32_t layers, Seen* seen) {
  const SceneObject& object = renderer.Object();
  // Comes before the layer test, and holds nothing that depends on the view, so one camera's
  // reading serves the others too.
  if (seen && renderer._ReachKept && object.WorldListener() == &renderer) {
    *seen = {object.Position(), renderer.Reach(), true};
  }
  if (!(layers >> object.Layer() & 1)) return;
  const Vec3 position = object.Position();
  const float reach = renderer.Reach();
  if (OutOfView(view, position, reach) || renderer._Color.a <= 0) return;

  // A part that sorts with its parent takes the parent's depth, yet is culled by its own position.
  const SceneObject* stand = renderer._SortsWithParent ? object.Parent() : nullptr;
  // Larger is drawn later: depths 10 and 4 give -10 and -4, so the nearer covers the farther. A
  // bias of 7 lifts the first to -3, in front.
  const float nearness = renderer.DepthBias() - view.Depth(stand ? stand->Position() : position);
  if (std::isnan(nearness)) return;
  // In the default layer blend must not outrank depth, so all rank alike there; this changes the
  // rank, not how the renderer draws.
  const Blend blend = renderer._SortingLayer == SortingLayer::Default ? Blend::Alpha : renderer._Blend;
  _Visible.emplace_back(Rank{renderer._SortingLayer, renderer._SortOrder, blend, nearness, renderer._Serial},
                        &renderer);
}

void WorldPainter::DrawVisible(DrawList& list, const View& view, const Color& tint) {
  // No two ranks are equal, since serials differ, so a sort that needs no room of its own gives the one order.
  std::sort(_Visible.begin(), _Visible.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [rank, renderer] : _Visible) renderer->Draw(list, view, tint);
}

}  // namespace farland
