#pragma once

#include <memory>
#include <utility>

#include "support/checked_ptr.h"

namespace farland {

// A shared_ptr to a record that stores and windows edit together. Reaching through an empty one throws AbsentError
// instead of crashing. It converts from and to std::shared_ptr.
template <class T>
class Shared : public std::shared_ptr<T> {
 public:
  using std::shared_ptr<T>::shared_ptr;
  Shared(std::shared_ptr<T> record) : std::shared_ptr<T>(std::move(record)) {}

  T* operator->() const { return Checked<T>(this->get()).operator->(); }
  T& operator*() const { return *operator->(); }
};

// Share(ItemInfo{.ItemSeq = 7})
template <class T>
Shared<T> Share(T record) {
  return std::make_shared<T>(std::move(record));
}

}  // namespace farland
