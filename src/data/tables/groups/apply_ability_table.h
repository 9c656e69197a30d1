/*
 * Defines the ability rows that the other tables and lookups refer to by index. Rows form families
 * through RootAbilityIndex, and the lookups derive a child's number from its place in the list, so
 * row order is part of the data. References to other rows are plain numbers, which a reader must
 * resolve through the table concerned.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_ApplyAbility {

// Anything that a skill, item, form or pet does: an attack, a heal, a teleport, a buff.
struct Ability {
  // The child lookup returns 0 for no match, so a row numbered 0 could not be told from a miss.
  uint32_t Index = 0;
  // The TBL:: prefix is needed because the member has the same name as its type. The empty braces
  // start the enum at its zero value.
  TBL::HitCheckType HitCheckType{};
  TBL::ApplyAbilityType ApplyAbilityType{};
  uint32_t RootAbilityIndex = 0;  // Rows that name another row here are its children.
  // The child lookups do not read this flag; they go by RootAbilityIndex alone.
  bool IsRoot = false;
  TBL::BuffType BuffType{};
  TBL::BuffGroup BuffGroup{};
  bool IsViewIcon = false;
  bool IsPartyViewIcon = false;
  bool IsViewDes = false;
  std::string IconBg;
  std::string BuffIcon;
  std::string Name;  // Text key.
  std::string Des;   // Text key.
  uint32_t UpgradeUseBuffIndex = 0;
  TBL::BuffGroup UpgradeCheckBuffGroup{};
  uint32_t UpgradeAbilityIndex = 0;
  uint8_t UpgradeUseOverLap = 0;
  std::vector<TBL::ItemType> EquipItemType;
  bool CheckTargetFromGiver = false;
  bool IsTarget = false;
  bool IsUnit = false;
  bool IsNpc = false;
  bool IsPlayer = false;
  bool IsBossUnit = false;
  TBL::SpeciesType SpeciesType{};
  bool IsSelf = false;
  bool IsTeam = false;
  bool IsParty = false;
  bool IsGuild = false;
  bool IsAlliance = false;
  int32_t Range = 0;
  int32_t TargetLimit = 0;
  // A width of 2 spans 5 cells: two on each side and the centre.
  uint8_t ExplodeWidth = 0;  // Cells to either side of the centre.
  uint8_t ExplodeLength = 0;
  // Holds the row's number; the field of the same name in the Bullet row is text.
  uint32_t Remote = 0;  // A Bullet row.
  std::string Effect;
  TBL::AttachmentType AttachmentType{};
  std::string EffectSoundFile;
  TBL::AbilityType AbilityType{};
  int32_t AbilityValue = 0;
  int32_t FixValue = 0;
  TBL::CharFactorType CharFactorType{};
  int32_t CharFactorPer = 0;
  TBL::ElementalType ElementalType{};
  int32_t ElementalValue = 0;
  int32_t SkillSuccessPer = 0;
  uint32_t SkillSuccessPerItemIndex = 0;
  int32_t SkillSuccessPerValue = 0;
  uint8_t MaxOverLap = 0;
  TBL::LifeCntType LifeCntType{};
  uint8_t LifeCnt = 0;
  int32_t LifeTime = 0;
  int32_t TickTime = 0;
  bool IsSaveToDB = false;
  bool IsClientNTF = false;
  bool IsInvokTarget = false;
  int32_t InvokSuccessPer = 0;
  uint32_t InvokSuccessPerItemIndex = 0;
  int32_t InvokSuccessPerValue = 0;
  uint32_t InvokeAbilityIndex = 0;
  std::vector<uint32_t> CleanAbilityIndexes;
  bool IsClean = false;
  TBL::BuffDelType BuffDelType{};
  uint32_t PolyIndex = 0;
  uint32_t PetIndex = 0;
  // From here to AddInvokSuccessPerValue, lists of abilities alternate with single numbers. Each
  // number belongs to the whole list before it, not to one entry.
  std::vector<uint32_t> AddLifeCntAbilityIndex;
  int32_t AddLifeCnt = 0;
  std::vector<uint32_t> AddLifeTimeAbilityIndex;
  int32_t AddLifeTime = 0;
  std::vector<uint32_t> AddValueAbilityIndex;
  int32_t AddValue = 0;
  std::vector<uint32_t> AddCharFactorPerAbilityIndex;
  int32_t AddCharFactorPer = 0;
  std::vector<uint32_t> AddInvokSuccessPerAbilityIndex;
  int32_t AddInvokSuccessPerValue = 0;
  bool IsIgnoreWall = false;
  uint32_t DelInvokeAbilityIndex = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_ApplyAbility";

  // Keyed by Index for Find, and also walked from start to end by the child lookups. The namespace
  // in the key keeps the row type distinct from this member of the same name.
  KeyedList<&FLM_ApplyAbility::Ability::Index> Ability;
};

}  // namespace farland::TBL::FLM_ApplyAbility
