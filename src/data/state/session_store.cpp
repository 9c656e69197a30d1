/*
 * Gathers the kinds of store in a map before main, sorts them by what each must come after, and
 * makes them in that order. Each store adds itself to an engine-local list as it is created, and
 * InitAll walks that list, so resets follow creation.
 */
#include "data/state/session_store.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/scene/engine.h"

namespace farland {
namespace {

using Registry = std::vector<Ref<SessionStore>>;

Registry& Registered() { return EngineLocal<Registry>(); }

// Filled before main starts, by the stores' own files, and read only afterwards; by name.
std::map<std::string_view, SessionStoreKind>& Kinds() {
  // Built on first use, so registration works whichever file's constants are initialised first.
  static std::map<std::string_view, SessionStoreKind> kinds;
  return kinds;
}

}  // namespace

void SessionStore::OnCreate() { Registered().emplace_back(this); }

void SessionStore::InitAll() {
  std::erase_if(Registered(), [](const Ref<SessionStore>& store) { return !store; });
  // A copy: a store's Init may create another store.
  for (const Ref<SessionStore>& store : Registry(Registered())) {
    // Tested again, since an earlier Init in this walk may have destroyed a later store.
    if (store) store->Init();
  }
}

bool RegisterSessionStore(SessionStoreKind kind) { return Kinds().emplace(kind.name, kind).second; }

// With B and C free and A after C, the order is B, C, A: A joins the ready set only once C is
// placed. A name listed twice in `after` is counted twice and released twice, so it does no harm.
std::vector<std::string_view> MakingOrder(const std::vector<SessionStoreKind>& kinds) {
  // How many of the stores that each waits for are not yet placed, and who waits for each.
  std::map<std::string_view, size_t> waiting;
  std::map<std::string_view, std::vector<std::string_view>> followers;
  for (const SessionStoreKind& kind : kinds) waiting[kind.name] = kind.after.size();
  for (const SessionStoreKind& kind : kinds) {
    for (const std::string_view before : kind.after) {
      if (!waiting.contains(before)) {
        throw std::logic_error(
            fmt::format("the session store {} comes after {}, which is no session store", kind.name, before));
      }
      followers[before].push_back(kind.name);
    }
  }
  std::set<std::string_view> ready;
  for (const auto& [name, count] : waiting) {
    if (count == 0) ready.insert(name);
  }
  std::vector<std::string_view> order;
  while (!ready.empty()) {
    const std::string_view next = *ready.begin();
    ready.erase(ready.begin());
    order.push_back(next);
    for (const std::string_view follower : followers[next]) {
      if (--waiting[follower] == 0) ready.insert(follower);
    }
  }
  if (order.size() < waiting.size()) {
    std::vector<std::string_view> stuck;
    for (const auto& [name, count] : waiting) {
      // Also names stores outside the circle that wait for one inside it.
      if (count > 0) stuck.push_back(name);
    }
    throw std::logic_error(fmt::format("the session stores {} wait for each other", fmt::join(stuck, ", ")));
  }
  return order;
}

std::vector<std::string_view> SessionStoreOrder() {
  std::vector<SessionStoreKind> kinds;
  for (const auto& [name, kind] : Kinds()) kinds.push_back(kind);
  return MakingOrder(kinds);
}

void MakeSessionStores() {
  // The full order is worked out before the first make, so a bad order throws with no store made.
  for (const std::string_view name : SessionStoreOrder()) Kinds().at(name).make();
}

}  // namespace farland
