#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/hidden_parts.h"
#include "foundation/singleton.h"
#include "support/enum_names.h"
#include "support/ordered_map.h"

namespace farland {

class Template;

// Parks the clones of much-used templates, so that showing one again costs no building. A template's pool grows to
// the most clones that were out at once, and the clone parked longest is reused first.
class MasterPool final : public SingletonClass<MasterPool> {
 public:
  using TemplatePtr = std::shared_ptr<const Template>;
  using Clones = std::vector<Ref<SceneObject>>;

  FARLAND_NESTED_ENUM(StartupPoolMode, int32_t, OnCreate, OnStart, CallManually);
  struct StartupPool {
    std::string Name;
    TemplatePtr source;
    int size = 0;
  };

  // Made on first use, from the layout "Prefab/Global/MasterPool" if there is one.
  static MasterPool& instance();

  // A template that is null or has a pool already is ignored.
  static void CreatePool(const TemplatePtr& source, int initialPoolSize = 0);
  static void CreateStartupPools();
  // Throws AbsentError for a template without a pool.
  static void CreatePoolRefill(const TemplatePtr& source, int initialPoolSize);
  // From now on the template's new clones are copies of one built from it and kept aside, where all its components can
  // be copied (SceneObject::CopyBuilt): reading the layout again is most of what a clone of a small layout costs.
  // With PartsCopied::Shown its hidden parts are left out of each copy, for a component of the copy to make as it
  // shows them (HiddenParts).
  static void CloneByCopy(const TemplatePtr& source, PartsCopied parts = PartsCopied::All);
  // Parks every clone and tops the startup pools up.
  void CheckRefillPool();

  // Position and rotation are local; the clone keeps its world scale. Empty for a null template.
  static Ref<SceneObject> Spawn(const TemplatePtr& source, SceneObject* parent = nullptr, Vec3 position = Vec3(0),
                                Quat rotation = Quat(1, 0, 0, 0));
  static Ref<SceneObject> Spawn(const TemplatePtr& source, Vec3 position, Quat rotation = Quat(1, 0, 0, 0)) {
    return Spawn(source, nullptr, position, rotation);
  }
  // Gives the clone's T.
  template <class T, class... Placement>
  static Ref<T> Spawn(const TemplatePtr& source, Placement... placement) {
    const Ref<SceneObject> clone = Spawn(source, placement...);
    return clone ? clone->Get<T>() : nullptr;
  }
  // At the top level, placed as the template says.
  static Ref<SceneObject> SpawnInPlace(const TemplatePtr& source);

  // Parks a spawned clone and destroys anything else, also a clone that is parked already.
  static void Recycle(Ref<SceneObject> object);
  static void Recycle(Ref<Component> component);
  static void RecycleAll(const TemplatePtr& source);
  static void RecycleAll();

  static bool IsSpawned(const SceneObject& object);
  static Clones GetPooled(const TemplatePtr& source);
  static Clones GetSpawned(const TemplatePtr& source);
  static int CountPooled(const TemplatePtr& source) { return static_cast<int>(GetPooled(source).size()); }
  static int CountSpawned(const TemplatePtr& source) { return static_cast<int>(GetSpawned(source).size()); }
  static int CountAllPooled();
  // The clones that are out of their pools and still live.
  static int CountAllSpawned();

  // The template keeps its pool, now empty.
  static void DestroyPooled(const TemplatePtr& source);
  static void DestroyAll(const TemplatePtr& source);
  // Forgets every pool. A clone that is still out is destroyed when it is recycled.
  static void DestroyPoolAll();
  static void DestroyPool();

  void Configure(LayoutReader& layout) override;

  // Whether a spawn may build a clone when none is parked.
  bool NEW_CREATE = true;
  StartupPoolMode startupPoolMode = StartupPoolMode::CallManually;
  std::vector<StartupPool> startupPools;

 private:
  struct Pool {
    std::deque<Ref<SceneObject>> parked;
    // The template's own transform, which a clone's parents and users change.
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    bool copies = false;
    PartsCopied parts = PartsCopied::All;
    // Built from the template and never active, for CloneByCopy.
    Ref<SceneObject> original;
  };
  struct Spawned {
    Ref<SceneObject> clone;
    TemplatePtr source;
  };

  static SceneObject& Build(const Template& source, Pool& pool);
  static SceneObject& Make(const Template& source, Pool& pool);
  void Park(SceneObject& clone, Pool& pool);

  OrderedMap<TemplatePtr, Pool> pooledObjects;
  // A destroyed clone's address may come back as another object's, so a record counts only while its Ref is alive.
  OrderedMap<const SceneObject*, Spawned> spawnedObjects;
  bool startupPoolsCreated = false;
};

}  // namespace farland
