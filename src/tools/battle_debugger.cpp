#include "tools/battle_debugger.h"

#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(BattleDebugger);

void BattleDebugger::Configure(LayoutReader& layout) {
  layout.Read("mode", _mode);
  layout.Read("checkCoolTime", _checkCoolTimeForDebug);
  layout.Read("checkMana", _checkManaForDebug);
  layout.Read("mapIndex", _mapIndex);
  layout.Read("unitNames", _debugUnitNameView);
  layout.Read("damage", _debugDamageView);
}

}  // namespace farland
