#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"

namespace farland::solo {

// The skill that an entity is about to use or is using. Skill index 0 means none.
class UseSkillInfo {
 public:
  static UseSkillInfo Create(uint32_t _skillIndex, int32_t _skillTarget) {
    UseSkillInfo info;
    info.skillIndex = _skillIndex;
    info.targetUnitId = _skillTarget;
    return info;
  }

  bool IsValid() const { return skillIndex != 0; }
  void Clear() { *this = UseSkillInfo(); }
  void Set(uint32_t _skillIndex, int32_t _targetUnitId, TBL::ApplyAbilityType _applyAbilityType, int32_t _targetDir) {
    skillIndex = _skillIndex;
    targetUnitId = _targetUnitId;
    applyAbilityType = _applyAbilityType;
    targetDir = _targetDir;
  }
  bool IsSameTarget(uint32_t _skillIndex, int32_t _targetUnitId) const {
    return skillIndex == _skillIndex && targetUnitId == _targetUnitId;
  }

  uint32_t skillIndex = 0;
  int32_t targetUnitId = 0;
  int32_t targetDir = -1;  // A direction code 1 to 8, or -1.
  TBL::ApplyAbilityType applyAbilityType = TBL::ApplyAbilityType_None;
};

}  // namespace farland::solo
