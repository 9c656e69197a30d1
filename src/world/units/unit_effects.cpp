/*
 * Asks for effects by name and settles each arrival: into its slot, or destroyed if the holder has
 * gone.
 */
#include "world/units/unit_effects.h"

#include "world/effects/effect.h"
#include "world/effects/effect_manager.h"

namespace farland {

void ShowEffect(const std::string& name, Vec3 position, SceneObject* owner, float height, EffectCallback callback) {
  if (IsAssetName(name)) EffectManager::CreateEffectAsync(name, position, owner, height, false, std::move(callback));
}

void ShowRootEffect(Component& body, Ref<Effect>& slot, const std::string& name, float height) {
  // The old aura ends before the name is looked at, which is how an empty name removes it.
  DestroyEffect(slot);
  ShowEffect(name, body.Object().Position(), &body.Object(), height, [keep = IntoSlot(body, slot)](Ref<Effect> effect) {
    if (effect) effect->Object().SetLocalPosition(Vec3(0));
    keep(effect);
  });
}

EffectCallback IntoSlot(Owner holder, Ref<Effect>& slot) {
  return [holder = std::move(holder), slot = &slot](Ref<Effect> effect) {
    if (!effect) return;
    // After the swap, effect holds the former occupant; without a holder it is still the newcomer.
    // The next line destroys whichever it is.
    if (holder) std::swap(*slot, effect);
    DestroyEffect(effect);
  };
}

void DestroyEffect(Ref<Effect>& slot) {
  if (const Ref<Effect> effect = std::exchange(slot, nullptr)) effect->DoDestory();
}

}  // namespace farland
