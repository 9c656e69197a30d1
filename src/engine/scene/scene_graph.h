#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace farland {

// Owns every scene object and makes the frame's calls. Internal to engine/scene.
class SceneGraph {
 public:
  std::vector<SceneObject*> roots;
  std::string activeScene = "Untitled";

  SceneObject& Adopt(std::unique_ptr<SceneObject> object);
  // The component has begun to run.
  void Enlist(Component& component);
  void Condemn(SceneObject& object) { _CondemnedObjects.emplace_back(object); }
  void Condemn(Component& component) { _CondemnedComponents.emplace_back(component); }
  // Keeps a destroyed object's memory until the end of the frame.
  void Bury(SceneObject& object);

  // Starts the components that wait for it, then calls each running one on the pass, in the order they began to run.
  void RunPass(Pass pass);
  // Starts now the waiting components of that object and below, in the order they began to run.
  void StartPendingWithin(const SceneObject& root);
  // The component has begun or stopped running, or joined a pass.
  void Reconsider(const Component& component) { _Resweep |= component._Listed & _Walking; }
  void FinishDestruction();
  void DestroyEverything();
  void AnnouncePause(bool paused);
  void AnnounceQuit();

 private:
  void StartPending();
  void RemoveComponent(Component& component);
  // Takes the buried components off the passes' lists.
  void Unlist();
  std::vector<Ref<Component>> ActiveComponents() const;

  // Every living object, at the place that it keeps; the places of buried ones are taken again.
  std::vector<std::unique_ptr<SceneObject>> _Objects;
  std::vector<uint32_t> _FreePlaces;
  std::vector<Ref<Component>> _Unstarted;
  std::array<std::vector<Component*>, 3> _Passes;
  // A pass moves the components that stay on it forward in its list as it calls them, so that it reads each only
  // once and writes where it has just read. Those that leave are noted with their places, since a component that
  // begins or stops running meanwhile, or joins the pass, makes it put the list back and look at them all again.
  struct Leaving {
    size_t place;
    Component* component;
  };
  std::array<std::vector<Leaving>, 3> _Leaving;
  uint8_t _Walking = 0;  // the passes being made
  uint8_t _Resweep = 0;  // the passes that must look again
  std::vector<Ref<SceneObject>> _CondemnedObjects;
  std::vector<Ref<Component>> _CondemnedComponents;
  std::vector<std::unique_ptr<SceneObject>> _BuriedObjects;
  std::vector<std::unique_ptr<Component>> _BuriedComponents;
};

}  // namespace farland
