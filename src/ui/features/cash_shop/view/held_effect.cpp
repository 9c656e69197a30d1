/*
 * Creates the effect through a helper and keeps the instance its callback delivers, so that
 * Release can hand it back.
 */
#include "ui/features/cash_shop/view/held_effect.h"

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "rules/object_chores.h"

namespace farland {

void HeldEffect::Show(SceneObject& parent) {
  Helpers::CreateEffect(_Key, parent, _Instance, {0, 0, 0.01f}, _Scale, [this](Ref<SceneObject> effect) {
    if (effect) _Instance = effect;
  });
}

void HeldEffect::Release() {
  // The reference is emptied as it is passed on, so a second Release does nothing.
  if (_Instance) VessaAddressableManager::ReleaseInstance(std::exchange(_Instance, nullptr), true);
}

}  // namespace farland
