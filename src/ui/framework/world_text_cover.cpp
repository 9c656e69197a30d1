/*
 * Keeps a list of the enabled covers and turns it into screen rectangles on request. OnEnable and
 * OnDisable maintain the list, which ShownCovers walks in order. A cover gives its own rectangle
 * or, with `byParts`, one for each shown child whose area is not empty.
 */
#include "ui/framework/world_text_cover.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

struct Covers {
  std::vector<Ref<WorldTextCover>> all;
};

void AddShown(RectTransform& rect, std::vector<Rect>& into) {
  if (!rect.IsShown()) return;
  const Rect area = rect.ScreenRect();
  if (!area.Empty()) into.push_back(area);
}

}  // namespace

FARLAND_COMPONENT(WorldTextCover);

void WorldTextCover::Configure(LayoutReader& layout) { layout.Read("byParts", _ByParts); }

void WorldTextCover::ShownCovers(std::vector<Rect>& into) {
  into.clear();
  for (const Ref<WorldTextCover>& cover : EngineLocal<Covers>().all) {
    if (!cover) continue;
    RectTransform& whole = RectTransform::Of(*cover);
    if (!cover->_ByParts) {
      AddShown(whole, into);
      continue;
    }
    // Parts count only under a shown whole. Only direct children are looked at, and those without
    // a RectTransform add nothing.
    if (!whole.IsShown()) continue;
    for (SceneObject* part : cover->Object().Children()) {
      if (const Ref<RectTransform> rect = part->Get<RectTransform>()) AddShown(*rect, into);
    }
  }
}

void WorldTextCover::OnEnable() { EngineLocal<Covers>().all.emplace_back(this); }

void WorldTextCover::OnDisable() {
  std::erase_if(EngineLocal<Covers>().all, [this](const Ref<WorldTextCover>& cover) { return cover.Get() == this; });
}

}  // namespace farland
