/*
 * Picks the material for a unit's body from its kind, its buffs and whether it is dead, and stops
 * the animation under buffs that call for it. Configure reads the choices from the layout and
 * ChangeShader applies one to the sprite and animator it is given. Nothing is remembered between
 * calls, so it must be called again when buffs, selection or death change.
 */
#include "world/units/unit_shader_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(UnitShaderController);

ShaderInfo ShaderInfo::Read(LayoutReader& record) {
  Material common;
  common.Read(record, "material");
  const auto material = [&](std::string_view attribute) {
    // Each of the four starts as a copy of the common material and is then overlaid with its own
    // attribute, so the common one must be read first.
    Material special = common;
    special.Read(record, attribute);
    return special;
  };
  return {.type = record.Get("type", TBL::ApplyAbilityType{}),
          .priority = record.Get("priority", 0),
          .material_me = material("material_me"),
          .material_other = material("material_other"),
          .material_death_me = material("material_death_me"),
          .material_death_other = material("material_death_other"),
          .IsAniStop = record.Get("IsAniStop", false)};
}

void UnitShaderController::Configure(LayoutReader& layout) {
  for (LayoutReader& record : layout.Records("Default")) _default = ShaderInfo::Read(record);
  for (LayoutReader& record : layout.Records("ObjectUnit")) _unitType_Object = ShaderInfo::Read(record);
  // Buff records are appended in layout order, which settles ties in ForBuffs; of the other two
  // kinds a later record replaces an earlier one.
  for (LayoutReader& record : layout.Records("Buff")) _shaderList.push_back(ShaderInfo::Read(record));
}

void UnitShaderController::TakeCopy(const Component& original, const ObjectCopies&) {
  const auto& from = static_cast<const UnitShaderController&>(original);
  // MakeCopy yields an empty controller, so a field added to the class must be copied here as
  // well.
  _default = from._default;
  _unitType_Object = from._unitType_Object;
  _shaderList = from._shaderList;
}

void UnitShaderController::ChangeShader(TBL::UnitType unitType, bool IsMe, bool isDeath, SpriteRenderer& sprite,
                                        Animator& ani, std::span<const std::shared_ptr<BuffData>> buffList) const {
  const bool object = unitType == TBL::UnitType_Object;
  const ShaderInfo& info = object ? _unitType_Object : ForBuffs(buffList);
  // Objects ignore both buffs and death and keep their own entry.
  if (isDeath && !object) {
    sprite.SetMaterial(IsMe ? info.material_death_me : info.material_death_other);
  } else {
    sprite.SetMaterial(IsMe ? info.material_me : info.material_other);
  }
  // Set on each call, so that the animation runs again once a stopping buff is gone.
  ani.SetSpeed(info.IsAniStop ? 0 : 1);
}

const ShaderInfo& UnitShaderController::ForBuffs(std::span<const std::shared_ptr<BuffData>> buffList) const {
  const ShaderInfo* best = nullptr;
  for (const ShaderInfo& info : _shaderList) {
    // Only a strictly higher priority replaces the best so far: of matching entries with 1, 3 and
    // 3, the second wins.
    if (best && info.priority <= best->priority) continue;
    const auto callsForIt = [&](const auto& buff) { return buff->Data && buff->ApplyAbilityType == info.type; };
    if (std::ranges::any_of(buffList, callsForIt)) best = &info;
  }
  return best ? *best : _default;
}

}  // namespace farland
