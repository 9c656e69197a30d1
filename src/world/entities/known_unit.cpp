/*
 * Looks a unit up by its entity id; the result is empty when none is found, so callers must test
 * it.
 */
#include "world/entities/known_unit.h"

#include "foundation/debug.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

Ref<Unit2D> KnownUnit(int32_t entityId) {
  const auto unit = EntityManager::FindUnit(entityId);
  if (!unit) DEBUG_LOG("A message names the unit {0}, which is not in view", entityId);
  return unit;
}

}  // namespace farland
