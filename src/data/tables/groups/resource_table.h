/*
 * Describes how units, sounds and NPC icons are presented: rows name asset files, bundles, offsets
 * and timings, and RootObject groups them into three lists. Sounds are found by text key, Ani rows
 * by number and icons by unit type. A new row starts with empty strings, zeros and false.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Resource {

struct Sound {
  std::string Key;
  std::string BundleName;
  std::string SoundFile;
};

// How a unit looks and sounds with one kind of weapon. See TableManager::GetResourceAni for its `Index`.
struct Ani {
  uint32_t Index = 0;
  std::string AniControllerFileName;
  std::string UnitImageFile;
  std::string PortraitImageFileHalf;
  std::string PortraitImageFileFull;
  std::string BundleName;
  std::string SoundAttack1;
  std::string SoundAttack2;
  std::string SoundAttack3;
  std::string SoundSpecialMotion;
  std::string SoundDeath;
  std::string DeathEffect;
  std::string SoundDamaged;
  std::string DamagedEffect;
  std::string CriticalDamagedEffect;
  std::string SoundCriticalDamaged;
  std::string CriticalAttackEffect;
  std::string Attack1Effect;
  std::string Attack2Effect;
  std::string Attack3Effect;
  int32_t Offset = 0;
  int32_t DeathOffset = 0;
  uint8_t Size = 0;  // The body's size in cells.
  bool IsShadowInclusion = false;
  std::string RootEffectFile;
  float DeathKnockBack = 0;
  float DeathCriticalKnockBack = 0;
  // This rate and the next are whole numbers, so a fraction such as 12.5 cannot be held, unlike in
  // the float knock-backs above.
  int32_t NormalDeathKnockBackPer = 0;
  int32_t CriticalDeathKnockBackPer = 0;
  std::string SpawnPrefab;
  uint32_t SpawnPrefabTime = 0;  // Milliseconds.
  bool IsRun = false;
  float StepSize = 0;
  float RunStepSize = 0;
};

struct IconImgNpc {
  TBL::UnitType NpcType{};
  std::string FileName;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Resource";

  // The namespace prefix is needed because the member takes the row type's own name; the same goes
  // for the lists below.
  KeyedList<&FLM_Resource::Sound::Key> Sound;
  KeyedList<&FLM_Resource::Ani::Index> Ani;
  KeyedList<&FLM_Resource::IconImgNpc::NpcType> IconImgNpc;
};

}  // namespace farland::TBL::FLM_Resource
