/*
 * Serves small blocks from free lists, one per size in cache lines, and cuts a new block off the
 * thread's current slab when the list is empty. Larger or more strictly aligned requests go to the
 * general allocator. Take and Give both derive the route and the list from size and alignment
 * alone, so a block must come back with the values it was taken with.
 */
#include "engine/scene/block_pool.h"

#include <algorithm>
#include <array>
#include <utility>

namespace farland {
namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kLargest = 32 * kLine;
constexpr std::size_t kSlab = 1024 * kLine;
constexpr std::align_val_t kLineAlignment{kLine};

struct FreeBlock {
  FreeBlock* next;
};

struct Blocks {
  std::array<FreeBlock*, kLargest / kLine> free{};
  std::byte* slab = nullptr;
  std::size_t left = 0;
};

thread_local Blocks blocks;

bool Pooled(std::size_t size, std::align_val_t alignment) {
  return BlockPool::kKeepsBlocks && size <= kLargest && alignment <= kLineAlignment;
}

}  // namespace

void* BlockPool::Take(std::size_t size, std::align_val_t alignment) {
  if (!Pooled(size, alignment)) return ::operator new(size, std::max(alignment, kLineAlignment));
  // Rounds up to whole lines: 65 bytes take 2 lines and use the list at index 1.
  const std::size_t lines = (size + kLine - 1) / kLine;
  if (FreeBlock*& head = blocks.free[lines - 1]) return std::exchange(head, head->next);
  // Slabs live as long as the process: their blocks only go back to the lists.
  if (blocks.left < lines * kLine) {
    blocks.slab = static_cast<std::byte*>(::operator new(kSlab, kLineAlignment));
    blocks.left = kSlab;
  }
  void* block = blocks.slab;
  blocks.slab += lines * kLine;
  blocks.left -= lines * kLine;
  return block;
}

void BlockPool::Give(void* block, std::size_t size, std::align_val_t alignment) noexcept {
  if (!Pooled(size, alignment)) return ::operator delete(block, std::max(alignment, kLineAlignment));
  FreeBlock*& head = blocks.free[(size + kLine - 1) / kLine - 1];
  // The link is stored in the freed block itself, so the lists need no memory of their own.
  head = new (block) FreeBlock{head};
}

}  // namespace farland
