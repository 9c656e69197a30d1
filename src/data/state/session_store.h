#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "foundation/singleton.h"

namespace farland {

// A store of one character's state. Each registers beside its definition, naming the stores that it must come after
// (whose state its creation or its reset reads, or that the character choice resets first); the app makes them all
// at start-up, and choosing a character resets every one that is alive, once, in the order they were made.
class SessionStore : public Component {
 public:
  // Forgets the previous character.
  virtual void Init() = 0;

  // Runs Init of every live store, in the order they were created.
  static void InitAll();

 protected:
  void OnCreate() override;
};

// The base of such a store: one instance, which survives scene changes and registers itself.
template <class T>
using SessionSingleton = SingletonClass<T, SessionStore>;

struct SessionStoreKind {
  std::string_view name;
  std::vector<std::string_view> after;  // Made, and so reset, before this one.
  void (*make)() = nullptr;
};

// True, so that a file can register in the initialiser of a constant. False, and the first stays, when the name is
// taken.
bool RegisterSessionStore(SessionStoreKind kind);

// The names of `kinds` in the order they are made: each after those it names, and among those that may come next, the
// first by name. Throws std::logic_error for a name that none of them has, or for stores that wait for each other.
std::vector<std::string_view> MakingOrder(const std::vector<SessionStoreKind>& kinds);

// The registered stores' order.
std::vector<std::string_view> SessionStoreOrder();

// Makes every registered store that is not alive, in that order.
void MakeSessionStores();

}  // namespace farland

// Registers a session store, after the stores that it names:
//   FARLAND_SESSION_STORE(EventQuestManager, "EventManager", "QuestManager");
#define FARLAND_SESSION_STORE(Class, ...)                   \
  [[maybe_unused]] static const bool kSessionStore##Class = \
      ::farland::RegisterSessionStore({.name = #Class, .after = {__VA_ARGS__}, .make = [] { Class::MakeInstance(); }})
