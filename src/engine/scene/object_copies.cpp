/*
 * Finds a component's counterpart by position: the third component of the original object gives
 * the third on its copy.
 */
#include "engine/scene/object_copies.h"

#include <algorithm>

namespace farland {

Component* ObjectCopies::Of(const Component& original) const {
  const SceneObject* copy = Of(original.Object());
  if (!copy) return nullptr;
  const auto& components = original.Object().Components();
  const auto at = std::ranges::find(components, &original, &std::unique_ptr<Component>::get);
  const auto index = static_cast<size_t>(at - components.begin());
  // A copy with fewer components gives null for the surplus ones.
  return index < copy->Components().size() ? copy->Components()[index].get() : nullptr;
}

}  // namespace farland
