/*
 * Describes skills: who may learn one, what using it costs, how long it cools down and how it
 * looks and sounds. The effect itself is not in the row, which only gives the number of an Ability
 * row in AbilltyIndex. RootObject keeps the skills keyed by Index.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Skill {

struct Skill {
  uint32_t Index = 0;
  TBL::SkillType SkillType{};
  TBL::ClassType LearnClass{};
  uint32_t LearnItemIndex = 0;
  uint8_t LevelLimit = 0;
  uint8_t SkillMaxLevel = 0;
  bool IsHide = false;
  uint8_t OrderGroup = 0;
  uint8_t Order = 0;
  std::string SkillName;  // Text key.
  std::string Icon;
  std::string SkillDes;  // Text key.
  std::vector<TBL::ItemType> RequireItemTypeList;
  TBL::ElementalType RequireElementalType{};
  bool IsActiveSkill = false;
  bool IsAuto = false;
  bool IsSlot = false;
  // Costs are signed and come in flat and Per forms for both HP and MP, so all four fields matter
  // when a cost is worked out.
  int32_t UseHp = 0;
  int32_t UseHpPer = 0;
  int32_t UseMp = 0;
  int32_t UseMpPer = 0;
  int32_t UseTend = 0;
  uint32_t UseItemIndex = 0;
  int32_t UseItemCnt = 0;
  int32_t UseFirstDelayTime = 0;
  int32_t CoolTimeGroup = 0;
  int32_t GroupCoolTime = 0;
  int32_t CoolTime = 0;
  std::string Animation;
  uint32_t AbilltyIndex = 0;  // The Ability row that it applies.
  std::string VoiceSound;
  // Refers to another skill by number, so renumbering a skill means updating the rows that lead to
  // it.
  uint32_t ViewSkillIndex = 0;  // The follow-up offered on the combo button.
  int32_t ViewTime = 0;
  std::string EffectFile;
  TBL::SkillHitType SkillHitTiming{};
  uint32_t UseCheckBuffIndex = 0;
  uint32_t UseCheckBuffOverLapCnt = 0;
  TBL::BuffGroup HaveCHeckBuffGroup{};  // A buff of this group blocks the skill.
  std::string UpgradeDes;               // Text key.
  std::string SkillTpyeIconImg;
  std::vector<TBL::GainType> Gain;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Skill";

  KeyedList<&FLM_Skill::Skill::Index> Skill;
};

}  // namespace farland::TBL::FLM_Skill
