#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

#include "support/type_name.h"

namespace farland {

// The base of everything that a Ref can name and that can own subscriptions, timers, tweens and requests.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  bool IsAlive() const { return *_Alive; }

 protected:
  ~Lifetime() { EndLife(); }

  void EndLife() { *_Alive = false; }
  void BeginNewLife() {
    EndLife();
    _Alive = std::make_shared<bool>(true);
  }

 private:
  template <class T>
  friend class Ref;

  std::shared_ptr<bool> _Alive = std::make_shared<bool>(true);
};

// An owner that can be used again: Reset ends all that was bound to it so far. A pooled unit keeps one for each
// life, a list row for each record that it shows.
class Scope : public Lifetime {
 public:
  void Reset() { BeginNewLife(); }
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);

// A weak reference: it tests false once its object is gone, and using it then throws AbsentError.
// T may be incomplete wherever a Ref is only stored, copied, tested or followed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _Object(object) {
    if (object) _Alive = static_cast<const Lifetime*>(object)->_Alive;
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : _Object(other.Get()), _Alive(other._Alive) {}

  // Null once the object is gone.
  T* Get() const { return _Object && _Alive && *_Alive ? _Object : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    T* object = Get();
    if (!object) ThrowEmptyRef(typeid(T*));
    return object;
  }

  // Empty when the object is no U.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <class U>
  friend class Ref;

  T* _Object = nullptr;
  std::shared_ptr<const bool> _Alive;
};

// What a callback is bound to; usually `this`. The callback is never run once its owner is gone.
using Owner = Ref<const Lifetime>;

}  // namespace farland
