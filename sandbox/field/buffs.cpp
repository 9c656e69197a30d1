/*
 * Keeps the list of buffs on each actor. AddBuff starts, stacks or refreshes one, AgeBuffs counts
 * them down and fires the periodic ones, and RemoveBuffs ends them. Each change is broadcast
 * through Describe, where no time left means that the buff is over.
 */
#include "sandbox/field/buffs.h"

#include <algorithm>

#include "data/tables/groups/apply_ability_table.h"
#include "protocol/messages/unit_state.h"
#include "sandbox/field/abilities.h"

namespace farland::sandbox {
namespace {

// Turns the tables' durations into ticks, and so holds only while the world ticks ten times a
// second.
constexpr int32_t kTicksPerSecond = 10;
// Describe shifts 2u by the number of children; 30 gives 0x7FFFFFFF, the most that its signed
// field can hold.
constexpr size_t kMaxChildren = 30;

void Announce(const Actor& holder, const Buff& buff) {
  if (holder.field) holder.field->Broadcast(STC_BUFF_BRCT{.EntityId = holder.id, .BuffData = Describe(buff)});
}

bool Holds(const Actor& actor, std::initializer_list<TBL::ApplyAbilityType> kinds) {
  return std::ranges::any_of(actor.buffs,
                             [&](const Buff& buff) { return std::ranges::count(kinds, buff.row->ApplyAbilityType); });
}

// Starts with no stacks, because AddBuff adds one to new and held buffs alike.
Buff NewBuff(const World& world, const Ability& root, int32_t giverId) {
  Buff buff{.row = &root, .giverId = giverId, .stacks = 0};
  for (const Ability& row : world.Table<TBL::FLM_ApplyAbility::RootObject>().Ability) {
    const bool isChild = row.RootAbilityIndex == root.Index && &row != &root;
    if (isChild && buff.children.size() < kMaxChildren) buff.children.push_back(&row);
  }
  return buff;
}

void Fire(Actor& holder, const Buff& buff) {
  Field& field = *holder.field;
  Actor* giver = field.Find(buff.giverId);
  if (const Ability* effect = FindAbility(field.world, buff.row->InvokeAbilityIndex)) {
    // The giver may have left the field; the holder then counts as the user.
    ApplyAbilityTo(giver ? *giver : holder, *effect, holder);
  }
}

}  // namespace

void AddBuff(World& world, Actor& holder, const Ability& row, int32_t giverId) {
  if (row.BuffGroup != TBL::BuffGroup_None) {
    // The same row is spared, so that it can stack below.
    RemoveBuffs(holder, [&](const Buff& held) { return held.row->BuffGroup == row.BuffGroup && held.row != &row; });
  }
  const auto held = std::ranges::find(holder.buffs, &row, &Buff::row);
  Buff& buff = held != holder.buffs.end() ? *held : holder.buffs.emplace_back(NewBuff(world, row, giverId));
  // With a MaxOverLap of 3, repeated use gives 1, 2, 3, 3; a MaxOverLap of 0 counts as 1.
  buff.stacks = std::min<int32_t>(buff.stacks + 1, std::max<int32_t>(row.MaxOverLap, 1));
  // Each use restarts the full time, but a held buff keeps its first giver and its age.
  buff.ticksLeft = row.LifeTime > 0 ? row.LifeTime * kTicksPerSecond : Buff::kEndless;
  Announce(holder, buff);
}

bool RemoveBuffs(Actor& holder, const std::function<bool(const Buff&)>& matches) {
  return std::erase_if(holder.buffs, [&](const Buff& buff) {
           if (!matches(buff)) return false;
           Announce(holder, {.row = buff.row, .ticksLeft = 0});
           return true;
         }) > 0;
}

void AgeBuffs(Actor& holder) {
  // Firing may add and remove buffs.
  std::vector<Buff> due;
  for (Buff& buff : holder.buffs) {
    // Endless buffs stand at -1 and are left alone.
    if (buff.ticksLeft > 0) --buff.ticksLeft;
    const int32_t period = buff.row->TickTime * kTicksPerSecond;
    // A TickTime of 3 fires at ages 30, 60 and so on. The copy outlives changes to the list.
    if (period > 0 && ++buff.age % period == 0) due.push_back(buff);
  }
  for (const Buff& buff : due) Fire(holder, buff);
  // Comes after the firing, so that a buff of 6 seconds with a TickTime of 3 still fires at its
  // last tick.
  RemoveBuffs(holder, [](const Buff& buff) { return buff.ticksLeft == 0; });
}

bool IsStunned(const Actor& actor) {
  return Holds(actor, {TBL::ApplyAbilityType_Stun, TBL::ApplyAbilityType_Sleep, TBL::ApplyAbilityType_Frozen,
                       TBL::ApplyAbilityType_Stone, TBL::ApplyAbilityType_Paralysis});
}

bool IsRooted(const Actor& actor) { return Holds(actor, {TBL::ApplyAbilityType_Hold}); }

BattleBuffInfoT Describe(const Buff& buff) {
  const bool endless = buff.ticksLeft == Buff::kEndless;
  // Seconds are rounded up: 41 ticks give 5 and 1 tick gives 1, so a running buff never shows 0.
  // The child mask has one bit more than there are children; two give 7.
  return {.BuffIndex = static_cast<int32_t>(buff.row->Index),
          .BuffTime = endless ? Buff::kEndless : (buff.ticksLeft + kTicksPerSecond - 1) / kTicksPerSecond,
          .ChildBuffInfo = static_cast<int32_t>((2u << buff.children.size()) - 1),
          .OverlapCount = static_cast<uint8_t>(buff.stacks)};
}

void RetellBuffs(const Actor& player) {
  for (const Buff& buff : player.buffs) player.Tell(STC_BUFF_BRCT{.EntityId = player.id, .BuffData = Describe(buff)});
}

}  // namespace farland::sandbox
