#pragma once

#include <cstdint>

#include "data/tables/table_fwd.h"

namespace farland {

// The combat values that every unit in the world carries. Speeds are in hundredths.
struct UnitStatData {
  int32_t Damage = 0;
  int32_t MaxHP = 0;
  int32_t MaxMP = 0;
  int32_t MoveSpeed = 0;
  int32_t AttackSpeed = 0;
  float DamgeReduce = 0;
  float AttackDistance = 0;

  int32_t CurHP = 0;
  int32_t CurMP = 0;
  int32_t AddAttackSpeed = 0;
  int32_t AddMoveSpeed = 0;
  float AddAtkDistance = 0;
  int32_t AddDamage = 0;

  int32_t SumDamage() const { return Damage + AddDamage; }
  float SumSpeed() const { return static_cast<float>(MoveSpeed + AddMoveSpeed) * 0.01f; }
  float SumAttackSpeed() const { return static_cast<float>(AttackSpeed + AddAttackSpeed) * 0.01f; }
  float SumDistance() const { return AttackDistance + AddAtkDistance; }

  // The current and the additive values stay, even above a new maximum.
  void SetDataFromTable(const TBL::FLM_Unit::UnitData& unitData);
  // The base values alone.
  UnitStatData Clone() const { return {Damage, MaxHP, MaxMP, MoveSpeed, AttackSpeed, DamgeReduce, AttackDistance}; }
};

}  // namespace farland
