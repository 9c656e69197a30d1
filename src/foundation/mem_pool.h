#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace farland {

class MemPoolBase;
class PoolReturns;

// The base of everything that a MemPool recycles.
class MemPoolNode {
 public:
  MemPoolNode() = default;
  MemPoolNode(const MemPoolNode&) = delete;
  MemPoolNode& operator=(const MemPoolNode&) = delete;
  virtual ~MemPoolNode() = default;

  // Clears the node's own fields and ends with ReturnToPool(). Any thread may be handed the node right after.
  virtual void Free() = 0;
  // The kind's name in the pool's error lines.
  virtual std::string_view DebugMemPoolNode() const { return "MemPoolNode"; }

  MemPoolBase* SourceFactory() const { return _factory; }
  bool Active() const { return _bActive; }
  int64_t MemPoolIndex() const { return _memPoolIndex; }

 protected:
  // Throws std::logic_error for a node that no pool made.
  void ReturnToPool();

 private:
  friend class MemPoolBase;
  friend class PoolReturns;

  MemPoolBase* _factory = nullptr;
  std::atomic<bool> _bActive = false;
  int64_t _memPoolIndex = 0;
};

// A handed-out node that frees itself: `Pooled<Format> packet(pool.Allocate());`
struct FreeNode {
  void operator()(MemPoolNode* node) const { node->Free(); }
};
template <class T>
using Pooled = std::unique_ptr<T, FreeNode>;

// The part of MemPool that does not depend on the kind of node.
class MemPoolBase {
 public:
  // A node that is already free is reported and otherwise ignored.
  void Free(MemPoolNode* item);
  // As Free for each, under one lock.
  void FreeNodes(std::span<MemPoolNode* const> items);

  // The nodes that are free now.
  int Count() const;
  uint32_t InitSize() const { return _size; }
  uint32_t ExtraSize() const { return _extraSize; }
  void SetAutoAllocate(bool autoAllocate) { _autoAllocate = autoAllocate; }

 protected:
  using Maker = std::unique_ptr<MemPoolNode> (*)();

  MemPoolBase(Maker make, uint32_t size, bool autoAllocate);
  ~MemPoolBase();
  MemPoolNode* AllocateNode();
  // Hands `take` up to `count` nodes under one lock; fewer only when the pool runs out and growth is off.
  template <class Take>
  void AllocateNodes(size_t count, Take take) {
    const std::scoped_lock lock(_blocker);
    for (; count > 0; --count) {
      MemPoolNode* node = TakeNode();
      if (!node) return;
      take(node);
    }
  }

 private:
  MemPoolNode* Grow();
  MemPoolNode* TakeNode();  // under the lock
  void PutNode(MemPoolNode* item);

  // Recursive, because an error line takes a buffer from the log's pool, which may be this one.
  mutable std::recursive_mutex _blocker;
  const Maker _Make;
  std::vector<std::unique_ptr<MemPoolNode>> _Nodes;
  std::vector<MemPoolNode*> _Stack;
  std::vector<uint8_t> _UseMemDict;  // by index: whether the node is handed out
  const uint32_t _size;
  std::atomic<uint32_t> _extraSize = 0;
  std::atomic<bool> _autoAllocate;
  int64_t _uniqueID = 1;
};

// A thread-safe pool that owns its nodes and never shrinks. It must outlive every node that it has handed out.
template <class T>
class MemPool : public MemPoolBase {
 public:
  explicit MemPool(uint32_t uiSize, bool bAutoAllocate = true)
      : MemPoolBase([]() -> std::unique_ptr<MemPoolNode> { return std::make_unique<T>(); }, uiSize, bAutoAllocate) {}

  // The node freed last. Null only when none is free and growth is off.
  T* Allocate() { return static_cast<T*>(AllocateNode()); }
  // Adds up to `count` nodes to `into`, under one lock.
  void Allocate(size_t count, std::vector<Pooled<T>>& into) {
    into.reserve(into.size() + count);
    AllocateNodes(count, [&](MemPoolNode* node) { into.emplace_back(static_cast<T*>(node)); });
  }
};

// While one lives, the nodes of its pool that this thread frees wait, and go back many under one lock: when it ends,
// and whenever kMostWaiting wait. Until then no one else is handed them. A thread that frees many nodes in a row holds
// one, so that the thread that takes them finds the pool's lock free far more often.
class PoolReturns {
 public:
  static constexpr size_t kMostWaiting = 64;

  explicit PoolReturns(MemPoolBase& pool);
  ~PoolReturns();
  PoolReturns(const PoolReturns&) = delete;
  PoolReturns& operator=(const PoolReturns&) = delete;

 private:
  friend class MemPoolNode;

  // False for a node of another pool, which goes back at once.
  bool Hold(MemPoolNode* node);
  void Flush();

  MemPoolBase& _Pool;
  PoolReturns* const _Outer;  // of this thread
  std::vector<MemPoolNode*> _Waiting;
};

}  // namespace farland
