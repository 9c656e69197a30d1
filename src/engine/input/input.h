#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

// A letter, a digit or the space bar is its lower-case character: Key{'w'}.
enum class Key {
  Back = 256,  // the phone's back key; Escape on a desk
  Enter,
  Tab,
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Shift,
  Control,
  Alt,
  SelectAll,  // Ctrl+A on a desk, told apart by the window, which alone knows what was held as it was pressed
  F1,
  F12 = F1 + 11,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger, or the mouse while its left button is held. Positions are screen pixels from the bottom left.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};
  Vec2 delta{0};  // since the last frame

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// Committed UTF-8 text, or a key that was pressed or is repeating.
using Keystroke = std::variant<std::string, Key>;

// What the player did, fixed for the length of a frame.
class Input {
 public:
  // Oldest first. Every touch is seen as Began in one frame and as Ended or Canceled in a later one, however brief.
  static const std::vector<Touch>& Touches();
  // Where the first touch or the mouse last was.
  static Vec2 PointerPosition();
  // Notches of the mouse wheel in this frame; positive is away from the player.
  static float Wheel();

  static bool IsHeld(Key key);
  static bool WasPressed(Key key);
  static bool WasReleased(Key key);

  // This frame's typing, in order.
  static const std::vector<Keystroke>& Keystrokes();
  // What the input method is composing and has not committed yet.
  static const std::string& Composition();
  // Brings up the keyboard or the input method beside a field, given in screen pixels.
  static void BeginTextEntry(const Rect& field);
  static void EndTextEntry();
  static const std::optional<Rect>& TextEntryField();

  // The window reports through these, and so do tests. They take effect at the start of the next frame.
  static void InjectTouchDown(int id, Vec2 position);
  // For an id that is not down, this only moves the pointer.
  static void InjectTouchMove(int id, Vec2 position);
  static void InjectTouchUp(int id, Vec2 position);
  static void InjectWheel(float notches);
  // For a key that is held, this is a repeat.
  static void InjectKeyDown(Key key);
  static void InjectKeyUp(Key key);
  static void InjectText(std::string text);
  static void InjectComposition(std::string text);
  // Cancels every touch and releases every key.
  static void InjectFocusLoss();
};

}  // namespace farland
