#pragma once

#include "engine/rx/subscription.h"
#include "engine/scene/ref.h"

namespace farland {

class SpriteRenderer;

// A figure's picture is rasterised when it is first shown, and the world's figures leave that to the atlas's thread:
// meanwhile a figure goes on drawing its last picture, and one with none placed is left out. For the figures that the
// player keeps her eyes on, her own body and her pet, that is a pose shown a frame late, or, after the atlas is
// emptied, her name, bars and shadow without her. From now until `owner` ends, once the animators have shown the
// frame's pictures, a new one of `body` is placed at once, on the main thread.
Subscription PlacePicturesAtOnce(Owner owner, Ref<SpriteRenderer> body);

}  // namespace farland
