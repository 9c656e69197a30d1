#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>

#include "support/absent_error.h"

namespace farland {

[[noreturn]] void ThrowAbsent(const std::type_info& pointerType);

// A non-owning pointer that may be null. Reaching through a null one throws AbsentError instead of crashing.
template <class T>
class Checked {
 public:
  constexpr Checked() = default;
  constexpr Checked(std::nullptr_t) {}
  constexpr Checked(T* pointer) : _Pointer(pointer) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  constexpr Checked(Checked<U> other) : _Pointer(other.Get()) {}

  T* operator->() const {
    if (!_Pointer) ThrowAbsent(typeid(T*));
    return _Pointer;
  }
  T& operator*() const { return *operator->(); }

  constexpr T* Get() const { return _Pointer; }
  constexpr explicit operator bool() const { return _Pointer != nullptr; }
  friend constexpr bool operator==(Checked left, Checked right) { return left._Pointer == right._Pointer; }

 private:
  T* _Pointer = nullptr;
};

}  // namespace farland
