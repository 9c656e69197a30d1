#include "engine/scene/control.h"

#include "support/absent_error.h"

namespace farland {

ControlBinding::ControlBinding(Component* owner, std::string name, Presence presence)
    : _Name(std::move(name)), _Presence(presence) {
  owner->GetExtras().controls.push_back(this);
}

void ControlBinding::Bind(Component& owner) {
  SceneObject& root = owner.Object();
  Ref<SceneObject> object = root.Find(_Name);
  if (!object && root.Name() == _Name) object = root;
  if (object) {
    Take(*object);
  } else if (_Presence == Presence::Required) {
    throw AbsentError("lacks the control '" + _Name + "' of " + TypeName(typeid(owner)));
  }
}

void ControlBinding::FailType(const std::type_info& type) const {
  throw AbsentError("has a control '" + _Name + "' that is no " + TypeName(type));
}

}  // namespace farland
