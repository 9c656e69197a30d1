/*
 * Builds scene objects from loaded templates and turns the callback calls of IAssetLoader into
 * awaitable ones. Each Await form hands the loader a callback that fills a Pending, lets a frame
 * pass and then waits for the answer. AwaitInstance builds its object with PlaceInstance before it
 * answers.
 */
#include "assets/asset_loader.h"

#include "engine/render/sprite.h"
#include "engine/scene/layout.h"
#include "support/log.h"

namespace farland {

SpritePtr SpriteAtlas::GetSprite(std::string_view spriteName) const {
  // An atlas holds only its name: atlas_ui and coin give the path atlas_ui/coin, looked up at each
  // call.
  return Resources::Load<Sprite>(fmt::format("{}/{}", _Name, spriteName));
}

Ref<SceneObject> PlaceInstance(const Asset& original, const std::string& name, const InstancePlace& placement) {
  Ref<SceneObject> instance;
  if (!original) return instance;
  SceneObject* parent = placement.parent.Get();
  // Asset carries no type, so the cast holds only for one taken with TakeAsset<Template>.
  Guarded(name, [&] { instance = std::static_pointer_cast<const Template>(original)->Instantiate(parent); });
  if (!instance) return instance;

  instance->SetName(name);
  if (parent && placement.instantiateInWorldspace) {
    instance->SetParent(nullptr);
    instance->SetParent(parent, true);
  }
  return instance;
}

RoutineOf<Asset> IAssetLoader::AwaitAsset(AssetKind kind, std::string key) {
  Pending<Asset> asset;
  LoadAsset(kind, key, asset);
  co_await NextFrame();
  co_return co_await asset;
}

RoutineOf<Ref<SceneObject>> IAssetLoader::AwaitInstance(std::string key, InstancePlace placement) {
  Pending<Ref<SceneObject>> placed;
  LoadAsset(TakeAsset<Template>, key, [=](const Asset& original) {
    const Ref<SceneObject> instance = PlaceInstance(original, ToLower(key), placement);
    if (instance) instance->SetLocalPosition(placement.localPos);
    // Answers with an empty instance too, since the routine below waits for it.
    placed(instance);
  });
  co_await NextFrame();
  co_return co_await placed;
}

RoutineOf<bool> IAssetLoader::AwaitScene(std::string key) {
  Pending<bool> requested;
  LoadSceneAdditive(key, requested);
  const bool succeeded = co_await requested;
  // The engine adds the scene at the start of the next frame.
  co_await NextFrame();
  co_return succeeded;
}

}  // namespace farland
