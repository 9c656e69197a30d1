#pragma once

#include <cstdint>

#include "data/state/ability_data.h"
#include "data/state/buff_info.h"
#include "data/state/character_records.h"
#include "data/tables/table_fwd.h"
#include "foundation/singleton.h"

namespace farland {

// Facts: the totals, or the trial totals, have been summed again. The character window and the player panel hear them.
struct AbilitiesSummed {};
struct TrialAbilitiesSummed {};
// Fact: a source that the client itself lists as an endless buff while it applies has been summed, and applies or no
// longer does. The buff store shows or hides that buff.
struct StandingBuffShown {
  uint32_t buffIndex = 0;
  bool shown = false;
};
// Fact: the bag is filled again from the server's list, `underWay` before and not after. The bag window marks no item
// new meanwhile.
// The power-saving screen lists no loot meanwhile.
struct BagRefilling {
  bool underWay = false;
};
// Fact: the server moved a bag item into another's place; the bag window swaps their slots.
struct BagItemsSwapped {
  int64_t itemSeq = 0;
  int64_t swapSeq = 0;
};
// Facts: the server answered a deletion, before the bag lets the item go (the popups' delete question closes, even
// when the answer lacks its record); then the bag has let it go, and the selection ends.
struct BagItemDeletionAnswered {};
struct BagItemDeleted {};
// Facts: the server told of the character's level-up and the character has taken it (experience, abilities, effects):
// the PvP store sets the default taunts that the level may open and the repeat missions are dealt again; then, after
// the solo simulation has taken it too, the level-based notices: the survey's question and the notice bell, which
// offers what the level opens.
struct LevelUpTaken {
  int32_t level = 0;
};
struct LevelUpTold {
  int32_t level = 0;
};
// Fact: the level that the server told of is celebrated on the screen, before the stores hear of it; `Raised` when it
// is above the level before (a level given back is only told).
struct LevelUpCelebrated {
  int32_t Level = 0;
  int32_t PreLevel = 0;
  bool Raised = false;
};
// Facts: the server took the stat points that the player spent; a level past the highest gave stat points, `held` of
// them now; an item raised an extra stat or reset the spent points, and the abilities are summed again. The character
// window hears them.
struct StatPointsSpent {};
struct StatPointsGranted {
  int64_t held = 0;
};
struct ExtraStatsTold {};

// The character in the world: its live values, its stat points, and its abilities, kept by source and summed.
// The members that end in Test are a trial copy, with which the stat panel previews points not yet spent.
class CharacterInfo : public SingletonClassWithoutDontDestroy<CharacterInfo> {
 public:
  // The own character's level; 0 while there is no character.
  static int32_t CurrentLevel();
  // Refills the item store from the list that the server last sent.
  void RefreshInventory();
  // Takes the selected character's values from the account.
  void TakeSelectedCharacter();

  // Each of these recomputes one source, and then the totals. SetAblilityData does them all; `held` are the running
  // buffs.
  void SetAblilityData(int32_t unitIndex, int32_t unitLv, const BuffDictionary& held);
  void SetUnitAblilityData(int32_t unitIndex, int32_t unitLv);
  void SetItemAblilityData();
  void SetBuffAblilityData(const BuffDictionary& held);
  void SetPolyLevelAblilityData();
  void SetTendTreeAblilityData();
  // The tend that the server tells. Its followers hear it first (the player panel keeps the tend band's buff, the tend
  // tree shows the side); then, when it crossed zero, the tree's nodes count for the side it stands on now.
  void TakeTend(int32_t tend);
  void SetBlessAblilityData();
  void SetCollectionAblilityData();
  void SumTotalAblity();

  void SetUnitAblilityDataTest(int32_t unitIndex, int32_t unitLv);
  void SetItemAblilityDataTest();
  void SumTotalAblityTest();
  // From now on the item abilities, live and trial, are summed again whenever a worn piece leaves the item store or an
  // equipment item changes in it. The equipment panel asks for this as it joins the store, so that each sum comes
  // right after the panel has drawn the change.
  void FollowWornItems();

  int32_t GetAbility(TBL::AbilityType type) const { return TotalAbility.Get(type); }
  int32_t GetAbilityTest(TBL::AbilityType type) const { return TotalAbilityTest.Get(type); }
  // The plain sum of the sources, without what the class stats add.
  int32_t GetTypeAbility(TBL::AbilityType type) const;
  int32_t GetTypeAbilityTest(TBL::AbilityType type) const;
  // The total that a buff's factor share is taken of. It holds no such share, so a share never feeds on itself.
  int32_t GetFactorBase(TBL::AbilityType type) const;

  // The factor bonus that the running buffs among `held` grant to one apply-ability.
  static int32_t GetAddPector(const BuffDictionary& held, uint32_t abilityIndex);
  // Seconds for which `targetSkill` is unavailable after a skill was used.
  float CalculateCooltime(int32_t usedSkillIndex, int32_t usedGroup, const TBL::FLM_Skill::Skill& targetSkill) const;
  // Whether a stat reset would give anything back.
  bool CheckUseStatPoint() const;

  // The live HP or MP brought down to its total where it stands above it (a piece taken off, a buff ended); its
  // followers hear the lower value before this returns.
  void CapHpToTotal();
  void CapMpToTotal();
  // The battle power: each ability at its table's rate and each learned skill's worth, rounded down.
  int32_t GetBattlePoint() const;
  // `CharPower` takes the battle power of the abilities and skills now.
  void UpdateBattlePower();

  CharInfoClient CharInfo;
  Shared<CharExStats> CharExStatsData = Share(CharExStats{});  // From the start on, the very record of UserInfo.
  CharExStats CharExStatsDataTest;

  AblilityData UnitAblilityData;
  AblilityData ItemAblilityData;
  AblilityData BuffAblilityData;
  AblilityData PolyAblilityData;
  AblilityData TendTreeAblilityData;
  AblilityData BlessAblilityData;
  AblilityData CollectionAblilityData;
  // The guild store's, which it sets on each entry to the world and whenever it changes.
  AblilityData GuildAblilityData;
  AblilityData TotalAbility;
  AblilityData UnitAblilityDataTest;
  AblilityData TotalAbilityTest;

 private:
  void FillItemAbilities();
  AblilityData SumSources(const AblilityData& unit, const AblilityData& buffs) const;

  AblilityData _FlatBuffAbilities;  // BuffAblilityData without the factor shares.
};

}  // namespace farland
