#include "engine/scene/control.h"

#include "support/absent_error.h"

namespace farland {

ControlBinding::ControlBinding(Component* owner, std::string name, Presence presence) {
  owner->GetExtras().controls.push_back({this, std::move(name), presence});
}

void ControlBinding::Bind(Component& owner, const std::string& name, Presence presence) {
  SceneObject& root = owner.Object();
  Ref<SceneObject> object = root.Find(name);
  if (!object && root.Name() == name) object = root;
  if (object) {
    Take(*object, name);
  } else if (presence == Presence::Required) {
    throw AbsentError("lacks the control '" + name + "' of " + TypeName(typeid(owner)));
  }
}

void ControlBinding::FailType(const std::string& name, const std::type_info& type) {
  throw AbsentError("has a control '" + name + "' that is no " + TypeName(type));
}

}  // namespace farland
