#pragma once

#include "engine/rx/subscription.h"
#include "engine/scene/ref.h"

namespace farland {

class SpriteRenderer;

// A figure's picture is rasterised when it is first shown, and the world's figures leave that to the atlas's thread:
// a figure is left out of the frames until its picture is placed. For a crowd coming into view that is a moment's
// delay; for the figures that the player keeps her eyes on, her own body and her pet, it is a blink at each pose they
// take for the first time on a map (her name, bars and shadow without her), all through her first runs and blows.
// From now until `owner` ends, once the animators have shown the frame's pictures, a new one of `body` is placed at
// once, on the main thread.
Subscription PlacePicturesAtOnce(Owner owner, Ref<SpriteRenderer> body);

}  // namespace farland
