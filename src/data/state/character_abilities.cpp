/*
 * Keeps the player's ability totals up to date. Each source, such as the unit, worn items or
 * buffs, has its own set; its setter rebuilds that set from zero and then calls SumTotalAblity,
 * which adds up the sets and derives the combat values. A trial total runs alongside, with its own
 * unit set but the same sets for everything else. Because sources are replaced and never patched,
 * a setter can be called again at any time without counting a bonus twice.
 */
#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/collection_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "foundation/facts.h"

namespace farland {
namespace {

constexpr uint32_t kCompletionRowsPerGroup = 1000;

int32_t StackCount(const BuffInfo& buff) { return std::max<int32_t>(1, buff.OverlapCount); }

// Calls `visit(row, stacks)` for the row of each held buff and for the rows of its children.
template <class F>
void ForEachBuffRow(const BuffDictionary& held, F visit) {
  // Children have no stack count of their own here: they are visited with their parent's.
  for (const auto& buff : held.Values()) {
    if (const auto row = TableManager::GetApplyAbility(buff->ApplyAbilityIndex)) visit(*row, StackCount(*buff));
    for (const int32_t child : buff->ChildBuffList) {
      if (child <= 0) continue;
      if (const auto row = TableManager::GetApplyAbility(child)) visit(*row, StackCount(*buff));
    }
  }
}

// Awaken nodes count for either tendency, which relies on Awaken1 to Awaken8 being consecutive
// enumerators. Other nodes count only on their own side, and a tend of 0 falls on the Kindness
// side.
bool TendNodeCounts(const TBL::FLM_TendAbility::TendAbility& node, int32_t tend) {
  if (node.TendGroupType >= TBL::TendGroupType_Awaken1 && node.TendGroupType <= TBL::TendGroupType_Awaken8) return true;
  return node.TendType == (tend < 0 ? TBL::TendType_Wicked : TBL::TendType_Kindness);
}

}  // namespace

// Unit and items come before buffs, because the buffs' factor shares are taken of totals that
// include them. Each setter also sums and publishes by itself, so listeners hear AbilitiesSummed
// several times during this call, at first with sets that are not yet refreshed.
void CharacterInfo::SetAblilityData(int32_t unitIndex, int32_t unitLv, const BuffDictionary& held) {
  SetUnitAblilityData(unitIndex, unitLv);
  SetItemAblilityData();
  SetBuffAblilityData(held);
  SetPolyLevelAblilityData();
  SetTendTreeAblilityData();
  SetBlessAblilityData();
  SetCollectionAblilityData();
  SumTotalAblity();
}

void CharacterInfo::SetUnitAblilityData(int32_t unitIndex, int32_t unitLv) {
  // Clears the set, so the player's own class points must be added after it.
  UnitAblilityData.SetDataFromUnitTable(unitIndex, unitLv, false);
  UnitAblilityData.AddClassStat(*CharExStatsData);
  SumTotalAblity();
}

void CharacterInfo::SetUnitAblilityDataTest(int32_t unitIndex, int32_t unitLv) {
  UnitAblilityDataTest.SetDataFromUnitTable(unitIndex, unitLv, false);
  UnitAblilityDataTest.AddClassStat(CharExStatsDataTest);
  SumTotalAblityTest();
}

void CharacterInfo::SetItemAblilityData() {
  FillItemAbilities();
  SumTotalAblity();
}

// There is one item set for both totals; this refills it but sums only the trial total.
void CharacterInfo::SetItemAblilityDataTest() {
  FillItemAbilities();
  SumTotalAblityTest();
}

void CharacterInfo::FollowWornItems() {
  // The manager is dereferenced at once, so it must exist before this is called, whereas
  // FillItemAbilities copes without one.
  const ItemManager& items = *ItemManager::Instance();
  const auto sumItems = [this] {
    SetItemAblilityData();
    SetItemAblilityDataTest();
  };
  items.ItemInfoDictionary().Removed.Subscribe(this, [sumItems](int64_t, const Shared<ItemInfo>& item) {
    if (item->IsEquipped()) sumItems();
  });
  items.ItemSubject().Subscribe(this, [sumItems](const Shared<ItemInfo>& item) {
    const auto row = TableManager::GetItem(item->ItemIndex);
    // Goes by the item's kind, not by whether it is worn: a piece just taken off must also trigger
    // a new sum, or its values would stay in the total.
    if (row && row->ItemUseType == TBL::ItemUseType_Equip) sumItems();
  });
}

void CharacterInfo::FillItemAbilities() {
  ItemAblilityData.Init();
  const auto items = ItemManager::Instance();
  if (!items) return;
  // One piece for each place, each at its own level.
  for (auto place = static_cast<int>(TBL::EquipType_Slots_Weapon); place < static_cast<int>(TBL::EquipType_Max);
       ++place) {
    const auto worn = items->GetEquippedItem(static_cast<TBL::EquipType>(place));
    const auto row = worn ? TableManager::GetItem(worn->ItemIndex) : nullptr;
    if (!row || row->ItemUseType != TBL::ItemUseType_Equip) continue;
    // A fresh set for each piece, because SetDataFromItemTable clears the set it fills; used on
    // ItemAblilityData directly, it would leave only the last piece.
    AblilityData piece;
    piece.SetDataFromItemTable(worn->ItemIndex, worn->ItemLevel);
    ItemAblilityData.AddAblilityTy(piece);
  }
}

void CharacterInfo::SetBuffAblilityData(const BuffDictionary& held) {
  // The flat values come first, because the factor shares are taken of totals that hold them.
  _FlatBuffAbilities.Init();
  ForEachBuffRow(held, [&](const BuffInfo::Ability& row, int32_t stacks) {
    _FlatBuffAbilities.AddValueAblilityTy(row.AbilityType, BuffInfo::GetFlatAbilityValue(held, row, stacks));
  });
  BuffAblilityData.Init();
  ForEachBuffRow(held, [&](const BuffInfo::Ability& row, int32_t stacks) {
    // The share's base comes from GetFactorBase, which reads _FlatBuffAbilities and not the set
    // being filled here, so the order of the buffs does not change the result.
    BuffAblilityData.AddValueAblilityTy(row.AbilityType,
                                        BuffInfo::GetAbilityValue(held, &row, row.AbilityType, stacks));
  });
  SumTotalAblity();
}

void CharacterInfo::SetPolyLevelAblilityData() {
  PolyAblilityData.Init();
  bool earned = false;
  for (const auto& form : UserInfo::Instance()->PolyList) {
    const auto poly = TableManager::GetPoly(form->PolymorphIndex);
    if (form->PolymorphCount < 1 || !poly) continue;
    const uint32_t group = poly->CompletionBuffGroup;
    for (const auto& row : TBL::FLM_Poly::RootObject::root().CompletionBuff) {
      // A group owns the thousand indexes from its own number on: group 3000 takes rows 3000 to
      // 3999.
      if (row.Index < group || row.Index - group >= kCompletionRowsPerGroup) continue;
      // Every row up to the form's level counts, not just the highest: level 3 adds the rows with
      // a CompletionCnt of 1, 2 and 3.
      if (row.CompletionCnt > form->PolymorphLevel || row.AbilityType == TBL::AbilityType_None) continue;
      PolyAblilityData.AddValueAblilityTy(row.AbilityType, row.AbilityValue);
      earned = true;
    }
  }
  // Published with false as well, so that listeners learn when the bonus no longer applies.
  Publish(StandingBuffShown{TableManager::Vars()->PolyUpGarde_ApplyAbilityIndex, earned});
  SumTotalAblity();
}

void CharacterInfo::SetTendTreeAblilityData() {
  TendTreeAblilityData.Init();
  bool earned = false;
  for (const TendTreeInfo& learned : UserInfo::Instance()->TendTreeList) {
    const auto node = TableManager::GetTendAbilityByIndex(learned.tendAbilityIndex);
    if (!node || node->AbilityType == TBL::AbilityType_None || !TendNodeCounts(*node, CharInfo.CharTend.Get()))
      continue;
    TendTreeAblilityData.AddValueAblilityTy(node->AbilityType, static_cast<int32_t>(node->Value));
    earned = true;
  }
  // One buff serves both tendencies.
  Publish(StandingBuffShown{TableManager::Vars()->Wicked_ApplyAbilityIndex, earned});
  SumTotalAblity();
}

void CharacterInfo::TakeTend(int32_t tend) {
  // Read before the new value is stored, or a change of side could not be noticed. Going from 5 to
  // -1 rebuilds the tree's set; going from 5 to 300 does not, as the same nodes count.
  const bool wasWicked = CharInfo.CharTend.Get() < 0;
  CharInfo.CharTend.Set(tend);
  if ((tend < 0) != wasWicked) SetTendTreeAblilityData();
}

void CharacterInfo::SetBlessAblilityData() {
  BlessAblilityData.Init();
  if (const auto boost = TableManager::GetSystemBoost(TableManager::GetSystemBoostLevelIndex(CharInfo.Boost.Get()))) {
    BlessAblilityData.AddValueAblilityTy(TBL::AbilityType_AddExp, boost->AddExpPer);
  }
  SumTotalAblity();
}

void CharacterInfo::SetCollectionAblilityData() {
  CollectionAblilityData.Init();
  bool earned = false;
  for (const ItemCollectionCompleteInfo& completed : UserInfo::Instance()->ItemCollectionComInfoList) {
    const auto collection = TableManager::GetCollectionItem(completed.CollectionIndex);
    // A completed collection gives nothing until its Reward flag is set.
    if (!completed.Reward || !collection) continue;
    CollectionAblilityData.AddApplyAbilityFamily(collection->ApplyAbilityIndex);
    earned = true;
  }
  Publish(StandingBuffShown{TableManager::Vars()->Item_Collection_ApplyAbilityIndex, earned});
  SumTotalAblity();
}

// Returns plain sums, without the growth from class stats; callers that need it run
// ChangeClassStat on the result.
AblilityData CharacterInfo::SumSources(const AblilityData& unit, const AblilityData& buffs) const {
  AblilityData sum;
  for (const AblilityData* source : {&unit, &ItemAblilityData, &buffs, &PolyAblilityData, &TendTreeAblilityData,
                                     &BlessAblilityData, &CollectionAblilityData, &GuildAblilityData}) {
    sum.AddAblilityTy(*source);
  }
  return sum;
}

void CharacterInfo::SumTotalAblity() {
  // The total is replaced, not added to, so ChangeClassStat works on plain sums each time and its
  // growth is counted once.
  TotalAbility = SumSources(UnitAblilityData, BuffAblilityData);
  TotalAbility.ChangeClassStat();
  // Follows ChangeClassStat, which can still raise Weight through Str, Con and Wealth.
  if (const auto items = ItemManager::Instance()) items->CalculateWeight();
  Publish(AbilitiesSummed{});
  // The trial total shares all sets but the unit's, so a change in any of them reaches it too.
  SumTotalAblityTest();
}

void CharacterInfo::SumTotalAblityTest() {
  TotalAbilityTest = SumSources(UnitAblilityDataTest, BuffAblilityData);
  TotalAbilityTest.ChangeClassStat();
  Publish(TrialAbilitiesSummed{});
}

// Leaves out class-stat growth: if the sources give 100 Hp and Con adds 20, this returns 100 while
// TotalAbility holds 120.
int32_t CharacterInfo::GetTypeAbility(TBL::AbilityType type) const {
  return SumSources(UnitAblilityData, BuffAblilityData).Get(type);
}

int32_t CharacterInfo::GetTypeAbilityTest(TBL::AbilityType type) const {
  return SumSources(UnitAblilityDataTest, BuffAblilityData).Get(type);
}

int32_t CharacterInfo::GetFactorBase(TBL::AbilityType type) const {
  // Uses the flat buff values; with BuffAblilityData, earlier shares would enter their own base
  // and grow with each recalculation.
  AblilityData base = SumSources(UnitAblilityData, _FlatBuffAbilities);
  base.ChangeClassStat();
  return base.Get(type);
}

// Looks from the other side than BuffInfo::GetAddFactor: it finds the held buffs that list
// `abilityIndex` and weighs each by its stacks, so an AddCharFactorPer of 50 at 2 stacks adds 100.
int32_t CharacterInfo::GetAddPector(const BuffDictionary& held, uint32_t abilityIndex) {
  int32_t bonus = 0;
  for (const auto& buff : held.Values()) {
    if (buff->RemainTick() < 1 || !buff->Data) continue;
    if (std::ranges::count(buff->Data->AddCharFactorPerAbilityIndex, abilityIndex) == 0) continue;
    bonus += buff->Data->AddCharFactorPer * StackCount(*buff);
  }
  return bonus;
}

}  // namespace farland
