/*
 * Gets a figure's pictures into the atlas ahead of need, those of its current state first and
 * those of its other states after. PlacePicturesAtOnce watches one body in every late frame, while
 * PicturesAhead asks once and then reports whether the first pictures are placed. Both need an
 * animator with a controller for this.
 */
#include "world/visuals/picture_placing.h"

#include <ranges>

#include "engine/animation/animator.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

namespace farland {

namespace {

template <class F>
void ForEachPicture(const FlipBook& book, F&& take) {
  for (const int facing : std::views::iota(0, 8)) {
    for (const FlipBook::Page& page : book.Pages(static_cast<Facing>(facing))) {
      if (const SpritePtr& picture = page.Picture()) take(picture);
    }
  }
}

// Every page of the state that `animator` is in, in every facing.
std::vector<SpritePtr> FirstPictures(const Animator& animator) {
  std::vector<SpritePtr> pictures;
  if (const std::optional<size_t> now = animator.Controller()->FindState(animator.StateName())) {
    ForEachPicture(animator.Controller()->states[*now].book,
                   [&](const SpritePtr& picture) { pictures.push_back(picture); });
  }
  return pictures;
}

// Those of its other states, asked behind whatever a frame waits for.
void PrepareOtherStates(const Animator& animator, Shade shade) {
  const AnimatorController& controller = *animator.Controller();
  const std::optional<size_t> now = controller.FindState(animator.StateName());
  Atlas& atlas = EngineLocal<Atlas>();
  for (size_t state = 0; state < controller.states.size(); ++state) {
    // If the current state was not found, the empty optional equals no index and every state is
    // prepared.
    if (state == now) continue;
    ForEachPicture(controller.states[state].book, [&](const SpritePtr& picture) { picture->Prepare(atlas, shade); });
  }
}

// What a body's pictures were last asked of the atlas's thread for: a new controller (a form, a pet that has come) or
// an emptied atlas asks for them again.
struct Asked {
  // Weak, so that remembering a controller does not keep it alive.
  std::weak_ptr<const AnimatorController> controller;
  uint32_t generation = 0;

  bool Holds(const AnimatorControllerPtr& now, uint32_t nowGeneration) const {
    return controller.lock() == now && generation == nowGeneration;
  }
};

}  // namespace

Subscription PlacePicturesAtOnce(Owner owner, Ref<SpriteRenderer> body) {
  return Engine::Current()
      .On(Phase::LateFrame)
      .Subscribe(std::move(owner), [body = std::move(body), asked = Asked()]() mutable {
        if (!body || !body->IsActiveAndEnabled()) return;
        Atlas& atlas = EngineLocal<Atlas>();
        const Shade shade = body->GetMaterial().shade;
        // Done before the early return below, because the shown picture changes while the
        // controller stays the same.
        if (const SpritePtr& picture = body->GetSprite()) picture->Region(atlas, shade);
        const Animator* animator = body->Object().Peek<Animator>();
        if (!animator || !animator->Controller() || asked.Holds(animator->Controller(), atlas.Generation())) return;
        // Noted before asking, so that later frames stop at the check above until the controller
        // or the generation changes.
        asked = {animator->Controller(), atlas.Generation()};
        for (const SpritePtr& picture : FirstPictures(*animator)) picture->Region(atlas, shade, true);
        PrepareOtherStates(*animator, shade);
      });
}

PicturesAhead::PicturesAhead(const SpriteRenderer& body) : _Shade(body.GetMaterial().shade) {
  const Animator* animator = body.Object().Peek<Animator>();
  if (!animator || !animator->Controller()) return;
  _Controller = animator->Controller();
  _Pictures = FirstPictures(*animator);
  // Called for its requests, not its answer: the first pictures must be asked for before those of
  // the other states.
  Placed();
  PrepareOtherStates(*animator, _Shade);
}

bool PicturesAhead::Placed() const {
  Atlas& atlas = EngineLocal<Atlas>();
  // Comes first, so that pictures the thread has finished already count in this call.
  atlas.PlaceRasterised();
  bool placed = true;
  for (const SpritePtr& picture : _Pictures) {
    // Asked for every picture, even after one was found missing; only the check below is cut
    // short. With no pictures the answer is true, and a wait ends at once.
    picture->Region(atlas, _Shade, true);
    placed = placed && picture->Placed(atlas, _Shade);
  }
  return placed;
}

Until PicturesAhead::Awaited() const {
  // The condition holds this object's address, so the object must stay alive and in place while a
  // routine waits on it.
  return Until([this] { return Placed(); });
}

}  // namespace farland
