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

}  // namespace

FARLAND_COMPONENT(WorldTextCover);

std::vector<Rect> WorldTextCover::ShownCovers() {
  std::vector<Rect> shown;
  for (const Ref<WorldTextCover>& cover : EngineLocal<Covers>().all) {
    if (!cover) continue;
    RectTransform& rect = RectTransform::Of(*cover);
    if (rect.IsShown()) shown.push_back(rect.ScreenRect());
  }
  return shown;
}

void WorldTextCover::OnEnable() { EngineLocal<Covers>().all.emplace_back(this); }

void WorldTextCover::OnDisable() {
  std::erase_if(EngineLocal<Covers>().all, [this](const Ref<WorldTextCover>& cover) { return cover.Get() == this; });
}

}  // namespace farland
