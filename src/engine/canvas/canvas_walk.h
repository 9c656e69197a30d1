#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/rect_transform.h"

namespace farland {

// What an element inherits from those above it. Pixels count from the screen's top left corner.
struct DrawState {
  Affine ToPixels{1};
  Rect Clip;
  Color Tint;
  bool Grey = false;
};

// The pixels that a rectangle of that size covers.
Rect PixelBounds(const Affine& toPixels, Vec2 size);
// Turns screen points, y up, into pixels, y down, and back.
Vec2 FlipY(Vec2 point);
Vec2 Unproject(const Affine& toPixels, Vec2 pixel);

// Goes through the shown canvases in their sort order, laying out what has changed on the way.
class CanvasWalk {
 public:
  using Visitor = std::function<void(Graphic& graphic, Vec2 size, const DrawState& state)>;

  // Draws again what elements that keep their drawing kept.
  class Keeper {
   public:
    // False: the element has not been drawn yet, and waits for a later frame with all that is in it.
    virtual bool MayPaint(const PaintRecording& kept) = 0;
    // True: the element was drawn from what it kept, and the walk passes over all that is in it.
    virtual bool Repeat(PaintRecording& kept, const DrawState& state) = 0;
    // The walk has been through all that is in the element.
    virtual void Stop(PaintRecording& kept) = 0;
    // While a drawing is being kept, nothing may be left out for lying off the screen: the drawing may move on.
    virtual bool IsKeeping() const = 0;
    // Which keeping is under way, and how many quads it holds so far.
    virtual KeptShare KeptSoFar() const = 0;

   protected:
    ~Keeper() = default;
  };

  // Every graphic that may show, back to front; with a keeper, only those that are not drawn from what was kept.
  static void ForEachGraphic(const Visitor& visit, Keeper* keeper = nullptr);
  static RectTransform* Hit(Vec2 screenPoint);
  static DrawState StateOf(RectTransform& element);

  static void Enlist(Canvas& canvas);

 private:
  static std::vector<RectTransform*> Layers();
  static DrawState Enter(const RectTransform& element, const DrawState& parent);
  static DrawState ForChildren(const RectTransform& element, DrawState state);
  static bool DrawsInPlace(const RectTransform& element);
  static void Visit(RectTransform& element, const DrawState& state, const Visitor& visit, Keeper* keeper);
  static RectTransform* Hit(RectTransform& element, const DrawState& state, Vec2 pixel);
};

}  // namespace farland
