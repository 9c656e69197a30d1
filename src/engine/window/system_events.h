#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/geometry.h"

union SDL_Event;

namespace farland {

class Display;

// Carries the system's events to Input and the engine, and the game's wishes for the keyboard and the screen back.
class SystemEvents {
 public:
  explicit SystemEvents(Display& display) : _Display(display) {}

  void Pump();

 private:
  void HandlePointer(const SDL_Event& event) const;
  void HandleKeyboard(const SDL_Event& event) const;
  void HandleLifecycle(const SDL_Event& event) const;
  void HandleWindow(uint8_t change) const;
  void UpdateTextEntry();
  Vec2 FromWindow(int x, int y) const;

  Display& _Display;
  std::optional<Rect> _TextEntryField;
};

}  // namespace farland
