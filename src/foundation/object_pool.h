#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace farland {

class Template;

// A fixed stock of clones that a scene configures, matched by their objects' names:
//   <ObjectPool><Entry Template="effects/spark" Count="8"/></ObjectPool>
class ObjectPool : public Component {
 public:
  struct ObjectPoolEntry {
    std::shared_ptr<const farland::Template> Template;
    int Count = 0;
    std::vector<Ref<SceneObject>> pool;
  };

  // The one enabled last, if it still exists.
  static Ref<ObjectPool> instance();

  // Destroys an object whose name matches no entry, or whose entry is full.
  void PoolObject(SceneObject& obj);
  // The object parked last. Without one, a clone that the pool will not take back, or nothing if `onlyPooled`.
  Ref<SceneObject> GetObjectForType(std::string_view objectType, bool onlyPooled);
  // Falls back on a plain clone, whatever `onlyPooled` says.
  SceneObject& GetObjectForType(const Template& source, bool onlyPooled);

  void Configure(LayoutReader& layout) override;

  std::vector<ObjectPoolEntry> Entries;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  static Ref<SceneObject> Take(ObjectPoolEntry& entry, bool onlyPooled);

  Ref<SceneObject> ContainerObject;
};

}  // namespace farland
