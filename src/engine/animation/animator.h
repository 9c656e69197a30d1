#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/state_behaviour.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"

namespace farland {

// A parameter that is set at every step: its place is found once in each controller that it meets, not at each call.
class AnimatorParameter {
 public:
  // Only a name written in the source, which lives as long as the program, since the name is only pointed at.
  template <size_t N>
  explicit AnimatorParameter(const char (&name)[N]) : _Name(name) {}

 private:
  friend class Animator;
  std::string_view _Name;
  // Watched rather than held, so that the last controller goes with its unit's look; its control block stays while
  // this watches, so another controller cannot be taken for it.
  std::weak_ptr<const AnimatorController> _Controller;
  std::optional<size_t> _Index;
};

// Plays a controller through the SpriteRenderer or the Image on its object, late in each frame. While it is disabled
// it stands still. Attributes: `controller` (a resource key), `speed`, `unscaled`.
class Animator : public Component {
 public:
  const AnimatorControllerPtr& Controller() const { return _Controller; }
  // Starts afresh and shows the first page at once. Null leaves the picture as it is.
  void SetController(AnimatorControllerPtr controller);
  // Back to the first state and the parameters' first values.
  void Rebind() { SetController(_Controller); }

  // A parameter that the controller lacks reads 0 and ignores writes. Each can be used as any type.
  bool HasParameter(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
  void SetFloat(std::string_view name, float value);
  void SetFloat(AnimatorParameter& parameter, float value);
  void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
  // A trigger stays set until a transition uses it.
  void SetTrigger(std::string_view name) { SetBool(name, true); }
  void ResetTrigger(std::string_view name) { SetBool(name, false); }

  float Speed() const { return _Speed; }
  void SetSpeed(float speed) { _Speed = speed; }

  // Enters the state now, also when it is the current one. False when there is no such state.
  bool Play(std::string_view state);
  // Empty without a controller.
  std::string_view StateName() const;
  // In seconds, at a speed of 1; 0 without a controller.
  float StateLength() const;
  // How many times the state has played through: 0.5 is half way.
  float NormalizedTime() const;

  void Configure(LayoutReader& reader) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  using State = AnimatorController::State;
  using Behaviours = std::vector<std::shared_ptr<StateBehaviour>>;

  void OnLateFrame() override;
  void Set(std::optional<size_t> index, float value);
  const State& Current() const { return _Controller->states[_State]; }
  bool Holds(const AnimatorController::Condition& condition) const;
  bool TakeTransition();
  void Settle();
  void Advance(float seconds);
  void RaiseEvents(float from, float to);
  void Enter(size_t state);
  void Announce(void (StateBehaviour::*hook)(Animator&), Subject<std::string>& subject);
  const Behaviours& CurrentBehaviours();
  // What the parameters give for the state's pace and for the facing.
  float Pace() const;
  Facing FacingNow() const;
  bool FindView();
  void Show();

  // What each frame reads comes first, in the object's first two cache lines: what the view shows, the state, what the
  // parameters have decided, and the first values of the parameters. A controller of few parameters keeps all of them
  // near. Setting a parameter reads only the second line; the view itself is read only when the page changes.
  static constexpr size_t kNearValues = 16;
  ShownFrame _Shown;
  AnimatorControllerPtr _Controller;
  float* _Values = nullptr;  // in _NearValues or _FarValues
  uint32_t _State = 0;
  float _Time = 0;
  float _Speed = 1;
  float _Pace = 1;  // the value of the state's speed parameter, while settled
  // Counts the changes of state and controller, so that a step notices when a callback has made one.
  uint32_t _Changes = 0;
  bool _Unscaled = false;
  Facing _Facing = Facing::Down;  // while settled
  bool _Entered = false;
  // No transition of the state holds, until the state, the controller or a parameter that the state watches changes.
  bool _Settled = false;
  std::array<float, kNearValues> _NearValues{};
  SpriteView* _View = nullptr;
  Ref<Component> _ViewOwner;
  std::vector<float> _FarValues;
  std::map<size_t, Behaviours> _Behaviours;

 public:
  // Carry the state's name.
  Subject<std::string> StateEntered;
  Subject<std::string> StateExited;
  // A state's event. It is also sent as a message to this object or, if nothing there answers, to its parent.
  Subject<std::string> EventRaised;
};

}  // namespace farland
