#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Unit {

// One line of an NPC's talk window.
struct NpcTalk {
  uint32_t Index = 0;
  std::string NpcImgFile;
  TBL::TendType TendType{};
  std::string TalkLocael;  // Text key.
  bool IsSkip = false;
  bool IsTalkEnd = false;
  uint32_t NextIndex = 0;  // 0 ends the talk.
};

// One speech balloon.
struct Speak {
  uint32_t GroupId = 0;
  TBL::SpeakType SpeakType{};
  uint8_t Order = 0;
  std::string Locale;
  uint32_t ReplayTime = 0;  // Seconds of extra pause afterwards.
  uint32_t NextGroupId = 0;
};

// A class on the creation screen, in screen order.
struct CharacterCreate {
  uint32_t UnitIndex = 0;
  bool IsCreate = false;
  bool IsImgDisable = false;  // Despite its name, the class is offered only when set.
  std::string ClassIconImg;
  std::string BGImgFile;
  std::string BGMFile;
  std::string ClassImgFile;
  std::string ClassName;  // Text key.
  std::string ClassDes;   // Text key.
  std::vector<std::string> EquipWeapon;
  int32_t Str = 0;
  int32_t Dex = 0;
  int32_t Int = 0;
  int32_t Con = 0;
  int32_t Wis = 0;
  std::string AutoStats;  // The name of an AbilityType member.
};

// A player unit's class and starting stats.
struct DefaultClassStat {
  uint32_t UnitIndex = 0;
  TBL::ClassType ClassType{};
  int32_t Str = 0;
  int32_t Dex = 0;
  int32_t Int = 0;
  int32_t Con = 0;
  int32_t Wis = 0;
  bool isGuildCreate = false;
};

struct UnitContributionReward {
  uint32_t Index = 0;
  uint32_t RankCnt = 0;
  std::vector<std::string> RankRewardItem;     // Item entries.
  std::vector<std::string> LastHitRewardItem;  // Item entries.
  uint32_t RankPer = 0;
  std::vector<std::string> RankPerReward;  // Item entries.
  std::vector<std::string> BaseReward;     // Item entries.
};

// A unit's fighting values. `Index` is the unit's.
struct UnitData {
  uint32_t Index = 0;
  uint32_t DropGroup = 0;
  uint32_t BoosterDropGroup = 0;
  int32_t Exp = 0;
  int32_t GuildExp = 0;
  int32_t Tend = 0;
  int32_t Hp = 0;
  int32_t Mp = 0;
  int32_t WeaponDmg = 0;
  int32_t AddDmg = 0;
  int32_t MagicDmg = 0;
  int32_t Sp = 0;
  int32_t Hit = 0;
  int32_t Critical = 0;
  int32_t Defence = 0;
  int32_t MagicDefence = 0;
  int32_t MagicHit = 0;
  int32_t AtkRange = 0;
  uint32_t Remote = 0;  // A Bullet row.
  int32_t MoveSpeed = 0;
  int32_t BattleMoveSpeed = 0;
  int32_t AtkSpeed = 0;
  int32_t CastSpeed = 0;
  int32_t HpRecovery = 0;
  int32_t MpRecovery = 0;
  int32_t FireDmg = 0;
  int32_t WaterDmg = 0;
  int32_t WindDmg = 0;
  int32_t EarthDmg = 0;
  int32_t StunTolerance = 0;
  int32_t PoisonTolerance = 0;
  int32_t SleepTolerance = 0;
  int32_t ParalysisTolerance = 0;
  int32_t FrozenTolerance = 0;
  int32_t HoldTolerance = 0;
  int32_t StoneTolerance = 0;
  int32_t DarkTolerance = 0;
  int32_t SilenceTolerance = 0;
  int32_t weakness = 0;
  uint8_t RecognitionRange = 0;
  uint8_t ReturnRange = 0;
  uint8_t NearDamagedAniRate = 0;
  uint8_t RangeDamagedAniRate = 0;
  uint8_t MagicDamagedAniRate = 0;
  bool IsViewDropInfo = false;
};

struct Unit {
  uint32_t Index = 0;
  std::string Name;  // Text key.
  TBL::UnitType UnitType{};
  TBL::SpeciesType SpeciesType{};
  TBL::EnemyGroupType EnemyGroupType{};
  std::vector<uint32_t> SkillGroup;
  uint32_t SpeakIndex = 0;  // A Speak group.
  uint32_t Spawn = 0;       // Respawn time.
  bool IsFirstAtk = false;
  std::string Grade;
  int32_t NameHeight = 0;
  float SizeX = 0;
  float SizeY = 0;
  float PosY = 0;
  uint32_t TeleportGroup = 0;
  uint32_t ResourceIndex = 0;  // The unit's part of its Ani rows' index.
  std::string TitleLocale;
  bool IsMoveStop = false;
  bool IsMiniMap = false;
  std::string MiniMapIcon;
  uint8_t RandomSpawn = 0;
  std::vector<uint32_t> IssueQuestIndex;
  uint8_t NpcTalkRange = 0;
  uint32_t WickedTalkIndex = 0;
  uint32_t KindnessTalkIndex = 0;
};

struct SingleDungeonUnit {
  uint32_t UnitIndex = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Unit";

  KeyedList<&FLM_Unit::NpcTalk::Index> NpcTalk;
  RowList<FLM_Unit::Speak> Speak;
  KeyedList<&FLM_Unit::CharacterCreate::UnitIndex> CharacterCreate;
  KeyedList<&FLM_Unit::DefaultClassStat::UnitIndex> DefaultClassStat;
  KeyedList<&FLM_Unit::UnitContributionReward::Index> UnitContributionReward;
  KeyedList<&FLM_Unit::UnitData::Index> UnitData;
  KeyedList<&FLM_Unit::Unit::Index> Unit;
  KeyedList<&FLM_Unit::SingleDungeonUnit::UnitIndex> SingleDungeonUnit;
};

}  // namespace farland::TBL::FLM_Unit
