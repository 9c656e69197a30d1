/*
 * Describes projectiles, keyed by the number that an ability row carries in its Remote field.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"

namespace farland::TBL::FLM_Bullet {

// The projectile of a ranged attack.
struct Bullet {
  uint32_t Index = 0;
  std::string Remote;
  int32_t Speed = 0;
  std::string HitEffect;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Bullet";

  // The namespace prefix names the row type, since this member takes the same name.
  KeyedList<&FLM_Bullet::Bullet::Index> Bullet;
};

}  // namespace farland::TBL::FLM_Bullet
