#pragma once

#include <deque>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace farland {

// A thread-safe first-in, first-out queue that never waits. T has an empty state: a pointer, a function, an optional.
template <class T>
class MonitorQueue {
 public:
  void Put(T item) {
    const std::scoped_lock lock(_blocker);
    _queue.push_back(std::move(item));
  }

  // Moves all of `items` to the back, under one lock, and leaves `items` empty.
  void PutAll(std::vector<T>& items) {
    {
      const std::scoped_lock lock(_blocker);
      std::move(items.begin(), items.end(), std::back_inserter(_queue));
    }
    items.clear();
  }

  // An empty T when nothing is queued.
  T Pop() {
    const std::scoped_lock lock(_blocker);
    if (_queue.empty()) return T{};
    T item = std::move(_queue.front());
    _queue.pop_front();
    return item;
  }

  // Moves all that is queued to the back of `into`, under one lock.
  void PopAll(std::deque<T>& into) {
    const std::scoped_lock lock(_blocker);
    if (into.empty()) return into.swap(_queue);
    std::move(_queue.begin(), _queue.end(), std::back_inserter(into));
    _queue.clear();
  }

  // Out of date as soon as another thread puts: end a loop on an empty Pop(), not on this.
  int Count() const {
    const std::scoped_lock lock(_blocker);
    return static_cast<int>(_queue.size());
  }

 private:
  mutable std::mutex _blocker;
  std::deque<T> _queue;
};

}  // namespace farland
