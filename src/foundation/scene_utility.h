#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/tween/fadeable.h"

namespace farland {

class Animator;
class Camera;

namespace Utility {

// Both reach inactive objects too.
inline void ChangeLayerRecursively(SceneObject& kObject, int iLayer) { kObject.SetLayerRecursively(iLayer); }
inline void ChangeLayersRecursively(SceneObject& trans, int layer) { trans.SetLayerRecursively(layer); }

// Depth first, beginning with `target` itself.
Ref<SceneObject> FindTransform(SceneObject& target, std::string_view name);
template <class T>
Ref<T> FindInParents(Ref<SceneObject> go) {
  return go ? go->GetInParents<T>() : nullptr;
}

// Persistent objects go too.
void MoveSceneAfterDestroyAll(std::string szSceneName, Ref<SceneObject> kExceptObject);
// Of everything that is drawn on the object and its active descendants.
void SetAlpha(SceneObject& go, float newAlpha);

// False without an animator.
bool HasParameter(Ref<Animator> animator, std::string_view paramName);
// Empty while nothing plays.
std::string GetCurrentPlayingAnimationClip(const Animator& kAniParent);
// Plays a clip from its end to its start and gives its length in seconds; 0 without a player or such a clip.
float PlayAnimaionReverse(Ref<TweenAnimation> kAnimation, std::string_view kClip = {});
// The point that `toCamera` shows at the same place of its view, and as deep, as `fromCamera` shows `pos`.
Vec3 CameraToCamera(const Camera& fromCamera, const Camera& toCamera, Vec3 pos);

// Scrolls so that `target` stands at the start of the view.
void SnapTo(ScrollView& scrollRect, SceneObject& target);
// The scroll position that puts `child` in the middle of the view.
Vec2 GetSnapToPositionToBringChildIntoView(const ScrollView& instance, SceneObject& child);
Vec2 GetSnapToPositionToBringChildIntoViewVertical(const ScrollView& instance, SceneObject& child);

}  // namespace Utility

// Finds components by an interface that they implement. The searches begin with the object itself and pass over
// inactive objects.
namespace ExtensionMethods {

template <class T>
std::vector<T*> InterfacesOf(const std::vector<SceneObject*>& objects) {
  static_assert(std::is_abstract_v<T>, "Specified type is not an interface!");
  std::vector<T*> found;
  for (const SceneObject* object : objects) {
    for (const auto& component : object->Components()) {
      if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
  }
  return found;
}

std::vector<SceneObject*> ActiveSubtree(SceneObject& obj);
std::vector<SceneObject*> ActiveAncestry(SceneObject& obj);

template <class T>
std::vector<T*> GetInterfaces(SceneObject& obj) {
  return InterfacesOf<T>({&obj});
}
template <class T>
std::vector<T*> GetInterfacesInChildren(SceneObject& obj) {
  return InterfacesOf<T>(ActiveSubtree(obj));
}
template <class T>
std::vector<T*> GetInterfacesInParent(SceneObject& obj) {
  return InterfacesOf<T>(ActiveAncestry(obj));
}

template <class T>
T* FirstOf(const std::vector<T*>& found) {
  return found.empty() ? nullptr : found.front();
}
template <class T>
T* GetInterface(SceneObject& obj) {
  return FirstOf(GetInterfaces<T>(obj));
}
template <class T>
T* GetInterfaceInChildren(SceneObject& obj) {
  return FirstOf(GetInterfacesInChildren<T>(obj));
}
template <class T>
T* GetInterfaceInParent(SceneObject& obj) {
  return FirstOf(GetInterfacesInParent<T>(obj));
}

}  // namespace ExtensionMethods

namespace TweenExtentions {

inline Tween TweenFade(Fadeable& target, float endValue, float duration, float delay = 0) {
  return target.FadeTo(endValue, duration).SetDelay(delay);
}

// Unlike awaiting the tween itself, this never ends when the tween is killed.
RoutineOf<Tween> TaskComplete(Tween t);

}  // namespace TweenExtentions

// Three numbers that a layout attaches to an object.
class InputInteger : public Component {
 public:
  uint32_t GetValue() const { return _value; }
  uint32_t GetValue2() const { return _value2; }
  uint32_t GetValue3() const { return _value3; }

  void Configure(LayoutReader& layout) override;

 private:
  uint32_t _value = 0, _value2 = 0, _value3 = 0;
};

}  // namespace farland
