/*
 * Fills places in a window with instances from bundles and gives them back later. StaticLoad asks
 * for each empty place's template and StaticUnload releases what arrived, while _Unloads tells a
 * late arrival that its request is out of date. BundleEffectLoader is the simpler case: it asks
 * for one instance without a parent and notes when it came.
 */
#include "assets/bundle_object.h"

#include "assets/vessa_addressable_manager.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(BundleObject);
FARLAND_KEPT_COMPONENT(BundleEffectLoader,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void BundleObject::Configure(LayoutReader& reader) {
  // Without a bundle key Attribute stays empty, and both loading and unloading pass the place
  // over.
  if (const std::optional<std::string> key = reader.Get("bundle")) Attribute = {*key, reader.Get("shown", false)};
}

void BundleAttributeLoader::StaticLoad(Component& window) {
  StaticLoad(window.Object().GetAllInChildren<BundleObject>());
}

void BundleAttributeLoader::StaticUnload(Component& window) {
  StaticUnload(window.Object().GetAllInChildren<BundleObject>());
}

void BundleAttributeLoader::StaticLoad(std::span<const Ref<BundleObject>> places) {
  for (const Ref<BundleObject>& place : places) {
    if (!place || !place->Attribute || place->Value) continue;
    // Remembers the count at the time of the request. If it was 0 and an unload made it 1 before
    // the instance came, the two differ and the instance goes back. Of two requests made before
    // either arrives, the second finds Value set and is given back as well.
    const auto show = [place, unloads = place->_Unloads](Ref<SceneObject> instance) {
      if (!instance) return;
      // The place may have gone, or been emptied or filled again, while its template loaded.
      if (!place || place->_Unloads != unloads || place->Value) {
        return VessaAddressableManager::ReleaseInstance(instance, true);
      }
      place->Value = instance;
      // Must follow the assignment, as SetActive works on Value.
      place->SetActive(place->Attribute->Active);
    };
    VessaAddressableManager::InstantiateAsset(place->Attribute->BundleName, place->Object(), false, Vec3(0), show);
  }
}

void BundleAttributeLoader::StaticUnload(std::span<const Ref<BundleObject>> places) {
  for (const Ref<BundleObject>& place : places) {
    if (!place || !place->Attribute) continue;
    // Counted even when Value is still empty, since a request may be on its way.
    ++place->_Unloads;
    VessaAddressableManager::ReleaseInstance(std::exchange(place->Value, nullptr), true);
  }
}

void BundleEffectLoader::Configure(LayoutReader& reader) {
  reader.Read("bundle", BundleName);
  reader.Read("asset", AssetName);
  reader.Read("autoLoad", AutoLoadAwake);
  reader.Read("at", defaultPos);
}

void BundleEffectLoader::OnCreate() {
  if (AutoLoadAwake) StartRoutine(LoadBundle());
}

Routine BundleEffectLoader::LoadBundle() {
  if (isLoaded || BundleName.empty()) co_return;
  // The bundle name must be set even when the asset name is the key: fx with rain loads rain, and
  // fx alone loads fx.
  VessaAddressableManager::InstantiateAsset(AssetName.empty() ? BundleName : AssetName, nullptr, false, defaultPos,
                                            [self = Ref(this)](const Ref<SceneObject>&) {
                                              if (self) self->isLoaded = true;
                                            });
}

}  // namespace farland
