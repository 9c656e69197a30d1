#include <gtest/gtest.h>

#include <set>

#include "data/tables/groups/gacha_table.h"
#include "data/tables/table_set.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/features/cash_shop/view/slot_machine_system.h"

namespace farland {
namespace {

class SummonStripsTest : public SampleUiTest {};

// The sample groups hold 14 outcomes, so a strip shows each of them once behind the result.
TEST_F(SummonStripsTest, ACardsStripHoldsTheResultAndEveryOtherOutcomeOnce) {
  const std::vector<int32_t> strip = SlotMachineSystem::MakeFakeCards(305, 90001);
  ASSERT_EQ(strip.size(), 15u);
  EXPECT_EQ(strip.front(), 305);
  EXPECT_EQ(std::set(strip.begin() + 1, strip.end()).size(), 14u);
}

// A group of fewer rows is drawn through again rather than read past its end.
TEST_F(SummonStripsTest, ASmallGroupIsDrawnAgain) {
  TableSet::Current().Load("FLM_Gacha", R"({"Gacha": [{"Index": 7, "ItemIndex": 11130301, "Percent": 1},
                                                        {"Index": 7, "ItemIndex": 11130302, "Percent": 1}]})");
  const std::vector<int32_t> strip = SlotMachineSystem::MakeFakeCards(301, 7);
  EXPECT_EQ(strip.size(), 15u);
  for (size_t i = 1; i < strip.size(); ++i) EXPECT_TRUE(strip[i] == 301 || strip[i] == 302);
  EXPECT_EQ(SlotMachineSystem::MakeFakeCards(301, 8), std::vector<int32_t>{301}) << "an empty group adds nothing";
  EXPECT_EQ(SlotMachineSystem::MakeFakeCards(-1, 90001), std::vector<int32_t>{-1}) << "no result, no fakes";
}

TEST_F(SummonStripsTest, ALineOfSeveralUnitsStandsOncePerUnit) {
  const std::vector<SummonResult> one{{301, 3}};
  EXPECT_EQ(SlotMachineSystem::SummonUnits(one), (std::vector<int32_t>{301, 301, 301}));
  const std::vector<SummonResult> two{{301, 1}, {302, 2}};
  EXPECT_EQ(SlotMachineSystem::SummonUnits(two), (std::vector<int32_t>{301, 302, 302}));
  EXPECT_TRUE(SlotMachineSystem::SummonUnits({}).empty());
}

}  // namespace
}  // namespace farland
