/*
 * Loads an effect under its holder, keeps at most one instance and gives it back on unload. The
 * instance arrives in a callback, which may run after the holder has changed or gone. Load()
 * therefore notes the holder, and the callback keeps the instance only if that holder is still the
 * current one.
 */
#include "ui/features/cash_shop/view/bundle_effect.h"

#include "assets/vessa_addressable_manager.h"
#include "engine/scene/scene_object.h"

namespace farland {

void BundleEffect::Load(SceneObject& holder) {
  // One effect, loaded once, not a list.
  if (_Value) return;
  _Holder = &holder;
  const Ref<SceneObject> held = &holder;
  VessaAddressableManager::InstantiateAsset(_BundleName, held, false, Vec3(0),
                                            [this, holder = held](Ref<SceneObject> loaded) {
                                              if (!loaded) return;
                                              // The holder dies with the component that keeps this effect, so it is
                                              // asked first.
                                              if (!holder || holder != _Holder || _Value) {
                                                // Also reached when Load() ran twice before the
                                                // first instance came: the second finds _Value set
                                                // and is released.
                                                VessaAddressableManager::ReleaseInstance(loaded, true);
                                                return;
                                              }
                                              _Value = loaded;
                                              _Value->SetActive(_Active);
                                            });
}

void BundleEffect::Unload() {
  // Forgetting the holder is what turns away a load still under way, since the request itself is
  // not stopped.
  _Holder = nullptr;
  if (_Value) VessaAddressableManager::ReleaseInstance(_Value, true);
  _Value = nullptr;
}

void BundleEffect::SetActive(bool active) const {
  if (_Value) _Value->SetActive(active);
}

bool BundleEffect::Shown() const { return _Value && _Value->ActiveSelf(); }

}  // namespace farland
