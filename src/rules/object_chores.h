#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace farland {

class SpriteRenderer;

namespace FLM_Extentions {

// Both destroy the children, at the end of the frame or at once, and give the object back.
SceneObject& Clear(SceneObject& transform);
SceneObject& ClearImmediate(SceneObject& transform);
void SetAlpha(Ref<SpriteRenderer> spriteRenderer, float alpha);

}  // namespace FLM_Extentions

namespace Helpers {

// `target` and `grid` are a scroll view's content. Outside a scroll view there is nothing to scroll.
inline void ClearScrollView(SceneObject& target) { target.DestroyChildren(); }
void InitScrollView_Vertical(SceneObject& target);
void InitScrollView_Horizontal(SceneObject& target);
// Scrolls to the row of the entry `nowNumber`, counted from 1, in a grid of `widthSize` columns.
void MoveScrolView_Vertical(SceneObject& grid, int nowNumber, int widthSize);
// Orders the children of a grid by name. Anything but a grid is left alone.
void OrderPanelAlpabetically(Ref<SceneObject> parent, bool descending = false);

// Only objects that are drawn in the world change their layer.
void SetRendererLayerRecursive(SceneObject& root, int layer);
// Throws std::invalid_argument for a name that is no SceneLayer.
void SetLayersRecursively(SceneObject& trans, std::string_view name);

// Makes an effect under `parent`, unless `target` shows that the caller has one already. A zero scale keeps the
// asset's own. The callback gets the new effect or nothing; it is dropped when `parent` is gone by then.
void CreateEffect(std::string bundleName, SceneObject& parent, Ref<SceneObject> target, Vec3 localPos, Vec3 localScale,
                  std::function<void(Ref<SceneObject>)> callback = {});

// Also gives the container's memory back.
template <class Container>
void ClearMemory(Container& container) {
  container = Container();
}

}  // namespace Helpers
}  // namespace farland
