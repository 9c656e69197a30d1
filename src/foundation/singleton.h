#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "foundation/vessa_behaviour.h"

// Components that exist once. A class passes itself as T. The registration is a weak Ref, so it ends with the
// component.
namespace farland {

template <class T>
struct SingletonSlot {
  Ref<T> s_instance;
  Subject<> InstanceSet;

  static SingletonSlot& Get() { return EngineLocal<SingletonSlot>(); }
};

// The first one created registers itself; a later one destroys its own object. An override of OnCreate begins with
// the base's: `if (SingletonClass::OnCreate(); !IsInstance()) return;`
template <class T, class Base = Component>
class Singleton : public Base {
 public:
  // Empty while there is none. Never searches and never creates.
  static Ref<T> Instance() { return Slot().s_instance; }
  static bool InstanceExists() { return static_cast<bool>(Slot().s_instance); }
  // Emits whenever an instance has registered itself.
  static const Subject<>& InstanceSet() { return Slot().InstanceSet; }

 protected:
  static void SetInstance(Ref<T> instance) { Slot().s_instance = std::move(instance); }
  // False for a duplicate that waits for its destruction.
  bool IsInstance() const { return Slot().s_instance.Get() == this; }

  void OnCreate() override {
    if (InstanceExists()) return this->Object().Destroy();
    SetInstance(static_cast<T*>(this));
    Slot().InstanceSet.Emit();
    Base::OnCreate();
  }

 private:
  static SingletonSlot<T>& Slot() { return SingletonSlot<T>::Get(); }
};

// Survives scene changes.
template <class T, class Base = Component>
class SingletonClass : public Singleton<T, Base> {
 public:
  // For a manager that no scene carries: the instance, on an object of its own if there was none.
  static T& MakeInstance() {
    if (const Ref<T> instance = SingletonClass::Instance()) return *instance;
    return SceneObject::Create(TypeName(typeid(T))).template Add<T>();
  }

  // The registration ends now, the object at the end of the frame.
  static void DistroyInstance() {
    if (const Ref<T> instance = SingletonClass::Instance()) instance->Object().Destroy();
    SingletonClass::SetInstance(nullptr);
  }

 protected:
  void OnCreate() override {
    Singleton<T, Base>::OnCreate();
    this->Object().MakePersistent();
  }
};

// Dies with its scene.
template <class T, class Base = Component>
class SingletonClassWithoutDontDestroy : public Singleton<T, Base> {};

// Registered by the first read of Instance(), not by its creation. OnAwake is the hook for subclasses; one that must
// survive scene changes calls Object().MakePersistent() there.
template <class T>
class OnDemandSingleton : public VessaBehaviour {
 public:
  // Never creates.
  static bool InstanceExists() { return static_cast<bool>(Registered()); }

  // While another is alive, the newcomer's object is destroyed instead.
  static void SetInstance(Ref<T> instance) {
    if (instance == Registered()) return;
    if (instance && Registered()) return instance->Object().Destroy();
    Registered() = std::move(instance);
  }

 protected:
  static Ref<T>& Registered() { return SingletonSlot<T>::Get().s_instance; }
  static bool FindInScene() {
    if (!Registered()) Registered() = SceneObject::FindComponent<T>();
    return InstanceExists();
  }

  void OnCreate() override {
    if (Registered() && &Registered()->Object() != &Object()) return Object().Destroy();
    VessaBehaviour::OnCreate();
  }
};

// Found in the scene, else made on a new object named after the class.
template <class T>
class MonoSingleton : public OnDemandSingleton<T> {
 public:
  static Ref<T> Instance() {
    if (!MonoSingleton::FindInScene()) {
      MonoSingleton::Registered() = SceneObject::Create(TypeName(typeid(T))).template Add<T>();
    }
    return MonoSingleton::Registered();
  }
  static void MakeInstance() { Instance(); }
  // At once, not at the end of the frame.
  static void DestroyInstance() {
    if (const Ref<T> instance = MonoSingleton::Registered()) instance->Object().DestroyNow();
  }
};

// Builds the layout at `path` under the name of `type`. Throws when there is no such layout.
SceneObject& InstantiateSingleton(std::string_view path, const std::type_info& type);

// Found in the scene, else built from its layout. Without a call of MakeInstance(path) that is only possible for a
// class that names the layout itself: `static constexpr std::string_view kTemplate = "Prefab/SoundManager";`
template <class T>
class MonoSingletonPrefab : public OnDemandSingleton<T> {
 public:
  static Ref<T> Instance() {
    if (!MonoSingletonPrefab::FindInScene()) {
      if constexpr (requires { T::kTemplate; }) MakeInstance(T::kTemplate);
    }
    return MonoSingletonPrefab::Registered();
  }
  static void MakeInstance() { Instance(); }
  static void MakeInstance(std::string_view szPrefabPath) {
    if (MonoSingletonPrefab::InstanceExists()) return;
    SceneObject& clone = InstantiateSingleton(szPrefabPath, typeid(T));
    MonoSingletonPrefab::Registered() = clone.Get<T>();
    if (!MonoSingletonPrefab::InstanceExists()) clone.Destroy();
  }
};

// The asset library's names for the same two.
template <class T>
using VessaAddressableMonoSingleton = MonoSingleton<T>;
template <class T>
using VessaMonoSingletonPrefab = MonoSingletonPrefab<T>;

// A plain object, made on first access and kept for as long as the engine.
template <class T>
class VessaSingleton {
 public:
  static T& Instance() {
    std::unique_ptr<T>& instance = EngineLocal<Holder>().mInstance;
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }
  static bool InstanceExists() { return EngineLocal<Holder>().mInstance != nullptr; }

 private:
  struct Holder {
    std::unique_ptr<T> mInstance;
  };
};

template <class T>
using VessaAddressableSingleton = VessaSingleton<T>;

}  // namespace farland
