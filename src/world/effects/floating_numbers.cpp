/*
 * Text and pictures that float up over units. A FloatingEffect hides its value until the start
 * delay has run, while outside callers set what it shows. When a damage number starts, it projects
 * its whole climb onto the screen, compares it with the name plates drawn there, and moves itself
 * down or sideways to miss them. Its text must be set before that start, since an empty one is not
 * placed.
 */
#include "world/effects/floating_numbers.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween_animation.h"
#include "rules/damage_types.h"
#include "world/title_bar/plate_spacing.h"
#include "world/units/unit_2d.h"

namespace farland {

namespace {

// Between a damage number and the names and bars it passes, in pixels.
constexpr float kClearOfNames = 4;
// A character's height, in world units: the lifts of what floats up from a unit are measured on it.
constexpr float kCharacterHeight = 1.6f;

}  // namespace

// A unit 2.6 high adds 1.0 to the lift; one 1.2 high adds nothing, as the difference is held at
// zero.
Vec3 FloatingStart(const Unit2D& unit, Vec3 base, Vec3 lift) {
  return base + lift + Vec3(0, std::max(unit.UnitHeight - kCharacterHeight, 0.f), 0);
}

FARLAND_COMPONENT(EffectDamage);
FARLAND_COMPONENT(EffectGetItem);
FARLAND_COMPONENT(EffectLevelUp);

FloatingEffect::FloatingEffect() : _ControlText(this, "Number", kOptional) {}

void FloatingEffect::Configure(LayoutReader& layout) {
  Effect::Configure(layout);
  layout.Read("startDelay", _StartDelay);
  _ControlObj->SetActive(_StartDelay <= 0);
}

void FloatingEffect::OnStart() {
  StartDestroy();
  if (_StartDelay > 0) After(this, _StartDelay, [this] { _ControlObj->SetActive(true); });
}

void FloatingEffect::SetControlString(const std::string& value) {
  if (_ControlText) _ControlText->SetText(value);
}

void EffectDamage::Configure(LayoutReader& layout) {
  FloatingEffect::Configure(layout);
  layout.Read("normalColor", _NormalColor);
  layout.Read("criticalColor", _CriticalColor);
  layout.Read("swell", _Swell);
}

void EffectDamage::OnStart() {
  FloatingEffect::OnStart();
  StandClear();
}

// Where a name or bars stand in the number's way, it climbs lower, so as to end under the lowest of them; when that
// would start it below its unit's feet, it climbs beside them instead.
void EffectDamage::StandClear() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !_ControlText || _ControlText->GetText().empty()) return;
  // The climb is its value's move.
  const Ref<TweenAnimation> animation = _ControlObj->Get<TweenAnimation>();
  const auto travel = animation ? animation->Travel() : std::nullopt;
  if (!travel) return;
  const Vec2 rise(travel->first.y, travel->second.y);
  const std::span<const Rect> plates = PlateSpacing::DrawnPlates();
  const View view = camera->CurrentView();
  const Vec3 place = Object().Position();
  const float pixels = view.PixelsPerUnit(view.Depth(place));
  const float upward = view.Project(place + Vec3(0, 1, 0)).y - view.Project(place).y;
  // The pixels that one world unit of height covers on the screen. Lengths are divided by it
  // below, so it must be above zero.
  if (upward <= 0) return;
  // Measured at the largest swell, so that the number stays clear even at its biggest.
  const Vec2 half = _ControlText->Size() * (_Swell * pixels / 2);
  const Vec2 low = view.Project(place + Vec3(0, rise.x, 0)), high = view.Project(place + Vec3(0, rise.y, 0));
  // Covers the number from start to end: with centres at 100 and 180 and a half height of 10, it
  // reaches from 90 to 190.
  Rect climb{low.x - half.x, low.y - half.y, 2 * half.x, high.y - low.y + 2 * half.y};

  float ceiling = std::numeric_limits<float>::max();
  for (const Rect& plate : plates) {
    const bool across = plate.x < climb.x + climb.width && climb.x < plate.x + plate.width;
    // A plate whose top is no higher than the centre of the number at its start is left out.
    if (across && plate.y + plate.height > low.y && plate.y < climb.y + climb.height + kClearOfNames) {
      ceiling = std::min(ceiling, plate.y);
    }
  }
  // With the climb's top at 190, the lowest plate at 174 and 40 pixels to a unit, this is (194 -
  // 174) / 40 = 0.5 units. With no plate in the way the ceiling is huge and the result is held at
  // zero.
  float lower = std::max(climb.y + climb.height + kClearOfNames - ceiling, 0.f) / upward;
  // For a climb from 0.5 to 1.5 the limit is 1.0; beyond it only the sideways step is left.
  if (lower > rise.x + (rise.y - rise.x) / 2) lower = 0;
  // Set on the text and not on the value that the animation moves, so that the two offsets add up.
  _ControlText->Object().SetLocalPosition(Vec3(0, -lower, 0));
  climb.y -= lower * upward;
  const float most = Screen::Size().x;
  if (const auto aside = Aside(climb, plates, kClearOfNames, -most, most); aside && *aside != 0) {
    Object().SetPosition(place + view.right * (*aside / pixels));
  }
}

void EffectDamage::SetControlValue(int64_t value, DamageType dmgType) {
  SetControlString(std::to_string(value));
  if (_ControlText) _ControlText->SetColor(FLM_Extentions::IsCritical(dmgType) ? _CriticalColor : _NormalColor);
}

EffectGetItem::EffectGetItem() : _ControlImage(this, "Icon", kOptional) {}

void EffectGetItem::SetImageValue(int32_t itemIndex) {
  const auto item = TableManager::GetItem(itemIndex);
  if (item && _ControlImage) VessaAddressableManager::SetRendererSprite(_ControlImage, "atlas_item", item->IconImgName);
}

// Not optional, unlike the other controls, so the setter uses it without a test.
EffectLevelUp::EffectLevelUp() : _Level(this, "Level") {}

void EffectLevelUp::SetControlValue(int32_t value) { _Level->SetText(std::to_string(value)); }

}  // namespace farland
