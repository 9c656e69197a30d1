/*
 * Keeps a unit's resource, root effect, action speed and rotation in step with its form, and
 * clears the outline after each targeting change.
 */
#include "world/units/unit_3d.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(Unit3D, "for a unit shown by a 3D model, which the sample game has none of");

void Unit3D::CheckChangePoly() {
  if (!ChooseResource()) return;
  MakeRootEffect();
  ApplyAttackSpeed();
  PlayDirection();
}

void Unit3D::OnTargeted(bool value) {
  Unit2D::OnTargeted(value);
  CharacterSprite()->SetOutline(kClear);
}

}  // namespace farland
