/*
 * Registers the included atlases when enabled, then listens for wanted bundles whose names mark
 * them as atlases. A request that fails is kept in m_bindingList under its lower-case key.
 * ProcessAtlasBinding asks for the kept ones again and empties the list.
 */
#include "assets/atlas_manager.h"

#include "engine/canvas/image.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene_graph.h"

namespace farland {
namespace {

constexpr std::string_view kAtlasPrefix = "atlas_";

void FillWaitingImages(const SpriteAtlas& atlas) {
  for (SceneObject* root : EngineLocal<SceneGraph>().roots) {
    for (const Ref<Image>& image : root->GetAllInChildren<Image>()) {
      const std::string missing = image->MissingSprite();
      // The slash keeps atlas_map from claiming a picture of atlas_map2.
      if (missing.starts_with(atlas.Name() + '/')) image->LoadSprite(missing);
    }
  }
}

}  // namespace

FARLAND_COMPONENT(AtlasManager);

void AtlasManager::Configure(LayoutReader& reader) { reader.Read("includedAtlas", includedAtlas); }

void AtlasManager::OnEnable() {
  for (const std::string& name : includedAtlas) {
    VessaAddressableManager::AddAtlas(name, std::make_shared<SpriteAtlas>(name));
  }
  // Set after the loop, so whoever sees the flag finds the included atlases registered.
  VessaAddressableManager::Instance()->DidAddDefaultAtlases = true;

  _Requests = Resources::BundleWanted().Subscribe(this, [this](const std::string& name) {
    if (!name.starts_with(kAtlasPrefix)) return;
    OnRequestedLateBindingAtlas(name, [this, name](const auto& atlas) {
      // Whoever asked just now looks again by itself; images that asked before the patch have given up.
      if (m_bindingList.contains(name)) FillWaitingImages(*atlas);
    });
  });
}

void AtlasManager::OnRequestedLateBindingAtlas(const std::string& tag, Action action) {
  const std::string key = ToLower(tag);
  VessaAddressableManager::LoadAsset<SpriteAtlas>(key, [this, key, action](const auto& atlas) {
    if (atlas) return action(atlas);
    // A second failure for the same key keeps the first action.
    m_bindingList.try_emplace(key, action);
  });
}

void AtlasManager::ProcessAtlasBinding() {
  if (!InstanceExists()) return;
  AtlasManager& manager = *Instance();
  // Walks a copy, since the callbacks may add to m_bindingList.
  for (const auto& [tag, action] : OrderedMap(manager.m_bindingList)) manager.OnRequestedLateBindingAtlas(tag, action);
  manager.m_bindingList.clear();
}

}  // namespace farland
