#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Quest {

// One entry of the story book.
struct QuestMainDes {
  uint32_t Index = 0;
  bool IsRoot = false;
  uint32_t TitleList = 0;
  std::string TitleLocale;
  std::string DesFile;
  std::vector<uint32_t> OpenQuestIndex;
};

// A quest of any kind: story, side, achievement, mission or event.
struct Quest {
  uint32_t Index = 0;
  uint8_t IssueLevel = 0;
  bool IsRootQuest = false;
  std::vector<uint32_t> IssueQuestIndex;  // Its predecessors; [0] for the first of a chain.
  TBL::TendType IssueTendType{};
  uint8_t Order = 0;
  uint32_t Group = 0;  // For a mission, its board's QuestGroupId.
  TBL::QuestType QuestType{};
  TBL::ResetTimeType ResetTimeType{};
  TBL::ChallengeType ChallengeType{};
  TBL::UnitType UnitType{};
  TBL::SpeciesType SpeciesType{};
  TBL::EnemyGroupType EnemyGroupType{};
  TBL::ItemType ItemType{};
  TBL::ItemUseType ItemUseType{};
  std::vector<TBL::ItemType> EnchantItemType;
  TBL::ShopType ShopType{};
  TBL::ModeType ModeType{};
  uint32_t ShopIndex = 0;
  uint32_t ItemIndex = 0;
  uint32_t Enchant = 0;
  uint32_t UnitIndex = 0;
  uint32_t StageIndex = 0;
  uint32_t SkillIndex = 0;
  uint32_t PetIndex = 0;
  uint32_t PolyIndex = 0;
  uint32_t ItemGrade = 0;
  TBL::QuestType CheckQuestType{};
  bool IsPer = false;
  uint32_t ChallengeValue = 0;
  uint8_t UnitKillPer = 0;
  std::string UnitKillLocale;
  std::string QuestName;    // Text key.
  std::string QuestDes;     // Text key.
  std::string QuestSubDes;  // Text key.
  uint32_t RewardGuildExp = 0;
  uint32_t RewardExp = 0;
  std::vector<std::string> RewardItem;  // Item entries.
  uint32_t StartTalkIndex = 0;
  uint32_t EndTalkIndex = 0;
  std::vector<uint32_t> NextQuestIndex;
  TBL::TeleportType TeleportType{};
  uint32_t TeleportTypeValue = 0;  // A Teleport row.
  uint32_t AutoMoveTeleportIndex = 0;
  bool IsIssuePopUp = false;
  uint32_t SubGuideIndex = 0;
  bool IsSecret = false;
  uint32_t StartDirectingIndex = 0;
  uint32_t MiddleDirectingIndex = 0;
  uint32_t EndDirectingIndex = 0;
  uint32_t SaveTeleport = 0;
  uint32_t PreDirectingIndex = 0;
  std::vector<TBL::FilterLocationType> FilterLocationType;
  std::vector<TBL::FilterRewardType> FilterRewardType;
  uint32_t GuideViewIndex = 0;
  std::string GuideViewName;
};

// One line of a quest's talk.
struct Talk {
  uint32_t Index = 0;
  TBL::TalkType TalkType{};
  bool IsShader = false;
  std::string NameLocale;
  std::string NpcImgFile;
  std::string BgImgFile;
  bool IsSkip = false;
  std::string TalkLocal_Npc;
  std::string TalkLocal_Fighter;
  std::string TalkLocal_Gunner;
  std::string TalkLocal_Dancer;
  std::string TalkLocal_Doctor;
  std::string TalkLocal_Police;
  std::string TalkLocal_Engineer;
  bool IsControlBlock = false;
  uint32_t NextIndex = 0;  // 0 ends the talk.
  std::string GuideIndex;
};

// A quest's place in a group that missions draw from. A quest is in one group at most.
struct QuestGroup {
  int32_t Group = 0;
  int32_t Rate = 0;
  int32_t QuestIndex = 0;
};

// A mission board.
struct Mission {
  uint32_t Index = 0;
  TBL::MissionTabType MainTab{};
  TBL::MissionTabType SubTab{};
  TBL::QuestType QuestType{};
  TBL::ResetTimeType ResetTimeType{};
  uint32_t GuildLevel = 0;
  uint32_t MinUserLv = 0;
  uint32_t MaxUserLv = 0;
  uint32_t QuestGroupId = 0;
  uint32_t QuestListCnt = 0;
  uint32_t LimitCheckCnt = 0;
  uint32_t DayLimitCnt = 0;
  std::vector<std::string> ResetCost;  // Item entries.
  uint32_t CompleteQuestId = 0;
  bool IsUse = false;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Quest";

  KeyedList<&FLM_Quest::QuestMainDes::Index> QuestMainDes;
  KeyedList<&FLM_Quest::Quest::Index> Quest;
  KeyedList<&FLM_Quest::Talk::Index> Talk;
  KeyedList<&FLM_Quest::QuestGroup::QuestIndex> QuestGroup;
  KeyedList<&FLM_Quest::Mission::Index> Mission;
};

}  // namespace farland::TBL::FLM_Quest
