#pragma once

#include <atomic>

#include "support/checked_ptr.h"
#include "support/log.h"
#include "support/type_name.h"

namespace farland {

// A plain object that its owner constructs once, and that is reachable from any thread for as long as it lives.
template <class T>
class Single {
 public:
  Single(const Single&) = delete;
  Single& operator=(const Single&) = delete;

  static bool InstanceExists() { return s_pInstance != nullptr; }
  // Null before the owner has made it.
  static Checked<T> GETINSTANCE() {
    Single* instance = s_pInstance;
    if (!instance) LogWarning("{} is used before it is made", TypeName(typeid(T)));
    return static_cast<T*>(instance);
  }

 protected:
  // A second one takes the place of the first.
  Single() {
    if (s_pInstance.exchange(this)) LogWarning("{} is made a second time", TypeName(typeid(T)));
  }
  ~Single() {
    Single* self = this;
    s_pInstance.compare_exchange_strong(self, nullptr);
  }

 private:
  static inline std::atomic<Single*> s_pInstance = nullptr;
};

}  // namespace farland
