#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Exp {

// What a base stat gives. These six lists are read by position, so each runs from value 0 without gaps.
struct GrowthbyStr {
  uint32_t Level = 0;
  int32_t NearDmg = 0;
  int32_t NearHit = 0;
  int32_t NearCritical = 0;
  int32_t Weight = 0;
};

struct GrowthbyDex {
  uint32_t Level = 0;
  int32_t RangeDmg = 0;
  int32_t RangeHit = 0;
  int32_t RangeCritical = 0;
  int32_t Defence = 0;
  int32_t EvadeRange = 0;
};

struct GrowthbyCon {
  uint32_t Level = 0;
  int32_t Hp = 0;
  int32_t HpRecovery = 0;
  int32_t PotionHpRecovery = 0;
  int32_t Weight = 0;
};

struct GrowthbyInt {
  uint32_t Level = 0;
  int32_t MagicDmg = 0;
  int32_t MagicHit = 0;
  int32_t MagicCritical = 0;
  int32_t MagicBonus = 0;
  int32_t ReduceMp = 0;
  int32_t MP = 0;
};

struct GrowthbyWis {
  uint32_t Level = 0;
  int32_t MP = 0;
  int32_t MpRecovery = 0;
  int32_t MagicDefence = 0;
};

struct GrowthbyWealth {
  uint32_t Level = 0;
  int32_t Hp = 0;
  int32_t Mp = 0;
  int32_t AddDmg = 0;
  int32_t Hit = 0;
  int32_t Defence = 0;
  int32_t MagicDefence = 0;
  int32_t PVPReduceDmg = 0;
  int32_t Weight = 0;
  int32_t CriticalDmg = 0;
  int32_t CriticalDmgReduce = 0;
  int32_t CriticalResist = 0;
  int32_t ReduceDmg = 0;
};

// What one class has at one level.
struct GrowthLevel {
  uint32_t key = 0;  // The class's unit index * 100 + level.
  TBL::ClassType ClassType{};
  int32_t Level = 0;
  int32_t Hp = 0;
  int32_t Mp = 0;
  int32_t NearDmg = 0;
  int32_t RangeDmg = 0;
  int32_t MagicDmg = 0;
  int32_t NearHit = 0;
  int32_t RangeHit = 0;
  int32_t MagicHit = 0;
  int32_t Defence = 0;
  int32_t MagicDefence = 0;
  int32_t EvadeNear = 0;
  int32_t EvadeRange = 0;
  int32_t HpRecovery = 0;
  int32_t MpRecovery = 0;
  int32_t Weight = 0;
};

// One character level, in ascending order.
struct Exp {
  uint32_t Index = 0;    // The level.
  uint64_t NextExp = 0;  // The total at which this level is completed.
  uint64_t DieDecreaseExp = 0;
  uint64_t NeedExp = 0;  // The part of it earned within this level.
  uint32_t BonusPoint = 0;
  uint32_t ResetBonusPoint = 0;
  uint32_t ExpRestorationCost = 0;
  uint8_t MaxStatPoint = 0;
  uint8_t MaxStatPotion = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Exp";

  KeyedList<&FLM_Exp::GrowthbyStr::Level> GrowthbyStr;
  KeyedList<&FLM_Exp::GrowthbyDex::Level> GrowthbyDex;
  KeyedList<&FLM_Exp::GrowthbyCon::Level> GrowthbyCon;
  KeyedList<&FLM_Exp::GrowthbyInt::Level> GrowthbyInt;
  KeyedList<&FLM_Exp::GrowthbyWis::Level> GrowthbyWis;
  KeyedList<&FLM_Exp::GrowthbyWealth::Level> GrowthbyWealth;
  KeyedList<&FLM_Exp::GrowthLevel::key> GrowthLevel;
  KeyedList<&FLM_Exp::Exp::Index> Exp;
};

}  // namespace farland::TBL::FLM_Exp
