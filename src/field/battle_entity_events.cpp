/*
 * Applies incoming news about units, such as position, skill, death, revival, buffs and changed
 * stats, and answers taps on NPCs. Handlers find the unit by its entity id and skip the work for
 * one that is not present. What happens to the player's own unit is also carried into
 * CharacterInfo or BuffManager. Taunts and NPC answers run as routines, which look again at what
 * they need once their wait is over.
 */
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/buff_manager.h"
#include "field/npc_taps.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/unit_state.h"
#include "rules/child_buff_converter.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_relations.h"

namespace farland {

namespace {

constexpr float kDeathDelay = 0.2f;

// An index below 1 stands for the default of its type.
int32_t EmoticonOrDefault(int32_t index, TBL::EmoticonType type) {
  // If the type has no default either, the index comes back unchanged and the caller's own lookup
  // has to cope with it.
  const auto fallback = index < 1 ? TableManager::GetDefaultEmoticon(type) : nullptr;
  return fallback ? static_cast<int32_t>(fallback->Index) : index;
}

void ChooseGrave(Unit2D& victim, int32_t graveIndex) {
  const auto grave = TableManager::GetSystemEmotion(EmoticonOrDefault(graveIndex, TBL::EmoticonType_GraveStone));
  // The index may name an emoticon of another type; the victim then keeps the grave it had.
  if (grave && grave->EmoticonType == TBL::EmoticonType_GraveStone) victim.SetGrave(grave->EmoticonEffect);
}

// An index of 0 or less means unarmed. An unknown weapon keeps its index but gets range 0, unlike
// an unknown form or pet, which changes nothing.
void ChangeWeapon(Unit2D& unit, int32_t itemIndex) {
  const auto weapon = itemIndex > 0 ? TableManager::GetItem(itemIndex) : nullptr;
  unit.WeaponIndex = std::max(itemIndex, 0);
  unit.WeaponRange = weapon ? weapon->AtkRange : 0;
  // The check comes after both weapon fields are written, so it sees the new weapon.
  unit.CheckChangePoly();
}

void ChangeForm(Unit2D& unit, int32_t polyIndex) {
  const auto form = polyIndex > 0 ? TableManager::GetPoly(polyIndex) : nullptr;
  // Tells an unknown form, which is ignored, from 0 or less, which returns the unit to having no
  // form.
  if (polyIndex > 0 && !form) return;
  unit.PolyTableIndex = form ? form->Index : 0;
  unit.PolyUnitIndex = form ? form->PolyUnitIndex : 0;
  unit.CheckChangePoly();
}

void ChangePet(Unit2D& unit, int32_t petIndex) {
  // An unknown pet leaves the present one in place, while 0 or a negative index removes it.
  if (petIndex > 0 && !TableManager::GetPet(petIndex)) return;
  unit.PetIndex = std::max(petIndex, 0);
  unit.CheckChangePet();
}

}  // namespace

void Battle::ReceivePos(int32_t entityId, float posX, float posZ, int32_t eventValue, int16_t firstNodeIndex,
                        int16_t secondNodeIndex) {
  const auto client = NetworkClient::Instance();
  // A client that exists but is disconnected blocks the update; no client at all does not.
  if (!GameStart || (client && !client->IsConnected())) return;
  const auto unit = EntityManager::FindUnit(entityId);
  if (!unit) return;
  // One integer carries both the state and the move speed, so it is unpacked before either is
  // applied.
  const auto word = NetworkServerState::FromData(eventValue);
  unit->ReceiveUnitPosition({posX, 0, posZ});
  unit->CheckServerState(word.state());
  unit->SetBattleMoveSpeed(static_cast<float>(word.moveSpeed()));
  unit->SetNodeIndex(firstNodeIndex, secondNodeIndex);
  // Comes after SetNodeIndex, so the area is checked with the new nodes.
  EntityManager::Instance()->CheckNodeArea(unit);
}

void Battle::UseSkill(int32_t entityId, int32_t targetSeq, int32_t skillIndex, float posX, float posZ,
                      int32_t castSpeed) {
  const auto caster = EntityManager::FindUnit(entityId);
  if (!caster || caster->IsDeath()) return;
  caster->ReceiveUnitPosition({posX, 0, posZ});
  const auto skill = skillIndex > 0 ? TableManager::GetSkill(skillIndex) : nullptr;
  // An index of 0 or less goes on with a null skill, but a positive one without a table row stops
  // here. The caster has already taken its new position by then.
  if (skillIndex > 0 && !skill) return;
  caster->SetCastingSpeed(static_cast<float>(castSpeed));
  caster->DoSkillOrder(EntityManager::FindUnit(targetSeq), skill);
}

void Battle::DieEntity(int32_t entityId, int32_t attackerId, int32_t tend, int32_t graveIndex) {
  if (!GameStart) return;
  const auto attacker = EntityManager::FindUnit(attackerId);
  // Victim and attacker are handled separately, since either may be absent: a known attacker still
  // gets its new tend when the victim is not found.
  if (const auto victim = EntityManager::FindUnit(entityId)) {
    victim->SetCurHP(0);
    ChooseGrave(*victim, graveIndex);
    // Only the player's own death is logged, and only with a known attacker, whose kind picks the
    // event name.
    if (const auto services = ServiceManager::Instance(); services && attacker && victim->IsMyEntity()) {
      services->EventLog().Log(attacker->Npc ? "death_monster" : "death_user");
    }
    victim->SetDieDelay(kDeathDelay);
    // Published before UnitGone, so listeners hear of the death while the relations still include
    // the unit.
    Publish(FieldUnitDied{.EntityId = entityId, .Mine = victim->IsMyEntity()});
    UnitRelations::UnitGone(*victim);
    if (attackerId == EntityManager::Instance()->MyEntityId) CharacterInfo::Instance()->TakeTend(tend);
  }
  if (!attacker) return;
  // The value is the attacker's new total, not a difference, so repeating it does no harm.
  attacker->Tend.Set(tend);
  if (attacker->TitleUI()) attacker->TitleUI()->UpdateTend(tend);
}

void Battle::DieTaunt(int32_t entityId, int32_t performanceIndex) {
  if (GameStart) StartRoutine(PlayTauntEffect(EntityManager::FindUnit(entityId), performanceIndex));
}

Routine Battle::PlayTauntEffect(Ref<Unit2D> unit, int32_t performanceIndex) {
  co_await Seconds(1);
  // Unit and title bar are tested only now because either may have gone during the second of
  // waiting.
  if (!unit || !unit->TitleUI()) co_return;
  unit->TitleUI()->PlayEmotion(EmoticonOrDefault(performanceIndex, TBL::EmoticonType_KillTaunt));
}

void Battle::ReviveEntity(int32_t entityId, int32_t hp, int32_t teamType, Vec3 pos) {
  const auto unit = EntityManager::FindUnit(entityId);
  if (!GameStart || !unit) return;
  unit->SetRevive(hp, teamType, pos);
  // The own HP is kept in CharacterInfo as well, and both must get the same value.
  if (unit->IsMyEntity()) CharacterInfo::Instance()->CharInfo.CharHp.Set(hp);
}

void Battle::BuffEntity(int32_t entityId, const FarlandProtocol::BattleBuffInfo& info) {
  const auto unit = EntityManager::FindUnit(entityId);
  if (!unit) return;
  unit->UpdateBuffData(info, false);
  // The unit's own buff data is updated for everyone. The buff manager gets only buffs of the
  // player's unit that have a table row.
  if (!unit->IsMyEntity() || info.BuffIndex() <= 0 || !TableManager::GetApplyAbility(info.BuffIndex())) return;
  BuffManager::Instance()->Create(info.BuffIndex(), info.BuffTime(),
                                  FLM_ChildBuffConverter::ConvertToList(info.BuffIndex(), info.ChildBuffInfo()),
                                  info.OverlapCount(), info.LifeCount());
}

void Battle::ChangeBattleStatInfo(const STC_CHANGE_STATINFO_BRC& packet) {
  const auto unit = EntityManager::FindUnit(packet.EntityId());
  if (!unit) return;
  // Changes are applied in list order, so of two for the same stat the later one stands. What
  // Value means depends on the type: a table index for weapon, form and pet, a speed for the other
  // two. Unknown types are passed over.
  for (const auto& change : packet.StatList()) {
    switch (change.ChangeType()) {
      case ChangeStatType::Weapon: ChangeWeapon(*unit, change.Value()); break;
      case ChangeStatType::Poly: ChangeForm(*unit, change.Value()); break;
      case ChangeStatType::Pet: ChangePet(*unit, change.Value()); break;
      case ChangeStatType::AttackSpeed: unit->SetAttackSpeed(static_cast<float>(change.Value())); break;
      case ChangeStatType::MoveSpeed: unit->SetMoveSpeed(static_cast<float>(change.Value())); break;
      default: break;
    }
  }
}

void Battle::NpcClickProcess(int32_t npcIndex, int32_t entityId, bool isMainQuestNpc) {
  const auto npc = npcIndex > 0 ? TableManager::GetUnit(npcIndex) : nullptr;
  if (!npc) return;
  Publish(NpcTapBegun{.entityId = entityId, .npcIndex = npcIndex, .mainQuestMarked = isMainQuestNpc});
  // NPCs without a registered answer start no routine, but both tap events are published for them
  // all the same. NpcTapped does not wait for the answer.
  if (NpcTaps::Find(npc->UnitType)) StartRoutine(AnswerNpcTap(npcIndex, entityId));
  Publish(NpcTapped{});
}

Routine Battle::AnswerNpcTap(int32_t npcIndex, int32_t entityId) {
  co_await Until([] {
    // The talk function is fetched again at each check, so the wait also ends if it is withdrawn
    // meanwhile. Otherwise it ends once the function returns false.
    const auto* talk = EngineLocal<OfferedNpcTalk>().Get();
    return !talk || !(*talk)();
  });
  // Row and answer are looked up afresh after the wait; only the two indexes are carried across
  // it.
  const auto npc = TableManager::GetUnit(npcIndex);
  if (!npc) co_return;
  if (const auto answer = NpcTaps::Find(npc->UnitType)) {
    answer({.npc = *npc, .npcIndex = npcIndex, .entityId = entityId});
    StopMoving();
  }
}

}  // namespace farland
