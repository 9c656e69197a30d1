/*
 * Follows the player on map pictures: MiniMapMoveFollower slides the map's content against the
 * player's position, and MiniMapArrow places and turns the player's arrow.
 */
#include "ui/features/map/view/mini_map_followers.h"

#include "engine/scene/layout_registry.h"
#include "field/battle.h"
#include "ui/features/map/view/mini_map_markers.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(MiniMapMoveFollower);
FARLAND_COMPONENT(MiniMapArrow);
FARLAND_KEPT_COMPONENT(MinimapObject, "a marker of a 3D map, which the game has none of");

Vec3 MiniMapMoveFollower::ConvertRotationPosition(Vec3 position, float angle) {
  const float cos = std::cos(glm::radians(angle)), sin = std::sin(glm::radians(angle));
  return {cos * position.x - sin * position.y, cos * position.y + sin * position.x, 0};
}

void MiniMapMoveFollower::OnLateFrame() {
  constexpr float kMapAngle = 45;
  const auto battle = Battle::Instance();
  if (!battle || !battle->GameStart) return;
  if (const Ref<Unit2D> player = EntityManager::MyUnit()) {
    // The content is itself turned by 45 degrees, so its offset must be turned alike: a player at
    // (100, 0) on the picture needs the content at about (-71, -71).
    Object().SetLocalPosition(ConvertRotationPosition(-MiniMapHelper::ToMiniMap(player->Position()), kMapAngle));
  }
}

void MiniMapArrow::UpdatePosition() {
  const Ref<Unit2D> player = EntityManager::MyUnit();
  if (!player) return;
  Object().SetLocalPosition(MiniMapHelper::ToMiniMap(player->Position()));
  // World yaw becomes a turn about the picture's z, with its sign reversed.
  Object().SetLocalRotation(FromEuler({0, 0, -player->Rotation().y}));
}

}  // namespace farland
