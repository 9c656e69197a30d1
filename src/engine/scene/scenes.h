#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/rx/subject.h"
#include "engine/scene/ref.h"

namespace farland {

enum class SceneMode { Single, Additive };

// A load or an unload that is under way. A routine can await it, and gets whether it succeeded.
class SceneChange {
 public:
  struct State;

  // One that is already over.
  SceneChange() = default;
  explicit SceneChange(std::shared_ptr<State> state) : _State(std::move(state)) {}

  bool IsDone() const;
  bool Result() const;
  // 0.9 while a scene that is read waits to be shown; 1 when done.
  float Progress() const;
  // While held, a scene is read but not shown, and later changes wait behind it.
  void SetHeld(bool held) const;
  // Calls at once when it is already over.
  void WhenDone(Owner owner, std::function<void(bool succeeded)> callback) const;

 private:
  std::shared_ptr<State> _State;
};

// A scene is a layout whose root <Scene> lists its objects: "scenes/NAME", or the name itself if it holds a '/'.
// Changes are made in order, each at the start of a frame. A scene that cannot be read is logged and changes nothing.
class Scenes {
 public:
  // A single load destroys all that is not persistent and becomes the active scene.
  static SceneChange Load(std::string name, SceneMode mode = SceneMode::Single);
  static SceneChange Unload(std::string name);

  // The scene that new objects without a parent join.
  static const std::string& Active();
  static void SetActive(std::string name);
  static bool IsLoaded(std::string_view name);
  static bool IsChanging();

  // While its owner lives, a single load is refused as it is asked for: it ends unmade, as the load of a scene that
  // cannot be read ends, and what is loaded stays. For a test that keeps its client on the scene it stands in and
  // brings it back to the field there, rather than through the scenes that a way back builds afresh.
  static void RefuseSingleLoads(Owner owner);

  // After the scene's components are enabled, and before they start.
  static const Subject<std::string, SceneMode>& Loaded();
  static const Subject<std::string>& Unloaded();

 private:
  class Queue;
};

}  // namespace farland
