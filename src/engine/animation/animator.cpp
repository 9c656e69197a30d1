/*
 * Steps a controller's state machine once a frame: it takes the first transition that holds, or
 * else moves time on, raises the events passed and follows `next`, and then shows the page that
 * fits. A change of state goes through Enter, which tells the behaviours and subscribers. Those
 * callbacks may change the state or the controller again, so both kinds of change raise _Changes,
 * and code that has called out compares the count before it goes on. While _Settled holds, the
 * transitions are not tested and the pace and facing come from stored values.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "support/log.h"
#include "support/numeric.h"

namespace farland {

FARLAND_COMPONENT(Animator);

void Animator::SetController(AnimatorControllerPtr controller) {
  // Its pages are known by their address, which the next controller's may take.
  _Shown.Release();
  _Controller = std::move(controller);
  _Behaviours.clear();
  // The first state is only chosen here. OnLateFrame enters it, so its enter callbacks do not run
  // inside this call, and the state left behind gets no exit.
  _State = 0;
  _Time = 0;
  _Entered = false;
  _Settled = false;
  // Counted before the return below, so that a step in progress also notices a controller being
  // taken away.
  ++_Changes;
  if (!_Controller) return;
  const std::vector<AnimatorController::Parameter>& parameters = _Controller->parameters;
  // The values lie in one array or the other, never split: 16 parameters stay near, 17 all go to
  // the vector. An index therefore works the same through _Values.
  _FarValues.assign(parameters.size() > kNearValues ? parameters.size() : 0, 0);
  _Values = _FarValues.empty() ? _NearValues.data() : _FarValues.data();
  for (size_t i = 0; i < parameters.size(); ++i) _Values[i] = parameters[i].initial;
  Show();
}

bool Animator::HasParameter(std::string_view name) const { return _Controller && _Controller->FindParameter(name); }

float Animator::GetFloat(std::string_view name) const {
  const std::optional<size_t> index = _Controller ? _Controller->FindParameter(name) : std::nullopt;
  return index ? _Values[*index] : 0;
}

int Animator::GetInteger(std::string_view name) const { return TruncateToInt(GetFloat(name)); }

void Animator::SetFloat(std::string_view name, float value) {
  Set(_Controller ? _Controller->FindParameter(name) : std::nullopt, value);
}

void Animator::SetFloat(AnimatorParameter& parameter, float value) {
  // Neither pointer ordering before the other means that they share a control block, or that both
  // are empty. In the empty case the index is empty too, and Set ignores the write.
  if (parameter._Controller.owner_before(_Controller) || _Controller.owner_before(parameter._Controller)) {
    parameter._Controller = _Controller;
    parameter._Index = _Controller ? _Controller->FindParameter(parameter._Name) : std::nullopt;
  }
  Set(parameter._Index, value);
}

void Animator::Set(std::optional<size_t> index, float value) {
  // NaN and infinities are dropped, and the old value stays.
  if (!index || !std::isfinite(value)) return;
  const float before = std::exchange(_Values[*index], value);
  // A parameter that is not watched is still stored, but cannot alter what was settled, so the
  // transitions need no new look.
  if (before != value && Current().watched[*index]) _Settled = false;
}

bool Animator::Play(std::string_view state) {
  const std::optional<size_t> index = _Controller ? _Controller->FindState(state) : std::nullopt;
  if (!index) return false;
  // Callbacks run inside this call and may already have moved on to another state; the result is
  // true all the same.
  Enter(*index);
  Show();
  return true;
}

std::string_view Animator::StateName() const { return _Controller ? std::string_view(Current().name) : ""; }
float Animator::StateLength() const { return _Controller ? Current().length : 0; }
// Time is not wrapped for a loop: 3 seconds into a state of length 2 gives 1.5. The reader refuses
// lengths that are not above 0, which keeps the division sound.
float Animator::NormalizedTime() const { return _Controller ? _Time / Current().length : 0; }

void Animator::Configure(LayoutReader& reader) {
  reader.Read("speed", _Speed);
  if (reader.Get("unscaled", false)) _Unscaled = true;
  if (const std::optional<std::string> key = reader.Get("controller")) {
    SetController(Resources::Load<AnimatorController>(*key));
    if (!_Controller) reader.Fail("names the missing controller '" + *key + "'");
  }
}

std::unique_ptr<Component> Animator::MakeCopy() const { return std::make_unique<Animator>(); }

// The copy starts in the first state with the parameters' first values; the original's current
// state, time and values are not taken over.
void Animator::TakeCopy(const Component& original, const ObjectCopies&) {
  const auto& from = static_cast<const Animator&>(original);
  _Speed = from._Speed;
  _Unscaled = from._Unscaled;
  if (from._Controller) SetController(from._Controller);
}

void Animator::OnLateFrame() {
  if (_Controller && !_Entered) Enter(_State);
  // The controller is tested again because entering may have removed it. A frame that takes a
  // transition does not advance time, so the new state shows from its start.
  if (_Controller && !TakeTransition()) Advance(Clock::Delta(_Unscaled ? TimeKind::Unscaled : TimeKind::Scaled));
  Show();
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
  const float value = _Values[condition.parameter];
  switch (condition.test) {
    case '<': return value < condition.value;
    case '>': return value > condition.value;
    case '=': return value == condition.value;
    default: return value != condition.value;
  }
}

bool Animator::TakeTransition() {
  if (_Settled) return false;
  for (const AnimatorController::Transition& transition : Current().transitions) {
    // A transition without conditions holds at once.
    if (!std::ranges::all_of(transition.conditions, [this](const auto& condition) { return Holds(condition); }))
      continue;
    // Only the triggers of the transition taken are used up. They are cleared before Enter, so a
    // callback that sets one again is not undone.
    for (const AnimatorController::Condition& condition : transition.conditions) {
      if (_Controller->parameters[condition.parameter].trigger) _Values[condition.parameter] = 0;
    }
    Enter(transition.target);
    return true;
  }
  Settle();
  return false;
}

void Animator::Settle() {
  // Pace and FacingNow return the stored values once _Settled is set, so the flag must come last.
  _Pace = Pace();
  _Facing = FacingNow();
  _Settled = true;
}

float Animator::Pace() const {
  if (_Settled) return _Pace;
  const std::optional<size_t>& speed = Current().speed;
  return speed ? _Values[*speed] : 1;
}

Facing Animator::FacingNow() const {
  if (_Settled) return _Facing;
  const auto& axes = _Controller->facing;
  return axes ? FacingOf({_Values[axes->first], _Values[axes->second]}) : Facing::Down;
}

void Animator::Advance(float seconds) {
  const State& state = Current();
  const float step = seconds * _Speed * Pace();
  // Also stops a negative or NaN step, so time never runs backwards; at a speed of 0 no events are
  // raised.
  if (!(step > 0)) return;
  const uint32_t changes = _Changes;
  const float before = std::exchange(_Time, _Time + step);
  if (!state.events.empty()) RaiseEvents(before, _Time);
  // The count is compared first, since after a change `state` may no longer exist. Time beyond the
  // length is dropped: leaving a state of length 1 at 1.3 starts the next at 0.
  if (changes == _Changes && state.next && _Time >= state.length) Enter(*state.next);
}

// An event is raised at most once a frame, however many rounds the frame spans.
void Animator::RaiseEvents(float from, float to) {
  // Keeps the state and its events alive if a callback replaces the controller.
  const AnimatorControllerPtr keep = _Controller;
  const State& state = Current();
  const uint32_t changes = _Changes;
  const bool leaving = state.next && to >= state.length;
  for (const AnimatorController::Event& event : state.events) {
    // Finds the first round in which the event is not before `from`. With length 1, an event at
    // 0.25 and a step from 1.2 to 1.3, the ceiling of 0.95 is 1, so it is due at 1.25.
    const float round = state.loop ? std::ceil((from - event.time) / state.length) : 0;
    const float due = event.time + round * state.length;
    // The end of the step is left out, so an event exactly there belongs to the next step and is
    // not raised twice. When the state is being left there is no next step, so the end counts.
    if (due < from || due > to || (due == to && !leaving)) continue;

    EventRaised.Emit(event.name);
    if (!Object().Send(event.name) && Object().Parent()) Object().Parent()->Send(event.name);
    if (changes != _Changes) return;
  }
}

void Animator::Enter(size_t state) {
  const uint32_t changes = ++_Changes;
  // _State still names the old state while the exit is announced. Clearing _Entered first keeps a
  // callback that calls Play from announcing the same exit again; its own change then wins and
  // this one stops below.
  if (std::exchange(_Entered, false)) Announce(&StateBehaviour::OnStateExit, StateExited);
  if (changes != _Changes) return;
  // All set before the announcement, so that callbacks see the new state at time 0.
  _State = static_cast<uint32_t>(state);
  _Time = 0;
  _Entered = true;
  _Settled = false;
  Announce(&StateBehaviour::OnStateEnter, StateEntered);
}

void Animator::Announce(void (StateBehaviour::*hook)(Animator&), Subject<std::string>& subject) {
  // Both are held, since a behaviour may replace the controller.
  const AnimatorControllerPtr keep = _Controller;
  const State& state = Current();
  if (!state.behaviours.empty()) {
    // A copy of the list, since a hook that replaces the controller clears _Behaviours.
    for (const auto& behaviour : Behaviours(CurrentBehaviours())) {
      Guarded(state.name, [&] { ((*behaviour).*hook)(*this); });
    }
  }
  // Carries the name of the state that the behaviours ran for, even if one of them has moved the
  // animator on.
  subject.Emit(state.name);
}

// Behaviours are made when a state first needs them and kept until the controller is set again, so
// they carry their own data from one visit to the next. An unknown name is logged only when the
// list is made.
const Animator::Behaviours& Animator::CurrentBehaviours() {
  const auto [entry, isNew] = _Behaviours.try_emplace(_State);
  if (!isNew) return entry->second;
  for (const std::string& name : Current().behaviours) {
    if (std::unique_ptr<StateBehaviour> behaviour = StateBehaviour::Create(name)) {
      entry->second.push_back(std::move(behaviour));
    } else {
      LogError("{} names the unknown behaviour '{}'", _Controller->name, name);
    }
  }
  return entry->second;
}

bool Animator::FindView() {
  // The raw _View is good only as long as its owner is, so a lost owner means looking for the view
  // again.
  if (!_ViewOwner) {
    _View = Object().Peek<SpriteView>();
    _ViewOwner = dynamic_cast<Component*>(_View);
  }
  return static_cast<bool>(_ViewOwner);
}

// While the view still shows what this showed last, it is alive and the same page needs nothing. A page's picture
// never changes once it has been shown.
void Animator::Show() {
  if (!_Controller || (!_Shown.Bound() && !FindView())) return;
  const State& state = Current();
  float progress = state.phase ? _Values[*state.phase] : NormalizedTime();
  // Keeps the fraction: 2.3 becomes 0.3, and a phase parameter of -0.25 becomes 0.75. Without a
  // loop, FlipBook::At holds the ends.
  if (state.loop) progress -= std::floor(progress);
  const FlipBook::Choice choice = state.book.At(FacingNow(), progress);
  if (choice.page && !_Shown.Holds(choice.page, choice.mirrored))
    _View->ShowKept(choice.page->Picture(), choice.mirrored, choice.page, _Shown);
}

}  // namespace farland
