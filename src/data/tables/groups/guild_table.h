#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Guild {

struct GuildLevel {
  uint32_t Level = 0;
  uint32_t MemberLimit = 0;
  uint32_t EnemyListCnt = 0;
  uint32_t NextExp = 0;  // The points at which this level begins.
  uint32_t NeedExp = 0;  // 0 at the top level.
  uint32_t GiveSkillPoint = 0;
};

// The reward for a number of attending members.
struct GuildAttendance {
  uint32_t GuildJoin = 0;
  uint32_t ContributePoint = 0;
  std::vector<std::string> RewardID;  // Item entries.
  uint32_t MailIndex = 0;
};

struct GuildSkill {
  uint32_t Index = 0;
  std::string SkillName;  // Text key.
  std::string SkillDes;   // Text key.
  uint32_t PointMin = 0;  // Points to be spent in the previous group first.
  uint32_t NeedPoint = 0;
  TBL::GuildSkillGroup Group{};
  std::string GroupName;  // Text key.
  uint32_t Order = 0;
  std::string Icon;
  TBL::AbilityType AbilityType{};
  uint32_t AbilityValue = 0;
};

// An emblem.
struct GuildMark {
  uint32_t Index = 0;
  uint32_t UnlockLevel = 0;
  uint32_t Order = 0;
  std::string Icon;
};

struct GuildDonate {
  uint32_t Index = 0;
  std::string ImgName;
  std::vector<std::string> DonateItem;  // Item entries.
  std::vector<std::string> GetItem;     // Item entries.
  uint32_t GetGuildExp = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Guild";

  KeyedList<&FLM_Guild::GuildLevel::Level> GuildLevel;
  KeyedList<&FLM_Guild::GuildAttendance::GuildJoin> GuildAttendance;
  KeyedList<&FLM_Guild::GuildSkill::Index> GuildSkill;
  KeyedList<&FLM_Guild::GuildMark::Index> GuildMark;
  KeyedList<&FLM_Guild::GuildDonate::Index> GuildDonate;
};

}  // namespace farland::TBL::FLM_Guild
