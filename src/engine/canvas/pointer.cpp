/*
 * Answers the router from the subjects: a press or drag that nobody observes here is refused, and
 * passes on to an object above. The free functions forward to the canvas walk and the engine's
 * PointerRouter.
 */
#include "engine/canvas/pointer.h"

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/pointer_router.h"
#include "engine/scene/engine.h"

namespace farland {

void PointerEvents::OnCreate() { RectTransform::Of(*this).SetBlocksPointer(true); }

bool PointerEvents::TakesPress() const {
  return Down.HasObservers() || Up.HasObservers() || Clicked.HasObservers() || LongPressed.HasObservers();
}

bool PointerEvents::TakesDrag(const PointerEvent&) const {
  return DragBegan.HasObservers() || Dragged.HasObservers() || DragEnded.HasObservers();
}

bool PointerEvents::OnLongPress(const PointerEvent& event) {
  // Read before emitting, as an observer may end its subscription while it is called.
  const bool heard = LongPressed.HasObservers();
  LongPressed.Emit(event);
  return heard;
}

Ref<SceneObject> HitTestUi(Vec2 screenPoint) {
  const RectTransform* hit = CanvasWalk::Hit(screenPoint);
  return hit ? &hit->Object() : nullptr;
}

const Subject<PointerEvent>& AnyPointerDown() { return EngineLocal<PointerRouter>().AnyDown; }

void SetUiInputEnabled(bool enabled) { EngineLocal<PointerRouter>().SetEnabled(enabled); }

}  // namespace farland
