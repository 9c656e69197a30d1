#pragma once

#include <cstddef>
#include <new>

namespace farland {

// Memory for scene objects and components, which a game makes and frees by the hundred each frame. A freed block is
// kept by its size in cache lines and handed out again first: the general allocator then neither splits nor merges
// chunks to align them, and a new one often lands on lines that are still cached. Each thread keeps its own blocks.
class BlockPool {
 public:
  // The address sanitizer watches freed memory only when the general allocator has it.
#if defined(__has_feature) && __has_feature(address_sanitizer)
  static constexpr bool kKeepsBlocks = false;
#else
  static constexpr bool kKeepsBlocks = true;
#endif

  static void* Take(std::size_t size, std::align_val_t alignment);
  static void Give(void* block, std::size_t size, std::align_val_t alignment) noexcept;
};

// Objects of classes derived from this one take their memory from the pool.
struct FromBlockPool {
  static void* operator new(std::size_t size) { return BlockPool::Take(size, std::align_val_t{1}); }
  static void* operator new(std::size_t size, std::align_val_t alignment) { return BlockPool::Take(size, alignment); }
  static void operator delete(void* block, std::size_t size) noexcept {
    BlockPool::Give(block, size, std::align_val_t{1});
  }
  static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    BlockPool::Give(block, size, alignment);
  }
};

}  // namespace farland
