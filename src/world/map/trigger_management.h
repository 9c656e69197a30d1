#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "world/map/game_trigger.h"

namespace farland {

// The root of a stage's trigger object.
class TriggerManagement : public Component {
 public:
  static Ref<TriggerManagement> instance();

  // Hands over the components of kind T in a trigger template, or nothing when that cannot be loaded. They are
  // configured but never come to life, and are gone after the call.
  template <class T>
  static void GetTriggerListFromPrefab(const std::string& name,
                                       std::function<void(std::optional<std::vector<Ref<T>>>)> callback) {
    Inspect(name, [callback = std::move(callback)](SceneObject* root) {
      callback(root ? std::optional(root->GetAllInChildren<T>()) : std::nullopt);
    });
  }

  // Those that were active when it was first asked or created.
  const std::vector<Ref<GameTrigger>>& TriggerList();

  // Exactly of that class.
  template <class T>
  std::vector<Ref<T>> GetTriggerListByType() {
    std::vector<Ref<T>> found;
    for (const Ref<GameTrigger>& trigger : TriggerList()) {
      if (const GameTrigger* live = trigger.Get(); live && typeid(*live) == typeid(T)) found.push_back(trigger.As<T>());
    }
    return found;
  }

 private:
  static void Inspect(const std::string& name, std::function<void(SceneObject*)> look);

  void OnCreate() override { TriggerList(); }
  void Collect(SceneObject& object);

  bool initalized = false;
  std::vector<Ref<GameTrigger>> intializedTriggerList;
};

// Marks an object that groups triggers.
class TriggerParent : public Component {};

}  // namespace farland
