#include "foundation/master_pool.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(MasterPool);

MasterPool& MasterPool::instance() {
  if (!InstanceExists()) {
    if (const auto layout = Resources::Load<Template>("Prefab/Global/MasterPool")) {
      layout->Instantiate().SetName("MasterPool");
    }
  }
  return MakeInstance();
}

void MasterPool::Configure(LayoutReader& layout) {
  layout.Read("startupPoolMode", startupPoolMode);
  for (LayoutReader& record : layout.Records("StartupPool")) {
    startupPools.push_back(
        {record.Get<std::string>("Name", ""), Template::Require(record.Require("template")), record.Get("size", 0)});
  }
}

SceneObject& MasterPool::Build(const Template& source, Pool& pool) {
  SceneObject& clone = Make(source, pool);
  pool.position = clone.LocalPosition();
  pool.rotation = clone.LocalRotation();
  pool.scale = clone.LocalScale();
  return clone;
}

SceneObject& MasterPool::Make(const Template& source, Pool& pool) {
  if (pool.copies) {
    if (!pool.original) pool.original = source.InstantiateInactive(&instance().Object());
    if (SceneObject* copy = CopyBuilt(*pool.original, nullptr, pool.parts)) return *copy;
    pool.copies = false;
    pool.original->Destroy();
  }
  return source.Instantiate();
}

void MasterPool::Park(SceneObject& clone, Pool& pool) {
  pool.parked.emplace_back(clone);
  clone.SetParent(&Object(), true);
  clone.SetLocalScale(pool.scale);
  clone.SetActive(false);
}

void MasterPool::CreatePool(const TemplatePtr& source, int initialPoolSize) {
  if (source && instance().pooledObjects.try_emplace(source).second) CreatePoolRefill(source, initialPoolSize);
}

void MasterPool::CloneByCopy(const TemplatePtr& source, PartsCopied parts) {
  if (!source) return;
  Pool& pool = instance().pooledObjects[source];
  pool.copies = true;
  pool.parts = parts;
}

void MasterPool::CreateStartupPools() {
  MasterPool& self = instance();
  if (std::exchange(self.startupPoolsCreated, true)) return;
  for (const StartupPool& startup : self.startupPools) CreatePool(startup.source, startup.size);
}

void MasterPool::CreatePoolRefill(const TemplatePtr& source, int initialPoolSize) {
  if (!source) return;
  MasterPool& self = instance();
  Pool& pool = self.pooledObjects.at(source);
  while (std::ssize(pool.parked) < initialPoolSize) self.Park(Build(*source, pool), pool);
}

void MasterPool::CheckRefillPool() {
  CreateStartupPools();
  RecycleAll();
  for (const StartupPool& startup : startupPools) CreatePoolRefill(startup.source, startup.size);
}

Ref<SceneObject> MasterPool::Spawn(const TemplatePtr& source, SceneObject* parent, Vec3 position, Quat rotation) {
  if (!source) return nullptr;
  CreatePool(source, 1);
  MasterPool& self = instance();
  Pool& pool = self.pooledObjects.at(source);

  Ref<SceneObject> clone;
  for (; !clone && !pool.parked.empty(); pool.parked.pop_front()) clone = pool.parked.front();
  const bool reused = static_cast<bool>(clone);
  if (!reused) {
    if (!self.NEW_CREATE) return nullptr;
    clone = Build(*source, pool);
  }
  self.spawnedObjects.erase(clone.Get());
  self.spawnedObjects.emplace(clone.Get(), Spawned{clone, source});
  clone->SetParent(parent, true);
  clone->SetLocalPosition(position);
  clone->SetLocalRotation(rotation);
  if (reused) clone->SetActive(true);
  return clone;
}

Ref<SceneObject> MasterPool::SpawnInPlace(const TemplatePtr& source) {
  const Ref<SceneObject> clone = Spawn(source);
  if (!clone) return nullptr;
  const Pool& pool = instance().pooledObjects.at(source);
  clone->SetLocalPosition(pool.position);
  clone->SetLocalRotation(pool.rotation);
  return clone;
}

void MasterPool::Recycle(Ref<SceneObject> object) {
  if (!object) return;
  // While the application ends the pool may be gone, and must not be made again.
  if (!InstanceExists() || !IsSpawned(*object)) return object->Destroy();
  MasterPool& self = instance();
  const Checked<Pool> pool = self.pooledObjects.Find(self.spawnedObjects.at(object.Get()).source);
  self.spawnedObjects.erase(object.Get());
  pool ? self.Park(*object, *pool) : object->Destroy();
}

void MasterPool::Recycle(Ref<Component> component) {
  if (component) Recycle(component->Object());
}

void MasterPool::RecycleAll(const TemplatePtr& source) {
  for (const Ref<SceneObject>& clone : GetSpawned(source)) {
    // Parking one clone may recycle another.
    if (clone && IsSpawned(*clone)) Recycle(clone);
  }
}

void MasterPool::RecycleAll() {
  for (const Spawned& record : instance().spawnedObjects.Values()) {
    if (record.clone && IsSpawned(*record.clone)) Recycle(record.clone);
  }
}

bool MasterPool::IsSpawned(const SceneObject& object) {
  const Checked<Spawned> record = instance().spawnedObjects.Find(&object);
  return record && record->clone;
}

MasterPool::Clones MasterPool::GetPooled(const TemplatePtr& source) {
  const Checked<Pool> pool = instance().pooledObjects.Find(source);
  return pool ? Clones(pool->parked.begin(), pool->parked.end()) : Clones();
}

MasterPool::Clones MasterPool::GetSpawned(const TemplatePtr& source) {
  Clones clones;
  for (const auto& [address, record] : instance().spawnedObjects) {
    if (record.source == source && record.clone) clones.push_back(record.clone);
  }
  return clones;
}

int MasterPool::CountAllPooled() {
  size_t count = 0;
  for (const auto& [source, pool] : instance().pooledObjects) count += pool.parked.size();
  return static_cast<int>(count);
}

int MasterPool::CountAllSpawned() {
  const std::vector<Spawned> spawned = instance().spawnedObjects.Values();
  return static_cast<int>(
      std::ranges::count_if(spawned, [](const Spawned& record) { return static_cast<bool>(record.clone); }));
}

void MasterPool::DestroyPooled(const TemplatePtr& source) {
  const Checked<Pool> pool = instance().pooledObjects.Find(source);
  if (!pool) return;
  for (const Ref<SceneObject>& clone : std::exchange(pool->parked, {})) {
    if (clone) clone->Destroy();
  }
}

void MasterPool::DestroyAll(const TemplatePtr& source) {
  RecycleAll(source);
  DestroyPooled(source);
}

void MasterPool::DestroyPoolAll() {
  MasterPool& self = instance();
  for (const TemplatePtr& source : self.pooledObjects.Keys()) DestroyPooled(source);
  for (const Pool& pool : self.pooledObjects.Values()) {
    if (pool.original) pool.original->Destroy();
  }
  self.pooledObjects.clear();
  self.startupPoolsCreated = false;
}

void MasterPool::DestroyPool() {
  if (InstanceExists()) DestroyPoolAll();
  DistroyInstance();
}

}  // namespace farland
