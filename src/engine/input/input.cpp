/*
 * Turns reported input into a state that stays fixed for a frame. The Inject functions put events
 * in `pending`, and the first query or BeginFrame signal of a new frame makes CatchUp clear what
 * lasts one frame and apply the events in order. An event that returns false stays at the front
 * and holds back those behind it. So a tap that goes down and up between two frames is Began in
 * one and Ended in the next.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <set>

#include "engine/scene/engine.h"

namespace farland {
namespace {

class InputState : public Lifetime {
 public:
  // Returns false when it has to wait for the next frame; the events behind it then wait too.
  using Event = std::function<bool(InputState&)>;

  InputState() {
    Engine::Current().On(Phase::BeginFrame).Subscribe(this, [this] { CatchUp(); });
  }

  // Also called by every query, so it does not matter who hears of a new frame first.
  void CatchUp() {
    // The exchange stores the new frame and yields the old one, so the rest runs once per frame,
    // however many queries follow.
    if (std::exchange(_Frame, Clock::Frame()) == Clock::Frame()) return;
    // Ended and canceled touches have been visible for a frame by now. The others start the frame
    // with no delta.
    std::erase_if(touches, std::mem_fn(&Touch::IsOver));
    for (Touch& touch : touches) touch = {touch.id, TouchPhase::Stationary, touch.position};
    wheel = 0;
    pressed.clear();
    released.clear();
    keystrokes.clear();
    while (!pending.empty() && pending.front()(*this)) pending.pop_front();
  }

  bool BeginTouch(int id, Vec2 position) {
    // A second down for a live touch is swallowed. If the touch with this id has just ended, the
    // new one waits a frame, so that the end is seen before the id is used again.
    if (const Touch* touch = Find(id)) return !touch->IsOver();
    touches.push_back({id, TouchPhase::Began, position});
    pointer = touches.front().position;
    return true;
  }

  bool UpdateTouch(int id, Vec2 position, TouchPhase phase) {
    Touch* touch = Find(id);
    if (touch && !touch->IsOver() && (phase != TouchPhase::Moved || position != touch->position)) {
      // A touch that began in this frame must be seen as Began, so its move or end waits.
      if (touch->phase == TouchPhase::Began) return false;
      *touch = {id, phase, position, touch->delta + position - touch->position};
    }
    // The pointer follows the oldest touch; with no touch it follows the mouse.
    pointer = touches.empty() ? position : touches.front().position;
    return true;
  }

  bool LoseFocus() {
    // Waits like UpdateTouch, so that a new touch is seen as Began before it is Canceled.
    if (std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0) return false;
    for (Touch& touch : touches) {
      if (!touch.IsOver()) touch.phase = TouchPhase::Canceled;
    }
    // merge leaves behind keys that `released` already has, hence the clear.
    released.merge(held);
    held.clear();
    return true;
  }

  std::deque<Event> pending;
  std::vector<Touch> touches;
  Vec2 pointer{0};
  float wheel = 0;
  // `held` lasts across frames, the other two for one. A key that goes down and up within a frame
  // is in both of those and not in `held`.
  std::set<Key> held, pressed, released;
  std::vector<Keystroke> keystrokes;
  std::string composition;
  std::optional<Rect> textEntryField;

 private:
  Touch* Find(int id) {
    const auto found = std::ranges::find(touches, id, &Touch::id);
    return found == touches.end() ? nullptr : &*found;
  }

  int64_t _Frame = Clock::Frame();
};

InputState& State() {
  InputState& state = EngineLocal<InputState>();
  state.CatchUp();
  return state;
}

// State() catches up before the event is added, so even the first event of a new frame waits for
// the next one.
void Queue(InputState::Event event) { State().pending.push_back(std::move(event)); }

// For events that never have to wait.
void QueueChange(std::function<void(InputState&)> change) {
  Queue([change = std::move(change)](InputState& state) {
    change(state);
    return true;
  });
}

}  // namespace

const std::vector<Touch>& Input::Touches() { return State().touches; }
Vec2 Input::PointerPosition() { return State().pointer; }
float Input::Wheel() { return State().wheel; }

bool Input::IsHeld(Key key) { return State().held.contains(key); }
bool Input::WasPressed(Key key) { return State().pressed.contains(key); }
bool Input::WasReleased(Key key) { return State().released.contains(key); }

const std::vector<Keystroke>& Input::Keystrokes() { return State().keystrokes; }
const std::string& Input::Composition() { return State().composition; }
void Input::BeginTextEntry(const Rect& field) { State().textEntryField = field; }
const std::optional<Rect>& Input::TextEntryField() { return State().textEntryField; }

// Acts at once, as BeginTextEntry does, and not through the queue.
void Input::EndTextEntry() {
  State().textEntryField.reset();
  State().composition.clear();
}

void Input::InjectTouchDown(int id, Vec2 position) {
  Queue([=](InputState& state) { return state.BeginTouch(id, position); });
}

void Input::InjectTouchMove(int id, Vec2 position) {
  Queue([=](InputState& state) { return state.UpdateTouch(id, position, TouchPhase::Moved); });
}

void Input::InjectTouchUp(int id, Vec2 position) {
  Queue([=](InputState& state) { return state.UpdateTouch(id, position, TouchPhase::Ended); });
}

void Input::InjectWheel(float notches) {
  QueueChange([=](InputState& state) { state.wheel += notches; });
}

void Input::InjectKeyDown(Key key) {
  QueueChange([=](InputState& state) {
    // For a repeat the insertion fails, so the key is not pressed anew, but the keystroke still
    // counts.
    if (state.held.insert(key).second) state.pressed.insert(key);
    state.keystrokes.emplace_back(key);
  });
}

void Input::InjectKeyUp(Key key) {
  QueueChange([=](InputState& state) {
    // A key that is not held, as after a loss of focus, is not released twice.
    if (state.held.erase(key) > 0) state.released.insert(key);
  });
}

void Input::InjectText(std::string text) {
  QueueChange([text = std::move(text)](InputState& state) {
    // Committed text replaces what was being composed.
    state.composition.clear();
    state.keystrokes.emplace_back(text);
  });
}

void Input::InjectComposition(std::string text) {
  QueueChange([text = std::move(text)](InputState& state) { state.composition = text; });
}

void Input::InjectFocusLoss() { Queue(&InputState::LoseFocus); }

}  // namespace farland
