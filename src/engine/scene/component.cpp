/*
 * Carries a component through its life: CreateOnce runs the creation hooks, UpdateRunning turns
 * changes of state into OnEnable or OnDisable, and TearDown ends it. These hooks go through Call,
 * which logs a std::exception and carries on. Controls, message handlers and routines sit in
 * extras that are allocated on first use, so code here checks for them before reading.
 */
#include "engine/scene/component.h"

#include "engine/scene/control.h"
#include "engine/scene/object_copies.h"
#include "engine/scene/scene_graph.h"
#include "support/log.h"

namespace farland {

Component::Component() = default;

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  _Enabled = enabled;
  UpdateRunning();
}

void Component::DestroyComponent() { EngineLocal<SceneGraph>().Condemn(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (_Dying || !ActiveInHierarchy()) {
    LogWarning("{} on the inactive '{}' cannot start a routine", TypeName(typeid(*this)), _Object->Name());
    return {};
  }
  std::unique_ptr<Scope>& routines = GetExtras().routines;
  if (!routines) routines = std::make_unique<Scope>();
  return RunRoutine(routines.get(), std::move(routine));
}

void Component::RestartRoutine(RoutineHandle& handle, Routine routine) {
  handle.Stop();
  handle = StartRoutine(std::move(routine));
}

void Component::StopAllRoutines() {
  if (_Extras) _Extras->routines.reset();
}

void Component::JoinPass(Pass pass) {
  if (_Passes & Bit(pass)) return;
  // The bit is set even when the component is not running, so the wish is kept until it is listed.
  _Passes |= Bit(pass);
  // One that has not started yet is listed when it starts.
  if (!_Running || !_Started) return;
  SceneGraph& graph = EngineLocal<SceneGraph>();
  graph.Reconsider(*this);
  graph.Enlist(*this);
}

void Component::OnMessage(std::string name, std::function<void()> handler) {
  AddMessageHandler(std::move(name), [handler = std::move(handler)](const std::any&) { handler(); });
}

void Component::AddMessageHandler(std::string name, MessageHandler handler) {
  GetExtras().messageHandlers.emplace_back(std::move(name), std::move(handler));
}

void Component::Call(const char* what, const std::function<void()>& hook) {
  try {
    hook();
  } catch (const std::exception& error) {
    LogError("{}::{} on '{}': {}", TypeName(typeid(*this)), what, _Object->Name(), error.what());
  }
}

void Component::Call(const char* what, void (Component::*hook)()) {
  try {
    (this->*hook)();
  } catch (const std::exception&) {
    // Rethrows the exception being handled inside the other overload, whose handler logs it; a
    // std::function is thus built only when a hook fails.
    Call(what, [] { throw; });
  }
}

Component::Extras& Component::GetExtras() {
  if (!_Extras) _Extras = std::make_unique<Extras>();
  return *_Extras;
}

// A copy has the same controls as its original, made in the same order: each takes the copy of what the original's
// found, without a search by name.
bool Component::BindCopiedControls(const Component& original, const ObjectCopies& copies) {
  // With no extras there is no control to bind, which matches only an original that bound none.
  if (!_Extras) return !original._Extras || original._Extras->bound.empty();
  static const decltype(_Extras->bound) kNone;
  const auto& bound = original._Extras ? original._Extras->bound : kNone;
  // Checked before any control is touched, since the pairing below goes by index alone.
  if (_Extras->controls.size() != bound.size()) return false;
  _Extras->bound.reserve(_Extras->bound.size() + bound.size());
  for (size_t i = 0; i < bound.size(); ++i) {
    const PendingControl& pending = _Extras->controls[i];
    // An optional control that found nothing still gets an entry, with null, so that indexes keep
    // matching when this copy is itself copied.
    SceneObject* found = bound[i].second ? copies.Of(*bound[i].second) : nullptr;
    if (found) pending.control->Take(*found, pending.name.View());
    _Extras->bound.emplace_back(pending.control, found);
  }
  _Extras->controls = std::vector<PendingControl>();
  return true;
}

void Component::CreateOnce() {
  if (_Created || _Dying || !ActiveInHierarchy()) return;
  // Set before the hooks run, so a hook that leads back here cannot create the component twice,
  // and a failed hook is not tried again.
  _Created = true;
  if (_Extras && !_Extras->controls.empty()) Call("BindControls", &Component::BindControls);
  Call("OnCreate", &Component::OnCreate);
}

void Component::UpdateRunning() {
  const bool shouldRun = _Created && _Enabled && !_Dying && ActiveInHierarchy();
  // The new state is stored before the hook is called: if OnEnable disables the component, the
  // nested call sees it running and calls OnDisable.
  if (std::exchange(_Running, shouldRun) == shouldRun) return;
  EngineLocal<SceneGraph>().Reconsider(*this);
  if (shouldRun) {
    EngineLocal<SceneGraph>().Enlist(*this);
    Call("OnEnable", &Component::OnEnable);
  } else {
    Call("OnDisable", &Component::OnDisable);
  }
}

void Component::TearDown() {
  if (std::exchange(_Dying, true)) return;
  // With _Dying set, this can only stop the component, so a running one gets OnDisable before
  // OnDestroy.
  UpdateRunning();
  if (_Created) Call("OnDestroy", &Component::OnDestroy);
  StopAllRoutines();
  EndLife();
}

}  // namespace farland
