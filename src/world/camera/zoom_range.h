#pragma once

#include <algorithm>

#include "engine/scene/layout_reader.h"

namespace farland {

// The sizes between which a camera zooms, and how far a pinch may overshoot them.
// Attributes: `zoom` and `overshoot`, both as "in out", and `bounceSeconds`.
struct ZoomRange {
  void Read(LayoutReader& layout) {
    const Vec2 zoom = layout.Get("zoom", Vec2(MaxZoomIn, MaxZoomOut));
    const Vec2 overshoot = layout.Get("overshoot", Vec2(BounceZoomIn, BounceZoomOut));
    *this = {zoom.x, zoom.y, overshoot.x, overshoot.y, layout.Get("bounceSeconds", BounceBackTime)};
  }

  float Clamp(float size, bool mayOvershoot) const {
    const float slack = mayOvershoot ? 1 : 0;
    return std::min(std::max(size, MaxZoomIn - slack * BounceZoomIn), MaxZoomOut + slack * BounceZoomOut);
  }
  // Only an overshoot inward comes back.
  bool NeedsBounce(float size) const { return MaxZoomIn > 0 && size < MaxZoomIn; }

  float MaxZoomIn, MaxZoomOut;
  float BounceZoomIn = 5, BounceZoomOut = 10;
  float BounceBackTime = 0.8f;
};

}  // namespace farland
