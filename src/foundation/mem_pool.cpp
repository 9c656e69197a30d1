#include "foundation/mem_pool.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "foundation/server_log.h"
#include "support/log.h"
#include "support/text_format.h"

namespace farland {
namespace {

void Report(std::string_view text, const MemPoolNode& node) {
  ServerLog::LogWrite(SERVER_LOG_TYPE::ERROR, FormatText(text, node.MemPoolIndex(), node.DebugMemPoolNode()));
}

// This thread's innermost PoolReturns.
thread_local PoolReturns* tReturns = nullptr;

}  // namespace

void MemPoolNode::ReturnToPool() {
  if (!_factory) throw std::logic_error("the node belongs to no pool");
  if (tReturns && tReturns->Hold(this)) return;
  _factory->Free(this);
}

MemPoolBase::MemPoolBase(Maker make, uint32_t size, bool autoAllocate)
    : _Make(make), _size(size), _autoAllocate(autoAllocate) {
  for (uint32_t i = 0; i < size; ++i) _Stack.push_back(Grow());
}

MemPoolBase::~MemPoolBase() = default;

MemPoolNode* MemPoolBase::Grow() {
  MemPoolNode* node = _Nodes.emplace_back(_Make()).get();
  node->_factory = this;
  node->_memPoolIndex = _uniqueID++;
  _UseMemDict.resize(_uniqueID);
  return node;
}

MemPoolNode* MemPoolBase::AllocateNode() {
  const std::scoped_lock lock(_blocker);
  return TakeNode();
}

MemPoolNode* MemPoolBase::TakeNode() {
  MemPoolNode* node = nullptr;
  if (!_Stack.empty()) {
    node = _Stack.back();
    _Stack.pop_back();
  } else if (_autoAllocate) {
    node = Grow();
    ++_extraSize;
  } else {
    return nullptr;
  }
  if (node->_bActive.exchange(true)) {
    Report("MemPool Allocate Error true == item.Active [index:{0}][MemPoolNode:{1}]", *node);
  }
  if (std::exchange(_UseMemDict[node->_memPoolIndex], true)) {
    Report("MemPool Allocate key Error [index:{0}][MemPoolNode:{1}]", *node);
  }
  return node;
}

void MemPoolBase::Free(MemPoolNode* item) {
  if (!item) throw std::invalid_argument("cannot free a null node");
  const std::scoped_lock lock(_blocker);
  PutNode(item);
}

void MemPoolBase::FreeNodes(std::span<MemPoolNode* const> items) {
  if (std::ranges::find(items, nullptr) != items.end()) throw std::invalid_argument("cannot free a null node");
  const std::scoped_lock lock(_blocker);
  for (MemPoolNode* item : items) PutNode(item);
}

void MemPoolBase::PutNode(MemPoolNode* item) {
  if (!item->_bActive.exchange(false)) {
    LogError("Item Active is false: {} is freed twice", item->DebugMemPoolNode());
    return Report("MemPool Free Error false == item.Active [index:{0}][MemPoolNode:{1}]", *item);
  }
  _Stack.push_back(item);
  if (item->_factory != this || !std::exchange(_UseMemDict[item->_memPoolIndex], false)) {
    Report("MemPool Free Key Error [index:{0}][MemPoolNode:{1}]", *item);
  }
}

PoolReturns::PoolReturns(MemPoolBase& pool) : _Pool(pool), _Outer(tReturns) { tReturns = this; }

PoolReturns::~PoolReturns() {
  tReturns = _Outer;
  Flush();
}

bool PoolReturns::Hold(MemPoolNode* node) {
  if (node->_factory != &_Pool) return false;
  if (_Waiting.empty()) _Waiting.reserve(kMostWaiting);
  _Waiting.push_back(node);
  if (_Waiting.size() == kMostWaiting) Flush();
  return true;
}

void PoolReturns::Flush() {
  if (_Waiting.empty()) return;
  _Pool.FreeNodes(_Waiting);
  _Waiting.clear();
}

int MemPoolBase::Count() const {
  const std::scoped_lock lock(_blocker);
  return static_cast<int>(_Stack.size());
}

}  // namespace farland
