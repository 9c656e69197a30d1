#include "world/effects/floating_numbers.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "rules/damage_types.h"

namespace farland {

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

EffectLevelUp::EffectLevelUp() : _Level(this, "Level") {}

void EffectLevelUp::SetControlValue(int32_t value) { _Level->SetText(std::to_string(value)); }

}  // namespace farland
