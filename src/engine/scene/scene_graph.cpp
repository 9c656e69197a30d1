/*
 * Owns the scene's objects and decides when their components start, take part in a pass and give
 * up their memory. A component that begins to run waits in _Unstarted until a pass, or a request
 * for one subtree, starts it; from then on it stands as a raw pointer in the list of each pass it
 * has joined. Destruction has two stages: teardown moves the owning pointers to the buried lists,
 * and FinishDestruction frees them once Unlist has taken the raw pointers off the passes.
 */
#include "engine/scene/scene_graph.h"

#include <algorithm>

namespace farland {

// A place left by a buried object is taken before the vector grows: with places 0, 1 and 2 used
// and 1 buried, the next object gets 1, not 3.
SceneObject& SceneGraph::Adopt(std::unique_ptr<SceneObject> object) {
  SceneObject& adopted = *object;
  if (_FreePlaces.empty()) {
    adopted._Place = static_cast<uint32_t>(_Objects.size());
    _Objects.push_back(std::move(object));
  } else {
    adopted._Place = _FreePlaces.back();
    _FreePlaces.pop_back();
    _Objects[adopted._Place] = std::move(object);
  }
  return adopted;
}

void SceneGraph::Enlist(Component& component) {
  if (!component._Started) {
    _Unstarted.emplace_back(component);
    return;
  }
  for (const Pass pass : {Pass::FixedStep, Pass::Frame, Pass::LateFrame}) {
    const uint8_t bit = Component::Bit(pass);
    // A component that stopped and runs again before a pass has dropped it still has its bit set.
    // It keeps its old entry, so it is never called twice in one pass.
    if (!(component._Passes & bit) || component._Listed & bit) continue;
    component._Listed |= bit;
    _Passes[static_cast<size_t>(pass)].push_back(&component);
  }
}

// Leaves a null at the object's place until Adopt fills it. Call it once per object, or the place
// would be handed out twice; DestroyNow ensures this through _Dying.
void SceneGraph::Bury(SceneObject& object) {
  _BuriedObjects.push_back(std::move(_Objects[object._Place]));
  _FreePlaces.push_back(object._Place);
}

void SceneGraph::StartPending() {
  // Walked by index with the size read anew, since OnStart may enlist further components and make
  // the vector reallocate.
  for (size_t i = 0; i < _Unstarted.size(); ++i) {
    Component* component = _Unstarted[i].Get();
    if (!component || !component->_Running || component->_Started) continue;
    // Set before Enlist, which would otherwise put the component back into _Unstarted instead of
    // on its passes.
    component->_Started = true;
    Enlist(*component);
    component->Call("OnStart", &Component::OnStart);
  }
  _Unstarted.clear();
}

// Leaves the list uncleared, as it also holds components outside this subtree. Those started here
// are skipped later because _Started is set.
void SceneGraph::StartPendingWithin(const SceneObject& root) {
  const auto within = [&root](const Component& component) {
    for (const SceneObject* object = &component.Object(); object; object = object->Parent()) {
      if (object == &root) return true;
    }
    return false;
  };
  // Those that a start makes join the list, and start in their turn.
  for (size_t i = 0; i < _Unstarted.size(); ++i) {
    Component* component = _Unstarted[i].Get();
    if (!component || !component->_Running || component->_Started || !within(*component)) continue;
    component->_Started = true;
    Enlist(*component);
    component->Call("OnStart", &Component::OnStart);
  }
}

void SceneGraph::RunPass(Pass pass) {
  static constexpr std::pair<const char*, void (Component::*)()> kHooks[] = {{"OnFixedStep", &Component::OnFixedStep},
                                                                             {"OnFrame", &Component::OnFrame},
                                                                             {"OnLateFrame", &Component::OnLateFrame}};
  StartPending();
  const auto [name, hook] = kHooks[static_cast<size_t>(pass)];
  const uint8_t bit = Component::Bit(pass);
  const auto stays = [bit](const Component* component) { return component->_Running && component->_Passes & bit; };
  std::vector<Component*>& list = _Passes[static_cast<size_t>(pass)];
  std::vector<Leaving>& leaving = _Leaving[static_cast<size_t>(pass)];
  size_t kept = 0;
  // Writes a staying component at kept, which never exceeds place, so no unread entry is
  // overwritten. With A, B, C and B leaving, the list becomes A, C, C, kept is 2 and B is noted
  // with place 1.
  const auto sort = [&](size_t place) {
    Component* component = list[place];
    stays(component) ? void(list[kept++] = component) : leaving.push_back({place, component});
  };
  leaving.clear();
  _Walking |= bit;
  // Hooks may append to the list; the fixed count keeps those newcomers from being called in this
  // pass.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    if (stays(list[i])) list[i]->Call(name, hook);
    sort(i);
  }
  _Walking &= ~bit;
  // Those that began to run during the pass wait for the next one.
  for (size_t i = count; i < list.size(); ++i) sort(i);
  // A component noted as leaving may have begun to run again; Enlist added nothing since its bit
  // was still set, so without a second look it would be lost.
  if (_Resweep & bit) {
    _Resweep &= ~bit;
    std::vector<Component*> all;
    all.reserve(list.size());
    auto left = leaving.begin();
    // Merges both groups back into the original order: a noted place takes its component from
    // leaving, any other the next kept one. A, C and B at place 1 give A, B, C again.
    for (size_t i = 0, next = 0; i < list.size(); ++i) {
      all.push_back(left != leaving.end() && left->place == i ? (left++)->component : list[next++]);
    }
    list.swap(all);
    kept = 0;
    leaving.clear();
    for (size_t i = 0; i < list.size(); ++i) sort(i);
  }
  // Cleared only now that the choice is final. Clearing a bit during the walk would let Enlist add
  // a second entry.
  for (const Leaving& left : leaving) left.component->_Listed &= ~bit;
  list.resize(kept);
}

void SceneGraph::RemoveComponent(Component& component) {
  // Torn down while its object still holds it; the search comes after, as teardown callbacks may
  // shift the components.
  component.TearDown();
  auto& components = component.Object()._Components;
  const auto place = std::find_if(components.begin(), components.end(), [&](auto& c) { return c.get() == &component; });
  _BuriedComponents.push_back(std::move(*place));
  components.erase(place);
  component.Object().RecountKinds();
}

void SceneGraph::FinishDestruction() {
  while (!_CondemnedComponents.empty() || !_CondemnedObjects.empty()) {
    // The list is swapped for an empty one, so callbacks can condemn more while it is walked; the
    // outer loop repeats until both lists stay empty.
    for (const auto& component : std::exchange(_CondemnedComponents, {})) {
      if (component) RemoveComponent(*component);
    }
    for (const auto& object : std::exchange(_CondemnedObjects, {})) {
      if (object) object->DestroyNow();
    }
  }
  if (_BuriedObjects.empty() && _BuriedComponents.empty()) return;
  // Must precede the release below, or the passes would keep pointers to freed components.
  Unlist();
  // Moved out first, since a destructor may destroy further objects.
  const auto objects = std::exchange(_BuriedObjects, {});
  const auto components = std::exchange(_BuriedComponents, {});
}

// Only the buried components are looked at, not every one on the lists.
void SceneGraph::Unlist() {
  std::vector<const Component*> listed;
  const auto note = [&](const Component& component) {
    if (component._Listed) listed.push_back(&component);
  };
  for (const auto& object : _BuriedObjects) {
    for (const auto& component : object->_Components) note(*component);
  }
  for (const auto& component : _BuriedComponents) note(*component);
  if (listed.empty()) return;
  // Sorted by address so that each pass entry needs just a binary search.
  std::ranges::sort(listed);
  for (auto& list : _Passes) {
    std::erase_if(list, [&](const Component* component) { return std::ranges::binary_search(listed, component); });
  }
}

void SceneGraph::DestroyEverything() {
  // The scenes go before the persistent managers that they may still call.
  for (SceneObject* root : std::vector(roots)) {
    if (!root->SceneName().empty()) root->DestroyNow();
  }
  while (!roots.empty()) roots.back()->DestroyNow();
}

// Returns a snapshot of Refs, which the announcing loops test before each call because an earlier
// callback may have destroyed a component. Only the object's activity is checked here, not whether
// the component runs.
std::vector<Ref<Component>> SceneGraph::ActiveComponents() const {
  std::vector<Ref<Component>> active;
  for (SceneObject* root : roots) {
    for (const SceneObject* object : root->Subtree()) {
      if (!object->ActiveInHierarchy()) continue;
      for (const auto& component : object->Components()) active.emplace_back(component.get());
    }
  }
  return active;
}

void SceneGraph::AnnouncePause(bool paused) {
  for (const auto& component : ActiveComponents()) {
    if (component) component->Call("OnPause", [&] { component->OnPause(paused); });
  }
}

void SceneGraph::AnnounceQuit() {
  for (const auto& component : ActiveComponents()) {
    if (component) component->Call("OnQuit", &Component::OnQuit);
  }
}

}  // namespace farland
