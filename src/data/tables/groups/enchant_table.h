#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Enchant {

// The element values that a scroll gives a weapon at one level.
struct AttributeEnchant {
  uint32_t EnchantScrollIndex = 0;
  uint32_t EnchantLevel = 0;
  int32_t WeaponeWind = 0;
  int32_t WeaponeWater = 0;
  int32_t WeaponeEarth = 0;
  int32_t WeaponeFire = 0;
  int32_t WeaponeLight = 0;
  int32_t WeaponeDark = 0;
  int32_t WeaponePoison = 0;
};

// Protection against losing an item to a failed enchant.
struct Destruction {
  TBL::ItemType ItemType{};
  uint32_t ItemGrade = 0;
  uint32_t EnchantLevel = 0;  // The item's current level.
  uint32_t ItemCost = 0;
  uint32_t AttributeEnchantLevel = 0;
  uint32_t AttributeItemCost = 0;
  uint32_t PreventItem = 0;
  uint32_t PreventCost = 0;
};

// One attempt with one scroll on one kind of item. Chances are out of 1,000,000.
struct EnchantPercent {
  uint32_t EnchantScrollIndex = 0;
  uint32_t EnchantLevel = 0;  // The level to be reached.
  TBL::ItemType EnchanItemType{};
  int32_t SuccessPer = 0;
  int32_t FailPer = 0;
  int32_t DestructionPer = 0;
  uint32_t ZenCost = 0;
  bool IsWorldMsg = false;
  std::vector<std::string> SuccessEnchantLevelUpPer;
};

// The bonus of one enchant level. Its `Index` is the item's `MainEnchantIndex` plus the level.
struct Enchant {
  uint32_t Index = 0;
  uint32_t EnchantLevel = 0;
  int32_t Hp = 0;
  int32_t Mp = 0;
  int32_t NearDmg = 0;
  int32_t RangeDmg = 0;
  int32_t MagicDmg = 0;
  int32_t AddDmg = 0;
  int32_t MagicBonus = 0;
  int32_t Sp = 0;
  int32_t RandomDmg = 0;
  int32_t WeaponHit = 0;
  int32_t Defence = 0;
  int32_t MagicDefence = 0;
  int32_t EvadeNear = 0;
  int32_t EvadeRange = 0;
  int32_t Str = 0;
  int32_t Int = 0;
  int32_t Dex = 0;
  int32_t Con = 0;
  int32_t Wis = 0;
  int32_t ReduceDmg = 0;
  int32_t PotionHpRecoveryPer = 0;
  int32_t PotionHpRecovery = 0;
  int32_t StunTolerance = 0;
  int32_t PoisonTolerance = 0;
  int32_t SleepTolerance = 0;
  int32_t ParalysisTolerance = 0;
  int32_t FrozenTolerance = 0;
  int32_t HoldTolerance = 0;
  int32_t StoneTolerance = 0;
  int32_t DarkTolerance = 0;
  int32_t SilenceTolerance = 0;
  int32_t PVPNearDmg = 0;
  int32_t PVPRangeDmg = 0;
  int32_t PVPMagicDmg = 0;
  int32_t PVPEvadeNear = 0;
  int32_t PVPEvadeRange = 0;
  int32_t PVPReduceDmg = 0;
  int32_t Hit = 0;
  int32_t NearHit = 0;
  int32_t RangeHit = 0;
  int32_t MagicHit = 0;
  int32_t MoveSpeed = 0;
  int32_t AtkSpeed = 0;
  int32_t Critical = 0;
  int32_t CriticalDmg = 0;
  int32_t CriticalDmgReduce = 0;
  int32_t CriticalResist = 0;
  int32_t AddExp = 0;
  int32_t AddZen = 0;
  int32_t Weight = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Enchant";

  RowList<FLM_Enchant::AttributeEnchant> AttributeEnchant;
  RowList<FLM_Enchant::Destruction> Destruction;
  RowList<FLM_Enchant::EnchantPercent> EnchantPercent;
  KeyedList<&FLM_Enchant::Enchant::Index> Enchant;
};

}  // namespace farland::TBL::FLM_Enchant
