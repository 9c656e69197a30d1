#include "world/visuals/picture_placing.h"

#include <ranges>

#include "engine/animation/animator.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

namespace farland {

Subscription PlacePicturesAtOnce(Owner owner, Ref<SpriteRenderer> body) {
  return Engine::Current().On(Phase::LateFrame).Subscribe(std::move(owner), [body = std::move(body)] {
    if (!body || !body->IsActiveAndEnabled()) return;
    if (const SpritePtr& picture = body->GetSprite()) picture->Region(EngineLocal<Atlas>(), body->GetMaterial().shade);
  });
}

PicturesAhead::PicturesAhead(const SpriteRenderer& body) : _Shade(body.GetMaterial().shade) {
  const Animator* animator = body.Object().Peek<Animator>();
  if (!animator || !animator->Controller()) return;
  _Controller = animator->Controller();
  const std::optional<size_t> state = _Controller->FindState(animator->StateName());
  if (!state) return;
  const FlipBook& book = _Controller->states[*state].book;
  for (const int facing : std::views::iota(0, 8)) {
    for (const FlipBook::Page& page : book.Pages(static_cast<Facing>(facing))) {
      if (const SpritePtr& picture = page.Picture()) _Pictures.push_back(picture);
    }
  }
  Placed();
}

bool PicturesAhead::Placed() const {
  Atlas& atlas = EngineLocal<Atlas>();
  atlas.PlaceRasterised();
  bool placed = true;
  for (const SpritePtr& picture : _Pictures) {
    picture->Region(atlas, _Shade, true);
    placed = placed && picture->Placed(atlas, _Shade);
  }
  return placed;
}

Until PicturesAhead::Awaited() const {
  return Until([this] { return Placed(); });
}

}  // namespace farland
