#pragma once

#include <string>

#include "engine/scene/component.h"

// Small components that layouts attach to act after a delay. Their public fields are their attributes.
namespace farland {

// Counts game time from each enabling, and acts once per count.
class DelayedAction : public Component {
 protected:
  virtual float Delay() const = 0;
  // Until it can, the count runs on and the action waits for it.
  virtual bool CanAct() const { return true; }
  virtual void Act() = 0;

  void OnEnable() override { Restart(); }
  void Restart();

 private:
  void OnFrame() override;

  double _startTime = 0;
  bool _Done = false;
};

class DelayActive : public DelayedAction {
 public:
  void Configure(LayoutReader& layout) override;

  Ref<SceneObject> TargetObject;
  float ActiveTime = 0;

 private:
  float Delay() const override { return ActiveTime; }
  // A target given after the delay is shown as soon as it is there.
  bool CanAct() const override { return static_cast<bool>(TargetObject); }
  void Act() override { TargetObject->SetActive(true); }
};

class DelayHide : public DelayedAction {
 public:
  void Configure(LayoutReader& layout) override;

  float DestroyTime = 0;

 private:
  float Delay() const override { return DestroyTime; }
  void Act() override { SetActive(false); }
};

// Hands its target, or else its own object, to the scene's ObjectPool, or destroys it when there is none.
class DelayDestroy : public DelayedAction {
 public:
  void Configure(LayoutReader& layout) override;

  float DestroyTime = 0;
  Ref<SceneObject> DestroyTarget;
  // Gets the message DestroyCallbackMethod, the first time only.
  Ref<SceneObject> DestroyCallbackTarget;
  std::string DestroyCallbackMethod;

 private:
  void OnStart() override { Restart(); }
  float Delay() const override { return DestroyTime; }
  void Act() override;
};

// Sends the message MethodName to its own object.
class Invoker : public Component {
 public:
  void Configure(LayoutReader& layout) override;

  std::string MethodName;
  float Time = 0;

 private:
  void OnStart() override;
};

// Sends the message FunctionName to Receiver, then removes itself.
class DelaySendMessage : public Component {
 public:
  void Configure(LayoutReader& layout) override;

  float DelayTime = 0;
  Ref<SceneObject> Receiver;
  std::string FunctionName;

 private:
  void OnStart() override;
  void CallFunction();
};

// Destroys Parent, or else its own object, when it is first enabled.
class DestroyAtEnable : public Component {
 public:
  void Configure(LayoutReader& layout) override;

  Ref<SceneObject> Parent;

 private:
  void OnEnable() override;

  bool IsDestroy = false;
};

// Lets an animation event or a message show, hide or destroy its object.
class MonoEventListener : public Component {
 public:
  MonoEventListener();

  void DoEnable() { SetActive(true); }
  void DoDisable() { SetActive(false); }
  void DoDestroy() { Object().Destroy(); }
};

}  // namespace farland
