/*
 * Gathers the triggers under a stage's root into one list on first need, and lets callers look
 * into a trigger template through a short-lived inactive instance.
 */
#include "world/map/trigger_management.h"

#include "assets/vessa_addressable_manager.h"
#include "engine/scene/layout.h"
#include "support/log.h"

namespace farland {

FARLAND_COMPONENT(TriggerManagement);
FARLAND_KEPT_COMPONENT(
    TriggerParent,
    "a marker that a map scene may carry; the sample maps keep their triggers under their trigger manager");

Ref<TriggerManagement> TriggerManagement::instance() { return SceneObject::FindComponent<TriggerManagement>(); }

const std::vector<Ref<GameTrigger>>& TriggerManagement::TriggerList() {
  // The exchange lets the walk run once, whoever asks first; triggers added afterwards do not join
  // the list.
  if (!std::exchange(initalized, true)) Collect(Object());
  return intializedTriggerList;
}

void TriggerManagement::Collect(SceneObject& object) {
  for (const auto& component : object.Components()) {
    if (auto* trigger = dynamic_cast<GameTrigger*>(component.get())) intializedTriggerList.emplace_back(trigger);
  }
  for (SceneObject* child : object.Children()) {
    // An inactive child is left out with its whole subtree.
    if (child->ActiveSelf()) Collect(*child);
  }
}

void TriggerManagement::Inspect(const std::string& name, std::function<void(SceneObject*)> look) {
  VessaAddressableManager::LoadAsset<Template>(name, [name, look](std::shared_ptr<const Template> source) {
    SceneObject* root = nullptr;
    if (source) Guarded(name, [&] { root = &source->InstantiateInactive(); });
    // `look` is also called after a failed load, with null. The instance is destroyed right after
    // it, so references taken from it must not be kept.
    Guarded(name, [&] { look(root); });
    if (root) root->DestroyNow();
    if (source) VessaAddressableManager::UnloadAsset(source);
  });
}

}  // namespace farland
