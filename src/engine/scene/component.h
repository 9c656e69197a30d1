#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/rx/timers.h"
#include "engine/scene/control_name.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace farland {

class ControlBinding;
enum class Presence;
class LayoutReader;
class ObjectCopies;

// The rounds of calls that a frame makes over the running components.
enum class Pass { FixedStep, Frame, LateFrame };

// A piece of behaviour on a scene object. Its life, each call guarded so that a failure is logged and no more:
//   Configure   when it comes from a layout, once the whole layout stands; also on inactive objects
//   OnCreate    when its object is first active: inside Add, if it already is
//   OnEnable    whenever it becomes enabled and active; OnDisable when that ends
//   OnStart     once, later, before its first OnFixedStep, OnFrame or OnLateFrame
//   OnDestroy   if it was created; Refs to it test false right after
class alignas(kCacheLine) Component : public Lifetime, public FromBlockPool {
 public:
  Component();
  virtual ~Component();

  // Not yet known in the constructor.
  SceneObject& Object() const { return *_Object; }

  bool Enabled() const { return _Enabled; }
  void SetEnabled(bool enabled);
  // Between OnEnable and OnDisable.
  bool IsActiveAndEnabled() const { return _Running; }

  // Short for the same calls on Object().
  void SetActive(bool active) const { _Object->SetActive(active); }
  bool ActiveSelf() const { return _Object->ActiveSelf(); }
  bool ActiveInHierarchy() const { return _Object->ActiveInHierarchy(); }

  // Removes this component alone, at the end of the frame. Object().Destroy() removes the object.
  void DestroyComponent();

  // Runs the first step now. The routine ends when the object is deactivated, and is not started on an inactive one.
  RoutineHandle StartRoutine(Routine routine);
  // Stops what `handle` names first.
  void RestartRoutine(RoutineHandle& handle, Routine routine);
  void StopAllRoutines();

  // Reads this component's attributes; see LayoutReader.
  virtual void Configure(LayoutReader&) {}

 protected:
  // A copy of a built object (SceneObject::CopyBuilt) is made without reading its layout again. MakeCopy gives a new
  // component of the same kind, or null for one that cannot be copied, whose object is then built from its layout.
  // Once every object and component of the copy stands, still inactive, and its controls are bound to the copies of
  // what this one's are bound to, TakeCopy gives it what Configure made of this one, finding what that refers to within
  // the object through `copies`. Both run children before parents, as Configure does.
  virtual std::unique_ptr<Component> MakeCopy() const { return nullptr; }
  virtual void TakeCopy(const Component& /*original*/, const ObjectCopies& /*copies*/) {}

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  // The object, or one above it, got another parent.
  virtual void OnParentChanged() {}
  // A child was added, removed or moved among its siblings.
  virtual void OnChildrenChanged() {}
  // Its object's local position, rotation or scale changed, when it is the object's move listener.
  virtual void OnMoved() {}
  // Its object's world pose may have changed, when it is the object's world listener.
  virtual void OnWorldMoved() {}

  // A component with nothing to do on a pass for a while leaves it, and joins it again when it has: the pass does
  // not call it meanwhile, nor read it after its next round. A component begins on every pass that it overrides.
  void LeavePass(Pass pass) { _Passes &= ~Bit(pass); }
  void JoinPass(Pass pass);

  // Says that it is one of the kinds that an object finds without a cast (ComponentKind), in its constructor.
  void MarkKinds(uint8_t kinds) { _Kinds |= kinds; }

  // Answers SceneObject::Send(name).
  void OnMessage(std::string name, std::function<void()> handler);
  // Answers SceneObject::Send(name, argument), whose argument must be exactly a T.
  template <class T>
  void OnMessage(std::string name, std::function<void(const T&)> handler) {
    AddMessageHandler(std::move(name), [handler](const std::any& any) { handler(std::any_cast<const T&>(any)); });
  }

 private:
  friend class ControlBinding;
  friend class LayoutBuilder;
  friend class SceneGraph;
  friend class SceneObject;

  using MessageHandler = std::function<void(const std::any&)>;

  // Override these freely. The defaults take the component off that pass, so the many that need none cost nothing.
  virtual void OnFixedStep() { LeavePass(Pass::FixedStep); }
  virtual void OnFrame() { LeavePass(Pass::Frame); }
  virtual void OnLateFrame() { LeavePass(Pass::LateFrame); }

  static constexpr uint8_t Bit(Pass pass) { return 1 << static_cast<int>(pass); }
  void AddMessageHandler(std::string name, MessageHandler handler);
  void Call(const char* what, const std::function<void()>& hook);
  void Call(const char* what, void (Component::*hook)());
  void BindControls();
  // False when the original's controls do not match this one's.
  bool BindCopiedControls(const Component& original, const ObjectCopies& copies);
  void CreateOnce();
  // Calls OnEnable or OnDisable if the state asks for it.
  void UpdateRunning();
  void TearDown();

  // A control waits here, with what it looks for, until it is bound; then only its reference stays in the component.
  struct PendingControl {
    ControlBinding* control;
    ControlName name;
    Presence presence;
  };
  // What few components have: controls still to bind, message handlers, routines.
  struct Extras {
    std::vector<PendingControl> controls;
    // Each control once bound, in the same order, with the object that it found, for copies of this component.
    std::vector<std::pair<ControlBinding*, const SceneObject*>> bound;
    std::vector<std::pair<std::string, MessageHandler>> messageHandlers;
    std::unique_ptr<Scope> routines;
  };
  Extras& GetExtras();

  // The passes read these of every component, and its derived class's members follow soon after.
  SceneObject* _Object = nullptr;
  uint8_t _Passes = 0b111;  // the passes it wants
  uint8_t _Listed = 0;      // the passes whose lists hold it
  bool _Enabled = true;
  bool _Created = false;
  bool _Running = false;
  bool _Started = false;
  bool _Dying = false;
  uint8_t _Kinds = 0;
  std::unique_ptr<Extras> _Extras;
};

inline uint8_t SceneObject::ComponentKinds(const Component& component) { return component._Kinds; }

}  // namespace farland
