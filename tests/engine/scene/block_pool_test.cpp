/*
 * Checks that a pool hands out blocks that start on 64-byte lines and do not overlap, and that a
 * freed block serves a later request of like size. The pool is reached through static calls, so
 * the test gives back what it took.
 */
#include "engine/scene/block_pool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace farland {
namespace {

constexpr std::align_val_t kLine{64};

TEST(BlockPoolTest, BlocksStartOnLinesKeepApartAndAFreedOneComesBackForItsSize) {
  std::vector<std::pair<std::byte*, std::size_t>> taken;
  for (const std::size_t size : {1, 64, 65, 200, 2048, 5000, 200}) {
    auto* block = static_cast<std::byte*>(BlockPool::Take(size, kLine));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u) << size;
    std::memset(block, static_cast<int>(taken.size()), size);
    taken.emplace_back(block, size);
  }
  std::ranges::sort(taken);
  // Sorted by address, each block must end no later than the next begins.
  for (size_t i = 1; i < taken.size(); ++i) EXPECT_LE(taken[i - 1].first + taken[i - 1].second, taken[i].first);

  // By size the order is 1, 64, 65, 200, 200, 2048, 5000. Index 2 needs two lines (128 bytes) and
  // index 3 four (256), so requests for 100 and 250 bytes fit them.
  std::ranges::sort(taken, {}, [](const auto& block) { return block.second; });
  const auto [twoLines, twoLinesSize] = taken[2];
  const auto [fourLines, fourLinesSize] = taken[3];
  BlockPool::Give(twoLines, twoLinesSize, kLine);
  BlockPool::Give(fourLines, fourLinesSize, kLine);
  void* again = BlockPool::Take(250, kLine);
  if (BlockPool::kKeepsBlocks) EXPECT_EQ(again, fourLines);
  void* other = BlockPool::Take(100, kLine);
  if (BlockPool::kKeepsBlocks) EXPECT_EQ(other, twoLines);
  BlockPool::Give(again, 250, kLine);
  BlockPool::Give(other, 100, kLine);
  for (size_t i = 0; i < taken.size(); ++i) {
    // These two went back through again and other; giving them here too would free them twice.
    if (i != 2 && i != 3) BlockPool::Give(taken[i].first, taken[i].second, kLine);
  }
}

}  // namespace
}  // namespace farland
