#include "ui/features/items/state/item_sources.h"

#include <gtest/gtest.h>

#include "tests/driver/sample_ui_test.h"

namespace farland {
namespace {

constexpr int32_t kSignet = 10030505, kChest = 11070101, kIngot = 11050101, kPotion = 11010101;

class ItemSourcesTest : public SampleUiTest {};

// Kind by kind, in the order of the window's tabs: a potion drops from three monsters, a merchant sells it and a
// recipe makes it.
TEST_F(ItemSourcesTest, EachKindOfSourceComesInTheOrderOfTheTabs) {
  using enum ItemSource::Kind;
  const struct {
    int32_t item;
    std::vector<ItemSource> sources;
  } cases[] = {
      {kPotion,
       {{Monster, 20001, ""},
        {Monster, 20002, ""},
        {Monster, 20003, ""},
        {Shop, 30001, ""},
        {Etc, 0, "DropInfo_Production"}}},
      {kSignet, {{Box, kChest, ""}}},
      {kChest, {{Monster, 20010, ""}, {Monster, 20011, ""}}},
      {kIngot, {{Monster, 20003, ""}}},
      {99999999, {}},
  };
  for (const auto& [item, sources] : cases) EXPECT_EQ(ItemSourcesOf(item), sources) << item;
}

}  // namespace
}  // namespace farland
