#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/rx/subscription.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace farland {

class Sprite;
class SpriteRenderer;
struct AnimatorController;
enum class Shade : uint8_t;

// A figure's picture is rasterised when it is first shown, and the world's figures leave that to the atlas's thread:
// meanwhile a figure goes on drawing its last picture, and one with none placed is left out. For the figures that the
// player keeps her eyes on, her own body and her pet, that is a pose shown a frame late, or, after the atlas is
// emptied, her name, bars and shadow without her. From now until `owner` ends, once the animators have shown the
// frame's pictures, a new one of `body` is placed at once, on the main thread. Whenever the body's controller changes
// (a form, a pet that has just come), or the atlas is emptied, the rest of its pictures are asked of the
// atlas's thread as `PicturesAhead` asks them, so that the poses she takes next are made there before she takes them.
Subscription PlacePicturesAtOnce(Owner owner, Ref<SpriteRenderer> body);

// The pictures that a figure shows first on a map, asked of the atlas's thread at once: every page of the state that
// the animator of `body` is in, in every facing; then, behind whatever a frame waits for, those of its other states. A
// figure placed at once would otherwise rasterise each of them on the main thread as it first takes it, the first in
// the very frame the map is first seen, the others at its first steps and blows; made while the loading screen is up,
// the first are placed before then, and the others soon after.
class PicturesAhead {
 public:
  PicturesAhead() = default;
  explicit PicturesAhead(const SpriteRenderer& body);

  // Whether the atlas holds every one of the first, or knows it to be damaged; it places what its thread has made, and
  // asks again for those that an emptied atlas let go.
  bool Placed() const;
  // Until they are placed. The thread takes its pictures in turn, each once, so that takes no longer than the pictures
  // that frames asked before them and these few.
  Until Awaited() const;

 private:
  std::shared_ptr<const AnimatorController> _Controller;  // whose pages hold the pictures
  std::vector<std::shared_ptr<const Sprite>> _Pictures;
  Shade _Shade{};
};

}  // namespace farland
