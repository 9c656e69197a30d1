/*
 * Holds the pet tables as plain rows for stats, growth, skill options, fusion and adventures,
 * gathered under one root. Rows refer to each other by number: a `Pet` carries `PetDataIndex` and
 * `SkillOptionGroup`, not the rows themselves, and these types do not check that a target exists.
 * Some lists are keyed by one member; the rest are plain row lists.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Pet {

struct PetData {
  uint32_t Index = 0;
  uint8_t Grade = 0;
  int32_t Hp = 0;
  int32_t Mp = 0;
  int32_t Hit = 0;
  int32_t Critical = 0;
  int32_t Defence = 0;
  int32_t MagicDefence = 0;
  int32_t AtkSpeed = 0;
  int32_t HpRecovery = 0;
  int32_t MpRecovery = 0;
  int32_t FireDmg = 0;
  int32_t WaterDmg = 0;
  int32_t WindDmg = 0;
  int32_t EarthDmg = 0;
  int32_t FireResist = 0;
  int32_t WaterResist = 0;
  int32_t WindResist = 0;
  int32_t EarthResist = 0;
};

struct PetSkillEnchant {
  uint32_t ItemIndex = 0;
  uint32_t PetGrade = 0;
  uint32_t CostItemIndex = 0;
  uint32_t CostItemCnt = 0;
  uint32_t PetSKillOptionIndex = 0;
};

// Tied to both an adventure and a pet, so neither number alone is enough to pick a row.
struct PetAdventureUnit {
  uint32_t AdventureIndex = 0;
  uint32_t PetIndex = 0;
  uint32_t Hp = 0;
  uint32_t Atk = 0;
  uint32_t PetExp = 0;
};

struct PetSkillOption {
  uint32_t Index = 0;
  uint32_t PetGrade = 0;
  uint32_t Percent = 0;
  uint32_t ApplyAbilityIndex = 0;
};

// Growth of one grade at one level. A lookup has to match both fields: grade 2 at level 3 and
// grade 3 at level 3 are different rows.
struct PetExp {
  uint32_t Grade = 0;
  int32_t Level = 0;
  uint32_t NextExp = 0;
  uint32_t NeedExp = 0;
  uint32_t HP = 0;
  uint32_t Atk = 0;
  uint32_t PetHuntBonus = 0;
  uint32_t PetComposeBonus = 0;
};

// A fusion recipe.
struct PetCombine {
  uint32_t Index = 0;
  TBL::ItemType ItemType{};
  // Signed here but unsigned in `PetExp`. A direct comparison converts to unsigned, so -1 would
  // compare as 4294967295.
  int32_t Grade = 0;
  std::vector<uint32_t> PetIndexList;  // A single entry marks the grade's random recipe.
  uint32_t GachaIndex = 0;
  uint32_t CostItemIndex = 0;
  uint32_t CostItemCnt = 0;
  uint32_t PetCombinePoint = 0;
};

struct PetAdventure {
  uint32_t Map = 0;
  TBL::ItemType ItemType{};
  uint32_t CostTime = 0;
  std::vector<uint32_t> PetIndex;
  uint32_t DropGroup = 0;
};

struct Pet {
  uint32_t Index = 0;
  int32_t Order = 0;
  std::string TabName;
  // Eight bits wide: 256 would wrap to 0, and a standard stream prints it as a character unless it
  // is widened first.
  uint8_t Grade = 0;
  std::string AniControllerFileName;
  std::string UnitNameLocale;
  std::string PetUnitImg;
  uint32_t PetDataIndex = 0;
  uint32_t ApplyAbilityIndex = 0;
  std::string SpawnEffect;
  std::string DeathEffect;
  bool IsView = false;  // Part of the player's collection.
  float SizeX = 0;
  float SizeY = 0;
  uint32_t SkillOptionGroup = 0;
};

struct PetCombinePointReward {
  uint32_t NeedPetCombinePoint = 0;
  std::vector<std::string> GetItem;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Pet";

  KeyedList<&FLM_Pet::PetData::Index> PetData;
  KeyedList<&FLM_Pet::PetSkillEnchant::ItemIndex> PetSkillEnchant;
  RowList<FLM_Pet::PetAdventureUnit> PetAdventureUnit;
  RowList<FLM_Pet::PetSkillOption> PetSkillOption;
  RowList<FLM_Pet::PetExp> PetExp;
  KeyedList<&FLM_Pet::PetCombine::Index> PetCombine;
  RowList<FLM_Pet::PetAdventure> PetAdventure;
  KeyedList<&FLM_Pet::Pet::Index> Pet;
  // The point threshold is itself the key, so changing a threshold also changes how its row is
  // looked up.
  KeyedList<&FLM_Pet::PetCombinePointReward::NeedPetCombinePoint> PetCombinePointReward;
};

}  // namespace farland::TBL::FLM_Pet
