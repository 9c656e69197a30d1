/*
 * Keeps a list of effects to make under anchors, where Load requests the missing ones, a callback
 * fills each slot with its instance, and Release destroys the instances.
 */
#include "ui/features/pets/view/collection_effects.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "engine/scene/scene_object.h"
#include "rules/object_chores.h"

namespace farland {

void EffectSlots::Add(SceneObject& root, std::string_view anchor, std::string key, Vec3 scale) {
  _Slots.push_back({root.Find(anchor), std::move(key), scale, nullptr});
}

void EffectSlots::Load() {
  for (size_t at = 0; at < _Slots.size(); ++at) {
    Slot& slot = _Slots[at];
    if (!slot.anchor || slot.instance || slot.loading) continue;
    slot.loading = true;
    Helpers::CreateEffect(slot.key, *slot.anchor, nullptr, {0, 0, 0.01f}, slot.scale,
                          [this, at](Ref<SceneObject> effect) {
                            // The slot is found again by index, because a later Add may reallocate
                            // the vector and leave a reference dangling. Clearing the flag even
                            // when no effect came lets the next Load try again.
                            _Slots[at].loading = false;
                            if (effect) _Slots[at].instance = effect;
                          });
  }
}

void EffectSlots::Release() {
  for (Slot& slot : _Slots) {
    if (slot.instance) VessaAddressableManager::ReleaseInstance(slot.instance, true);
    slot.instance = nullptr;
  }
}

size_t EffectSlots::Made() const {
  return static_cast<size_t>(
      std::ranges::count_if(_Slots, [](const Slot& slot) { return static_cast<bool>(slot.instance); }));
}

}  // namespace farland
