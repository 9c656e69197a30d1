#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "support/type_name.h"

namespace farland {

// Every Lifetime holds a slot in one table of life counts, and remembers the count its present life began with. Ending
// a life raises the count, so every Ref taken during it tests false from then on, whether the object lives on or is
// gone; a slot given back serves the next Lifetime, whose count starts above all that went before. Testing a Ref reads
// one word of a small dense table instead of a block of its own beside each object, and copying one touches nothing.
// The table lives as long as the program; taking and giving back slots may happen on any thread.
class LifeTable {
 public:
  using Slot = uint32_t;

  static Slot Take();
  static void GiveBack(Slot slot);
  static uint32_t Count(Slot slot) { return CountOf(slot).load(std::memory_order_relaxed); }
  static void Raise(Slot slot) { CountOf(slot).fetch_add(1, std::memory_order_relaxed); }

 private:
  static constexpr int kChunkBits = 12;
  static constexpr Slot kChunkSize = Slot{1} << kChunkBits;
  static constexpr size_t kChunks = 4096;
  struct Chunk {
    std::atomic<uint32_t> counts[kChunkSize];
    Slot nextFree[kChunkSize];
  };

  static std::atomic<uint32_t>& CountOf(Slot slot) {
    return _Chunks[slot >> kChunkBits].load(std::memory_order_relaxed)->counts[slot & (kChunkSize - 1)];
  }

  static constinit std::array<std::atomic<Chunk*>, kChunks> _Chunks;
};

// The base of everything that a Ref can name and that can own subscriptions, timers, tweens and requests.
class Lifetime {
 public:
  Lifetime() : _Slot(LifeTable::Take()), _Life(LifeTable::Count(_Slot)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  bool IsAlive() const { return LifeTable::Count(_Slot) == _Life; }

 protected:
  ~Lifetime() { LifeTable::GiveBack(_Slot); }

  void EndLife() {
    if (IsAlive()) LifeTable::Raise(_Slot);
  }
  void BeginNewLife() {
    EndLife();
    _Life = LifeTable::Count(_Slot);
  }

 private:
  template <class T>
  friend class Ref;

  LifeTable::Slot _Slot;
  uint32_t _Life;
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
    if (!object) return;
    const Lifetime& lifetime = *object;
    _Slot = lifetime._Slot;
    _Life = lifetime._Life;
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : _Object(other.Get()), _Slot(other._Slot), _Life(other._Life) {}

  // Null once the object is gone.
  T* Get() const { return _Object && LifeTable::Count(_Slot) == _Life ? _Object : nullptr; }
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
  LifeTable::Slot _Slot = 0;
  uint32_t _Life = 0;
};

// What a callback is bound to; usually `this`. The callback is never run once its owner is gone.
using Owner = Ref<const Lifetime>;

}  // namespace farland
