#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

// How units and pets ask for effects, which may arrive in a later frame.
namespace farland {

class Effect;

using EffectCallback = std::function<void(Ref<Effect>)>;

// Where a table names an effect or a sound, anything shorter than two characters is none.
constexpr bool IsAssetName(std::string_view name) { return name.size() > 1; }

// Does nothing without a name, and outside the world.
void ShowEffect(const std::string& name, Vec3 position, SceneObject* owner, float height, EffectCallback callback = {});
// The lasting aura of a body. Without a name the present one ends.
void ShowRootEffect(Component& body, Ref<Effect>& slot, const std::string& name, float height);

// A callback that puts the arriving effect in the place of the one in `slot`, a member of `holder`. An effect that
// comes after its holder has gone is destroyed.
EffectCallback IntoSlot(Owner holder, Ref<Effect>& slot);
void DestroyEffect(Ref<Effect>& slot);

}  // namespace farland
