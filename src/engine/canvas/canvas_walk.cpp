/*
 * Walks the trees of canvas elements, forwards to draw them and backwards to find what lies under
 * a point. Layers sorts the root canvases and those with an order of their own; Visit and Hit then
 * descend from each layer and skip the nested canvases that are layers themselves. On the way
 * down, Enter and ForChildren derive each element's transform, clip, tint and greyness from its
 * parent's, while StateOf builds the same for a layer from its ancestors. Layout has to be rebuilt
 * before any of these states is computed, as they rest on arranged positions.
 */
#include "engine/canvas/canvas_walk.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/clip_mask.h"
#include "engine/canvas/graphic.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"

namespace farland {
namespace {

// How far a shadow or a badge may stick out of its element, in canvas units.
constexpr float kOverhang = 32;

struct CanvasList {
  std::vector<Ref<Canvas>> All;
};

// Sibling indices from the root down. Compared as vectors they give drawing order: a parent at {2}
// comes before its child at {2, 0}, and that before {3}.
std::vector<int> PlaceInHierarchy(const SceneObject& object) {
  std::vector<int> place = object.Parent() ? PlaceInHierarchy(*object.Parent()) : std::vector<int>();
  place.push_back(object.SiblingIndex());
  return place;
}

bool MayShow(const DrawState& state, Vec2 size) {
  const Rect bounds = PixelBounds(state.ToPixels, size);
  // The overhang is in canvas units and the bounds are in pixels: at a scale of 1.5, 32 units
  // reach 48 pixels.
  const float reach = kOverhang * std::abs(state.ToPixels[0].x);
  return bounds.x - reach < state.Clip.Max().x && bounds.Max().x + reach > state.Clip.x &&
         bounds.y - reach < state.Clip.Max().y && bounds.Max().y + reach > state.Clip.y;
}

// Asks the ancestors too, since a nested layer is hit directly and not by way of the groups above
// it.
bool LetsPointerThrough(const SceneObject& object) {
  const CanvasGroup* group = object.Peek<CanvasGroup>();
  return (group && group->Enabled() && !group->BlocksPointer()) ||
         (object.Parent() && LetsPointerThrough(*object.Parent()));
}

}  // namespace

// Works for mirrored and turned elements as well. With axes (-2, 0) and (0, 2), origin (50, 0) and
// size 10 by 10, the low corner is (30, 0) and the extent 20 by 20.
Rect PixelBounds(const Affine& toPixels, Vec2 size) {
  const Vec2 across = toPixels[0] * size.x, down = toPixels[1] * size.y;
  const Vec2 low = toPixels[2] + glm::min(across, 0.0f) + glm::min(down, 0.0f);
  const Vec2 extent = glm::abs(across) + glm::abs(down);
  return {low.x, low.y, extent.x, extent.y};
}

Vec2 FlipY(Vec2 point) { return {point.x, Screen::Size().y - point.y}; }

Vec2 Unproject(const Affine& toPixels, Vec2 pixel) {
  const glm::mat2 linear(toPixels[0], toPixels[1]);
  // An element scaled to nothing has no inverse. The point (-1, -1) lies outside every element's
  // rectangle, which starts at 0, so it is never hit.
  return glm::determinant(linear) != 0 ? glm::inverse(linear) * (pixel - toPixels[2]) : Vec2(-1);
}

void CanvasWalk::Enlist(Canvas& canvas) { EngineLocal<CanvasList>().All.emplace_back(canvas); }

std::vector<RectTransform*> CanvasWalk::Layers() {
  std::vector<Ref<Canvas>>& all = EngineLocal<CanvasList>().All;
  // Canvases never take themselves off the list; the dead ones are removed here, before the loop
  // dereferences them.
  std::erase(all, nullptr);
  std::vector<std::tuple<int, std::vector<int>, RectTransform*>> sorted;
  for (const Ref<Canvas>& canvas : all) {
    if (!canvas->IsActiveAndEnabled()) continue;
    RectTransform& element = RectTransform::Of(*canvas);
    // Such a canvas is reached through its parent in Visit and Hit, and would be drawn twice as a
    // layer.
    if (element.ParentRect() && !canvas->HasOwnOrder()) continue;
    if (element.IsUnderEnabledCanvases())
      sorted.emplace_back(canvas->SortOrder(), PlaceInHierarchy(canvas->Object()), &element);
  }
  std::ranges::sort(sorted);
  std::vector<RectTransform*> layers;
  for (const auto& entry : sorted) layers.push_back(std::get<RectTransform*>(entry));
  return layers;
}

DrawState CanvasWalk::Enter(const RectTransform& element, const DrawState& parent) {
  DrawState state{element.Within(parent.ToPixels), parent.Clip,
                  element._Shaded ? parent.Tint * element._Shade : parent.Tint, parent.Grey || element._Grey};
  // Fades multiply on the way down: 0.5 inside 0.5 shows at 0.25.
  state.Tint.a *= element._Fade;
  if (element._MaskedBy) state.Clip = state.Clip.Intersection(element._MaskedBy->Area());
  return state;
}

// The element's own clipping applies to its children only, so its own graphics may still stick
// out.
DrawState CanvasWalk::ForChildren(const RectTransform& element, DrawState state) {
  if (element._Clips) state.Clip = state.Clip.Intersection(PixelBounds(state.ToPixels, element.ArrangedSize()));
  return state;
}

DrawState CanvasWalk::StateOf(RectTransform& element) {
  const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
  RectTransform* parent = element.ParentRect();
  DrawState state =
      Enter(element, parent ? ForChildren(*parent, StateOf(*parent)) : DrawState{Affine(Canvas::Scale()), screen});
  // A canvas with its own order is drawn apart from its parent, and so is not cut by it; masks still cut it.
  if (element._Canvas && element._Canvas->HasOwnOrder()) {
    // Drops the clips inherited from parents, then gathers the masks again from the element and
    // all its ancestors, since the reset loses those too.
    state.Clip = screen;
    for (const RectTransform* masked = &element; masked; masked = masked->ParentRect()) {
      if (masked->_MaskedBy) state.Clip = state.Clip.Intersection(masked->_MaskedBy->Area());
    }
  }
  return state;
}

// False either for a disabled canvas, which hides its whole branch, or for one that Layers lists
// by itself.
bool CanvasWalk::DrawsInPlace(const RectTransform& element) {
  const Canvas* canvas = element._HasCanvas ? element._Canvas.Get() : nullptr;
  return !canvas || (canvas->Enabled() && !canvas->HasOwnOrder());
}

void CanvasWalk::ForEachGraphic(const Visitor& visit, Keeper* keeper) {
  for (RectTransform* layer : Layers()) {
    layer->RebuildLayout();
    Visit(*layer, StateOf(*layer), visit, keeper);
  }
}

void CanvasWalk::Visit(RectTransform& element, const DrawState& state, const Visitor& visit, Keeper* keeper) {
  // Fades only multiply, so nothing below could be visible either.
  if (state.Tint.a <= 0) return;
  PaintRecording* kept = keeper ? element._Kept.get() : nullptr;
  // Either the keeper refuses to paint this element now, or it has repeated the kept drawing; in
  // both cases the branch is done. Otherwise the branch is painted in full and Stop follows at the
  // end.
  if (kept && (!keeper->MayPaint(*kept) || keeper->Repeat(*kept, state))) return;
  // Within a kept drawing a part remembers where its own quads lie, so that a move of it can move them alone.
  const KeptShare share = keeper && keeper->IsKeeping() && !kept ? keeper->KeptSoFar() : KeptShare();
  // A kept drawing may be repeated in another place, where parts left out now could be in sight,
  // so nothing is culled while one is recorded.
  const bool culls = !keeper || !keeper->IsKeeping();
  if (!element._Graphics.empty() && (!culls || MayShow(state, element.ArrangedSize()))) {
    for (const Ref<Graphic>& graphic : element._Graphics) {
      if (graphic && graphic->Enabled()) visit(*graphic, element.ArrangedSize(), state);
    }
  }
  const DrawState inner = ForChildren(element, state);
  const bool isList = element.Rules().ChildFlow != Flow::Box;
  for (LayoutBox* box : element.LayoutChildren()) {
    auto& child = static_cast<RectTransform&>(*box);
    if (!DrawsInPlace(child)) continue;
    // A pinned child has to be placed before Enter reads where it is.
    child.LayOutIfPinned(element);
    const DrawState childState = Enter(child, inner);
    // The rows that a long list has scrolled out of sight cost no more than this.
    if (culls && isList && !child.Rules().Pin && !MayShow(childState, child.ArrangedSize())) continue;
    Visit(child, childState, visit, keeper);
  }
  if (kept) keeper->Stop(*kept);
  if (share.Keeping) {
    const KeptShare end = keeper->KeptSoFar();
    // If another recording is under way by now, the two positions do not belong together, and a
    // Keeping of 0 marks the share as unusable.
    element._Share = {end.Keeping == share.Keeping ? share.Keeping : 0, share.Begin, end.Begin};
  }
}

RectTransform* CanvasWalk::Hit(Vec2 screenPoint) {
  const std::vector<RectTransform*> layers = Layers();
  // Runs against the drawing order, so that what was drawn last, and lies on top, is hit first.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (LetsPointerThrough((*layer)->Object())) continue;
    (*layer)->RebuildLayout();
    if (RectTransform* hit = Hit(**layer, StateOf(**layer), FlipY(screenPoint))) return hit;
  }
  return nullptr;
}

RectTransform* CanvasWalk::Hit(RectTransform& element, const DrawState& state, Vec2 pixel) {
  if (const CanvasGroup* group = element._Group.Get(); group && group->Enabled() && !group->BlocksPointer())
    return nullptr;
  const DrawState inner = ForChildren(element, state);
  // Clipping cuts off the element itself as well as its children here.
  if (!inner.Clip.Contains(pixel)) return nullptr;
  const std::vector<LayoutBox*>& children = element.LayoutChildren();
  // Children are tried from last to first and before the element itself, as they are drawn over
  // it.
  for (auto box = children.rbegin(); box != children.rend(); ++box) {
    auto& child = static_cast<RectTransform&>(**box);
    if (!DrawsInPlace(child)) continue;
    child.LayOutIfPinned(element);
    if (RectTransform* hit = Hit(child, Enter(child, inner), pixel)) return hit;
  }
  const Vec2 size = element.ArrangedSize();
  // Tests the point in the element's own units, so a turned element is hit by its true shape and
  // not by its pixel bounds.
  return element._BlocksPointer && Rect{0, 0, size.x, size.y}.Contains(Unproject(state.ToPixels, pixel)) ? &element
                                                                                                         : nullptr;
}

}  // namespace farland
