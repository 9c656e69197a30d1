#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace farland {

// One thread-safe pool of plain objects per type. It resets nothing: the claimer fills every field that it uses.
template <class T>
class InstancePoolSimple {
 public:
  // The object released last, or a new one.
  static std::shared_ptr<T> Claim() {
    const std::scoped_lock lock(s_Mutex);
    if (pool.empty()) return std::make_shared<T>();
    std::shared_ptr<T> object = std::move(pool.back());
    pool.pop_back();
    inPool.erase(object.get());
    return object;
  }

  // Empties `obj`. Throws std::logic_error when the object is parked already.
  static void Release(std::shared_ptr<T>& obj) {
    if (!obj) return;
    const std::scoped_lock lock(s_Mutex);
    if (!inPool.insert(obj.get()).second) {
      throw std::logic_error("You are trying to pool an object twice. Please make sure that you only pool it once.");
    }
    pool.push_back(std::move(obj));
  }

  static void Clear() {
    const std::scoped_lock lock(s_Mutex);
    inPool.clear();
    pool.clear();
  }

  static int GetSize() {
    const std::scoped_lock lock(s_Mutex);
    return static_cast<int>(pool.size());
  }

 private:
  // Not engine-local, which only the main thread may be.
  static inline std::mutex s_Mutex;
  static inline std::vector<std::shared_ptr<T>> pool;
  static inline std::unordered_set<const T*> inPool;
};

template <class T>
concept IPooledObject = requires(T& object) { object.OnEnterPool(); };

// The same for objects that tidy themselves up when they are released.
template <IPooledObject T>
class InstancePool {
 public:
  static std::shared_ptr<T> Claim() { return InstancePoolSimple<T>::Claim(); }
  static void Release(std::shared_ptr<T>& obj) {
    if (obj) obj->OnEnterPool();
    InstancePoolSimple<T>::Release(obj);
  }
};

}  // namespace farland
