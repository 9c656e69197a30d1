/*
 * Small operations on scene objects: emptying them, scrolling and sorting their children, changing
 * layers and loading effects. The scroll functions all go through ScrollViewOf and do nothing when
 * it finds no view. CreateEffect hands the slow part to a routine that outlasts the call.
 */
#include "rules/object_chores.h"

#include <stdexcept>

#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/scroll_view.h"
#include "engine/render/sprite_renderer.h"
#include "rules/scene_layers.h"

namespace farland {
namespace {

Ref<ScrollView> ScrollViewOf(const SceneObject& content) {
  const Ref<ScrollView> view = content.GetInParents<ScrollView>();
  // The view must have this very object as its content; one that sits deeper inside the content
  // gets null.
  return view && &view->Content() == &content ? view : nullptr;
}

// The key, the callback and the rest are taken by value because the routine goes on after its
// caller has returned.
Routine LoadEffect(std::string key, Ref<SceneObject> parent, Vec3 position, Vec3 scale,
                   std::function<void(Ref<SceneObject>)> callback) {
  const Ref<SceneObject> effect = co_await VessaAddressableManager::InstantiateAsset(key, nullptr, false, Vec3(0));
  // The parent may have been destroyed during the wait, and the new effect would then be left
  // without an owner.
  if (!parent) {
    if (effect) effect->Destroy();
    co_return;
  }
  if (effect) {
    effect->SetParent(parent.Get(), true);
    // Position and scale are local, so they are set after the parent they relate to.
    effect->SetLocalPosition(position);
    if (scale != Vec3(0)) effect->SetLocalScale(scale);
  }
  if (callback) callback(effect);
}

}  // namespace

SceneObject& FLM_Extentions::Clear(SceneObject& transform) {
  transform.DestroyChildren();
  return transform;
}

SceneObject& FLM_Extentions::ClearImmediate(SceneObject& transform) {
  // A copy of the list keeps the loop valid while children leave the object. Destroying one child
  // may take another with it, hence the test of each reference.
  const std::vector<Ref<SceneObject>> children(transform.Children().rbegin(), transform.Children().rend());
  for (const Ref<SceneObject>& child : children) {
    if (child) child->DestroyNow();
  }
  return transform;
}

void FLM_Extentions::SetAlpha(Ref<SpriteRenderer> spriteRenderer, float alpha) {
  if (spriteRenderer) spriteRenderer->SetAlpha(alpha);
}

void Helpers::InitScrollView_Vertical(SceneObject& target) {
  if (const Ref<ScrollView> view = ScrollViewOf(target)) view->SetPosition({view->Position().x, 0});
}

void Helpers::InitScrollView_Horizontal(SceneObject& target) {
  if (const Ref<ScrollView> view = ScrollViewOf(target)) view->SetPosition({0, view->Position().y});
}

void Helpers::MoveScrolView_Vertical(SceneObject& grid, int nowNumber, int widthSize) {
  const Ref<ScrollView> view = ScrollViewOf(grid);
  if (!view) return;
  // A number past the end means the last child. An empty grid gives -1, which the next line
  // catches before Child is asked for it.
  const int index = std::min(nowNumber, grid.ChildCount()) - 1;
  if (index <= 1) return view->ScrollToStart();
  // Steps back to the first entry of the row: number 8 in 3 columns has index 7, and 7 - 7 % 3 = 6
  // begins the third row.
  view->ScrollTo(grid.Child(index - index % std::max(widthSize, 1)));
}

void Helpers::OrderPanelAlpabetically(Ref<SceneObject> parent, bool descending) {
  const RectTransform* rect = parent ? parent->Peek<RectTransform>() : nullptr;
  if (!rect || rect->Rules().ChildFlow != Flow::Grid) return;
  std::vector<SceneObject*> children = parent->Children();
  std::stable_sort(children.begin(), children.end(), [descending](const SceneObject* a, const SceneObject* b) {
    return descending ? a->Name() > b->Name() : a->Name() < b->Name();
  });
  // Moving each child to the end in sorted order leaves the whole list sorted. Children with equal
  // names keep their order.
  for (SceneObject* child : children) child->MoveToLast();
}

void Helpers::SetRendererLayerRecursive(SceneObject& root, int layer) {
  for (const Ref<Renderer>& renderer : root.GetAllInChildren<Renderer>()) renderer->Object().SetLayer(layer);
}

void Helpers::SetLayersRecursively(SceneObject& trans, std::string_view name) {
  const std::optional<SceneLayer> layer = ParseEnum<SceneLayer>(name);
  if (!layer) throw std::invalid_argument(fmt::format("there is no layer named {}", name));
  trans.SetLayerRecursively(LayerNumber(*layer));
}

void Helpers::CreateEffect(std::string bundleName, SceneObject& parent, Ref<SceneObject> target, Vec3 localPos,
                           Vec3 localScale, std::function<void(Ref<SceneObject>)> callback) {
  // The reference made from `parent` lets the routine notice its destruction. With a target
  // present, the callback runs before this function returns.
  if (!target) {
    RunRoutine(Engine::Current(), LoadEffect(std::move(bundleName), parent, localPos, localScale, std::move(callback)));
  } else if (callback) {
    callback(nullptr);
  }
}

}  // namespace farland
