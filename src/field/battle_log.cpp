/*
 * Keeps the lines of the battle log and a list of running buffs, one line per ability index.
 * Battle lines are only appended, while buff lines are overwritten, removed or swept. WriteBuffLog
 * updates one buff with its children, and RefreshBuffLog rebuilds the list from BuffManager, using
 * the refreshed flag to find lines that nothing has written to.
 */
#include "field/battle_log.h"

#include <algorithm>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/scene/engine.h"
#include "field/buff_manager.h"
#include "rules/classifications.h"
#include "rules/server_clock.h"

namespace farland {
namespace {

std::string Stamp() { return Helpers::LocalNow().Format("yyyy-MM-dd HH:mm:ss"); }

std::pair<std::string, Color> KindOf(TBL::BuffType type) {
  // Passive is tested first, so a type that is both passive and a debuff is shown as passive.
  if (FLM_Extentions::IsPassive(type)) return {"패시브", {0.5f, 0.5f, 0.5f, 1}};
  if (FLM_Extentions::IsDebuff(type)) return {"디버프", {1, 0, 0, 1}};
  return {"버프", {1, 0.92156863f, 0.015686275f, 1}};
}

void WriteLine(std::vector<BuffLogData>& lines, const BuffInfo::Ability& row, uint32_t parent, int32_t remainTick) {
  const auto found = std::ranges::find(lines, row.Index, &BuffLogData::applyAbilityIndex);
  // The test is kept in a variable because emplace_back may invalidate the iterator.
  const bool isNew = found == lines.end();
  (isNew ? lines.emplace_back() : *found).SettingData(isNew, row, parent, remainTick);
}

}  // namespace

void BuffLogData::SettingData(bool withTime, const BuffInfo::Ability& ability, uint32_t parentIndex,
                              int32_t remainTick) {
  applyAbilityIndex = ability.Index;
  parentAbilityIndex = parentIndex;
  std::tie(buffType, buffTypeColor) = KindOf(ability.BuffType);
  // A parent of 0 marks a root. A child shows its parent's name with a suffix; if the parent has
  // no row, the old name stays.
  if (parentIndex == 0) {
    buffName = ToLocales(ability.Name);
  } else if (const auto parent = TableManager::GetApplyAbility(parentIndex)) {
    buffName = FormatText(" {0}(자식)", ToLocales(parent->Name));
  }
  applyAbilityType = ability.ApplyAbilityType;
  abilityType = ability.AbilityType;
  abiltyValue = ability.AbilityValue;
  factorType = ability.CharFactorType;
  factorPer = ability.CharFactorPer;
  // The value is in ticks, not seconds.
  lifeTime = static_cast<float>(remainTick);
  refreshed = true;
  // The time is set only for a new line, so it tells when the buff first appeared.
  if (withTime) time = Stamp();
}

BattleLog& BattleLog::Current() { return EngineLocal<BattleLog>(); }

void BattleLog::WriteLog(BattleLogData line) {
  line.time = Stamp();
  BattleLog& log = Current();
  (line.isMyEntity ? log.LogLeftData : log.LogRightData).push_back(line);
  // The move comes last, since the side list above still needs the whole line.
  log.LogFullData.push_back(std::move(line));
}

void BattleLog::WriteBuffLog(const BuffInfo& buff) {
  const auto root = TableManager::GetApplyAbility(buff.ApplyAbilityIndex);
  if (!root) return;
  auto& lines = Current().LogBuffData;
  WriteLine(lines, *root, 0, buff.RemainTick());
  for (const int32_t child : buff.ChildBuffList) {
    // Children get the remaining ticks of the whole buff.
    if (const auto row = TableManager::GetApplyAbility(child)) WriteLine(lines, *row, root->Index, buff.RemainTick());
  }
  std::erase_if(lines, [&](const BuffLogData& line) {
    return line.parentAbilityIndex == root->Index &&
           std::ranges::count(buff.ChildBuffList, static_cast<int32_t>(line.applyAbilityIndex)) == 0;
  });
}

void BattleLog::WriteBuffLog_BuffDeleted(uint32_t ablityIndex) {
  // Only the line with this index goes; its children are left to their own deletion or to
  // RefreshBuffLog.
  std::erase_if(Current().LogBuffData, [&](const BuffLogData& line) { return line.applyAbilityIndex == ablityIndex; });
}

void BattleLog::RefreshBuffLog() {
  auto& lines = Current().LogBuffData;
  // Lines are unmarked first, and writing marks them again. Whatever stays unmarked is erased,
  // which is every line if there is no BuffManager.
  for (BuffLogData& line : lines) line.refreshed = false;
  if (const auto buffs = BuffManager::Instance()) {
    for (const auto& buff : buffs->BuffInfoDictionary().Values()) WriteBuffLog(*buff);
  }
  std::erase_if(lines, [](const BuffLogData& line) { return !line.refreshed; });
}

}  // namespace farland
