/*
 * Builds and changes the tree of scene objects and passes each change on to their components.
 * Linking and unlinking keep the sibling lists, the short copy of the children and the poses in
 * step. A change of activity is first worked out for the whole subtree and only then told to the
 * components, since their callbacks may alter the tree. Destruction ends an object's life at once
 * but hands its memory to the SceneGraph, so pointers gathered for a walk can still be read until
 * the frame's destruction is finished.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/component.h"
#include "engine/scene/scene_graph.h"
#include "support/absent_error.h"

namespace farland {
namespace {

SceneGraph& Graph() { return EngineLocal<SceneGraph>(); }

// A copy, since the callbacks that it is walked for may add and remove components.
std::vector<Component*> ComponentsOf(const std::vector<SceneObject*>& objects) {
  std::vector<Component*> components;
  for (const SceneObject* object : objects) {
    for (const auto& component : object->Components()) components.push_back(component.get());
  }
  return components;
}

}  // namespace

SceneObject::SceneObject(std::string name) : _Name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent, bool active) {
  // Checked before anything is adopted, so a refused call leaves no object behind.
  if (parent && !parent->IsAlive()) throw AbsentError("'" + name + "' was given a destroyed parent");
  SceneObject& object = Graph().Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
  object._Scene = Graph().activeScene;
  if (parent) object._Layer = parent->_Layer;
  object.Link(parent);
  // Activated last, when the object has its scene, layer and parent; _ActiveSelf starts as false,
  // so passing false changes nothing.
  object.SetActive(active);
  return object;
}

// Goes through the roots in order, and depth first within each, so "first" means a parent before
// its children and an earlier sibling's whole subtree before the next sibling.
SceneObject* SceneObject::FindActive(const Test& test) {
  for (SceneObject* root : Graph().roots) {
    if (SceneObject* found = root->Search([&](SceneObject& o) { return o._ActiveInHierarchy && test(o); })) {
      return found;
    }
  }
  return nullptr;
}

std::vector<SceneObject*> SceneObject::Roots() { return Graph().roots; }

Ref<SceneObject> SceneObject::FindAnywhere(std::string_view name) {
  return FindActive([&](SceneObject& object) { return object._Name == name; });
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
  return FindActive([&](SceneObject& object) { return object._Tag == tag; });
}

void SceneObject::Destroy() {
  _Condemned = true;
  Graph().Condemn(*this);
}

void SceneObject::DestroyNow() {
  // Callbacks may call this again on the same object; the flag makes that return. It also makes
  // PropagateActive count the object as inactive.
  if (std::exchange(_Dying, true)) return;
  // Everything is disabled before anything is destroyed, so that OnDisable still finds its neighbours.
  RefreshActive();
  for (size_t i = 0; i < _Components.size(); ++i) _Components[i]->TearDown();
  // Each pass shortens _Children, since DestroyNow unlinks the child from its parent.
  while (!_Children.empty()) {
    SceneObject* child = _Children.back();
    // A child that is already dying has called us from its own OnDestroy.
    child->_Dying ? child->Unlink() : child->DestroyNow();
  }
  Unlink();
  EndLife();
  Graph().Bury(*this);
}

void SceneObject::DestroyChildren() {
  // A copy, because each destroyed child erases itself from _Children.
  for (SceneObject* child : std::vector(_Children)) child->DestroyNow();
}

void SceneObject::MakePersistent() {
  SetParent(nullptr, true);
  // Cleared after SetParent, which writes the old root's scene name into _Scene when it detaches
  // the object.
  _Scene.clear();
}

void SceneObject::SetLayerRecursively(int layer) {
  for (SceneObject* object : Subtree()) object->SetLayer(layer);
}

const std::string& SceneObject::SceneName() const { return _Parent ? _Parent->SceneName() : _Scene; }

void SceneObject::SetActive(bool active) {
  if (std::exchange(_ActiveSelf, active) != active) RefreshActive();
}

void SceneObject::RefreshActive() {
  std::vector<Component*> affected;
  PropagateActive(affected);
  Awaken(affected);
}

void SceneObject::Awaken(const std::vector<Component*>& affected) {
  // All are created before any is enabled. Each step checks the state anew, as the ones before may have changed it.
  for (Component* component : affected) component->CreateOnce();
  for (Component* component : affected) component->UpdateRunning();
}

// Gathers the components whose object's effective activity changes, parents first, without calling
// their enable or disable hooks. It stops at an object whose state stays the same, since nothing
// below can differ either: activating a child under an inactive parent yields an empty list.
void SceneObject::PropagateActive(std::vector<Component*>& affected) {
  const bool active = _ActiveSelf && !_Dying && (!_Parent || _Parent->_ActiveInHierarchy);
  if (std::exchange(_ActiveInHierarchy, active) == active) return;
  for (const auto& component : _Components) {
    if (!active) component->StopAllRoutines();
    affected.push_back(component.get());
  }
  for (SceneObject* child : _Children) child->PropagateActive(affected);
}

SceneObject& SceneObject::Root() { return _Parent ? _Parent->Root() : *this; }

void SceneObject::SetParent(SceneObject* parent, bool keepWorldTransform) {
  if (parent == _Parent || _Dying) return;
  if (parent && !parent->IsAlive()) throw AbsentError("'" + _Name + "' was given a destroyed parent");
  // IsWithin counts the object itself, so this also refuses making it its own parent.
  if (parent && parent->IsWithin(*this)) throw std::invalid_argument("'" + _Name + "' cannot be its own ancestor");
  // Copied before the move, as Link makes the world pose stale.
  const Pose before = World();
  // Read while the old root can still be reached. A child of a root in scene "Town" that becomes a
  // root itself thus stays in "Town".
  _Scene = std::string(SceneName());
  Unlink();
  Link(parent);
  if (keepWorldTransform) {
    SetPosition(before.position);
    SetRotation(before.rotation);
    const Vec3 outer = parent ? parent->Scale() : Vec3(1);
    // A world scale of 4 under a parent scaled by 2 becomes a local scale of 2. If the parent is
    // flat on any axis the division has no answer, and the local scale stays as it was.
    if (outer.x * outer.y * outer.z != 0) SetLocalScale(before.scale / outer);
  }
  for (Component* component : ComponentsOf(Subtree())) component->Call("OnParentChanged", &Component::OnParentChanged);
  // The new parent may be active where the old one was not, or the reverse.
  RefreshActive();
}

std::vector<SceneObject*>& SceneObject::Siblings() const { return _Parent ? _Parent->_Children : Graph().roots; }

void SceneObject::Link(SceneObject* parent) {
  // Must come before _Parent changes: the local pose may be stored in _World alone, which is valid
  // as local only under the old parent.
  KeepLocalApart();
  _Parent = parent;
  // Siblings() chooses the list by _Parent, so the parent is set first here, while Unlink erases
  // before it clears the parent.
  Siblings().push_back(this);
  if (parent) parent->NoteChildren();
  InvalidateWorld();
  if (parent) parent->AnnounceChildrenChanged();
}

void SceneObject::Unlink() {
  std::erase(Siblings(), this);
  if (SceneObject* parent = std::exchange(_Parent, nullptr)) {
    parent->NoteChildren();
    parent->AnnounceChildrenChanged();
  }
}

// Must follow every change to _Children, including a change of order. With three children
// _FewChildren stays null and _ManyChildren is set; back at two, the array is filled again.
void SceneObject::NoteChildren() {
  _HasChildren = !_Children.empty();
  _ManyChildren = _Children.size() > _FewChildren.size();
  _FewChildren.fill(nullptr);
  if (!_ManyChildren) std::ranges::copy(_Children, _FewChildren.begin());
}

void SceneObject::AnnounceChildrenChanged() {
  if (_Dying) return;
  // Indexed rather than iterated, since a handler may add components.
  for (size_t i = 0; i < _Components.size(); ++i) {
    _Components[i]->Call("OnChildrenChanged", &Component::OnChildrenChanged);
  }
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  return this == &ancestor || (_Parent && _Parent->IsWithin(ancestor));
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (_Dying) return;
  auto& siblings = Siblings();
  // The index is the final position, counted with the object already taken out: moving A to 2 in
  // A, B, C, D gives B, C, A, D. INT32_MAX among four siblings becomes 3.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (siblings[index] == this) return;
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + index, this);
  if (!_Parent) return;
  _Parent->NoteChildren();
  _Parent->AnnounceChildrenChanged();
}

// Searches level by level, so a child is found before a grandchild of the same name. For "A/B"
// only the nearest A is followed: if it has no B below it the result is null, even when another A
// has one.
Ref<SceneObject> SceneObject::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  std::vector<SceneObject*> queue = _Children;
  for (size_t i = 0; i < queue.size(); ++i) {
    SceneObject* object = queue[i];
    if (object->_Name == name) return slash == path.npos ? object : object->Find(path.substr(slash + 1));
    queue.insert(queue.end(), object->_Children.begin(), object->_Children.end());
  }
  return nullptr;
}

std::string SceneObject::Path() const { return _Parent ? _Parent->Path() + "/" + _Name : _Name; }

// Visits the object, then its children depth first, until the test returns true. It walks
// _Children directly, so the test must not add, remove or reorder children.
SceneObject* SceneObject::Search(const Test& test) {
  if (test(*this)) return this;
  for (SceneObject* child : _Children) {
    if (SceneObject* found = child->Search(test)) return found;
  }
  return nullptr;
}

std::vector<SceneObject*> SceneObject::Subtree() {
  std::vector<SceneObject*> all;
  Search([&](SceneObject& object) {
    all.push_back(&object);
    // Never accepting makes Search visit the whole subtree.
    return false;
  });
  return all;
}

Component& SceneObject::Attach(std::unique_ptr<Component> owned) {
  if (_Dying) throw AbsentError("a component was added to the destroyed '" + _Name + "'");
  // The reference is to the component itself, so it stays valid if callbacks below make
  // _Components reallocate.
  Component& component = *_Components.emplace_back(std::move(owned));
  // Set before CreateOnce, so the component already knows its object when it is created.
  component._Object = this;
  _Kinds |= component._Kinds;
  component.CreateOnce();
  component.UpdateRunning();
  return component;
}

// Built anew because components can share a bit: with kinds 1, 2 and 2 the mask is 3, and removing
// one of the 2s must leave it at 3.
void SceneObject::RecountKinds() {
  _Kinds = 0;
  for (const auto& component : _Components) _Kinds |= component->_Kinds;
}

bool SceneObject::Send(std::string_view message, const std::any& argument) {
  if (!_ActiveInHierarchy) return false;
  bool received = false;
  for (Component* component : ComponentsOf({this})) {
    if (!component->_Extras) continue;
    // Copied since a handler may register others; these do not get the current message.
    for (const auto& [name, handler] : std::vector(component->_Extras->messageHandlers)) {
      // An earlier handler may have destroyed this component. Its activity is not looked at again,
      // so deactivating the object midway does not stop the delivery here.
      if (name != message || !component->IsAlive()) continue;
      received = true;
      component->Call(name.c_str(), [&] { handler(argument); });
    }
  }
  return received;
}

}  // namespace farland
