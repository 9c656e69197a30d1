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

namespace {

template <class F>
void ForEachPicture(const FlipBook& book, F&& take) {
  for (const int facing : std::views::iota(0, 8)) {
    for (const FlipBook::Page& page : book.Pages(static_cast<Facing>(facing))) {
      if (const SpritePtr& picture = page.Picture()) take(picture);
    }
  }
}

}  // namespace

PicturesAhead::PicturesAhead(const SpriteRenderer& body) : _Shade(body.GetMaterial().shade) {
  const Animator* animator = body.Object().Peek<Animator>();
  if (!animator || !animator->Controller()) return;
  _Controller = animator->Controller();
  const std::optional<size_t> now = _Controller->FindState(animator->StateName());
  if (now) {
    ForEachPicture(_Controller->states[*now].book, [&](const SpritePtr& picture) { _Pictures.push_back(picture); });
  }
  Placed();
  Atlas& atlas = EngineLocal<Atlas>();
  for (size_t state = 0; state < _Controller->states.size(); ++state) {
    if (state == now) continue;
    ForEachPicture(_Controller->states[state].book, [&](const SpritePtr& picture) { picture->Prepare(atlas, _Shade); });
  }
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
