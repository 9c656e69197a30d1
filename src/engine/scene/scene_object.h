#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/block_pool.h"
#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"

namespace farland {

class Component;
struct LayoutNode;
class CanvasGroup;
class RectTransform;
class RendererHost;

// The kinds that objects are asked for most, walking up a tree as it changes: an object knows which of them its
// components are (Component::MarkKinds), so that a look for one finds it without a cast, and a look at an object
// without it costs nothing.
enum ComponentKind : uint8_t { kRectKind = 1, kRendererHostKind = 2, kCanvasGroupKind = 4 };
template <class T>
inline constexpr uint8_t kKindOf = std::is_same_v<std::remove_const_t<T>, RectTransform>  ? kRectKind
                                   : std::is_same_v<std::remove_const_t<T>, RendererHost> ? kRendererHostKind
                                   : std::is_same_v<std::remove_const_t<T>, CanvasGroup>  ? kCanvasGroupKind
                                                                                          : 0;

// Objects that frames walk by the thousand begin on a cache line and put what the walk reads first.
inline constexpr size_t kCacheLine = 64;

// A node of the scene: a name, a transform, children and components. The engine owns it; hold it by Ref.
// Its memory, and that of its components, outlasts its destruction until the end of the frame, so a method may
// destroy its own object and still return.
class alignas(kCacheLine) SceneObject final : public Lifetime, public FromBlockPool {
 public:
  // Without a parent it joins the active scene; with one it takes the parent's layer.
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr, bool active = true);
  // Those of every loaded scene, and the persistent ones.
  static std::vector<SceneObject*> Roots();
  // The first active object of that name, tag or component in any loaded scene.
  static Ref<SceneObject> FindAnywhere(std::string_view name);
  static Ref<SceneObject> FindWithTag(std::string_view tag);
  template <class T>
  static Ref<T> FindComponent() {
    const SceneObject* object = FindActive([](SceneObject& candidate) { return candidate.Peek<T>() != nullptr; });
    return object ? object->Peek<T>() : nullptr;
  }

  ~SceneObject();

  // At the end of the frame.
  void Destroy();
  // Destroy() was called, or the object is being destroyed: it is still a child until the frame ends.
  bool Condemned() const { return _Condemned || _Dying; }
  void DestroyNow();
  void DestroyChildren();
  // Makes a root object survive scene changes.
  void MakePersistent();
  // A new, active object built from the same layout element as this one; changes made since are not copied.
  SceneObject& Clone(SceneObject* parent) const;
  // A new, active object as this one was built, made by copying its components rather than reading the layout again:
  // this one must come from Template::InstantiateInactive and never have been active. Null when one of its components
  // cannot be copied (Component::MakeCopy).
  SceneObject* CopyBuilt(SceneObject* parent) const;

  const std::string& Name() const { return _Name; }
  void SetName(std::string name) { _Name = std::move(name); }
  const std::string& Tag() const { return _Tag; }
  void SetTag(std::string tag) { _Tag = std::move(tag); }
  // 0 to 31. Cameras and rays choose by masks of 1 << layer.
  int Layer() const { return _Layer; }
  void SetLayer(int layer) { _Layer = static_cast<uint8_t>(layer & 31); }
  void SetLayerRecursively(int layer);
  // Empty for a persistent object.
  const std::string& SceneName() const;

  bool ActiveSelf() const { return _ActiveSelf; }
  bool ActiveInHierarchy() const { return _ActiveInHierarchy; }
  void SetActive(bool active);

  // The hierarchy.
  SceneObject* Parent() const { return _Parent; }
  SceneObject& Root();
  // Changes as children come and go: copy it to walk it while doing that.
  const std::vector<SceneObject*>& Children() const { return _Children; }
  int ChildCount() const { return static_cast<int>(_Children.size()); }
  SceneObject& Child(int index) const { return *_Children.at(index); }
  // Keeps the local transform unless told otherwise.
  void SetParent(SceneObject* parent, bool keepWorldTransform = false);
  bool IsWithin(const SceneObject& ancestor) const;
  int SiblingIndex() const;
  // An index past either end clamps.
  void SetSiblingIndex(int index);
  void MoveToFirst() { SetSiblingIndex(0); }
  void MoveToLast() { SetSiblingIndex(INT32_MAX); }
  // The nearest descendant of that name, active or not. In "A/B", B is sought below A in the same way.
  Ref<SceneObject> Find(std::string_view path) const;
  // The names from the root down, for messages.
  std::string Path() const;

  // The transform.
  Vec3 LocalPosition() const { return LocalPose().position; }
  Quat LocalRotation() const { return LocalPose().rotation; }
  Vec3 LocalScale() const { return LocalPose().scale; }
  // Whether its local rotation is a turn about z alone (and not none).
  bool LocallyRolled() const { return _LocallyRolled; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);
  // The component that hears of changes to its local position, rotation and scale (OnMoved). None by default: most
  // objects move every frame and have nobody to tell.
  void SetMoveListener(Component* listener);
  // The component told when its world pose may have changed (OnWorldMoved): when the pose goes stale through its own
  // move, a parent's or a new parent, before anybody reads it again. A cache of the pose can listen instead of
  // looking at every object. None by default.
  Component* WorldListener() const { return _HasWorldListener ? _Listener : nullptr; }
  void SetWorldListener(Component* listener);
  Vec3 Position() const { return World().position; }
  Quat Rotation() const { return World().rotation; }
  // The product of the scales down to here; exact unless an unevenly scaled parent has a turned child.
  Vec3 Scale() const { return World().scale; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  void LookAt(Vec3 target) { SetRotation(LookRotation(target - Position())); }
  Vec3 ToWorld(Vec3 localPoint) const;
  Vec3 ToLocal(Vec3 worldPoint) const;

  // Components.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& Attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return _Components; }
  template <class T>
  Ref<T> Get() const {
    return Peek<T>();
  }
  // Like Get, for hot paths and for interfaces that are no Lifetime.
  template <class T>
  T* Peek() const {
    constexpr uint8_t kind = kKindOf<T>;
    if constexpr (kind != 0) {
      if (!(_Kinds & kind)) return nullptr;
      for (const auto& component : _Components) {
        if (!(ComponentKinds(*component) & kind)) continue;
        if constexpr (std::is_base_of_v<Component, T>)
          return static_cast<T*>(component.get());
        else
          return dynamic_cast<T*>(component.get());
      }
      return nullptr;
    } else {
      for (const auto& component : _Components) {
        if (T* found = dynamic_cast<T*>(component.get())) return found;
      }
      return nullptr;
    }
  }
  template <class T>
  T& GetOrAdd() {
    T* found = Peek<T>();
    return found ? *found : Add<T>();
  }
  // These three begin with the object itself and include inactive ones.
  template <class T>
  Ref<T> GetInParents() const {
    for (const SceneObject* object = this; object; object = object->_Parent) {
      if (T* found = object->Peek<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> GetInChildren() {
    const SceneObject* object = Search([](SceneObject& candidate) { return candidate.Peek<T>() != nullptr; });
    return object ? object->Peek<T>() : nullptr;
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren() {
    std::vector<Ref<T>> all;
    for (SceneObject* object : Subtree()) {
      if (T* found = object->Peek<T>()) all.emplace_back(found);
    }
    return all;
  }
  // This object and all below it, parents first.
  std::vector<SceneObject*> Subtree();

  // Calls the components' handlers of that name (Component::OnMessage). False when there was none, or when the
  // object is inactive.
  bool Send(std::string_view message, const std::any& argument = {});

 private:
  friend class LayoutBuilder;
  friend class SceneGraph;
  friend class Scenes;

  // Defined with Component.
  static uint8_t ComponentKinds(const Component& component);
  void RecountKinds();

  struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
  };
  using Test = std::function<bool(SceneObject&)>;

  explicit SceneObject(std::string name);

  static SceneObject* FindActive(const Test& test);
  SceneObject* Search(const Test& test);
  std::vector<SceneObject*>& Siblings() const;
  void Link(SceneObject* parent);
  void Unlink();
  void AnnounceChildrenChanged();
  void NoteChildren();
  void RefreshActive();
  void PropagateActive(std::vector<Component*>& affected);
  static void Awaken(const std::vector<Component*>& affected);
  const Pose& LocalPose() const { return _LocalInWorld ? _World : _Local; }
  Pose& LocalPose() { return _LocalInWorld ? _World : _Local; }
  const Pose& World() const;
  void Moved();
  void InvalidateWorld();
  void ParentMoved();
  void KeepLocalApart();

  // A frame reads the world pose and the flags of thousands of objects, so they share the first cache line with a
  // listener: the world listener, which a parent's move tells, or else the move listener. A move reads the second
  // line, and the third when it tells the children.
  // An object whose parent's world pose is the identity (or that has no parent) has the same local and world pose:
  // it keeps it in _World alone (_LocalInWorld), so that moving it and reading it touch the first line only. It
  // takes the local pose back into _Local before the parent's pose or the parent itself changes.
  bool _ActiveSelf = false;
  bool _ActiveInHierarchy = false;
  bool _Dying = false;
  bool _Condemned : 1 = false;
  mutable bool _WorldStale : 1 = true;
  mutable bool _LocalInWorld : 1 = false;
  bool _HasChildren : 1 = false;   // spares a move of a leaf the look at _Children
  bool _ManyChildren : 1 = false;  // more than _FewChildren holds
  bool _HasWorldListener : 1 = false;
  bool _HasMoveListener : 1 = false;
  bool _LocallyRolled : 1 = false;
  uint8_t _Layer = 0;
  uint8_t _Kinds = 0;  // those of its components
  mutable Pose _World;
  Component* _Listener = nullptr;  // the world listener if there is one, else the move listener
  alignas(kCacheLine) Pose _Local;
  SceneObject* _Parent = nullptr;
  Component* _MoveListener = nullptr;
  alignas(kCacheLine) std::vector<SceneObject*> _Children;
  std::vector<std::unique_ptr<Component>> _Components;
  // The children again while there are at most two, so that a move tells them without reading the list's array.
  std::array<SceneObject*, 2> _FewChildren{};
  std::shared_ptr<const LayoutNode> _Origin;
  std::string _Name;
  std::string _Tag;
  std::string _Scene;   // meaningful on a root
  uint32_t _Place = 0;  // among the scene graph's objects
};

}  // namespace farland
