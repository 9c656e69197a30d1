#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"

namespace farland {

class Display;
class DrawList;
class SystemEvents;

struct ApplicationOptions {
  EngineOptions engine;
  std::string title;
  int width = Screen::kReferenceWidth;
  int height = Screen::kReferenceHeight;
  // Draws in memory and needs no display.
  bool headless = false;
};

// The engine in a window. A player's process calls Run; a test calls Tick, which draws nothing, and asks for a picture
// when it wants one.
class Application {
 public:
  // Throws when no window can be opened.
  explicit Application(const ApplicationOptions& options);
  ~Application();

  // Ticks and draws in real time until the window is closed or the game asks to quit.
  void Run();

  void Tick(double seconds) { _Engine.Tick(seconds); }
  // One frame of Run but for the showing: the system's events, a tick of `seconds` and the scene drawn. Null, with
  // nothing ticked or drawn, while the game is paused; else the list that was drawn. Present shows it.
  const DrawList* Frame(double seconds);
  void Present();
  // Draws the scene as it stands.
  Bitmap Capture();
  // Writes a PNG file and its folders. False, and logged, when that fails.
  bool SaveScreenshot(const std::filesystem::path& path);

 private:
  Display& OpenDisplay();

  ApplicationOptions _Options;
  Engine _Engine;
  std::unique_ptr<Display> _Display;
  std::unique_ptr<SystemEvents> _Events;
};

}  // namespace farland
