/*
 * Turns a kill into pay for the killer and items on the ground, then sees those items through
 * their lifetime. RewardKill rolls the drop table and hands item rows to DropItem, while money is
 * summed and paid together with the experience. AgeDrops walks the same field.drops list and
 * measures age from the droppedAt that DropItem stamped.
 */
#include "sandbox/field/loot.h"

#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/field_unit.h"
#include "sandbox/field/experience.h"
#include "sandbox/field/movement.h"
#include "sandbox/messages/missions.h"
#include "sandbox/messages/quests.h"

namespace farland::sandbox {
namespace {

// The scale of the Percent column: a roll from 1 to 100000 passes when it is not above Percent, so
// 25000 drops one time in four.
constexpr int32_t kCertain = 100'000;
// The first item falls where the monster stood, the others around it.
constexpr glm::vec3 kScatter[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {-1, 0, -1}};

}  // namespace

void RewardKill(Actor& killer, int32_t unitIndex, glm::vec3 position) {
  Field& field = *killer.field;
  World& world = field.world;
  const auto unit = world.Table<TBL::FLM_Unit::RootObject>().UnitData.Find(unitIndex);
  int64_t money = 0;
  size_t dropped = 0;
  for (const auto& row : world.Table<TBL::FLM_Gacha::RootObject>().Gacha) {
    // Each row of the group is rolled by itself, so one kill may yield several items or none.
    if (row.Index != unit->DropGroup || Roll(world, 1, kCertain) > static_cast<int32_t>(row.Percent)) continue;
    const int32_t count = Roll(world, row.MinCnt, row.MaxCnt);
    if (row.ItemIndex == static_cast<uint32_t>(world.Vars().SellItem_RewardZenId)) {
      money += count;
    } else {
      // The counter moves only when an item falls; an eighth one starts again at the monster's own
      // spot.
      DropItem(field, row.ItemIndex, count, position + kScatter[dropped++ % std::size(kScatter)],
               killer.character->seq);
    }
  }
  Reward(world, *killer.character, unit->Exp, money);
  AdvanceQuests(world, *killer.character, TBL::ChallengeType_Kill, unitIndex);
  AdvanceMissions(world, *killer.character, TBL::ChallengeType_Kill, unitIndex);
}

Drop& DropItem(Field& field, int32_t itemIndex, int32_t count, glm::vec3 position, int32_t ownerSeq) {
  return field.drops.emplace_back(Drop{.id = NewEntityId(field.world),
                                       .itemIndex = itemIndex,
                                       .count = count,
                                       .position = NearestGround(field, position),
                                       .ownerSeq = ownerSeq,
                                       .droppedAt = field.world.Now()});
}

void AgeDrops(Field& field) {
  const auto& vars = field.world.Vars();
  const auto age = [&](const Drop& drop) { return field.world.Now() - drop.droppedAt; };
  // Expired items go first, so the loop below announces no lapse of ownership for one that has
  // just vanished.
  field.drops.remove_if([&](const Drop& drop) { return age(drop) >= vars.DropItemDelTime; });
  for (Drop& drop : field.drops) {
    if (drop.ownerSeq == 0 || age(drop) < vars.DropItemHaveTime) continue;
    drop.ownerSeq = 0;
    field.Broadcast(STC_ITEM_ENTITY_HOST_REMOVET{.EntityID = drop.id});
  }
}

}  // namespace farland::sandbox
