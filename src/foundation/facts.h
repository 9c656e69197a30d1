#pragma once

#include <utility>

#include "engine/rx/subject.h"
#include "engine/scene/engine.h"

namespace farland {

// A fact that several features hear: a struct declared beside the code where it happens, published once there, and
// heard by each listener in its own folder, so that the publisher names none of them. A listener hears the facts
// published after it subscribed, in the order of subscription, until its owner ends. A store's own changes are not
// facts: they are the store's observables.
template <class Fact>
class Facts {
 public:
  static void Publish(const Fact& fact) { Channel().Emit(fact); }

  // The listener takes the fact or nothing.
  template <class F>
  static Subscription Hear(Owner owner, F listener) {
    return Channel().Subscribe(std::move(owner), std::move(listener));
  }

 private:
  struct Holder {
    Subject<Fact> subject;
  };
  static Subject<Fact>& Channel() { return EngineLocal<Holder>().subject; }
};

template <class Fact>
void Publish(const Fact& fact) {
  Facts<Fact>::Publish(fact);
}

template <class Fact, class F>
Subscription Hear(Owner owner, F listener) {
  return Facts<Fact>::Hear(std::move(owner), std::move(listener));
}

}  // namespace farland
