/*
 * Takes an actor from its last blow to its revival. Fell ends its life at once; the field then
 * calls AnnounceDeathWhenDue on each tick until the fall has been shown, and that call settles
 * loss, reward and records a single time. The deathAnnounced flag guards this, and Revive clears
 * it for the next death.
 */
#include "sandbox/field/death.h"

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/unit_state.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/combat.h"
#include "sandbox/field/experience.h"
#include "sandbox/field/loot.h"
#include "sandbox/field/movement.h"
#include "sandbox/messages/dungeons.h"
#include "sandbox/messages/guild.h"
#include "sandbox/messages/pvp.h"
#include "sandbox/messages/restoration.h"

namespace farland::sandbox {
namespace {

constexpr double kFallSeconds = 0.4;

}  // namespace

void Fell(Actor& actor, int32_t killerId) {
  // Hurt may have taken the health below 0, and clients are sent this number.
  actor.Hp() = 0;
  actor.killerId = killerId;
  actor.felledAt = actor.field->world.Now();
  actor.casting.reset();
  Halt(actor);
  // Endless buffs outlast death.
  RemoveBuffs(actor, [](const Buff& buff) { return buff.ticksLeft != Buff::kEndless; });
}

void AnnounceDeathWhenDue(Actor& actor) {
  Field& field = *actor.field;
  // An actor felled at 12.0 is announced on the first tick from 12.4 on.
  if (actor.deathAnnounced || field.world.Now() < actor.felledAt + kFallSeconds) return;
  actor.deathAnnounced = true;

  // Null when the killer has left the field. The message then still carries its id, but nobody is
  // rewarded.
  Actor* killer = field.Find(actor.killerId);
  const int16_t tend = killer && killer->character ? killer->character->tend : 0;
  field.Broadcast(STC_DIE_BRCT{
      .DeathUserInfoList = {DeathUserInfoT{.EntityId = actor.id, .AttackerID = actor.killerId, .Tend = tend}}});
  // A player can be its own killer, through a periodic buff whose giver is gone; that is no war
  // kill.
  if (actor.character && killer && killer->character && killer != &actor) {
    CountGuildWarKill(field.world, *killer->character, *actor.character, static_cast<int32_t>(field.stage.Index));
  }
  if (actor.character) {
    // Without a killer the player stands in for it, as SufferLoss needs an actor to name.
    const int64_t lost = SufferLoss(actor, killer ? *killer : actor);
    if (killer && killer->character && killer != &actor && field.ZoneAt(actor.position).IsPVPHistory) {
      RecordPvpKill(field.world, *killer->character, *actor.character, lost);
    }
    return;
  }
  if (killer && killer->character) RewardKill(*killer, actor.unitIndex, actor.position);
  // Called for any fallen actor that is not a player, whoever killed it.
  BossFell(field.world, actor.id);
}

int64_t SufferLoss(Actor& player, const Actor& killer) {
  World& world = player.field->world;
  Character& character = *player.character;
  STC_DEATH_LOSS_INFO_NTFT notice{.AttackerEntityID = killer.id};
  if (killer.character) {
    notice.PlayerAttackerNick = killer.character->nick;
  } else {
    notice.MonsterattackerIndex = killer.unitIndex;
  }

  // A death never costs a level.
  const auto level = world.Table<TBL::FLM_Exp::RootObject>().Exp.Find(character.level);
  // With a level that starts at 1,000, a total of 1,030 and a DieDecreaseExp of 50, only 30 can
  // go. The level must have a row in the table.
  const int64_t lost = std::min<int64_t>(level->DieDecreaseExp, character.exp - ExpAtStartOf(world, character.level));
  if (lost > 0 && player.field->ZoneAt(player.position).IsDeathExpItemDrop) {
    character.exp -= lost;
    // One record serves both the notice and KeepExpLoss, so that the two share a Seq.
    const LossExpInfoT loss{.Seq = world.NextSeq(),
                            .RemainSec = world.Vars().PVPRestoration_StorageTime,
                            .LossExp = lost,
                            .RestoreCost = static_cast<int32_t>(level->ExpRestorationCost)};
    notice.LossExp = loss;
    KeepExpLoss(character, loss);
  }
  // Sent even when no experience was lost.
  player.Tell(notice);
  return std::max<int64_t>(lost, 0);
}

void Revive(World& world, Actor& player) {
  // Comes first, because the maxima below are read from the refreshed stats.
  RefreshStats(world, player);
  player.deathAnnounced = false;
  // A player between two maps has no field and is revived without a broadcast.
  if (player.field) {
    player.field->Broadcast(STC_REVIVE_BRCT{
        .EntityId = player.id, .Pos = VectorXZ::ToInt(player.position), .CharacterHP = player.stats.MaxHp()});
  }
  SetVitals(player, player.stats.MaxHp(), player.stats.MaxMp());
}

}  // namespace farland::sandbox
