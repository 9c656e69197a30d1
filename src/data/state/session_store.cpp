#include "data/state/session_store.h"

#include <vector>

#include "engine/scene/engine.h"

namespace farland {
namespace {

using Registry = std::vector<Ref<SessionStore>>;

Registry& Registered() { return EngineLocal<Registry>(); }

}  // namespace

void SessionStore::OnCreate() { Registered().emplace_back(this); }

void SessionStore::InitAll() {
  std::erase_if(Registered(), [](const Ref<SessionStore>& store) { return !store; });
  // A copy: a store's Init may create another store.
  for (const Ref<SessionStore>& store : Registry(Registered())) {
    if (store) store->Init();
  }
}

}  // namespace farland
