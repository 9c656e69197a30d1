#include "field/own_name_clearance.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// In pixels: the room left between a banner and the name under it, and the band of the top bar.
constexpr float kGap = 6, kTopBar = 80;

}  // namespace

void KeepAboveOwnName(SceneObject& banner, Vec2 home) {
  RectTransform& place = RectTransform::Of(banner);
  place.SetOffset(home);
  const Ref<Unit2D> me = EntityManager::MyUnit();
  const Ref<UnitTitleUI> bar = me ? me->TitleUI() : nullptr;
  const Ref<SceneObject> plate = bar ? bar->Object().Find("Plate") : nullptr;
  if (!plate || !RectTransform::Of(*plate).IsShown() || !banner.Parent()) return;
  const float nameTop = RectTransform::Of(*plate).ScreenRect().Max().y;

  // Measured without the scale of its entrance, which may be playing: its size in units, and the pixels of a unit.
  RectTransform& parent = RectTransform::Of(*banner.Parent());
  const float pixels = parent.ScreenRect().height / std::max(parent.Size().y, 1.f);
  const float height = place.Size().y * pixels;
  const float bottom = place.ScreenPosition().y - place.Pivot().y * height;
  const float lift = nameTop + kGap - bottom;
  if (lift <= 0) return;
  const float room = Screen::Size().y - kTopBar - (bottom + height);
  place.SetOffset(home + Vec2(0, std::max(std::min(lift, room), 0.f) / pixels));
}

}  // namespace farland
