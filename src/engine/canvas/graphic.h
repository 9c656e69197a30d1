#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/tween/fadeable.h"

namespace farland {

class Painter;

// Something that draws in its element's rectangle, while it is enabled.
class Graphic : public Component, public Tintable {
 public:
  RectTransform& Transform() const;

  Color GetColor() const override { return _Color; }
  void SetColor(Color color) override;
  // A theme colour such as "gold", or "#RRGGBB".
  void SetColor(std::string_view name);

  // Draws in the element's own units: from (0, 0) at the top left to `size`.
  virtual void Paint(Painter& painter, Vec2 size) = 0;
  // The room that it asks of the layout.
  virtual float ContentWidth() { return 0; }
  virtual float ContentHeight(float /*width*/) { return 0; }

 protected:
  void OnCreate() override { JoinRect(); }
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;
  void OnEnable() override { Transform().Redraw(); }
  void OnDisable() override { Transform().Redraw(); }
  // Makes the element measure and draw this graphic.
  void JoinRect();
  // Call when it will paint differently: what the elements around it keep is drawn afresh. One that does not run
  // draws nothing, and starting to run again redraws it, so a hidden bar that fills up costs its plate nothing.
  void Redraw() {
    if (IsActiveAndEnabled()) Transform().Redraw();
  }

 private:
  mutable Ref<RectTransform> _Transform;
  Color _Color;
};

}  // namespace farland
