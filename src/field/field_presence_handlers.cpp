// Who is in the field, where they stand, and whom the player is after.

#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "foundation/vector_xz.h"
#include "net/dispatch/register.h"
#include "protocol/messages/field.h"
#include "protocol/messages/field_unit.h"
#include "protocol/messages/targeting.h"
#include "protocol/messages/unit_state.h"
#include "solo/tiny_net_processor.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/entities/item_entity.h"
#include "world/map/battle_scene_controller.h"
#include "world/map/walkable.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_HANDLER(STC_FIELD_INFO_NTF, packet) {
  if (const auto scene = BattleSceneController::Instance()) {
    // Users and NPCs count together: 3 users and 12 NPCs give 15.
    scene->UnitTotal = static_cast<int32_t>(packet.FieldUserList().size() + packet.FieldNpcList().size());
  }
  if (const auto battle = Battle::Instance()) battle->CreateFieldInfoDelay2(packet);
}

FARLAND_HANDLER(STC_ENTER_FIELD_BRC, packet) {
  const auto entities = EntityManager::Instance();
  if (!entities) return;
  for (const auto& npc : packet.FieldNpcList()) entities->RegisterCreateEntity(npc, true);
  for (const auto& user : packet.DataList()) entities->RegisterCreateEntity(user, true);
}

// Loot of a solo dungeon: the simulation shows it and lets the player pick it up.
FARLAND_HANDLER(STC_SINGLE_ENTER_FIELD_BRC, packet) {
  for (const auto& item : packet.FieldNpcList()) {
    Vec3 point = VectorXZ::ToVector3(item.Pos());
    // Loot on a blocked cell moves to the nearest walkable place. Without a navigation graph
    // IsBlocked answers false and the place stands as sent.
    if (FieldScene::IsBlocked(point)) point = GetNearWalkablePos(point);
    solo::tiny_net_processor::CreateItem(item.UnitIndex(), item.EntityId(), point);
  }
}

FARLAND_HANDLER(STC_LEAVE_FIELD_BRC, packet) {
  const auto entities = EntityManager::Instance();
  if (!entities) return;
  for (const int32_t id : packet.DeleteList()) entities->DeleteEntity(id);
}

FARLAND_HANDLER(STC_ALL_LEAVE_FIELD_BRC, ) {
  if (const auto entities = EntityManager::Instance()) entities->AllDeleteEntity(false);
}

FARLAND_EMPTY_HANDLER(STC_MOVE_FIELD_ACK);
FARLAND_EMPTY_HANDLER(STC_MOVE_FIELD_BRC);
FARLAND_REFUSAL_HANDLER(STC_MOVE_FIELD_NAK);

FARLAND_HANDLER(STC_GAME_TICK_BRC, packet) {
  const auto battle = Battle::InPlay();
  if (!battle) return;
  const auto entities = EntityManager::Instance();
  for (const auto& tick : packet.GameTickList()) {
    const Vec3 pos = VectorXZ::ToVector3(tick.Pos());
    // The battle takes the position as world x and z, while the entity manager gets it in the form
    // in which it was sent.
    battle->ReceivePos(tick.EntityId(), pos.x, pos.z, tick.Rotation());
    entities->SaveTickPos(tick.EntityId(), tick.Pos());
  }
}

FARLAND_HANDLER(STC_DIE_BRC, packet) {
  const auto battle = Battle::InPlay();
  if (!battle) return;
  for (const auto& death : packet.DeathUserInfoList()) {
    battle->DieEntity(death.EntityId(), death.AttackerID(), death.Tend(), death.Grave());
  }
}

FARLAND_HANDLER(STC_REVIVE_BRC, packet) {
  if (const auto battle = Battle::InPlay()) {
    battle->ReviveEntity(packet.EntityId(), packet.CharacterHP(), packet.TeamType(), VectorXZ::ToVector3(packet.Pos()));
  }
}

FARLAND_HANDLER(STC_ITEM_ENTITY_HOST_REMOVE, packet) {
  const auto entities = EntityManager::Instance();
  if (!entities) return;
  // dynamic_cast gives null both for a null pointer and for an entity of another kind, so entities
  // that are not items are left alone.
  if (auto* item = dynamic_cast<ItemEntity*>(entities->GetEntity(packet.EntityID()).Get())) item->SetOwnerID(0);
}

FARLAND_HANDLER(STC_SELECT_TARGET_NTF, packet) {
  const auto battle = Battle::Instance();
  const auto entities = EntityManager::Instance();
  if (!battle || !entities) return;
  // Entity 0 means no target and clears the present one.
  battle->SetAttackTarget(packet.EntityId() != 0 ? entities->GetEntity(packet.EntityId()) : nullptr);
}

// Despite its prefix, this one comes from the server.
FARLAND_HANDLER(CTS_CHANGED_TARGET_POS_NTF, packet) {
  const auto battle = Battle::InPlay();
  if (!battle) return;
  // The flag is stored even when no position came; MovePosition then keeps its last value, so read
  // it together with the flag.
  battle->SetHasMovePosition(packet.HasPos());
  if (!packet.HasPos()) return;
  // The touch marker below is put at this converted position too, not at the raw one that was
  // sent.
  battle->MovePosition = Battle::ChangeGridPos(VectorXZ::ToVector3(packet.Pos()));
  // exchange reads a flag and clears it in one step, so a set flag holds back the touch marker for
  // one message. When AutoMoveSend was set, the second test is skipped and UnwalkableMoveSend
  // keeps its value.
  if (std::exchange(battle->AutoMoveSend, false) || std::exchange(battle->UnwalkableMoveSend, false)) return;
  if (const auto scene = BattleSceneController::Instance()) {
    scene->MoveTouchPoint(battle->MovePosition);
    scene->IsTouchPointHide = false;
  }
}

// The ticks that follow bring its new position.
FARLAND_HANDLER(STC_NPC_RETURN_INIT_POS_NTF, packet) {
  const auto battle = Battle::InPlay();
  const auto unit = EntityManager::FindUnit(packet.EntityID());
  // The player's own unit is left out, so for it this message neither plays the effect nor drops a
  // target.
  if (!battle || !unit || unit->IsMyEntity()) return;
  // The effect plays where the unit still stands, because its position has not been changed here;
  // the colosseum goes without it.
  if (battle->MapModeType != TBL::ModeType_Colosseum) {
    EffectManager::CreateEffectAsync("effect_teleport", unit->Position(), nullptr, unit->UnitHeight);
  }
  // Only the unit that is sent back stops being the target; a different target stays.
  if (battle->AttackTarget().Get() == unit.Get()) battle->SetAttackTarget(nullptr);
}

}  // namespace farland
