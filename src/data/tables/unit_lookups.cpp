/*
 * Looks up rows for units, growth, animations, icons, sounds and bullets in the static tables,
 * each reached through its own RootObject::root(). Most lookups are one Find by key, and the
 * Checked row they return has to be tested before use. A few turn a missing row into a plain
 * default instead, such as 0 or ClassType_None, so their callers need no test.
 */
#include <algorithm>

#include "data/tables/groups/bullet_table.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "support/strings.h"

namespace farland {

using namespace TBL;

namespace {

// The stat is a position in the list, not a key, and a stat past the end takes the last row: with
// 100 rows, a stat of 250 reads row 99. Only the upper end is clamped; a negative stat reaches At
// unchanged, and an empty list makes it -1.
template <class Row>
Checked<const Row> GrowthRow(const RowList<Row>& rows, int64_t stat) {
  return rows.At(std::min(stat, std::ssize(rows) - 1));
}

// Animation keys are put together from decimal digits.
Checked<const FLM_Resource::Ani> AniByDigits(std::string_view digits) {
  // Digits that do not parse as a uint32_t give a null row, just as an unknown key does.
  const std::optional<uint32_t> key = ParseNumber<uint32_t>(digits);
  return key ? FLM_Resource::RootObject::root().Ani.Find(*key) : nullptr;
}

}  // namespace

Checked<const FLM_Exp::Exp> TableManager::GetExp(int64_t level) { return FLM_Exp::RootObject::root().Exp.Find(level); }

// Walks the rows in table order, so they must ascend by NextExp. With NextExp 100 at level 1 and
// 300 at level 2, 99 gives 1 and 100 already gives 2. Experience beyond the last row gives the
// last row's level; an empty table gives 0.
uint32_t TableManager::GetLV(uint64_t exp) {
  uint32_t level = 0;
  for (const auto& row : FLM_Exp::RootObject::root().Exp) {
    level = row.Index;
    if (row.NextExp > exp) break;
  }
  return level;
}

Checked<const FLM_Exp::GrowthbyStr> TableManager::GetGrowthbyStr(int64_t stat) {
  return GrowthRow(FLM_Exp::RootObject::root().GrowthbyStr, stat);
}

Checked<const FLM_Exp::GrowthbyDex> TableManager::GetGrowthbyDex(int64_t stat) {
  return GrowthRow(FLM_Exp::RootObject::root().GrowthbyDex, stat);
}

Checked<const FLM_Exp::GrowthbyInt> TableManager::GetGrowthbyInt(int64_t stat) {
  return GrowthRow(FLM_Exp::RootObject::root().GrowthbyInt, stat);
}

Checked<const FLM_Exp::GrowthbyCon> TableManager::GetGrowthbyCon(int64_t stat) {
  return GrowthRow(FLM_Exp::RootObject::root().GrowthbyCon, stat);
}

Checked<const FLM_Exp::GrowthbyWis> TableManager::GetGrowthbyWis(int64_t stat) {
  return GrowthRow(FLM_Exp::RootObject::root().GrowthbyWis, stat);
}

Checked<const FLM_Exp::GrowthbyWealth> TableManager::GetGrowthbyWealth(int64_t stat) {
  return GrowthRow(FLM_Exp::RootObject::root().GrowthbyWealth, stat);
}

// Searched by key, unlike the stat tables above, so a key past the last row is not brought back to
// it.
Checked<const FLM_Exp::GrowthLevel> TableManager::GetGrowthLevel(int64_t key) {
  return FLM_Exp::RootObject::root().GrowthLevel.Find(key);
}

Checked<const FLM_Unit::Unit> TableManager::GetUnit(int64_t key) { return FLM_Unit::RootObject::root().Unit.Find(key); }

Checked<const FLM_Unit::UnitData> TableManager::GetUnitData(int64_t key) {
  return FLM_Unit::RootObject::root().UnitData.Find(key);
}

Checked<const FLM_Unit::CharacterCreate> TableManager::GetUnitCreate(int64_t unitIndex) {
  return FLM_Unit::RootObject::root().CharacterCreate.Find(unitIndex);
}

Checked<const FLM_Unit::DefaultClassStat> TableManager::GetDefaultClassStat(int64_t unitIndex) {
  return FLM_Unit::RootObject::root().DefaultClassStat.Find(unitIndex);
}

// The table is keyed by unit, so a class has to be searched for. 0 means that no row has the
// class.
uint32_t TableManager::GetDefaultClassIndex(ClassType classType) {
  const auto found =
      FLM_Unit::RootObject::root().DefaultClassStat.First([&](const auto& row) { return row.ClassType == classType; });
  return found ? found->UnitIndex : 0;
}

ClassType TableManager::GetClassTypeByUnitIndex(int64_t unitIndex) {
  const auto stats = GetDefaultClassStat(unitIndex);
  return stats ? stats->ClassType : ClassType_None;
}

Checked<const FLM_Unit::NpcTalk> TableManager::GetNPCTalk(int64_t talkIndex) {
  return FLM_Unit::RootObject::root().NpcTalk.Find(talkIndex);
}

// Matches the group, not a row's own key, so one index can give several rows or none.
Rows<FLM_Unit::Speak> TableManager::GetSpeakList(int64_t speakIndex) {
  return FLM_Unit::RootObject::root().Speak.Where([&](const auto& row) { return row.GroupId == speakIndex; });
}

// The weapon is padded to two digits to keep keys apart: unit 12 with weapon 3 gives 1203 and unit
// 1 with weapon 23 gives 123, where unpadded both would be 123.
Checked<const FLM_Resource::Ani> TableManager::GetResourceAni(int64_t unitIndex, ItemType weapon) {
  return AniByDigits(fmt::format("{}{:02}", unitIndex, static_cast<int32_t>(weapon)));
}

// Unit 7 gives the key 60700.
Checked<const FLM_Resource::Ani> TableManager::GetResourcePetAni(int64_t unitIndex) {
  return AniByDigits(fmt::format("60{}00", unitIndex));
}

// The file name is written even when this returns false: it is then the enum's name.
bool TableManager::GetUnitIcon(UnitType unitType, std::string& fileName) {
  const auto icon = FLM_Resource::RootObject::root().IconImgNpc.Find(unitType);
  fileName = icon ? icon->FileName : EnumName(unitType);
  return static_cast<bool>(icon);
}

Checked<const FLM_Resource::Sound> TableManager::GetSound(std::string_view key) {
  return FLM_Resource::RootObject::root().Sound.Find(key);
}

Checked<const FLM_Bullet::Bullet> TableManager::GetBullet(int64_t bulletIndex) {
  return FLM_Bullet::RootObject::root().Bullet.Find(bulletIndex);
}

// 0 stands for a missing bullet as well as for a row whose speed is 0.
int32_t TableManager::GetRemoteSpeed(int64_t bulletIndex) {
  const auto bullet = GetBullet(bulletIndex);
  return bullet ? bullet->Speed : 0;
}

}  // namespace farland
