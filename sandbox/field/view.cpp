/*
 * Turns a field's actors and drops into the messages that show them to clients. A player's inView
 * set holds the ids its client has been told of: FirstView empties and refills it, and UpdateView
 * then sends just the differences, departures before arrivals. TakeArrivals both describes and
 * records, so whatever it returns has to be sent. BroadcastPositions keeps no such memory and
 * reports all the field's actors each time.
 */
#include "sandbox/field/view.h"

#include "foundation/vector_xz.h"
#include "protocol/messages/field_unit.h"
#include "sandbox/field/buffs.h"

namespace farland::sandbox {
namespace {

FieldNpcInfoT DescribeNpc(const Actor& npc) {
  FieldNpcInfoT info{.EntityId = npc.id,
                     .UnitIndex = npc.unitIndex,
                     .Pos = VectorXZ::ToInt(npc.position),
                     .Hp = npc.Hp(),
                     .Maxhp = npc.stats.MaxHp(),
                     .Speed = static_cast<float>(npc.stats.MoveSpeed()),
                     .AtkSpeed = static_cast<float>(npc.stats.AttackSpeed()),
                     .Rotation = npc.post.rotation};
  for (const Buff& buff : npc.buffs) info.BuffList.push_back(Describe(buff));
  return info;
}

FieldNpcInfoT DescribeDrop(const Drop& drop) {
  // A drop travels as an NPC record with two fields put to other use: 30 pieces owned by seq 7 go
  // out as Hp 7 and Maxhp 30.
  return {.EntityId = drop.id,
          .UnitIndex = drop.itemIndex,
          .Pos = VectorXZ::ToInt(drop.position),
          .Hp = drop.ownerSeq,
          .Maxhp = drop.count};
}

// Describes what the player does not hold yet, and notes that it now does.
STC_ENTER_FIELD_BRCT TakeArrivals(Field& field, Actor& player) {
  // The insertion succeeds just for an id that was absent, so one call both asks and records. The
  // player's own id is turned away before it gets that far.
  const auto isNew = [&](int32_t id) { return id != player.id && player.inView.insert(id).second; };
  STC_ENTER_FIELD_BRCT arrivals;
  for (const Actor* other : field.players) {
    if (isNew(other->id)) arrivals.DataList.push_back(DescribePlayer(*other));
  }
  for (const Actor& npc : field.npcs) {
    // Life is checked first, so a dead NPC is not recorded as held and can still arrive once it
    // lives.
    if (npc.IsAlive() && isNew(npc.id)) arrivals.FieldNpcList.push_back(DescribeNpc(npc));
  }
  for (const Drop& drop : field.drops) {
    if (isNew(drop.id)) arrivals.FieldNpcList.push_back(DescribeDrop(drop));
  }
  return arrivals;
}

NetServerState StateOf(const Actor& actor) {
  // The first match wins: a stunned actor that also moved shows as stunned. Death waits for its
  // announcement, not for the hp to reach 0.
  if (actor.deathAnnounced) return NetServerState::Death;
  if (IsStunned(actor)) return NetServerState::Stun;
  if (actor.moved) return NetServerState::Move;
  if (actor.casting) return NetServerState::Skill;
  return actor.field->world.Now() < actor.busyUntil ? NetServerState::Attack : NetServerState::Idle;
}

}  // namespace

FieldUserInfoT DescribePlayer(const Actor& player) {
  FieldUserInfoT info{.EntityId = player.id,
                      .NickName = player.character->nick,
                      .UnitIndex = player.unitIndex,
                      .Pos = VectorXZ::ToInt(player.position),
                      .Hp = player.Hp(),
                      .Maxhp = player.stats.MaxHp(),
                      .Speed = static_cast<float>(player.stats.MoveSpeed()),
                      .AtkSpeed = static_cast<float>(player.stats.AttackSpeed()),
                      .Weapon = player.stats.weapon,
                      .TransformIndex = player.transformIndex,
                      .Tend = player.character->tend,
                      .GuildName = player.character->guildName,
                      .GuildMark = static_cast<int8_t>(player.character->guildEmblem)};
  for (const Buff& buff : player.buffs) info.BuffList.push_back(Describe(buff));
  info.PetIndex = player.petIndex;
  return info;
}

STC_FIELD_INFO_NTFT FirstView(Field& field, Actor& player) {
  player.inView.clear();
  STC_ENTER_FIELD_BRCT all = TakeArrivals(field, player);
  return {.EntityId = player.id,
          .FirstLoad = true,
          .NotifyData = BaseNotifyInfoT{.BContinue = 0},
          .FieldUserList = std::move(all.DataList),
          .FieldNpcList = std::move(all.FieldNpcList)};
}

void UpdateView(Actor& player) {
  if (player.IsAway()) return;
  Field& field = *player.field;

  STC_LEAVE_FIELD_BRCT gone;
  // Collected first and erased afterwards, as erasing inside this loop would invalidate its
  // iterator.
  for (const int32_t id : player.inView) {
    if (!field.Find(id) && !field.FindDrop(id)) gone.DeleteList.push_back(id);
  }
  for (const int32_t id : gone.DeleteList) player.inView.erase(id);
  if (!gone.DeleteList.empty()) player.Tell(gone);

  const STC_ENTER_FIELD_BRCT arrivals = TakeArrivals(field, player);
  if (arrivals.DataList.empty() && arrivals.FieldNpcList.empty()) return;
  if (field.IsSolo()) return player.Tell(STC_SINGLE_ENTER_FIELD_BRCT{.FieldNpcList = arrivals.FieldNpcList});
  player.Tell(arrivals);
}

void BroadcastPositions(Field& field) {
  STC_GAME_TICK_BRCT tick;
  for (const Actor* actor : field.Actors()) {
    // Rotation holds two numbers: the state in the low 8 bits and the speed above them, as the
    // shift binds before the or. A state of 2 at speed 100 gives 100 * 256 + 2 = 25602.
    tick.GameTickList.push_back(
        GameTickInfoT{.EntityId = actor->id,
                      .Pos = VectorXZ::ToInt(actor->position),
                      .Rotation = static_cast<int32_t>(StateOf(*actor)) | actor->stats.MoveSpeed() << 8});
  }
  field.Broadcast(tick);
}

}  // namespace farland::sandbox
