#pragma once

#include "engine/render/material.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"
#include "engine/tween/fadeable.h"
#include "support/enum_names.h"

namespace farland {

// The world is painted layer by layer, then by sort order, then from back to front. Only `Default` is strict about
// depth; in the others, things that blend alike are drawn together, so a field of sparks stays one batch.
FARLAND_ENUM(SortingLayer, int8_t, Ground, Decal, Default, Effect, Overlay);

// Marks a component that draws the renderers below its object itself; the cameras leave those alone.
class RendererHost {
 public:
  // A renderer below it was switched on or off.
  virtual void RenderersChanged() {}

 protected:
  virtual ~RendererHost() = default;
};

// Something that cameras draw while it is enabled.
// Attributes: `color`, `material`, `sortingLayer`, `sortOrder`, `depthBias`.
class Renderer : public Component, public Tintable {
 public:
  Color GetColor() const override { return _Color; }
  void SetColor(Color color) override { _Color = color; }
  const Material& GetMaterial() const { return _Material; }
  void SetMaterial(const Material& material) { _Material = material; }

  SortingLayer GetSortingLayer() const { return _SortingLayer; }
  void SetSortingLayer(SortingLayer layer) { _SortingLayer = layer; }
  int SortOrder() const { return _SortOrder; }
  void SetSortOrder(int order) { _SortOrder = order; }
  // Sorts it as if it stood this much nearer to the camera.
  float DepthBias() const { return _DepthBias; }
  void SetDepthBias(float units) { _DepthBias = units; }

  // How far from its object it may draw, in world units. Infinity when it cannot say, negative when it has nothing.
  virtual float Reach() const = 0;
  // `tint` is multiplied into all of it.
  virtual void Draw(DrawList& list, const View& view, const Color& tint) const = 0;

  void Configure(LayoutReader& reader) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnWorldMoved() override;
  // The window that draws it instead of the cameras, if any.
  RendererHost* Host() const;

  Brush BrushFor(const SpritePtr& sprite) const { return {sprite.get(), _Material.shade, _Material.blend}; }
  Color Tinted(const Color& tint) const { return _Color * _Material.tint * tint; }
  float LargestScale() const;

  // For a renderer whose reach follows from this value and its object's pose alone: the cameras keep its reach while
  // neither changes. A sprite keeps its picture's reach at scale 1 (negative without a picture), an emitter its reach.
  void SetKeptReach(float reach);
  float _KeptReach = -1;

 private:
  friend class WorldPainter;

  // The cameras cull most renderers on what shares the component's first cache line (its reach, its object); the
  // rest is read for those that are drawn.
  float _DepthBias = 0;
  int _SortOrder = 0;
  SortingLayer _SortingLayer = SortingLayer::Default;
  bool _ReachKept = false;  // once it has set its kept reach
  Color _Color;
  Material _Material;
  size_t _Slot = 0;      // in the painter's list
  uint64_t _Serial = 0;  // settles ties, so that equals never flicker
};

}  // namespace farland
