/*
 * Computes an actor's stats from nothing each time, so a buff or item that is gone needs no
 * undoing. RefreshStats adds the unit's row and the buffs for any actor, then equipment, costumes
 * and growth for characters, and swaps the result in. It has to run again when one of those
 * sources changes, or the old numbers stay. If the actor is in a field, the players there are told
 * of a new weapon or speed.
 */
#include "sandbox/field/stats.h"

#include <algorithm>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/enchant_table.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/unit_table.h"
#include "protocol/messages/unit_state.h"
#include "sandbox/field/field.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/messages/pets.h"

namespace farland::sandbox {
namespace {

// Floor for both speeds, so slowing effects cannot bring either down to zero.
constexpr int32_t kSlowest = 10;

// Adds those of the columns that this kind of row has.
template <class Row>
void AddRow(Stats& stats, Checked<const Row> row) {
  // A failed lookup adds nothing, which lets callers pass the result of Find directly.
  if (!row) return;
// The test is made at compile time for each Row type, so one list of columns serves tables that
// have only some of them.
#define COLUMN(Name) \
  if constexpr (requires { row->Name; }) stats.Add(TBL::AbilityType_##Name, row->Name)
  COLUMN(Str);
  COLUMN(Dex);
  COLUMN(Int);
  COLUMN(Con);
  COLUMN(Wis);
  COLUMN(Hp);
  COLUMN(Mp);
  COLUMN(HpRecovery);
  COLUMN(MpRecovery);
  COLUMN(WeaponDmg);
  COLUMN(AddDmg);
  COLUMN(NearDmg);
  COLUMN(RangeDmg);
  COLUMN(MagicDmg);
  COLUMN(Hit);
  COLUMN(Critical);
  COLUMN(Defence);
  COLUMN(AtkRange);
  COLUMN(AtkSpeed);
  COLUMN(ReduceMp);
#undef COLUMN
  if constexpr (requires { row->MP; }) stats.Add(TBL::AbilityType_Mp, row->MP);
}

void AddBuffs(Stats& stats, const Actor& actor) {
  for (const Buff& buff : actor.buffs) {
    stats.Add(buff.row->AbilityType, buff.row->AbilityValue * buff.stacks);
    // Children grow with the stacks of their parent: values of 5 and 2 at 3 stacks add 15 and 6.
    for (const Ability* child : buff.children) stats.Add(child->AbilityType, child->AbilityValue * buff.stacks);
  }
}

void AddEquipment(Stats& stats, const World& world, const Inventory& inventory) {
  const auto& items = world.Table<TBL::FLM_Item::RootObject>();
  for (const Item& item : inventory.items) {
    const auto row = items.Item.Find(item.ItemIndex);
    if (item.EquipType == 0 || !row) continue;
    if (item.EquipType == static_cast<int32_t>(TBL::EquipType_Slots_Weapon)) stats.weapon = item.ItemIndex;
    stats.Add(TBL::AbilityType_AtkRange, row->AtkRange);
    AddRow(stats, items.ItemData.Find(item.ItemIndex));
    if (item.ItemLevel == 0) continue;
    // Each level has its own row after the main index: 2000 at level 3 reads row 2003.
    AddRow(stats, world.Table<TBL::FLM_Enchant::RootObject>().Enchant.Find(row->MainEnchantIndex + item.ItemLevel));
  }
}

// What the costume levels of the owned forms have unlocked, as the client sums it.
void AddCostumes(Stats& stats, const World& world, Character& character) {
  const auto& forms = world.Table<TBL::FLM_Poly::RootObject>();
  for (const auto& [index, form] : CollectionOf(character).forms) {
    const auto row = forms.Poly.Find(index);
    if (form.count < 1 || !row) continue;
    for (const auto& bonus : forms.CompletionBuff) {
      // A group spans 1000 indices: 3000 takes in 3000 to 3999. The first test also keeps the
      // subtraction from going below zero.
      if (bonus.Index < row->CompletionBuffGroup || bonus.Index - row->CompletionBuffGroup >= 1000) continue;
      // Lower steps keep counting: with steps at 1, 3 and 5, level 4 gets the first two.
      if (bonus.CompletionCnt <= form.level) stats.Add(bonus.AbilityType, bonus.AbilityValue);
    }
  }
}

// Last, because equipment and buffs raise the base stats too.
void AddGrowth(Stats& stats, const World& world, Character& character) {
  const auto& growth = world.Table<TBL::FLM_Exp::RootObject>();
  const auto& sheet = SheetOf(character);
  AddRow(stats, world.Table<TBL::FLM_Unit::RootObject>().DefaultClassStat.Find(character.unitIndex));
  // Unit 3 at level 45 reads row 345. This row and the class row come before the lookups below,
  // which use the sums they leave.
  AddRow(stats, growth.GrowthLevel.Find(character.unitIndex * 100 + character.level));
  // The sheet's points only help to choose the row and are not added to the stat itself: 12 in the
  // stats with 8 and 2 on the sheet reads row 22.
  AddRow(stats, growth.GrowthbyStr.Find(stats[TBL::AbilityType_Str] + sheet.StatStr + sheet.StatExStr));
  AddRow(stats, growth.GrowthbyDex.Find(stats[TBL::AbilityType_Dex] + sheet.StatDex + sheet.StatExDex));
  AddRow(stats, growth.GrowthbyInt.Find(stats[TBL::AbilityType_Int] + sheet.StatInt + sheet.StatExInt));
  AddRow(stats, growth.GrowthbyCon.Find(stats[TBL::AbilityType_Con] + sheet.StatCon + sheet.StatExCon));
  AddRow(stats, growth.GrowthbyWis.Find(stats[TBL::AbilityType_Wis] + sheet.StatWis + sheet.StatExWis));
  AddRow(stats, growth.GrowthbyWealth.Find(sheet.StatCha + sheet.StatWealth));
}

void AnnounceChanges(const Actor& actor, const Stats& before) {
  STC_CHANGE_STATINFO_BRCT notice{.EntityId = actor.id};
  const auto compare = [&](ChangeStatType type, int32_t was, int32_t is) {
    // The speeds are compared after their floor, so a move speed falling from 9 to 5 sends
    // nothing: both read as 10.
    if (was != is) notice.StatList.push_back(ChangeStatInfoT{.ChangeType = type, .Value = is});
  };
  compare(ChangeStatType::Weapon, before.weapon, actor.stats.weapon);
  compare(ChangeStatType::AttackSpeed, before.AttackSpeed(), actor.stats.AttackSpeed());
  compare(ChangeStatType::MoveSpeed, before.MoveSpeed(), actor.stats.MoveSpeed());
  if (!notice.StatList.empty()) actor.field->Broadcast(notice);
}

}  // namespace

int32_t Stats::Range() const { return std::max(1, (*this)[TBL::AbilityType_AtkRange]); }
int32_t Stats::MoveSpeed() const { return std::max(kSlowest, (*this)[TBL::AbilityType_MoveSpeed]); }
int32_t Stats::AttackSpeed() const { return std::max(kSlowest, (*this)[TBL::AbilityType_AtkSpeed]); }

void RefreshStats(World& world, Actor& actor) {
  Stats stats;
  const auto unit = world.Table<TBL::FLM_Unit::RootObject>().UnitData.Find(actor.unitIndex);
  AddRow(stats, unit);
  // Townsfolk need no fighting values.
  if (!unit) stats.Add(TBL::AbilityType_Hp, 1);
  // An npc's speed depends on whether it has a target, so its stats need a refresh when it gains
  // or loses one.
  if (unit)
    stats.Add(TBL::AbilityType_MoveSpeed, actor.character || actor.targetId ? unit->BattleMoveSpeed : unit->MoveSpeed);
  AddBuffs(stats, actor);
  if (actor.character) {
    AddEquipment(stats, world, actor.character->inventory);
    AddCostumes(stats, world, *actor.character);
    AddGrowth(stats, world, *actor.character);
  }
  const Stats before = std::exchange(actor.stats, stats);
  if (actor.field) AnnounceChanges(actor, before);
}

}  // namespace farland::sandbox
