/*
 * Builds an object from a layout and renames it after the given type.
 */
#include "foundation/singleton.h"

#include "engine/scene/layout.h"

namespace farland {

SceneObject& InstantiateSingleton(std::string_view path, const std::type_info& type) {
  SceneObject& object = Instantiate(path);
  object.SetName(TypeName(type));
  return object;
}

}  // namespace farland
