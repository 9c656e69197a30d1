#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/rx/subscription.h"

namespace farland {

// The untyped half of Subject, so that each kind of notice costs little code.
class ListenerList {
 public:
  // Receives the address of the notice's argument tuple.
  using Callback = std::function<void(const void*)>;

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  ~ListenerList();

  Subscription Add(Owner owner, Callback callback);
  void Notify(const void* arguments);
  // Notifies only the listener that was added last.
  void NotifyNewest(const void* arguments);
  bool Any() const;
  void Clear();

 private:
  struct Entry : Listener {
    Callback callback;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  // A notice under way, innermost first. While one is, entries are only ever added at the end, so a notice walks the
  // list by place and calls none added after it began.
  struct Notice {
    Notice* outer = nullptr;
    bool listEnded = false;  // the list was destroyed meanwhile: the notice ends without touching it
    Entries kept;            // the entries of a list destroyed meanwhile, held until the outermost notice ends
  };

  void Prune();

  Entries _Entries;
  Notice* _Notice = nullptr;
  bool _Cleared = false;  // during a notice: its entries are let go once the notice ends
};

// A synchronous notice. Observers run in the order they subscribed, and may subscribe, cancel, emit or destroy the
// subject meanwhile; one added during a notice misses it. An observer that throws is logged and the rest still run.
template <class... Args>
class Subject {
 public:
  // The observer takes all of the arguments or none. Subscribing is const, so a store can hand out a const Subject&.
  template <class F>
  Subscription Subscribe(Owner owner, F observer) const {
    return _Listeners.Add(std::move(owner), [observer = std::move(observer)](const void* arguments) mutable {
      if constexpr (std::is_invocable_v<F&, const Args&...>) {
        std::apply(observer, *static_cast<const Arguments*>(arguments));
      } else {
        observer();
      }
    });
  }

  // Subscribes, and tells the new observer alone the present state.
  template <class F>
  Subscription SubscribeAndReplay(Owner owner, F observer, const Args&... state) const {
    const Subscription subscription = Subscribe(std::move(owner), std::move(observer));
    const Arguments arguments(state...);
    _Listeners.NotifyNewest(&arguments);
    return subscription;
  }

  void Emit(const Args&... args) {
    const Arguments arguments(args...);
    _Listeners.Notify(&arguments);
  }

  bool HasObservers() const { return _Listeners.Any(); }
  void RemoveObservers() { _Listeners.Clear(); }

 private:
  using Arguments = std::tuple<const Args&...>;

  mutable ListenerList _Listeners;
};

}  // namespace farland
