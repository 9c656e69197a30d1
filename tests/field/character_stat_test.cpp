/*
 * Adds modifiers to a stat out of their order, takes some away and changes the base, checking the
 * value after each step.
 */
#include "field/character_stat.h"

#include <gtest/gtest.h>

namespace farland {
namespace {

TEST(CharacterStatTest, ModifiersApplyInOrderAndTheValueFollowsEveryChange) {
  const int ring = 0;
  CharacterStat stat(10);
  for (const StatModifier& mod : {StatModifier{0.5f, StatModType::PercentMult},
                                  {.Value = 0.1f, .Type = StatModType::PercentAdd, .Source = &ring},
                                  {5, StatModType::Flat},
                                  {.Value = 0.2f, .Type = StatModType::PercentAdd, .Source = &ring}}) {
    stat.AddModifier(std::make_shared<StatModifier>(mod));
  }
  // 10 + 5 is 15, the two additive shares make 1.3 and give 19.5, and 1.5 times that is 29.25.
  EXPECT_EQ(stat.Value(), 29.25f);
  EXPECT_TRUE(stat.RemoveAllModifiersFromSource(&ring));
  EXPECT_EQ(stat.Value(), 22.5f);
  stat.BaseValue = 15;
  EXPECT_EQ(stat.Value(), 30);
  // An equal copy is not found, so removal goes by identity.
  EXPECT_FALSE(stat.RemoveModifier(std::make_shared<StatModifier>(*stat.StatModifiers().front())));
}

}  // namespace
}  // namespace farland
