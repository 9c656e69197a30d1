/*
 * Adds experience and money to a character and raises its level. Reward credits the money, tells
 * the client and goes on to GainExp, which adds to the total and lets LevelUp climb as far as the
 * total allows. Money and stat points are both inventory items, added through Credit.
 */
#include "sandbox/field/experience.h"

#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/unit_state.h"
#include "sandbox/game/character_sheet.h"

namespace farland::sandbox {
namespace {

// A count of 0 leaves the inventory alone and gives an empty record. Otherwise ItemTotCount is the
// whole stack after the gain.
UpdateItemInfoT Credit(World& world, Character& character, int32_t itemIndex, int64_t count) {
  if (count == 0) return {};
  const ServerItemInfoT stack = character.inventory.Add(world, itemIndex, count);
  return {.ItemSeq = stack.ItemSeq, .ItemIndex = itemIndex, .ItemAddCount = count, .ItemTotCount = stack.ItemCount};
}

void LevelUp(World& world, Character& character) {
  const int16_t before = character.level;
  int64_t points = 0;
  // One gain may bring several levels: from level 5, a total past the start of 7 ends at 7 and
  // sums the points of rows 6 and 7. Each level up to the maximum needs a row.
  while (character.level < world.Vars().Character_MaxLevel &&
         character.exp >= ExpAtStartOf(world, character.level + 1)) {
    points += world.Table<TBL::FLM_Exp::RootObject>().Exp.Find(++character.level)->BonusPoint;
  }
  if (character.level == before) return;

  SheetOf(character).CharacterMaxLevel = character.level;
  Actor& player = ActorOf(world, character);
  // Must precede the refill, which reads the new maxima.
  RefreshStats(world, player);
  // Poison may finish a monster after its poisoner has fallen.
  if (player.IsAlive()) player.Hp() = player.stats.MaxHp();
  player.mp = player.stats.MaxMp();
  character.Send(STC_LEVEL_UP_BRCT{.EntityId = player.id,
                                   .LevelData = LevelInfoT{.PreLevel = before,
                                                           .CurLevel = character.level,
                                                           .MaxHP = static_cast<int16_t>(player.Hp()),
                                                           .MaxMP = static_cast<int16_t>(player.mp),
                                                           .CurExp = character.exp}});
  if (points == 0) return;
  character.Send(STC_CHARACTER_MAXLEVELUP_GETSTATPOINT_NTFT{
      .MaxLevel = character.level,
      .LevelUpValue = static_cast<int16_t>(character.level - before),
      .StatItem = Credit(world, character, world.Vars().LevelBonusPoint_ItemIndex, points)});
}

}  // namespace

// A row's NextExp is the total at which the next level starts: if row 4 says 900, level 5 starts
// at 900. Without a row before it, a level starts at 0.
int64_t ExpAtStartOf(const World& world, int32_t level) {
  const auto previous = world.Table<TBL::FLM_Exp::RootObject>().Exp.Find(level - 1);
  return previous ? previous->NextExp : 0;
}

void Reward(World& world, Character& character, int64_t exp, int64_t money) {
  // Credited before the notice, which carries the new total of the purse.
  const UpdateItemInfoT purse = Credit(world, character, world.Vars().SellItem_RewardZenId, money);
  character.Send(STC_ENTITY_KILL_REWARD_NTFT{.MoneyItem = purse, .AddMoney = money, .Exp = exp});
  GainExp(world, character, exp);
}

// The level only ever rises here, and at the highest level the total still grows.
void GainExp(World& world, Character& character, int64_t exp) {
  character.exp += exp;
  LevelUp(world, character);
}

}  // namespace farland::sandbox
