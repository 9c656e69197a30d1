#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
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

  // Starts the components that wait for it, then calls each running one, in the order they began to run.
  void RunPass(Pass pass);
  void FinishDestruction();
  void DestroyEverything();
  void AnnouncePause(bool paused);
  void AnnounceQuit();

 private:
  void StartPending();
  void RemoveComponent(Component& component);
  std::vector<Ref<Component>> ActiveComponents() const;

  std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> _Objects;
  std::vector<Ref<Component>> _Unstarted;
  std::array<std::vector<Component*>, 3> _Passes;
  std::vector<Ref<SceneObject>> _CondemnedObjects;
  std::vector<Ref<Component>> _CondemnedComponents;
  std::vector<std::unique_ptr<SceneObject>> _BuriedObjects;
  std::vector<std::unique_ptr<Component>> _BuriedComponents;
};

}  // namespace farland
