/*
 * Fills ability sets from table rows and derives combat values from class stats. An AddRow
 * overload for each row type says which column feeds which ability type, and the values go through
 * AddValueAblilityTy, so several rows can pile up in one set. The unit and item fills clear the
 * set first, while the other methods build on what it holds. ChangeClassStat reads its stats from
 * the set that it then adds to, so every source has to be summed before it runs.
 */
#include "data/state/ability_data.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "data/state/character_records.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/enchant_table.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"

namespace farland {
namespace {

// Bounds a walk along InvokeAbilityIndex, which could otherwise circle forever when a row leads
// back to an earlier one.
constexpr int32_t kMaxChainLinks = 50;

// Adds instead of setting, so a row lands on top of what earlier rows left in the same slot.
void AddColumns(AblilityData& set, std::initializer_list<std::pair<TBL::AbilityType, int32_t>> columns) {
  for (const auto& [type, value] : columns) set.AddValueAblilityTy(type, value);
}

// clang-format off
// A column of `row` that is named as its ability type is.
#define COLUMN(Name) {TBL::AbilityType_##Name, row.Name}

// A unit fights at its battle speed, and its ParalysisTolerance column is not used.
void AddRow(AblilityData& set, const TBL::FLM_Unit::UnitData& row) {
  AddColumns(set, {
      COLUMN(Tend), COLUMN(Exp), COLUMN(Hp), COLUMN(Mp), COLUMN(WeaponDmg), COLUMN(AddDmg), COLUMN(MagicDmg),
      COLUMN(Sp), COLUMN(AtkRange), COLUMN(Hit), COLUMN(MagicHit), COLUMN(Critical), COLUMN(Defence),
      COLUMN(MagicDefence), COLUMN(HpRecovery), COLUMN(MpRecovery), COLUMN(AtkSpeed), COLUMN(CastSpeed),
      COLUMN(FireDmg), COLUMN(WaterDmg), COLUMN(WindDmg), COLUMN(EarthDmg), COLUMN(StunTolerance),
      COLUMN(PoisonTolerance), COLUMN(SleepTolerance), COLUMN(FrozenTolerance), COLUMN(HoldTolerance),
      COLUMN(StoneTolerance), COLUMN(DarkTolerance), COLUMN(SilenceTolerance),
      {TBL::AbilityType_MoveSpeed, row.BattleMoveSpeed}});
}

void AddRow(AblilityData& set, const TBL::FLM_Exp::GrowthLevel& row) {
  AddColumns(set, {
      COLUMN(Hp), COLUMN(Mp), COLUMN(NearDmg), COLUMN(RangeDmg), COLUMN(MagicDmg), COLUMN(NearHit), COLUMN(RangeHit),
      COLUMN(MagicHit), COLUMN(Defence), COLUMN(MagicDefence), COLUMN(EvadeNear), COLUMN(EvadeRange),
      COLUMN(HpRecovery), COLUMN(MpRecovery), COLUMN(Weight)});
}

void AddRow(AblilityData& set, const TBL::FLM_Exp::GrowthbyStr& row) {
  AddColumns(set, {
      COLUMN(NearDmg), COLUMN(NearHit), COLUMN(NearCritical), COLUMN(Weight)});
}

void AddRow(AblilityData& set, const TBL::FLM_Exp::GrowthbyDex& row) {
  AddColumns(set, {
      COLUMN(RangeDmg), COLUMN(RangeHit), COLUMN(RangeCritical), COLUMN(Defence), COLUMN(EvadeRange)});
}

void AddRow(AblilityData& set, const TBL::FLM_Exp::GrowthbyCon& row) {
  AddColumns(set, {
      COLUMN(Hp), COLUMN(HpRecovery), COLUMN(PotionHpRecovery), COLUMN(Weight)});
}

// COLUMN pastes one word into both the enumerator and the column, so a column spelled differently,
// such as MP for AbilityType_Mp, needs its pair written out.
void AddRow(AblilityData& set, const TBL::FLM_Exp::GrowthbyInt& row) {
  AddColumns(set, {
      COLUMN(MagicDmg), COLUMN(MagicHit), COLUMN(MagicCritical), COLUMN(MagicBonus), COLUMN(ReduceMp),
      {TBL::AbilityType_Mp, row.MP}});
}

void AddRow(AblilityData& set, const TBL::FLM_Exp::GrowthbyWis& row) {
  AddColumns(set, {
      COLUMN(MpRecovery), COLUMN(MagicDefence), {TBL::AbilityType_Mp, row.MP}});
}

void AddRow(AblilityData& set, const TBL::FLM_Exp::GrowthbyWealth& row) {
  AddColumns(set, {
      COLUMN(Hp), COLUMN(Mp), COLUMN(AddDmg), COLUMN(Hit), COLUMN(Defence), COLUMN(MagicDefence),
      COLUMN(PVPReduceDmg), COLUMN(Weight), COLUMN(CriticalDmg), COLUMN(CriticalDmgReduce), COLUMN(CriticalResist),
      COLUMN(ReduceDmg)});
}

// AtkRange is not among these columns; SetDataFromItemTable takes it from the item's other row.
// The pairs at the end are columns whose spelling differs from the enumerator's.
void AddRow(AblilityData& set, const TBL::FLM_Item::ItemData& row) {
  AddColumns(set, {
      COLUMN(Str), COLUMN(Dex), COLUMN(Int), COLUMN(Con), COLUMN(Wis), COLUMN(Hp), COLUMN(Mp), COLUMN(WeaponDmg),
      COLUMN(NearDmg), COLUMN(RangeDmg), COLUMN(MagicDmg), COLUMN(AddDmg), COLUMN(MagicHit), COLUMN(NearHit),
      COLUMN(RangeHit), COLUMN(Hit), COLUMN(EvadeNear), COLUMN(EvadeRange), COLUMN(Defence), COLUMN(ReduceDmg),
      COLUMN(MagicDefence), COLUMN(HpRecovery), COLUMN(MpRecovery), COLUMN(Weight), COLUMN(Sp), COLUMN(FireResist),
      COLUMN(WaterResist), COLUMN(WindResist), COLUMN(EarthResist), COLUMN(PotionHpRecoveryPer),
      COLUMN(PotionHpRecovery), COLUMN(AtkSpeed), COLUMN(Critical), COLUMN(CriticalDmg), COLUMN(CriticalDmgReduce),
      COLUMN(CriticalResist), COLUMN(StunTolerance), COLUMN(PoisonTolerance), COLUMN(SleepTolerance),
      COLUMN(ParalysisTolerance), COLUMN(FrozenTolerance), COLUMN(HoldTolerance), COLUMN(StoneTolerance),
      COLUMN(DarkTolerance), COLUMN(SilenceTolerance), COLUMN(StunHit), COLUMN(PoisonHit), COLUMN(SleepHit),
      COLUMN(FrozenHit), COLUMN(HoldHit), COLUMN(StoneHit), COLUMN(DarkHit), COLUMN(SilenceHit), COLUMN(PVPNearDmg),
      COLUMN(PVPRangeDmg), COLUMN(PVPMagicDmg), COLUMN(PVPEvadeNear), COLUMN(PVPEvadeRange), COLUMN(PVPReduceDmg),
      {TBL::AbilityType_WeaponHit, row.WeaponeHit}, {TBL::AbilityType_PvENearDmg, row.PVENearDmg},
      {TBL::AbilityType_PvERangeDmg, row.PVERangeDmg}, {TBL::AbilityType_PvEMagicDmg, row.PVEMagicDmg},
      {TBL::AbilityType_PvEEvadeNear, row.PVEEvadeNear}, {TBL::AbilityType_PvEEvadeRange, row.PVEEvadeRange},
      {TBL::AbilityType_PvEReduceDmg, row.PVEReduceDmg}});
}

void AddRow(AblilityData& set, const TBL::FLM_Enchant::Enchant& row) {
  AddColumns(set, {
      COLUMN(Hp), COLUMN(Mp), COLUMN(NearDmg), COLUMN(RangeDmg), COLUMN(MagicDmg), COLUMN(AddDmg), COLUMN(MagicBonus),
      COLUMN(Sp), COLUMN(RandomDmg), COLUMN(WeaponHit), COLUMN(Defence), COLUMN(MagicDefence), COLUMN(EvadeNear),
      COLUMN(EvadeRange), COLUMN(Str), COLUMN(Int), COLUMN(Dex), COLUMN(Con), COLUMN(Wis), COLUMN(ReduceDmg),
      COLUMN(PotionHpRecoveryPer), COLUMN(PotionHpRecovery), COLUMN(StunTolerance), COLUMN(PoisonTolerance),
      COLUMN(SleepTolerance), COLUMN(ParalysisTolerance), COLUMN(FrozenTolerance), COLUMN(HoldTolerance),
      COLUMN(StoneTolerance), COLUMN(DarkTolerance), COLUMN(SilenceTolerance), COLUMN(PVPNearDmg),
      COLUMN(PVPRangeDmg), COLUMN(PVPMagicDmg), COLUMN(PVPEvadeNear), COLUMN(PVPEvadeRange), COLUMN(PVPReduceDmg),
      COLUMN(Hit), COLUMN(NearHit), COLUMN(RangeHit), COLUMN(MagicHit), COLUMN(MoveSpeed), COLUMN(AtkSpeed),
      COLUMN(Critical), COLUMN(CriticalDmg), COLUMN(CriticalDmgReduce), COLUMN(CriticalResist), COLUMN(AddExp),
      COLUMN(AddZen), COLUMN(Weight)});
}

#undef COLUMN
// clang-format on

template <class Row>
void AddRowIfPresent(AblilityData& set, Checked<const Row> row) {
  // The row's type picks the AddRow overload at compile time, so a new table row needs its own
  // overload before it can pass through here.
  if (row) AddRow(set, *row);
}

}  // namespace

// Overwrites the slot. The bounds test here also covers AddValueAblilityTy, which writes through
// this method.
void AblilityData::SetAblilityTy(TBL::AbilityType type, int32_t value) {
  if (HasSlot(type)) AblilityTypes[static_cast<size_t>(type)] = value;
}

// Adds the values only; countBuffAdd stays that of the receiving set.
void AblilityData::AddAblilityTy(const AblilityData& ability) {
  for (int type = 0; type < kTypeCount; ++type) AblilityTypes[type] += ability.AblilityTypes[type];
}

void AblilityData::SetDataFromUnitTable(int32_t unitIndex, int32_t level, bool npc) {
  Init();
  if (const auto unit = TableManager::GetUnitData(unitIndex)) {
    AddRow(*this, *unit);
    // The unit's AddRow fills no Weight, so the base is set here, before the growth row adds its
    // own: a base of 100 and a growth of 20 give 120. Set after the growth row, it would wipe that
    // out.
    SetAblilityTy(TBL::AbilityType_Weight, TableManager::Vars()->Weight_Base);
  }
  if (npc) return;
  // The key joins unit and level: unit 12 at level 35 reads row 1235. Levels must stay below 100,
  // as level 100 would give 1300, the key of unit 13 at level 0.
  AddRowIfPresent(*this, TableManager::GetGrowthLevel(unitIndex * 100 + level));
  // Overwrites five class stats, so it has to run before AddClassStat puts the player's own points
  // on top.
  InitClassStat(unitIndex);
}

void AblilityData::SetDataFromItemTable(int32_t itemIndex, int32_t level) {
  Init();
  // The item's values and its general row are looked up separately, so the values stay in the set
  // even when the general row is absent.
  AddRowIfPresent(*this, TableManager::GetItemData(itemIndex));
  const auto item = TableManager::GetItem(itemIndex);
  if (!item) return;
  AddValueAblilityTy(TBL::AbilityType_AtkRange, item->AtkRange);
  // Reads one row and does not sum the levels below it: with a MainEnchantIndex of 500, level 3
  // adds row 503 alone. Level 0 adds no enchant row.
  if (level > 0) AddRowIfPresent(*this, TableManager::GetEnchant(item->MainEnchantIndex + level));
}

// Wealth is not set here and keeps its value, which is zero after a fresh Init().
void AblilityData::InitClassStat(int32_t unitIndex) {
  const auto row = TableManager::GetDefaultClassStat(unitIndex);
  if (!row) return;
  SetAblilityTy(TBL::AbilityType_Str, row->Str);
  SetAblilityTy(TBL::AbilityType_Dex, row->Dex);
  SetAblilityTy(TBL::AbilityType_Int, row->Int);
  SetAblilityTy(TBL::AbilityType_Con, row->Con);
  SetAblilityTy(TBL::AbilityType_Wis, row->Wis);
}

// Each stat comes in two parts, and both count. They are added to the defaults from InitClassStat:
// a default Str of 10 with StatStr 4 and StatExStr 1 gives 15.
void AblilityData::AddClassStat(const CharExStats& charExStats) {
  AddValueAblilityTy(TBL::AbilityType_Str, charExStats.StatStr + charExStats.StatExStr);
  AddValueAblilityTy(TBL::AbilityType_Dex, charExStats.StatDex + charExStats.StatExDex);
  AddValueAblilityTy(TBL::AbilityType_Int, charExStats.StatInt + charExStats.StatExInt);
  AddValueAblilityTy(TBL::AbilityType_Con, charExStats.StatCon + charExStats.StatExCon);
  AddValueAblilityTy(TBL::AbilityType_Wis, charExStats.StatWis + charExStats.StatExWis);
  // The Cha fields feed the Wealth type.
  AddValueAblilityTy(TBL::AbilityType_Wealth, charExStats.StatCha + charExStats.StatExCha);
}

// Each stat's value is itself the key of one growth row, which is added whole. None of the six
// rows adds to a class stat, so the order of the lookups does not matter. A second call would add
// the same rows again.
void AblilityData::ChangeClassStat() {
  // A penalty can push a stat below zero, and the lookup then uses row 0: a Str of 3 with a buff
  // of -5 reads row 0, not -2.
  const auto stat = [this](TBL::AbilityType type) { return std::max(0, Get(type)); };
  AddRowIfPresent(*this, TableManager::GetGrowthbyStr(stat(TBL::AbilityType_Str)));
  AddRowIfPresent(*this, TableManager::GetGrowthbyDex(stat(TBL::AbilityType_Dex)));
  AddRowIfPresent(*this, TableManager::GetGrowthbyCon(stat(TBL::AbilityType_Con)));
  AddRowIfPresent(*this, TableManager::GetGrowthbyInt(stat(TBL::AbilityType_Int)));
  AddRowIfPresent(*this, TableManager::GetGrowthbyWis(stat(TBL::AbilityType_Wis)));
  AddRowIfPresent(*this, TableManager::GetGrowthbyWealth(stat(TBL::AbilityType_Wealth)));
}

// When two links share an ability type, the later one wins, because each link sets its slot. A
// missing row or a next index of 0 ends the walk.
void AblilityData::SetDataFromApplyAbility(uint32_t abilityIndex) {
  while (const auto row = TableManager::GetApplyAbility(abilityIndex)) {
    SetAblilityTy(row->AbilityType, row->AbilityValue);
    abilityIndex = row->InvokeAbilityIndex;
    // The link is already applied when it is counted, so the fiftieth still takes effect and then
    // ends the walk. Init() does not reset the count, so a set used for a second chain has fewer
    // links left.
    if (++countBuffAdd >= kMaxChainLinks || abilityIndex == 0) return;
  }
}

// Any member of the family will do as the starting point, since only its root is compared. The
// member's own row is added by the same scan, and rows of the same type sum up.
void AblilityData::AddApplyAbilityFamily(uint32_t abilityIndex) {
  const auto member = TableManager::GetApplyAbility(abilityIndex);
  if (!member) return;
  for (const auto& row : TBL::FLM_ApplyAbility::RootObject::root().Ability) {
    if (row.RootAbilityIndex == member->RootAbilityIndex) AddValueAblilityTy(row.AbilityType, row.AbilityValue);
  }
}

}  // namespace farland
