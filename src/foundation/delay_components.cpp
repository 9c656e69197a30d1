/*
 * Runs the delayed components in two ways. Those derived from DelayedAction compare the clock with
 * their start time in each frame, and enabling them again restarts the count. Invoker and
 * DelaySendMessage instead schedule one callback through After when they start. Messages from
 * either kind go through Deliver.
 */
#include "foundation/delay_components.h"

#include "engine/scene/layout.h"
#include "foundation/object_pool.h"
#include "support/log.h"

namespace farland {
namespace {

// A message that nobody answers is logged and otherwise ignored, so the caller carries on with its
// remaining steps.
void Deliver(SceneObject& receiver, std::string_view message) {
  if (!receiver.Send(message)) LogWarning("nothing on '{}' answers the message {}", receiver.Name(), message);
}

}  // namespace

FARLAND_KEPT_COMPONENT(DelayActive,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(DelayHide,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(DelayDestroy,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(Invoker,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(DelaySendMessage,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(DestroyAtEnable,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(MonoEventListener,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void DelayedAction::Restart() {
  _startTime = Clock::Now();
  _Done = false;
}

// With a delay of 2, a count begun at 10 acts in the first frame that finds the clock at 12 or
// later and CanAct true.
void DelayedAction::OnFrame() {
  if (_Done || !CanAct() || !Clock::Reached(_startTime + Delay(), TimeKind::Scaled)) return;
  // Set before Act, so that a Restart made from within Act can clear it again. Setting it
  // afterwards would cancel the new count.
  _Done = true;
  Act();
}

void DelayActive::Configure(LayoutReader& layout) {
  layout.Read("TargetObject", TargetObject);
  layout.Read("ActiveTime", ActiveTime);
}

void DelayHide::Configure(LayoutReader& layout) { layout.Read("DestroyTime", DestroyTime); }

void DelayDestroy::Configure(LayoutReader& layout) {
  layout.Read("DestroyTime", DestroyTime);
  layout.Read("DestroyTarget", DestroyTarget);
  layout.Read("DestroyCallbackTarget", DestroyCallbackTarget);
  layout.Read("DestroyCallbackMethod", DestroyCallbackMethod);
}

void DelayDestroy::Act() {
  // Taking the target out of the field is what limits the message to the first time, even if the
  // object is enabled again and the count repeats. The message goes out before the object is
  // pooled or destroyed.
  if (const Ref<SceneObject> told = std::exchange(DestroyCallbackTarget, nullptr))
    Deliver(*told, DestroyCallbackMethod);
  SceneObject& target = DestroyTarget ? *DestroyTarget : Object();
  const Ref<ObjectPool> pool = ObjectPool::instance();
  pool ? pool->PoolObject(target) : target.Destroy();
}

void Invoker::Configure(LayoutReader& layout) {
  layout.Read("MethodName", MethodName);
  layout.Read("Time", Time);
}

void Invoker::OnStart() {
  // The delay is handed over now, but MethodName is read when the callback runs, so a name changed
  // in the meantime is the one sent.
  After(this, Time, [this] { Deliver(Object(), MethodName); });
}

void DelaySendMessage::Configure(LayoutReader& layout) {
  layout.Read("DelayTime", DelayTime);
  layout.Read("Receiver", Receiver);
  layout.Read("FunctionName", FunctionName);
}

void DelaySendMessage::OnStart() {
  After(this, DelayTime, [this] { CallFunction(); });
}

void DelaySendMessage::CallFunction() {
  // Without a receiver at this moment nothing is sent and the component stays on its object.
  if (!Receiver) return;
  Deliver(*Receiver, FunctionName);
  DestroyComponent();
}

void DestroyAtEnable::Configure(LayoutReader& layout) { layout.Read("Parent", Parent); }

void DestroyAtEnable::OnEnable() {
  // The flag is set before the destruction, so a further enabling does nothing.
  if (!std::exchange(IsDestroy, true)) (Parent ? *Parent : Object()).Destroy();
}

MonoEventListener::MonoEventListener() {
  // Registers the names under which messages reach the public methods. Renaming one here breaks
  // the senders that use it.
  OnMessage("DoEnable", [this] { DoEnable(); });
  OnMessage("DoDisable", [this] { DoDisable(); });
  OnMessage("DoDestroy", [this] { DoDestroy(); });
}

}  // namespace farland
