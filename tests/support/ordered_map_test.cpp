/*
 * Checks that the map walks in insertion order, and how copies and moves treat its elements.
 */
#include "support/ordered_map.h"

namespace farland {
namespace {

using testing::ElementsAre;

TEST(OrderedMap, WalksInTheOrderOfInsertion) {
  OrderedMap<int, std::string> map{{3, "c"}, {1, "a"}, {2, "b"}};
  // Overwriting keeps key 3 in first place, whereas key 1, erased and added again, goes to the
  // end.
  map.insert_or_assign(3, "C");
  map.erase(1);
  map[1] = "A";
  EXPECT_THAT(map.Values(), ElementsAre("C", "b", "A"));
  EXPECT_THROW(map.at(9), AbsentError);
}

TEST(OrderedMap, CopiesAreIndependentAndReferencesSurviveAMove) {
  OrderedMap<std::pair<int, int>, int> map;
  int& value = map[{1, 2}];
  auto copy = map;
  auto moved = std::move(map);
  // Written through a reference taken before the move, so the element itself must not have been
  // relocated.
  value = 5;
  EXPECT_EQ(moved.at({1, 2}), 5);
  EXPECT_EQ(copy.at({1, 2}), 0);
  copy.erase(std::pair(1, 2));
  EXPECT_TRUE(moved.contains({1, 2}));
}

}  // namespace
}  // namespace farland
