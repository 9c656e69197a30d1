/*
 * Copies a unit table row over the base combat values; DamgeReduce, which the row does not set,
 * keeps its value.
 */
#include "world/units/unit_stat_data.h"

#include "data/tables/groups/unit_table.h"

namespace farland {

void UnitStatData::SetDataFromTable(const TBL::FLM_Unit::UnitData& unitData) {
  AttackDistance = static_cast<float>(unitData.AtkRange);
  AttackSpeed = unitData.AtkSpeed;
  MoveSpeed = unitData.MoveSpeed;
  Damage = unitData.WeaponDmg;
  MaxHP = unitData.Hp;
  MaxMP = unitData.Mp;
}

}  // namespace farland
