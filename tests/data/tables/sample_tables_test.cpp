/*
 * Checks the sample game's tables against one another after a full load: text keys named by error
 * codes, items and units must resolve, and each class on offer needs its growth rows, starting
 * items and a weapon animation. The fixture loads the tables again for each test, which then reads
 * them through TableManager and the group roots.
 */
#include "tests/data/tables/sample_tables.h"

#include <gtest/gtest.h>

#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_text.h"
#include "engine/scene/engine.h"
#include "protocol/messages/enums.h"

namespace farland {
namespace {

using namespace TBL;

class SampleTablesTest : public testing::Test {
 protected:
  SampleTablesTest() { LoadSampleTables(); }

  Engine _Engine;
};

TEST_F(SampleTablesTest, EveryRefusalItemAndUnitHasAText) {
  for (const ErrorCode code : EnumValues<ErrorCode>()) {
    if (code != ErrorCode::MAX_) EXPECT_TRUE(TableManager::GetLocale(EnumName(code))) << EnumName(code);
  }
  for (const auto& item : FLM_Item::RootObject::root().Item) {
    EXPECT_TRUE(TableManager::GetLocale(item.NameLocale)) << item.Index;
    // Items start at 10,000,000 and units stay below it, so an index alone tells the two apart.
    EXPECT_GE(item.Index, 10'000'000);
  }
  for (const auto& unit : FLM_Unit::RootObject::root().Unit) {
    EXPECT_TRUE(TableManager::GetLocale(unit.Name)) << unit.Index;
    EXPECT_LT(unit.Index, 10'000'000);
  }
}

TEST_F(SampleTablesTest, EveryClassCanBePlayedToTheHighestLevel) {
  const int32_t maxLevel = TableManager::Vars()->Character_MaxLevel;
  EXPECT_EQ(TableManager::GetLV(UINT64_MAX), maxLevel);
  // Without this count an empty list would let the loop pass with nothing checked.
  ASSERT_EQ(FLM_Unit::RootObject::root().CharacterCreate.size(), 6);
  for (const auto& offered : FLM_Unit::RootObject::root().CharacterCreate) {
    const uint32_t unit = offered.UnitIndex;
    SCOPED_TRACE(unit);
    EXPECT_TRUE(TableManager::GetUnitData(unit));
    // Growth rows are keyed unit * 100 + level, so unit 12 at level 3 needs row 1203.
    for (int level = 1; level <= maxLevel; ++level) EXPECT_TRUE(TableManager::GetGrowthLevel(unit * 100 + level));

    const auto start = TableManager::GetDefaultUnitItem(static_cast<int>(TableManager::GetClassTypeByUnitIndex(unit)));
    for (const ItemEntry& entry : ParseItemEntries(start->ItemId)) EXPECT_TRUE(TableManager::GetItem(entry.Index));
    const ItemType weapon = TableManager::GetItemType(ParseItemEntries(start->EquipItemId).at(0).Index);
    EXPECT_TRUE(TableManager::GetResourceAni(TableManager::GetUnit(unit)->ResourceIndex, weapon));
  }
}

}  // namespace
}  // namespace farland
