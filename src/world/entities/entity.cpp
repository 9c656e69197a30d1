/*
 * Passes an entity's rest and wake calls to the manager, if there is one, and strips a released
 * object to its template's children before it is pooled.
 */
#include "world/entities/entity.h"

#include "engine/tween/tween.h"
#include "foundation/master_pool.h"
#include "support/numeric.h"
#include "world/effects/effect.h"
#include "world/entities/entity_manager.h"

namespace farland {

int32_t Entity::Rot() const { return TruncateToInt(ToEuler(Object().Rotation()).y); }

void Entity::RestUpdates() {
  if (const auto manager = EntityManager::Instance()) manager->Rest(*this);
}

void Entity::WakeUpdates() {
  if (const auto manager = EntityManager::Instance()) manager->Wake(*this);
}

void Entity::Release() {
  KillTweens(Object());
  const std::vector<SceneObject*> children = Object().Children();
  // Works on a copy of the list, as destroying children may change the real one.
  for (size_t i = _TemplateChildren; i < children.size(); ++i) {
    if (Effect* effect = children[i]->Peek<Effect>()) {
      effect->DoDestory();
    } else {
      children[i]->Destroy();
    }
  }
  EntityId = EntityType = SearchPoint = DistancePoint = 0;
  // With order 0, the manager's Rest and Wake ignore it.
  _UpdateOrder = 0;
  MasterPool::Recycle(Ref(Object()));
  BeginNewLife();
}

}  // namespace farland
