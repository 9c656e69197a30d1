#include "foundation/object_pool.h"

#include "engine/render/particle_emitter.h"
#include "engine/scene/layout.h"
#include "foundation/singleton.h"

namespace farland {
namespace {

std::string NameOf(const Template& source) {
  const LayoutNode& root = *source.Expanded();
  const std::string* name = root.Get("name");
  return name ? *name : root.tag;
}

// Parking stops them with the object; one handed out plays again, also an emitter that does not start by itself.
void PlayParticles(SceneObject& object) {
  for (const Ref<ParticleEmitter>& emitter : object.GetAllInChildren<ParticleEmitter>()) emitter->Play();
}

}  // namespace

FARLAND_KEPT_COMPONENT(ObjectPool,
                       "a building block that a scene or a template may carry; none of the sample game's does");

Ref<ObjectPool> ObjectPool::instance() { return SingletonSlot<ObjectPool>::Get().s_instance; }

void ObjectPool::Configure(LayoutReader& layout) {
  for (LayoutReader& record : layout.Records("Entry")) {
    Entries.push_back({Template::Require(record.Require("Template")), record.Require<int>("Count")});
  }
}

void ObjectPool::OnEnable() { SingletonSlot<ObjectPool>::Get().s_instance = this; }

void ObjectPool::OnStart() {
  ContainerObject = SceneObject::Create("ObjectPool", &Object());
  for (const ObjectPoolEntry& entry : Entries) {
    for (int i = 0; i < entry.Count; ++i) {
      SceneObject& clone = entry.Template->Instantiate();
      clone.SetName(NameOf(*entry.Template));
      PoolObject(clone);
    }
  }
}

void ObjectPool::PoolObject(SceneObject& obj) {
  const auto entry = std::find_if(Entries.begin(), Entries.end(),
                                  [&](const ObjectPoolEntry& each) { return NameOf(*each.Template) == obj.Name(); });
  if (entry == Entries.end() || !ContainerObject) return obj.Destroy();
  if (obj.Parent() == ContainerObject.Get()) return;
  if (std::ssize(entry->pool) >= entry->Count) return obj.Destroy();
  obj.SetActive(false);
  obj.SetParent(ContainerObject.Get(), true);
  entry->pool.emplace_back(obj);
}

Ref<SceneObject> ObjectPool::Take(ObjectPoolEntry& entry, bool onlyPooled) {
  Ref<SceneObject> object;
  for (; !object && !entry.pool.empty(); entry.pool.pop_back()) object = entry.pool.back();
  if (object) {
    object->SetParent(nullptr, true);
    object->SetActive(true);
  } else if (!onlyPooled) {
    object = entry.Template->Instantiate();
    object->SetName(object->Name() + "_not_pooled");
  }
  if (object) PlayParticles(*object);
  return object;
}

Ref<SceneObject> ObjectPool::GetObjectForType(std::string_view objectType, bool onlyPooled) {
  for (ObjectPoolEntry& entry : Entries) {
    if (NameOf(*entry.Template) != objectType) continue;
    if (const Ref<SceneObject> object = Take(entry, onlyPooled)) return object;
  }
  return nullptr;
}

SceneObject& ObjectPool::GetObjectForType(const Template& source, bool onlyPooled) {
  for (ObjectPoolEntry& entry : Entries) {
    if (entry.Template.get() != &source) continue;
    if (const Ref<SceneObject> object = Take(entry, onlyPooled)) return *object;
  }
  return source.Instantiate();
}

}  // namespace farland
