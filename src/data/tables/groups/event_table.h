#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Event {

// An event as the event window lists it. The server says when it runs.
struct EventControl {
  uint32_t Index = 0;
  TBL::EventMainType EventMainType{};
  TBL::EventSubType EventSubType{};
  std::string NameLocale;
  std::string DesLocale;
  std::string BannerBgImg;
  std::string BgImg;
  uint32_t WebPageIndex_kr = 0;
  uint32_t WebPageIndex_en = 0;
  uint32_t WebPageIndex_th = 0;
  bool IsPremiumBtn = false;
  std::string PremiumBtnName;   // Text key.
  std::string PremiumPopupDes;  // Text key.
  uint32_t PremiumIndex = 0;
  uint32_t PremiumCost = 0;
  bool IsTipBtn = false;
  std::string TipDes;  // Text key.
  bool IsEventQuestBtn = false;
  uint32_t EventQuest = 0;       // An EventQuestGroup.
  std::string AutoQuestBtnName;  // Text key.
  bool IsUseEventItem = false;
  uint32_t EventItemIndex = 0;
  bool IsEndDayView = false;
  uint32_t PremiumHotdealText = 0;
};

// One day of the daily attendance.
struct Attendance {
  uint32_t id = 0;
  uint32_t AttendanceGroup = 0;
  uint32_t MinLevel = 0;
  uint32_t MaxLevel = 0;  // Exclusive.
  uint32_t AttendanceCount = 0;
  std::vector<std::string> RewardItem;  // Item entries.
};

// One day of an event's attendance.
struct EventAttendance {
  uint32_t Index = 0;
  uint32_t EventControlIndex = 0;
  uint32_t AttendanceCount = 0;
  std::vector<std::string> BaseRewardList;     // Item entries.
  std::vector<std::string> PremiumRewardList;  // Item entries.
};

struct Bingo {
  uint32_t Index = 0;
  uint32_t EventControlIndex = 0;
  uint32_t Order = 0;
  std::vector<uint32_t> LineNumList;
  std::vector<std::string> RewardItem;  // Item entries.
};

struct MaxLine {
  uint32_t Index = 0;
  uint32_t EventControlIndex = 0;
  uint32_t Order = 0;
  uint32_t NeedEventItem = 0;
  uint32_t NeedValue = 0;
  std::vector<std::string> RewardItem;         // Item entries.
  std::vector<std::string> PremiumRewardItem;  // Item entries.
};

struct Dice {
  uint32_t Index = 0;
  uint32_t EventControlIndex = 0;
  uint32_t DiceNum = 0;
  std::vector<std::string> RewardItem;  // Item entries.
};

// One step of a reward for time spent online.
struct EventTimeReward {
  uint32_t Index = 0;
  uint32_t EventControlIndex = 0;
  uint32_t Order = 0;
  uint32_t Time = 0;                        // Seconds online.
  std::vector<std::string> BaseRewardList;  // Item entries.
};

// One quest of a quest event.
struct EventQuest {
  uint32_t Index = 0;
  uint32_t EventControlIndex = 0;
  uint32_t EventQuestGroup = 0;
  uint32_t Order = 0;
  uint32_t QuestIndex = 0;
};

// What a buff, drop or bonus event grants. `Index` is the event's.
struct NormalEvent {
  uint32_t Index = 0;
  TBL::EventSubType EventType{};
  uint32_t EventControlIndex = 0;
  uint32_t ApplyAbilityIndex = 0;
  std::vector<TBL::ModeType> ApplyStageMode;
  std::vector<TBL::UnitType> ApplyUnitType;
  std::vector<TBL::SpeciesType> ApplySpeciesType;
  std::vector<std::string> AddDropItem;  // Item entries.
  TBL::AbilityType AbilityType1{};
  uint32_t AbilityValue1 = 0;
  TBL::AbilityType AbilityType2{};
  uint32_t AbilityValue2 = 0;
  TBL::AbilityType AbilityType3{};
  uint32_t AbilityValue3 = 0;
  TBL::AbilityType AbilityType4{};
  uint32_t AbilityValue4 = 0;
  TBL::AbilityType AbilityType5{};
  uint32_t AbilityValue5 = 0;
  TBL::AbilityType AbilityType6{};
  uint32_t AbilityValue6 = 0;
};

// A reward announced at a set hour.
struct Push {
  uint32_t Index = 0;
  uint32_t PushTime = 0;                // Hour of the day.
  uint32_t KeepTime = 0;                // Seconds.
  std::vector<std::string> RewardItem;  // Item entries.
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Event";

  KeyedList<&FLM_Event::EventControl::Index> EventControl;
  KeyedList<&FLM_Event::Attendance::id> Attendance;
  KeyedList<&FLM_Event::EventAttendance::Index> EventAttendance;
  KeyedList<&FLM_Event::Bingo::Index> Bingo;
  KeyedList<&FLM_Event::MaxLine::Index> MaxLine;
  KeyedList<&FLM_Event::Dice::Index> Dice;
  KeyedList<&FLM_Event::EventTimeReward::Index> EventTimeReward;
  RowList<FLM_Event::EventQuest> EventQuest;
  KeyedList<&FLM_Event::NormalEvent::Index> NormalEvent;
  KeyedList<&FLM_Event::Push::Index> Push;
};

}  // namespace farland::TBL::FLM_Event
