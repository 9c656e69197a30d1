/*
 * Loads a scene's debug switches from its layout and, with the damage switch on, passes the lines
 * of the damage echo to the chat as system notices.
 */
#include "tools/battle_debugger.h"

#include "data/state/user_info.h"
#include "engine/scene/layout.h"
#include "ui/features/chat/state/chat_manager.h"
#include "world/units/damage_echo.h"
#include "world/units/unit_2d.h"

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

void BattleDebugger::OnCreate() {
  // The base's step comes before the instance check, so a duplicate debugger never takes over the
  // echo.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance() || !DamageView()) return;
  EngineLocal<DamageEcho>().Set(this, [](const Unit2D& unit, int32_t attackerId, const std::string& line) {
    const auto chat = ChatManager::Instance();
    if (!chat) return;
    // A line about the own unit goes out under the own character's name, one about another unit
    // under the attacker's number.
    const std::string from = unit.IsMyEntity() ? UserInfo::Instance()->SelectCharName : std::to_string(attackerId);
    chat->Hear({.Sender = from, .Text = line, .Type = TBL::ChattingType_SystemNotice});
  });
}

}  // namespace farland
