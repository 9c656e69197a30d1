#pragma once

#include <mutex>
#include <queue>
#include <utility>

namespace farland {

// A thread-safe first-in, first-out queue that never waits. T has an empty state: a pointer, a function, an optional.
template <class T>
class MonitorQueue {
 public:
  void Put(T item) {
    const std::scoped_lock lock(_blocker);
    _queue.push(std::move(item));
  }

  // An empty T when nothing is queued.
  T Pop() {
    const std::scoped_lock lock(_blocker);
    if (_queue.empty()) return T{};
    T item = std::move(_queue.front());
    _queue.pop();
    return item;
  }

  // Out of date as soon as another thread puts: end a loop on an empty Pop(), not on this.
  int Count() const {
    const std::scoped_lock lock(_blocker);
    return static_cast<int>(_queue.size());
  }

 private:
  mutable std::mutex _blocker;
  std::queue<T> _queue;
};

}  // namespace farland
