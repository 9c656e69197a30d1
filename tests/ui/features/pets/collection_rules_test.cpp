/*
 * Checks the rules behind the pet collection that can be worked out without a window: the quick
 * list, the text of a chance, the reel of the draw, the automatic fill for a fusion and the bolt.
 * The functions are called directly on small made-up inputs. Chance enters in one place, the
 * filling of the reel, and there the test hands in its own source of numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "ui/features/pets/state/collection_manager.h"
#include "ui/features/pets/state/collection_shelf.h"
#include "ui/features/pets/view/collection_frame.h"
#include "ui/features/pets/view/collection_windows.h"

namespace farland {
namespace {

// The recent pets name a pet again each time it is called; the quick list shows it once, where it first stands, with
// the count of its oldest record.
TEST(CollectionRules, TheQuickListShowsEachPetOnceInItsFirstPlace) {
  const auto records = [](std::vector<PetInfo> pets) {
    std::vector<Shared<PetInfo>> shared;
    for (const PetInfo& pet : pets) shared.push_back(std::make_shared<PetInfo>(pet));
    return shared;
  };
  // Pet 7 stands first and so leads the list, but its count is 1, from its last entry, and not 3
  // from its first. Pet 5 takes 6 in the same way, so the oldest record is the one furthest back.
  const auto once = CollectionManager::OnceEach(records({{7, 3}, {5, 1}, {7, 2}, {9, 4}, {5, 6}, {7, 1}}));
  ASSERT_EQ(once.size(), 3u);
  EXPECT_EQ(once[0].PetIndex, 7);
  EXPECT_EQ(once[0].PetCount, 1);
  EXPECT_EQ(once[1].PetIndex, 5);
  EXPECT_EQ(once[1].PetCount, 6);
  EXPECT_EQ(once[2].PetIndex, 9);
  EXPECT_EQ(once[2].PetCount, 4);
  EXPECT_TRUE(CollectionManager::OnceEach({}).empty());
}

TEST(CollectionRules, ChanceIsWrittenExactlyInMillionths) {
  // A whole percent is 10'000 millionths, so 355'000 gives 35.5. Zeros at the end are dropped
  // along with a bare point, while a single millionth still shows all four places.
  const std::pair<int32_t, const char*> cases[] = {{999'999, "99.9999%"}, {500'000, "50%"}, {355'000, "35.5%"},
                                                   {1, "0.0001%"},        {0, "0%"},        {10'000, "1%"}};
  for (const auto& [millionths, text] : cases) EXPECT_EQ(ChanceText(millionths), text) << millionths;
}

// Entries are (item, unit). A chance source that walks a fixed sequence keeps the cases repeatable.
std::vector<std::pair<uint32_t, int32_t>> Group(int size, int32_t result, int resultCopies) {
  // The result's entries come last, so a long group that was merely cut to its first fifteen would
  // lose them. The other units start at 500 and cannot be taken for the result, which is 7 in
  // these tests.
  std::vector<std::pair<uint32_t, int32_t>> entries;
  for (int i = 0; i < size - resultCopies; ++i) entries.emplace_back(100 + i, 500 + i);
  for (int i = 0; i < resultCopies; ++i) entries.emplace_back(99, result);
  return entries;
}

TEST(CollectionRules, TheReelShowsFifteenAndKeepsEveryEntryOfTheResult) {
  // The fixed seed gives the same numbers in every run, so a failure can be repeated.
  std::mt19937 dice(7);
  const auto chance = [&] { return std::uniform_real_distribution<double>(0, 1)(dice); };
  const struct {
    int size, copies;
  } cases[] = {{15, 1}, {3, 1}, {40, 2}, {16, 1}};
  // The sizes stand for a full reel, one that must be filled up, one that must be cut far down and
  // one that is over by a single entry.
  for (const auto& [size, copies] : cases) {
    auto entries = Group(size, 7, copies);
    CollectionFrame::ReComposeGachaTable(entries, 7, chance);
    EXPECT_EQ(entries.size(), 15u) << size;
    // A lower bound and not an exact count, so further copies of the result may appear on the
    // reel.
    EXPECT_GE(std::ranges::count(entries, 7, &std::pair<uint32_t, int32_t>::second), copies) << size;
  }
  // With exactly fifteen entries nothing is to be changed, and their order is compared too.
  auto unchanged = Group(15, 7, 1);
  const auto before = unchanged;
  CollectionFrame::ReComposeGachaTable(unchanged, 7, chance);
  EXPECT_EQ(unchanged, before);
}

TEST(CollectionRules, TheSwapPositionIsTheFirstLaterEntryOfTheResult) {
  EXPECT_EQ(CollectionFrame::SwapPosition({7, 1, 2}, 7), 0) << "already in front, and no other copy";
  EXPECT_EQ(CollectionFrame::SwapPosition({7, 1, 7}, 7), 2) << "a later copy moves to the front";
  EXPECT_EQ(CollectionFrame::SwapPosition({1, 2, 7, 7}, 7), 2);
  // 0 is also the answer when the result is missing, so a caller cannot tell this from a result
  // that already stands in front.
  EXPECT_EQ(CollectionFrame::SwapPosition({1, 2}, 7), 0) << "not on the reel";
}

// Cells are (count, grade); every count beyond one is a spare.
TEST(CollectionRules, TheAutomaticFillTakesARunOfNeighboursOfOneGrade) {
  using Cells = std::vector<std::pair<int32_t, int32_t>>;
  // The picks are the positions of cells, one for each spare taken. Cells (3, 1) and (2, 1) have 2
  // and 1 spares, so three are met by {0, 0, 1}. In {2, 1}, {1, 1}, {3, 1} the spares also add up
  // to three, but the middle cell has none and breaks the run, so nothing is picked. A change of
  // grade breaks it too: with (3, 1) before (2, 2) and (4, 2), the run starts at cell 1.
  const struct {
    Cells cells;
    size_t needed;
    std::vector<size_t> picks;
  } cases[] = {
      {{{4, 1}}, 3, {0, 0, 0}},
      {{{3, 1}, {2, 1}}, 3, {0, 0, 1}},
      {{{2, 1}, {3, 1}}, 3, {0, 1, 1}},
      {{{2, 1}, {2, 1}, {2, 1}}, 3, {0, 1, 2}},
      {{{3, 1}}, 3, {}},
      {{{2, 1}, {1, 1}, {3, 1}}, 3, {}},
      {{{3, 1}, {2, 2}, {4, 2}}, 3, {1, 2, 2}},
      {{{5, 1}}, 4, {0, 0, 0, 0}},
      {{{4, 1}, {2, 1}}, 4, {0, 0, 0, 1}},
      {{{3, 1}, {3, 1}}, 4, {0, 0, 1, 1}},
      {{{3, 1}, {2, 1}, {2, 1}}, 4, {0, 0, 1, 2}},
      {{{2, 1}, {4, 1}}, 4, {0, 1, 1, 1}},
      {{{2, 1}, {3, 1}, {2, 1}}, 4, {0, 1, 1, 2}},
      {{{2, 1}, {2, 1}, {3, 1}}, 4, {0, 1, 2, 2}},
      {{{2, 1}, {2, 1}, {2, 1}, {2, 1}}, 4, {0, 1, 2, 3}},
  };
  for (const auto& [cells, needed, picks] : cases) {
    EXPECT_EQ(CollectionShelf::FusionPicks(cells, needed), picks) << cells.size() << " cells, " << needed;
  }
}

TEST(CollectionRules, ABoltHintsAtTheGrade) {
  // Grades 1 and 2 share bolt 0, grade 3 has bolt 1 to itself, and from grade 4 to 6 the bolt
  // stays at 2.
  const std::pair<int32_t, int32_t> cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 2}};
  for (const auto& [grade, bolt] : cases) EXPECT_EQ(CollectionFrame::ThunderOf(grade), bolt) << grade;
}

}  // namespace
}  // namespace farland
