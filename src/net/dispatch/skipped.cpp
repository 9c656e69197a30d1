#include "net/dispatch/skipped.h"

#include "foundation/debug.h"
#include "support/log.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

void LogSkipped(std::string_view what, int64_t key) { LogWarning("A message names the unknown {} {}", what, key); }

Ref<Unit2D> KnownUnit(int32_t entityId) {
  const auto unit = EntityManager::FindUnit(entityId);
  if (!unit) DEBUG_LOG("A message names the unit {0}, which is not in view", entityId);
  return unit;
}

}  // namespace farland
