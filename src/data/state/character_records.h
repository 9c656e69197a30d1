#pragma once

#include <cstdint>
#include <string>

#include "data/tables/table_enums.h"
#include "engine/rx/observable.h"
#include "protocol/messages/character_records.h"
#include "protocol/messages/item_records.h"

namespace farland {

// The live values of the character being played.
struct CharInfoClient {
  int32_t DBSeq = 0;
  int32_t CharType = 0;  // The unit index of its class.
  std::string CharNickName;
  Observable<int32_t> Boost;
  Observable<int32_t> CharTend;  // Negative is wicked.
  Observable<int32_t> CharLv{1};
  Observable<uint64_t> CharExp;
  Observable<int32_t> CharHp;
  Observable<int32_t> CharMp;
  Observable<int32_t> CharPower;
};

// Stat points: those the player has allocated, and the extra ones that potions and wealth give.
struct CharExStats {
  int32_t StatStr = 0, StatDex = 0, StatInt = 0, StatCon = 0, StatWis = 0, StatCha = 0;
  int32_t StatExStr = 0, StatExDex = 0, StatExInt = 0, StatExCon = 0, StatExWis = 0, StatExCha = 0;

  // The extra points survive a stat reset.
  void Clear() { StatStr = StatDex = StatInt = StatCon = StatWis = StatCha = 0; }
  // The points allocated to one of the six base stats; null for any other ability.
  int32_t* Allocated(TBL::AbilityType type) {
    switch (type) {
      case TBL::AbilityType_Str: return &StatStr;
      case TBL::AbilityType_Dex: return &StatDex;
      case TBL::AbilityType_Int: return &StatInt;
      case TBL::AbilityType_Con: return &StatCon;
      case TBL::AbilityType_Wis: return &StatWis;
      case TBL::AbilityType_Wealth: return &StatCha;
      default: return nullptr;
    }
  }
  void Copy(const CharExStats& target) { *this = target; }
};

// One entry of the account's character list.
struct CharInfo {
  int32_t m_DBSeq = 0;
  int32_t m_CharType = 0;
  int32_t m_CharLv = 1;
  uint64_t m_CharExp = 0;
  int32_t m_CharHP = 0;
  int32_t m_CharMP = 0;
  uint64_t m_Zen = 0;
  std::string m_CharNickName;
  int32_t m_InventoryCount = 0;
  int32_t m_DeleteRemainSec = 0;  // Until a pending deletion completes.

  void Init() { *this = {}; }
};

struct PolyInfo {
  int32_t PolymorphIndex = 0;
  int32_t PolymorphLevel = 0;
  int32_t PolymorphCount = 0;
};

struct PetInfo {
  int32_t PetIndex = 0;
  int32_t PetCount = 0;
};

// A slot of the quick bar and a skill's cool-down, as the login lists them.
using QuickSlotDataInfo = FarlandProtocol::QuickSlotInfoT;
using SkillTempInfo = FarlandProtocol::DBLoadSkillInfoT;

struct TendTreeInfo {
  int32_t tendAbilityIndex = 0;  // Group * 100 + level.
  int32_t tendAbilityGroup = 0;
  int8_t tendAbilityLevel = 0;
};

struct ItemCollectionRunningInfo {
  int32_t CollectionIndex = 0;
  int16_t Count_1 = 0, Count_2 = 0, Count_3 = 0, Count_4 = 0;
};

struct ItemCollectionCompleteInfo {
  int32_t CollectionIndex = 0;
  bool Reward = false;  // Taken.
};

// What others see when the player kills or dies.
struct KillDeathPerformanceInfo {
  int32_t SetKillEmoticonIndex = 0;
  int32_t SetKillGraveStoneTauntEmoticonIndex = 0;
  std::string SetKillMessage;
  bool SetKillMessageNotiFlag = false;
  int32_t SetDeathEmoticonIndex = 0;
  std::string SetDeathMessage;
  bool SetDeathMessageNotiFlag = false;
  int32_t GraveStoneEmoticonIndex = 10102107;
};

}  // namespace farland
