#include "engine/scene/control.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "support/absent_error.h"

namespace farland {
namespace {

// A title bar names 31, and a crowd's bars are made by the hundred: most lists never grow past their first room.
constexpr size_t kFirstControls = 32;

// The nearest object of each name below a root, the one that SceneObject::Find gives, from one walk of the tree.
class NamedObjects {
 public:
  explicit NamedObjects(const SceneObject& root) : _Root(root) {
    // Breadth first, as Find searches, so that the first of a name met is the nearest.
    std::vector<SceneObject*> queue = root.Children();
    for (size_t i = 0; i < queue.size(); ++i) {
      SceneObject* object = queue[i];
      _Nearest.try_emplace(object->Name(), object);
      queue.insert(queue.end(), object->Children().begin(), object->Children().end());
    }
  }
  const SceneObject& Root() const { return _Root; }
  // As Root().Find(path).
  Ref<SceneObject> Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const auto found = _Nearest.find(path.substr(0, slash));
    if (found == _Nearest.end()) return nullptr;
    return slash == path.npos ? Ref<SceneObject>(found->second) : found->second->Find(path.substr(slash + 1));
  }

 private:
  const SceneObject& _Root;
  std::unordered_map<std::string_view, SceneObject*> _Nearest;
};

// The names below the component whose controls are being bound, while it binds more than a few: a row names dozens,
// and one walk of its tree finds them all sooner than a search for each.
const NamedObjects* binding = nullptr;

}  // namespace

void Component::BindControls() {
  constexpr size_t kFewControls = 4;
  if (!_Extras) return;
  const std::vector<PendingControl> pending = std::exchange(_Extras->controls, {});
  std::optional<NamedObjects> named;
  if (pending.size() > kFewControls) named.emplace(Object());
  const NamedObjects* outer = std::exchange(binding, named ? &*named : binding);
  _Extras->bound.reserve(_Extras->bound.size() + pending.size());
  try {
    for (const PendingControl& control : pending) {
      _Extras->bound.emplace_back(control.control, control.control->Bind(*this, control.name.View(), control.presence));
    }
  } catch (...) {
    binding = outer;
    throw;
  }
  binding = outer;
}

// A window names dozens: the list grows in few steps.
ControlBinding::ControlBinding(Component* owner, ControlName name, Presence presence) {
  auto& controls = owner->GetExtras().controls;
  if (controls.capacity() == 0) controls.reserve(kFirstControls);
  controls.push_back({this, std::move(name), presence});
}

SceneObject* ControlBinding::Bind(Component& owner, std::string_view name, Presence presence) {
  SceneObject& root = owner.Object();
  Ref<SceneObject> object = binding && &binding->Root() == &root ? binding->Find(name) : root.Find(name);
  if (!object && root.Name() == name) object = root;
  if (object) {
    Take(*object, name);
  } else if (presence == Presence::Required) {
    throw AbsentError("lacks the control '" + std::string(name) + "' of " + TypeName(typeid(owner)));
  }
  return object.Get();
}

void ControlBinding::FailType(std::string_view name, const std::type_info& type) {
  throw AbsentError("has a control '" + std::string(name) + "' that is no " + TypeName(type));
}

}  // namespace farland
