/*
 * Runs the engine behind a display that is opened on first need, so a headless run that only ticks
 * opens none. Run repeats Frame and Present until a quit is requested; Frame pumps the events,
 * ticks the engine and draws the composed scene. Capture draws by itself, without a tick. The
 * screen's size must be set before the display opens, as the window takes its size from it.
 */
#include "engine/window/application.h"

#include <chrono>
#include <thread>

#include "engine/device/device.h"
#include "engine/render/atlas.h"
#include "engine/window/display.h"
#include "engine/window/system_events.h"
#include "support/files.h"
#include "support/log.h"

namespace farland {
namespace {

using Stopwatch = std::chrono::steady_clock;

// Only bounds a loop whose display does not pace it.
constexpr int kHighestFrameRate = 240;
constexpr std::chrono::milliseconds kPausedPoll{50};

// Asked for after each shown frame, so a new target rate holds from the next one. A rate of 60
// gives about 16.7 ms; zero or less gives 1/240 s.
Stopwatch::duration FramePeriod() {
  const int rate = Device::Facts().TargetFrameRate;
  return Stopwatch::duration(std::chrono::seconds(1)) / (rate > 0 ? rate : kHighestFrameRate);
}

}  // namespace

Application::Application(const ApplicationOptions& options) : _Options(options), _Engine(options.engine) {
  Screen::SetSize(options.width, options.height);
  // Most tests never draw, and then need no display at all.
  if (!options.headless) OpenDisplay();
}

Application::~Application() { _Engine.Shutdown(); }

Display& Application::OpenDisplay() {
  if (!_Display) {
    _Display = std::make_unique<Display>(_Options.title, _Options.headless);
    _Events = std::make_unique<SystemEvents>(*_Display);
  }
  return *_Display;
}

const DrawList* Application::Frame(double seconds) {
  Display& display = OpenDisplay();
  // Pumped even while paused, since the event that ends the pause arrives here.
  _Events->Pump();
  if (_Engine.IsPaused()) return nullptr;
  Tick(seconds);
  const DrawList& list = Screen::Compose();
  display.Draw(list);
  return &list;
}

void Application::Present() { OpenDisplay().Present(); }

void Application::Run() {
  Stopwatch::time_point lastFrame = Stopwatch::now();
  Stopwatch::time_point nextFrame = lastFrame;

  while (!_Engine.QuitRequested()) {
    const Stopwatch::time_point now = Stopwatch::now();
    // lastFrame stays put through a pause, so the first tick afterwards is handed all the time
    // since the last drawn frame.
    if (!Frame(std::chrono::duration<double>(now - lastFrame).count())) {
      std::this_thread::sleep_for(kPausedPoll);
      continue;
    }
    lastFrame = now;
    Present();

    // A late frame moves the schedule up to now instead of leaving a debt for a burst of short
    // frames to pay off.
    nextFrame = std::max(nextFrame + FramePeriod(), now);
    std::this_thread::sleep_until(nextFrame);
  }
}

Bitmap Application::Capture() {
  Display& display = OpenDisplay();
  const DrawList* list = &Screen::Compose();
  // With the figures that wait for their pictures.
  if (EngineLocal<Atlas>().FinishRasterising()) list = &Screen::Compose();
  display.Draw(*list);
  return display.ReadPixels();
}

bool Application::SaveScreenshot(const std::filesystem::path& path) {
  if (WriteFileAtomically(path, Capture().EncodePng())) return true;
  LogError("cannot write {}", path.string());
  return false;
}

}  // namespace farland
