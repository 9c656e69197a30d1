#pragma once

#include <functional>
#include <utility>

#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace farland {

// Fact: while only the tutorial's tile takes taps, the player tapped it; the tutorial lifts its black screen.
struct TutorialTileTapped {};

// A window that drags a picture of the field under the finger (the map) offers whether it drags now; a tap on the
// ground then walks nowhere. The offer ends with its window, and a later one takes its place.
class GroundTapHold {
 public:
  static void Offer(Owner window, std::function<bool()> dragging) {
    Held& held = EngineLocal<Held>();
    held.window = std::move(window);
    held.dragging = std::move(dragging);
  }

  static bool IsHeld() {
    const Held& held = EngineLocal<Held>();
    return held.window && held.dragging && held.dragging();
  }

 private:
  struct Held {
    Owner window;
    std::function<bool()> dragging;
  };
};

}  // namespace farland
