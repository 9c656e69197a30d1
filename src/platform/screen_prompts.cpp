#include "platform/screen_prompts.h"

#include "engine/scene/engine.h"
#include "foundation/offered.h"

namespace farland {

namespace {

struct OfferedWorldPrompts : Offered<WorldPrompts*> {};
struct OfferedSessionPrompts : Offered<SessionPrompts*> {};

template <class Prompts>
auto* ShownOf(const Prompts& offered) {
  const auto* prompts = offered.Get();
  return prompts ? *prompts : nullptr;
}

}  // namespace

WorldPrompts* WorldPrompts::Shown() { return ShownOf(EngineLocal<OfferedWorldPrompts>()); }

void WorldPrompts::Offer(Owner owner, WorldPrompts& prompts) {
  EngineLocal<OfferedWorldPrompts>().Set(std::move(owner), &prompts);
}

SessionPrompts* SessionPrompts::Shown() { return ShownOf(EngineLocal<OfferedSessionPrompts>()); }

void SessionPrompts::Offer(Owner owner, SessionPrompts& prompts) {
  EngineLocal<OfferedSessionPrompts>().Set(std::move(owner), &prompts);
}

}  // namespace farland
