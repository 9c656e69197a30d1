#include "foundation/scene_utility.h"

#include "engine/animation/animator.h"
#include "engine/canvas/scroll_view.h"
#include "engine/render/camera.h"
#include "engine/scene/layout.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween_animation.h"

namespace farland {

Ref<SceneObject> Utility::FindTransform(SceneObject& target, std::string_view name) {
  if (target.Name() == name) return target;
  for (SceneObject* child : target.Children()) {
    if (const Ref<SceneObject> found = FindTransform(*child, name)) return found;
  }
  return nullptr;
}

void Utility::MoveSceneAfterDestroyAll(std::string szSceneName, Ref<SceneObject> kExceptObject) {
  for (SceneObject* root : SceneObject::Roots()) {
    if (root->ActiveSelf() && kExceptObject != root) root->Destroy();
  }
  Scenes::Load(std::move(szSceneName));
}

void Utility::SetAlpha(SceneObject& go, float newAlpha) {
  for (Tintable* drawn : ExtensionMethods::GetInterfacesInChildren<Tintable>(go)) drawn->SetAlpha(newAlpha);
}

bool Utility::HasParameter(Ref<Animator> animator, std::string_view paramName) {
  return animator && animator->HasParameter(paramName);
}

std::string Utility::GetCurrentPlayingAnimationClip(const Animator& kAniParent) {
  return std::string(kAniParent.IsActiveAndEnabled() ? kAniParent.StateName() : "");
}

float Utility::PlayAnimaionReverse(Ref<TweenAnimation> kAnimation, std::string_view kClip) {
  return kAnimation ? kAnimation->PlayFromEnd(kClip) : 0;
}

Vec3 Utility::CameraToCamera(const Camera& fromCamera, const Camera& toCamera, Vec3 pos) {
  return toCamera.ViewportToWorld(fromCamera.WorldToViewport(pos));
}

void Utility::SnapTo(ScrollView& scrollRect, SceneObject& target) { scrollRect.ScrollTo(target); }

Vec2 Utility::GetSnapToPositionToBringChildIntoView(const ScrollView& instance, SceneObject& child) {
  return instance.PositionOf(child, 0.5f);
}

Vec2 Utility::GetSnapToPositionToBringChildIntoViewVertical(const ScrollView& instance, SceneObject& child) {
  return {0, GetSnapToPositionToBringChildIntoView(instance, child).y};
}

std::vector<SceneObject*> ExtensionMethods::ActiveSubtree(SceneObject& obj) {
  std::vector<SceneObject*> objects = obj.Subtree();
  std::erase_if(objects, [](const SceneObject* object) { return !object->ActiveInHierarchy(); });
  return objects;
}

std::vector<SceneObject*> ExtensionMethods::ActiveAncestry(SceneObject& obj) {
  std::vector<SceneObject*> objects;
  for (SceneObject* object = &obj; object; object = object->Parent()) {
    if (object->ActiveInHierarchy()) objects.push_back(object);
  }
  return objects;
}

RoutineOf<Tween> TweenExtentions::TaskComplete(Tween t) {
  const Pending<> completed;
  t.OnComplete(Engine::Current(), completed);
  co_await completed;
  co_return t;
}

FARLAND_KEPT_COMPONENT(InputInteger, "three values that a scene may set and that nothing reads");

void InputInteger::Configure(LayoutReader& layout) {
  layout.Read("value", _value);
  layout.Read("value2", _value2);
  layout.Read("value3", _value3);
}

}  // namespace farland
