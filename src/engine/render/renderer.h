#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"
#include "engine/tween/fadeable.h"
#include "support/enum_names.h"

namespace farland {

// The world is painted layer by layer, then by sort order, then from back to front. Only `Default` is strict about
// depth; in the others, things that blend alike are drawn together, so a field of sparks stays one batch.
FARLAND_ENUM(SortingLayer, int8_t, Ground, Decal, Default, Effect, Overlay);

// Marks a component that draws the renderers below its object itself; the cameras leave those alone. Its component
// says so in its constructor, MarkKinds(kRendererHostKind), as every renderer looks for it up its tree.
class RendererHost {
 public:
  // A renderer below it was switched on or off.
  virtual void RenderersChanged() {}

 protected:
  virtual ~RendererHost() = default;
};

// Something that cameras draw while it is enabled.
// Attributes: `color`, `material`, `sortingLayer`, `sortOrder`, `depthBias`, `sortsWithParent`.
class Renderer : public Component, public Tintable {
 public:
  Color GetColor() const override { return _Color; }
  void SetColor(Color color) override { _Color = color; }
  Material GetMaterial() const { return {Tint(), _Shade, _Blend}; }
  void SetMaterial(const Material& material);

  SortingLayer GetSortingLayer() const { return _SortingLayer; }
  void SetSortingLayer(SortingLayer layer) { _SortingLayer = layer; }
  int SortOrder() const { return _SortOrder; }
  void SetSortOrder(int order) { _SortOrder = order; }
  // Sorts it as if it stood this much nearer to the camera.
  float DepthBias() const { return _Looks ? _Looks->depthBias : 0; }
  void SetDepthBias(float units);
  // Sorts it where its parent stands rather than where it hangs: a part that rises above a thing on the ground, such
  // as a fountain's spray or a brazier's glow, comes in front of what the thing stands in front of, and no further.
  bool SortsWithParent() const { return _SortsWithParent; }
  void SetSortsWithParent(bool value) { _SortsWithParent = value; }

  // How far from its object it may draw, in world units. Infinity when it cannot say, negative when it has nothing.
  virtual float Reach() const = 0;
  // `tint` is multiplied into all of it.
  virtual void Draw(DrawList& list, const View& view, const Color& tint) const = 0;

  void Configure(LayoutReader& reader) override;

 protected:
  // What the original's layout and setters gave; a kind that can be copied makes the copy itself (MakeCopy).
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

  // Looks that few renderers take. They are held apart, and only by a renderer that took one, so that what the cameras
  // read of every renderer fits in two cache lines. Without them, a renderer looks as if it held these values.
  struct Looks {
    Color tint = kWhite;  // of the material
    float depthBias = 0;
    // A sprite's.
    Color outline = kClear;
    float flash = 0;
    float dissolve = 0;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnWorldMoved() override;
  // The window that draws it instead of the cameras, if any.
  RendererHost* Host() const;

  Brush BrushFor(const SpritePtr& sprite) const { return {sprite.get(), _Shade, _Blend}; }
  Color Tinted(const Color& tint) const { return _Looks ? _Color * _Looks->tint * tint : _Color * tint; }
  float LargestScale() const;
  const Looks* RareLooks() const { return _Looks.get(); }
  // Sets one of the looks to `value`; one that needs no block of its own while it has the value that none means.
  template <class T>
  void SetLook(T Looks::*look, const T& value) {
    if (!_Looks && value == Looks{}.*look) return;
    if (!_Looks) _Looks = std::make_unique<Looks>();
    (*_Looks).*look = value;
  }

  // For a renderer whose reach follows from this value and its object's pose alone: the cameras keep its reach while
  // neither changes. A sprite keeps its picture's reach at scale 1 (negative without a picture), an emitter its reach.
  void SetKeptReach(float reach);
  float _KeptReach = -1;

 private:
  friend class WorldPainter;

  Color Tint() const { return _Looks ? _Looks->tint : kWhite; }

  // The cameras cull and sort on what shares the component's first cache line (its reach, its object) and the next;
  // a sprite's drawing reads the rest of the second line.
  int _SortOrder = 0;
  uint32_t _Slot = 0;  // in the painter's list
  SortingLayer _SortingLayer = SortingLayer::Default;
  bool _ReachKept = false;  // once it has set its kept reach
  bool _SortsWithParent = false;
  Shade _Shade = Shade::Normal;
  Blend _Blend = Blend::Alpha;
  Color _Color;
  uint64_t _Serial = 0;  // settles ties, so that equals never flicker
  std::unique_ptr<Looks> _Looks;
};

}  // namespace farland
