#pragma once

#include "foundation/singleton.h"

namespace farland {

// A store of one character's state. Each registers itself when it is created, and choosing a character resets every
// one that is alive, once, in the order they were created; the app creates them in the order their resets must run.
class SessionStore : public Component {
 public:
  // Forgets the previous character.
  virtual void Init() = 0;

  // Runs Init of every registered store.
  static void InitAll();

 protected:
  void OnCreate() override;
};

// The base of such a store: one instance, which survives scene changes and registers itself.
template <class T>
using SessionSingleton = SingletonClass<T, SessionStore>;

}  // namespace farland
