#pragma once

#include "foundation/singleton.h"
#include "support/enum_names.h"

namespace farland {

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
  // Echoes the damage that units take to the chat.
  bool DamageView() const { return _debugDamageView; }

  void Configure(LayoutReader& layout) override;
  // With `damage`, echoes the blows that units take to the chat.
  void OnCreate() override;

 private:
  DebugMode _mode = DebugMode::None;
  bool _checkCoolTimeForDebug = true;
  bool _checkManaForDebug = true;
  int32_t _mapIndex = 0;
  bool _debugUnitNameView = false;
  bool _debugDamageView = false;
};

}  // namespace farland
