#include "world/visuals/picture_placing.h"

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

}  // namespace farland
