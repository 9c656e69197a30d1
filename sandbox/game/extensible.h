#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace farland::sandbox {

// Lets a message group keep state of its own on a character, an account or the world: `character.Get<Mailbox>()`.
class Extensible {
 public:
  // Made on first use.
  template <class T>
  T& Get() {
    std::shared_ptr<void>& state = _States[typeid(T)];
    if (!state) state = std::make_shared<T>();
    return *static_cast<T*>(state.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> _States;
};

}  // namespace farland::sandbox
