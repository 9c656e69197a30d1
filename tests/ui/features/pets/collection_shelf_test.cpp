/*
 * Checks CollectionShelf against a small fixed table of rows: its two orders, its filter, the
 * lending of spares to a fusion and the entry chosen first. Each test fills a fresh shelf with
 * pairs of index and count and reads most results back as plain indices. The steps within a test
 * build on each other, since counts stay on the shelf between calls.
 */
#include "ui/features/pets/state/collection_shelf.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace farland {
namespace {

// Rows by index: (grade, order). Index 9 has no row.
CollectionShelf Shelf() {
  // Static, so the lambda below can use it without a capture and still find it after this function
  // has returned.
  static const std::map<int32_t, CollectionShelf::Place> rows = {{1, {1, 9}},  {2, {1, 10}}, {3, {1, 3}},
                                                                 {4, {2, 10}}, {5, {1, 9}},  {6, {2, 4}}};
  return CollectionShelf([](int32_t index) -> std::optional<CollectionShelf::Place> {
    const auto found = rows.find(index);
    if (found == rows.end()) return std::nullopt;
    return found->second;
  });
}

std::vector<int32_t> Indices(const std::vector<Shared<ShelfEntry>>& entries) {
  std::vector<int32_t> indices;
  for (const auto& entry : entries) indices.push_back(entry->index);
  return indices;
}

// The list follows the rows' orders as numbers; the grid the names as text, the held entries first.
TEST(CollectionShelf, TheListAndTheGridHaveTheirOwnOrders) {
  CollectionShelf shelf = Shelf();
  shelf.Fill({{1, 2}, {2, 1}, {3, 0}, {4, 0}, {5, 3}, {9, 4}, {1, 5}});
  EXPECT_EQ(Indices(shelf.Listed()), (std::vector<int32_t>{4, 2, 1, 5, 3})) << "equal orders keep the last first";
  EXPECT_EQ(Indices(shelf.OnScreen()), (std::vector<int32_t>{1, 5, 2, 3, 4})) << "1_9 above 1_10, 0_3 above 0_10";
  EXPECT_EQ(shelf.Find(1)->count, 2) << "an index named twice counts its first record";
  EXPECT_FALSE(shelf.Find(9)) << "no row, no entry";

  // A new entry comes last in both orders until the grid is ordered again.
  EXPECT_TRUE(shelf.Gain(6).second);
  EXPECT_FALSE(shelf.Gain(4).second);
  EXPECT_EQ(Indices(shelf.Listed()).back(), 6);
  EXPECT_EQ(Indices(shelf.OnScreen()), (std::vector<int32_t>{1, 5, 2, 3, 4, 6}));
  shelf.Resort();
  // As text from the highest down: 1_9 for 1 and 5, 1_4 for the new 6, 1_10 for 2 and 4, then 0_3
  // for 3, which is not held.
  EXPECT_EQ(Indices(shelf.OnScreen()), (std::vector<int32_t>{1, 5, 6, 2, 4, 3})) << "4 is held now";
  EXPECT_FALSE(shelf.Gain(-1).first);
}

// The fusion lends the spares and gets them back; the counts stay with the entries.
TEST(CollectionShelf, TheFusionBorrowsSparesAndGivesThemBack) {
  CollectionShelf shelf = Shelf();
  shelf.Fill({{1, 3}, {2, 2}, {3, 4}, {4, 5}});
  shelf.Filter(1, SelectHaveTap::HaveOneMore);
  EXPECT_FALSE(shelf.Find(4)->shown) << "another grade";
  // Within grade 1 the list runs 2, 1, 3, and an entry offers its count less one: one spare of 2,
  // then two of 1.
  EXPECT_EQ(Indices(shelf.FusionPicks(3)), (std::vector<int32_t>{2, 1, 1})) << "from the list's first start";

  shelf.Lend(2);
  EXPECT_EQ(shelf.Find(2)->count, 1);
  EXPECT_FALSE(shelf.Find(2)->shown) << "no spare left";
  shelf.Lend(2);
  EXPECT_EQ(shelf.Find(2)->count, 1) << "a hidden entry lends nothing";
  shelf.Lend(4);
  EXPECT_EQ(shelf.Find(4)->count, 5);
  EXPECT_EQ(Indices(shelf.FusionPicks(3)), (std::vector<int32_t>{1, 1, 3}));
  // Entries 1 and 3 have 2 and 3 spares, five together, and 2 has none left, so asking for six
  // gives an empty result, not a short one.
  EXPECT_EQ(Indices(shelf.FusionPicks(6)), (std::vector<int32_t>{})) << "no run holds six";

  shelf.GiveBack(2, 1);
  EXPECT_EQ(shelf.Find(2)->count, 2);
  EXPECT_TRUE(shelf.Find(2)->shown);
  shelf.GiveBack(4, 1);
  EXPECT_FALSE(shelf.Find(4)->shown) << "the grade tab still hides it";
  // Grade 0 lets every grade through, so 4, of grade 2, shows again.
  shelf.GiveBack(4, 0);
  EXPECT_TRUE(shelf.Find(4)->shown);
}

// When nothing shown is held, the first shown entry is chosen: NotHave in grade 1 shows 2 and 1
// and gives 2. With nothing shown the choice is null, compared here as 0.
TEST(CollectionShelf, TheFirstChoiceIsTheFirstShownEntryHeld) {
  CollectionShelf shelf = Shelf();
  shelf.Fill({{1, 0}, {2, 0}, {3, 1}, {4, 1}});
  const struct {
    int32_t grade;
    SelectHaveTap have;
    int32_t chosen;
  } cases[] = {{0, SelectHaveTap::All, 4},
               {1, SelectHaveTap::All, 3},
               {1, SelectHaveTap::NotHave, 2},
               {1, SelectHaveTap::HaveOneMore, 0},
               {5, SelectHaveTap::All, 0}};
  for (const auto& [grade, have, chosen] : cases) {
    shelf.Filter(grade, have);
    const Shared<ShelfEntry> first = shelf.FirstChoice();
    EXPECT_EQ(first ? first->index : 0, chosen) << grade << " " << static_cast<int>(have);
  }
}

}  // namespace
}  // namespace farland
