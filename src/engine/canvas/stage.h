#pragma once

#include "engine/canvas/graphic.h"
#include "engine/render/renderer.h"

namespace farland {

// Shows the world's renderers in a window: particles, figures and effects that are placed below it as plain objects.
// They are seen from the front, and are sorted, clipped and faded with the element.
//   <Stage size="200" unit="100" origin="0.5 0"> <ParticleEmitter name="Sparks" rate="20" loop="true"/> </Stage>
class Stage : public Graphic, public RendererHost {
 public:
  Stage() { MarkKinds(kRendererHostKind); }
  // Canvas units to a world unit.
  void SetUnit(float unit) {
    _Unit = unit;
    Redraw();
  }

  void Configure(LayoutReader& reader) override;
  void Paint(Painter& painter, Vec2 size) override;
  // What it shows has changed: a drawing kept around it no longer holds.
  void RenderersChanged() override { Redraw(); }

 protected:
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  float _Unit = 100;
  Vec2 _Origin{0.5f};  // where in the rectangle its own position shows, from the bottom left
};

}  // namespace farland
