/*
 * Hands out table slots under one lock, preferring those given back, which form a linked list
 * through nextFree, over ones never used. Chunks are made when first needed and are not freed.
 */
#include "engine/scene/ref.h"

#include <mutex>
#include <stdexcept>

#include "support/absent_error.h"

namespace farland {
namespace {

constexpr LifeTable::Slot kNoSlot = ~LifeTable::Slot{0};

// Never destroyed, as Lifetimes of static duration may end after everything else.
std::mutex& TableLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

// Constant initialisation makes these ready before any constructor of static duration can take a
// slot.
constinit LifeTable::Slot gFirstFree = kNoSlot;
constinit LifeTable::Slot gNeverUsed = 0;

}  // namespace

constinit std::array<std::atomic<LifeTable::Chunk*>, LifeTable::kChunks> LifeTable::_Chunks{};

LifeTable::Slot LifeTable::Take() {
  const std::lock_guard hold(TableLock());
  if (gFirstFree != kNoSlot) {
    const Slot slot = gFirstFree;
    gFirstFree = _Chunks[slot >> kChunkBits].load(std::memory_order_relaxed)->nextFree[slot & (kChunkSize - 1)];
    return slot;
  }
  const Slot slot = gNeverUsed;
  if ((slot >> kChunkBits) >= kChunks) throw std::length_error("too many objects alive at once");
  // Slot 4096 is the first of chunk 1, so the chunk is made just before its first slot goes out.
  if ((slot & (kChunkSize - 1)) == 0) _Chunks[slot >> kChunkBits].store(new Chunk{}, std::memory_order_release);
  ++gNeverUsed;
  return slot;
}

void LifeTable::GiveBack(Slot slot) {
  const std::lock_guard hold(TableLock());
  // Raised before the slot can be taken again, so Refs to the old life already test false when the
  // next one reads its count.
  Raise(slot);
  _Chunks[slot >> kChunkBits].load(std::memory_order_relaxed)->nextFree[slot & (kChunkSize - 1)] = gFirstFree;
  gFirstFree = slot;
}

void ThrowEmptyRef(const std::type_info& pointerType) {
  std::string name = TypeName(pointerType);
  std::erase(name, '*');
  throw AbsentError("used an empty reference to " + name);
}

}  // namespace farland
