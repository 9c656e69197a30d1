/*
 * Turns changes of a solo entity into protocol messages. They leave by one of two ways: through
 * the entity's sector to those around it, or straight through Deliver. A death is not sent here
 * but added to the sector's data. The methods keep no state of their own, so a caller must pass in
 * values read before the change wiped them.
 */
#include "solo/sync.h"

#include <algorithm>

#include "foundation/vector_xz.h"
#include "protocol/messages/field_unit.h"
#include "protocol/messages/unit_state.h"
#include "protocol/messages/use_item.h"
#include "solo/sector.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {

void Sync::BattleBuffBroadcast(const tiny_net_entity& unitEntity, int32_t buffIndex, int32_t buffTick,
                               int32_t childBuffInfo, int32_t overlapCount, int32_t remainCount, bool notify) {
  Sector* sector = unitEntity.GetSector();
  if (!sector) return;
  // The direct way serves the player's own buffs, so an NPC's buff without notify is told to
  // nobody.
  if (!notify && unitEntity.Npc) return;
  // Both counts travel as single bytes. An overlap count of 0 goes out as 1, while a remainCount
  // of 0 stays 0.
  const STC_BUFF_BRCT message{
      .EntityId = unitEntity.EntityId,
      .BuffData = BattleBuffInfoT{.BuffIndex = buffIndex,
                                  .BuffTime = buffTick,
                                  .ChildBuffInfo = childBuffInfo,
                                  .OverlapCount = static_cast<uint8_t>(std::max(1, overlapCount)),
                                  .LifeCount = static_cast<uint8_t>(remainCount)}};
  if (notify) {
    sector->Broadcast(message, true);
  } else {
    Deliver(message);
  }
}

void Sync::RiviveEntityBroadcast(const tiny_net_entity& unitEntity) {
  Sector* sector = unitEntity.GetSector();
  if (!sector) return;
  sector->Broadcast(STC_REVIVE_BRCT{.EntityId = unitEntity.EntityId,
                                    .Pos = VectorXZ::ToInt(unitEntity.position()),
                                    .CharacterHP = unitEntity.CurHP,
                                    .TeamType = static_cast<int32_t>(unitEntity.TeamType)},
                    true);
}

void Sync::DieEntityBroadcast(const tiny_net_entity& unitEntity, int32_t attacker, int32_t tend,
                              int32_t graveStoneEmoticonIndex) {
  if (Sector* sector = unitEntity.GetSector()) {
    sector->AddDeathData(unitEntity.EntityId, attacker, tend, graveStoneEmoticonIndex);
  }
}

void Sync::RemoveEntityBroadcast(tiny_net_entity& unitEntity, int32_t removeType) {
  // Set before the deletion, so that code run by DeleteEntity can already read the reason.
  unitEntity.RemoveType = static_cast<EEntityRemoveType>(removeType);
  // The id and the sector are read before DeleteEntity, after which the entity must not be relied
  // on; the broadcast works from these two alone.
  const int32_t id = unitEntity.EntityId;
  Sector* sector = unitEntity.GetSector();
  if (tiny_net_processor* processor = tiny_net_processor::Instance()) processor->DeleteEntity(id);
  // Sent even when there is no processor to delete from.
  if (sector) sector->Broadcast(STC_LEAVE_FIELD_BRCT{.DeleteList = {id}}, true);
}

void Sync::UseItemBroadcast(const tiny_net_entity& unitEntity, int32_t itemIndex) {
  if (Sector* sector = unitEntity.GetSector()) {
    // The using entity is named as the one to leave out.
    sector->BroadcastWithout(&unitEntity, STC_USE_ITEM_BRCT{.EntityId = unitEntity.EntityId, .ItemIndex = itemIndex},
                             true);
  }
}

void Sync::CreateItemEntityBroadcast(int32_t entityId, int32_t entityType, Vec3 spawnPoint, int32_t count,
                                     int32_t hostCharacterSeq) {
  // A dropped item travels as an NPC entry whose health fields are put to other use: a stack of 3
  // for the host character 42 goes out with Hp 42 and Maxhp 3.
  STC_ENTER_FIELD_BRCT message{.FistEnterFlag = false};
  message.FieldNpcList.emplace_back(FieldNpcInfoT{.EntityId = entityId,
                                                  .UnitIndex = entityType,
                                                  .Pos = VectorXZ::ToInt(spawnPoint),
                                                  .Hp = hostCharacterSeq,
                                                  .Maxhp = count});
  // No sector is asked for, as there is just an id and a point to go by.
  Deliver(message);
}

}  // namespace farland::solo
