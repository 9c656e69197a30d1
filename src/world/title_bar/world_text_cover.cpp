/*
 * Gathers the screen rects of the panels that show at the moment. A cover joins a list held
 * through EngineLocal when it is enabled and leaves it when disabled, and ShownCovers walks that
 * list afresh at each call. Configure's switches decide which question a cover answers and whether
 * it gives one rect or several.
 */
#include "world/title_bar/world_text_cover.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

struct Covers {
  std::vector<Ref<WorldTextCover>> all;
};

void AddArea(RectTransform& rect, std::vector<Rect>& into) {
  const Rect area = rect.ScreenRect();
  if (!area.Empty()) into.push_back(area);
}

// Within a shown cover, a part shows unless it is switched off or faded out by itself.
bool PartShown(const SceneObject& part) {
  if (!part.ActiveSelf()) return false;
  const Ref<CanvasGroup> group = part.Get<CanvasGroup>();
  return !group || group->Alpha() > 0;
}

}  // namespace

FARLAND_COMPONENT(WorldTextCover);

void WorldTextCover::Configure(LayoutReader& layout) {
  layout.Read("byParts", _ByParts);
  layout.Read("balloonsOnly", _BalloonsOnly);
}

// The two kinds are never mixed: a caller that needs both asks twice, with two vectors, since each
// call clears its own.
void WorldTextCover::ShownCovers(std::vector<Rect>& into, bool balloonsOnly) {
  into.clear();
  for (const Ref<WorldTextCover>& cover : EngineLocal<Covers>().all) {
    if (!cover || cover->_BalloonsOnly != balloonsOnly) continue;
    RectTransform& whole = RectTransform::Of(*cover);
    if (!whole.IsShown()) continue;
    if (!cover->_ByParts) {
      AddArea(whole, into);
      continue;
    }
    // Direct children only; one without a RectTransform adds nothing.
    for (SceneObject* part : cover->Object().Children()) {
      if (!PartShown(*part)) continue;
      if (const Ref<RectTransform> rect = part->Get<RectTransform>()) AddArea(*rect, into);
    }
  }
}

void WorldTextCover::OnEnable() { EngineLocal<Covers>().all.emplace_back(this); }

void WorldTextCover::OnDisable() {
  std::erase_if(EngineLocal<Covers>().all, [this](const Ref<WorldTextCover>& cover) { return cover.Get() == this; });
}

}  // namespace farland
