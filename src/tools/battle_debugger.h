#pragma once

#include <memory>

#include "foundation/singleton.h"
#include "support/enum_names.h"

namespace farland {

class Template;

// A developer's switches for play, set in the world scene's layout.
// Attributes: `mode`, `checkCoolTime`, `checkMana`, `mapIndex`, `unitNames`, `damage`.
class BattleDebugger : public SingletonClassWithoutDontDestroy<BattleDebugger> {
 public:
  FARLAND_NESTED_ENUM(DebugMode, int32_t, None, DebugPlay, Replay, ReplayLastGame, Tutorial);
  enum class SkillTestMode { None, AllSkill, NoPassive };

  DebugMode Mode() const { return _mode; }
  bool IsDebugMode() const { return _mode == DebugMode::DebugPlay; }
  bool CheckCoolTimeForDebug() const { return _checkCoolTimeForDebug; }
  bool CheckManaForDebug() const { return _checkManaForDebug; }
  int32_t MapIndex() const { return _mapIndex; }
  bool UnitNameView() const { return _debugUnitNameView; }
  // Echoes the damage that the player deals and takes to the chat.
  bool DamageView() const { return _debugDamageView; }

  // Every bullet passes through these two, so this is the place to try another look or speed.
  std::shared_ptr<const Template> GetBulletPrefab(std::shared_ptr<const Template> OriginPrefab) const {
    return OriginPrefab;
  }
  float GetBulletSpeed(float originSpeed) const { return originSpeed; }

  void Configure(LayoutReader& layout) override;

 private:
  DebugMode _mode = DebugMode::None;
  bool _checkCoolTimeForDebug = true;
  bool _checkManaForDebug = true;
  int32_t _mapIndex = 0;
  bool _debugUnitNameView = false;
  bool _debugDamageView = false;
};

}  // namespace farland
