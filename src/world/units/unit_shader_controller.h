#pragma once

#include <memory>
#include <span>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace farland {

class Animator;
class SpriteRenderer;
struct BuffData;

// How a body looks under one kind of buff. "Me" is the player's own unit, and the one that it has selected. In a layout
// `material` stands for each of the four that is not given.
struct ShaderInfo {
  static ShaderInfo Read(LayoutReader& record);

  TBL::ApplyAbilityType type{};
  int32_t priority = 0;  // The highest wins, and of equals the first.
  Material material_me;
  Material material_other;
  Material material_death_me;
  Material material_death_other;
  bool IsAniStop = false;
};

// Chooses the material of a unit's body. Records: <Default/>, <ObjectUnit/> and any number of <Buff/>.
class UnitShaderController : public Component {
 public:
  void ChangeShader(TBL::UnitType unitType, bool IsMe, bool isDeath, SpriteRenderer& sprite, Animator& ani,
                    std::span<const std::shared_ptr<BuffData>> buffList) const;
  const ShaderInfo& defaultShader() const { return _default; }

  void Configure(LayoutReader& layout) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override { return std::make_unique<UnitShaderController>(); }
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  const ShaderInfo& ForBuffs(std::span<const std::shared_ptr<BuffData>> buffList) const;

  ShaderInfo _default;
  ShaderInfo _unitType_Object;
  std::vector<ShaderInfo> _shaderList;
};

}  // namespace farland
