#include "engine/scene/on_demand.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene_graph.h"

namespace farland {
namespace {

struct Stands {
  std::vector<Ref<OnDemandLayout>> All;

  // Dead entries go in any case, so passing null merely tidies the list.
  void Forget(const OnDemandLayout* stand) {
    std::erase_if(All, [stand](const Ref<OnDemandLayout>& entry) { return !entry || entry.Get() == stand; });
  }
};

Ref<OnDemandLayout> Find(std::string_view component) {
  for (const Ref<OnDemandLayout>& stand : EngineLocal<Stands>().All) {
    const std::string* name = stand ? stand->Root().Get("component") : nullptr;
    if (name && *name == component) return stand;
  }
  return nullptr;
}

}  // namespace

FARLAND_COMPONENT(OnDemandLayout);

void OnDemandLayout::Configure(LayoutReader& reader) {
  _Layout = reader.Require<std::string>("layout");
  Stands& stands = EngineLocal<Stands>();
  stands.Forget(nullptr);
  stands.All.emplace_back(this);
}

const LayoutNode& OnDemandLayout::Root() const { return Template::Require(_Layout)->Root(); }

SceneObject& OnDemandLayout::Build() {
  EngineLocal<Stands>().Forget(this);
  SceneObject& built = Template::Require(_Layout)->Instantiate(Object().Parent());
  built.SetSiblingIndex(Object().SiblingIndex());
  Object().Destroy();
  // As if it had been built with its scene: started before whoever asked for it goes on.
  EngineLocal<SceneGraph>().StartPendingWithin(built);
  return built;
}

// Not while its scene is being taken down.
SceneObject* OnDemandLayout::Build(std::string_view component) {
  const Ref<OnDemandLayout> stand = Find(component);
  const SceneObject* parent = stand ? stand->Object().Parent() : nullptr;
  return parent && parent->ActiveInHierarchy() ? &stand->Build() : nullptr;
}

bool OnDemandLayout::Waits(std::string_view component) { return static_cast<bool>(Find(component)); }

std::vector<Ref<OnDemandLayout>> OnDemandLayout::Waiting() {
  Stands& stands = EngineLocal<Stands>();
  stands.Forget(nullptr);
  // Returns a copy, so a caller may build entries while walking through it.
  return stands.All;
}

}  // namespace farland
