#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/state/buff_info.h"
#include "engine/scene/geometry.h"
#include "rules/damage_types.h"

namespace farland {

// One blow.
struct BattleLogData {
  bool isMyEntity = false;
  int32_t logKind = 0;
  std::string attackerNick;
  std::string targetNick;
  bool isPlayer = false;
  int32_t beforeHP = 0, nowHP = 0, damageHP = 0;
  int32_t beforeMP = 0, nowMP = 0, damageMP = 0;
  DamageType dmgType{};
  std::string time;
};

// A held buff, or one of its children.
struct BuffLogData {
  void SettingData(bool withTime, const BuffInfo::Ability& ability, uint32_t parentIndex, int32_t remainTick);

  uint32_t applyAbilityIndex = 0;
  uint32_t parentAbilityIndex = 0;  // 0 unless it is a child.
  std::string buffType;
  Color buffTypeColor;
  std::string buffName;
  TBL::ApplyAbilityType applyAbilityType{};
  TBL::AbilityType abilityType{};
  int32_t abiltyValue = 0;
  TBL::CharFactorType factorType{};
  int32_t factorPer = 0;
  float lifeTime = 0;  // Seconds left when it was last written.
  std::string time;    // When it was first written.
  bool refreshed = false;
};

// A record of blows and buffs for developers to inspect. No screen shows it, and its lists grow until cleared.
class BattleLog {
 public:
  static const BattleLog& Lines() { return Current(); }

  // Stamps the line with the time.
  static void WriteLog(BattleLogData line);
  static void ClearLeftLog() { Current().LogLeftData.clear(); }
  static void ClearRightLog() { Current().LogRightData.clear(); }
  static void ClearFullLog() { Current().LogFullData.clear(); }

  static void WriteBuffLog(const BuffInfo& buff);
  // Its children's lines stay until the next refresh.
  static void WriteBuffLog_BuffDeleted(uint32_t ablityIndex);
  // Makes the buff lines match the buffs held.
  static void RefreshBuffLog();

  std::vector<BattleLogData> LogLeftData;   // The player's own blows,
  std::vector<BattleLogData> LogRightData;  // those of others,
  std::vector<BattleLogData> LogFullData;   // and both.
  std::vector<BuffLogData> LogBuffData;

 private:
  static BattleLog& Current();
};

}  // namespace farland
