// Potions, buff items, return scrolls, skill books and the stat reset.

#include "protocol/messages/use_item.h"

#include <array>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "sandbox/field/abilities.h"
#include "sandbox/field/combat.h"
#include "sandbox/field/skills.h"
#include "sandbox/field/stats.h"
#include "sandbox/field/travel.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/quests.h"

namespace farland::sandbox {
namespace {

using ItemRow = TBL::FLM_Item::Item;

// Spends one, and shows the use to the other players.
void Accept(const Call& call, const Actor& player, int64_t itemSeq) {
  // The index for the broadcast comes from this result, since the stack itself may be used up by
  // now.
  const UpdateItemInfoT used = player.character->inventory.Take(itemSeq, 1);
  call.Reply(STC_USE_ITEM_ACKT{.UseItem = used});
  for (const Actor* other : player.field->players) {
    // The user has already had the reply and is left out of the broadcast.
    if (other == &player) continue;
    other->Tell(STC_USE_ITEM_BRCT{.EntityId = player.id, .ItemSeq = itemSeq, .ItemIndex = used.ItemIndex});
  }
}

void UseReturnScroll(const Call& call, Actor& player, int64_t itemSeq, const ItemRow& row) {
  Require(player.field->stage.IsReturn, ErrorCode::eFailure_Item_NotUsable);
  // The scroll's own destination comes first; if its teleport is not in the table, the character
  // goes to its return point.
  const auto own = call.world.Table<TBL::FLM_Teleport::RootObject>().Teleport.Find(row.UseTeleportIndex);
  // Must come before Travel: Accept tells the players of player.field, and those should be the
  // ones who were there when the scroll was read.
  Accept(call, player, itemSeq);
  Travel(call.world, *player.character, own ? *own : ReturnPoint(call.world, *player.character));
}

void ReadSkillBook(const Call& call, Actor& player, int64_t itemSeq, const ItemRow& row) {
  const auto skill = call.world.Table<TBL::FLM_Skill::RootObject>().Skill.Find(row.SkillLearn);
  // The class is looked up through the unit index, and a book for ClassType_All suits every class.
  const TBL::ClassType own =
      call.world.Table<TBL::FLM_Unit::RootObject>().DefaultClassStat.Find(player.unitIndex)->ClassType;
  Require(skill && (skill->LearnClass == own || skill->LearnClass == TBL::ClassType_All),
          ErrorCode::eFailure_Item_NotUsable);
  LearnSkill(call.world, player, skill->Index);
  // A book has its own kind of reply, so it does not go through Accept, and the other players are
  // not told.
  call.Reply(STC_USE_SKILL_BOOK_ACKT{.UseItem = player.character->inventory.Take(itemSeq, 1),
                                     .SkillIndex = {static_cast<int32_t>(skill->Index)}});
}

// Every point placed in the six stats goes back to the stat point item; the extra stats stay.
void ResetStats(const Call& call, Actor& player, int64_t itemSeq) {
  Character& character = *player.character;
  STC_CHARACTER_SUB_INFO_NTFT& sheet = SheetOf(character);
  // Pointers into the sheet, so that the same list serves for adding up the points and for
  // clearing them.
  const std::array placed{&sheet.StatStr, &sheet.StatDex, &sheet.StatInt,
                          &sheet.StatCon, &sheet.StatWis, &sheet.StatCha};
  int64_t points = 0;
  for (const int32_t* stat : placed) points += *stat;
  // With no points placed the reset is refused before anything changes, and the item is not
  // wasted.
  Require(points > 0, ErrorCode::eFailure_StatPoint_NotUse);
  const int32_t pointItem = call.world.Vars().LevelBonusPoint_ItemIndex;
  // Str 5 and Con 3 bring back 8 point items. The sum has to be taken before the fields are
  // cleared.
  const ServerItemInfoT back = character.inventory.Add(call.world, pointItem, points);
  for (int32_t* stat : placed) *stat = 0;
  call.Reply(STC_USE_STAT_RESET_ACKT{
      .UseItem = character.inventory.Take(itemSeq, 1),
      .StatItem = UpdateItemInfoT{
          .ItemSeq = back.ItemSeq, .ItemIndex = pointItem, .ItemAddCount = points, .ItemTotCount = back.ItemCount}});
  // Follows the clearing, so that the stats are worked out from the emptied sheet.
  RefreshStats(call.world, player);
}

void Consume(const Call& call, Actor& player, int64_t itemSeq, const ItemRow& row) {
  const Ability* ability = FindAbility(call.world, row.ApplyAbilityIndex);
  // Either an ability or a heal is enough. The test stands before Accept, so an item that would do
  // nothing is not spent.
  Require(ability || row.MinHpHeal > 0, ErrorCode::eFailure_Item_NotUsable);
  Accept(call, player, itemSeq);
  // Only health is changed here; mp is passed on as it is.
  SetVitals(player, player.Hp() + Roll(call.world, row.MinHpHeal, row.MaxHpHeal), player.mp);
  if (ability) ApplyAbilityTo(player, *ability, player);
}

}  // namespace

SANDBOX_HANDLER(CTS_USE_ITEM_REQ, call, request) {
  Actor& player = PlayerInField(call);
  const int64_t itemSeq = request.ItemSeq();
  // A reference into the bag, read only before the switch, because the branches below take from
  // that stack.
  const Item& item = player.character->inventory.At(itemSeq);
  const ItemRow& row = *call.world.Table<TBL::FLM_Item::RootObject>().Item.Find(item.ItemIndex);
  Require(player.IsAlive(), ErrorCode::eFailure_Already_Die);
  Require(item.ItemLock == 0, ErrorCode::eFailure_Item_Lock);
  // The reset points are goods, spent by this request alone.
  const bool usable = row.ItemUseType == TBL::ItemUseType_Use || row.ItemType == TBL::ItemType_StatPointReset;
  Require(usable && player.character->level >= row.UseLevel, ErrorCode::eFailure_Item_NotUsable);

  // Each branch spends the item and sends its own reply, and may still refuse before it does so. A
  // new case has to do both, as nothing after the switch does.
  switch (row.ItemType) {
    case TBL::ItemType_ReturnScroll:
    case TBL::ItemType_StageReturnScroll:
    case TBL::ItemType_StageTeleportScroll: UseReturnScroll(call, player, itemSeq, row); break;
    case TBL::ItemType_TeleportScroll:
      // The client asks for the teleport itself.
      Accept(call, player, itemSeq);
      break;
    case TBL::ItemType_SkillBook: ReadSkillBook(call, player, itemSeq, row); break;
    case TBL::ItemType_StatPointReset: ResetStats(call, player, itemSeq); break;
    default: Consume(call, player, itemSeq, row); break;
  }
  // Reached only when the use was not refused. The index is read from the table row, which
  // outlasts the item even if that was the last of its stack.
  AdvanceQuests(call.world, *player.character, TBL::ChallengeType_Use, static_cast<int32_t>(row.Index));
}

}  // namespace farland::sandbox
