#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/window/application.h"
#include "tests/driver/device_stand_in.h"

namespace farland {

// What a player could not have done, or waited for in vain. It ends the test, and says what the screen showed.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Plays the real application without a window, on the injected clock. It composes a frame now and then, so that what
// the frames keep is checked against fresh drawings, and hands it to a stand-in for the graphics device, which takes
// what the textures hold for it as a window's device would; and it draws a frame for a screenshot.
//
// A control is named as in its layout, and must be shown. "Mail/Close" is a `Close` anywhere below a `Mail`.
class UiDriver {
 public:
  static constexpr double kFrameSeconds = 0.02;

  // Headless, with a fixed seed and a fixed date.
  static ApplicationOptions DefaultOptions();
  // Reads the packed sample content.
  explicit UiDriver(const ApplicationOptions& options = DefaultOptions());

  Application& App() { return _App; }
  // Each places a layout on a canvas of the driver's own and runs a frame.
  SceneObject& Show(std::string_view layoutKey);
  SceneObject& ShowXml(std::string_view xml);

  // Composes every frame from now on, as a window does, so that the textures live as long as they would there.
  void ComposeEveryFrame() { _EveryFrame = true; }
  // Composes no frame while false, as a window that is hidden draws none: for the frames that only bring a fuzz
  // target's client back to where its inputs start.
  void SetComposing(bool composing) { _Composing = composing; }
  // Time. These two never sleep, but for a moment while an HTTP answer is due. Before each frame the atlas's thread
  // makes the pictures that earlier frames wait for.
  void Step(int frames = 1);
  void Run(double seconds, double frameSeconds = kFrameSeconds);
  // Runs frames for at most `seconds` of game time, giving other threads real time to answer meanwhile. A long wait in
  // which nothing needs every frame may take longer ones, as `Run` may.
  void WaitUntil(const std::function<bool()>& condition, std::string_view what = "a condition", double seconds = 10,
                 double frameSeconds = kFrameSeconds);
  void WaitForShown(std::string_view name, double seconds = 10);
  void WaitForHidden(std::string_view name, double seconds = 10);
  void WaitForText(std::string_view part, double seconds = 10);
  // While `busy` is true a wait holds game time still, for a few real seconds at most, so that no time-out of the
  // game outruns a slow machine's sockets. HTTP transfers count without being added.
  void HoldTimeWhile(std::function<bool()> busy) { _BusyChecks.push_back(std::move(busy)); }
  // Runs after every frame from now on while its owner lives, for what must hold at each of them.
  void AfterEachFrame(Owner owner, std::function<void()> check) {
    _FrameChecks.emplace_back(std::move(owner), std::move(check));
  }

  // What a player sees beside the screen's texts (the windows open, a talk, a step's frame), told with every failure
  // while its owner lives.
  void TellWhatIsSeen(Owner owner, std::function<std::string()> tell) {
    _Seen.emplace_back(std::move(owner), std::move(tell));
  }

  // Reading the screen. Texts come without their tags.
  bool IsShown(std::string_view name) const { return !FindAll(name).empty(); }
  std::vector<Ref<SceneObject>> FindAll(std::string_view name) const;
  SceneObject& Find(std::string_view name) const;
  template <class T>
  T& Get(std::string_view name) const {
    return *Find(name).Get<T>();
  }
  // The shown texts on and below the control, joined by spaces.
  std::string TextOf(std::string_view name) const;
  // Every text that is drawn, one a line, back to front.
  std::string ScreenText() const;
  bool Shows(std::string_view part) const { return ScreenText().find(part) != std::string::npos; }
  // Those of `objects` on or below which something is drawn now, as a player sees it: a graphic that is not faded
  // out, within its clip on the screen. One walk of what is drawn serves them all.
  static std::vector<Ref<SceneObject>> DrawnAmong(const std::vector<Ref<SceneObject>>& objects);

  // Touch, through real hit testing: a hidden or covered control throws. One in a list is scrolled into view first.
  void Tap(std::string_view name) { TapAt(Reach(FindAll(name), name)); }
  void Tap(SceneObject& control) { TapAt(Reach({control}, control.Name())); }
  // Taps whatever carries exactly this text.
  void TapText(std::string_view text);
  void TapAt(Vec2 screenPoint, double holdSeconds = 0);
  void LongPress(std::string_view name, double seconds = 0.7) { TapAt(Reach(FindAll(name), name), seconds); }
  bool CanTap(std::string_view name) const;
  // Whether a finger reaches something that carries exactly this text.
  bool CanTapText(std::string_view text) const;
  // `distance` is in pixels, y up.
  void Drag(std::string_view name, Vec2 distance, double seconds = 0.2);
  void Drag(SceneObject& control, Vec2 distance, double seconds = 0.2);
  void DragBetween(Vec2 from, Vec2 to, double seconds = 0.2);
  void Slide(std::string_view slider, float value);
  void Choose(std::string_view dropdown, int index);

  // Taps the field, erases what it holds and types; the field keeps the focus.
  void Type(std::string_view field, std::string text);
  void PressKey(Key key);
  void PressBack() { PressKey(Key::Back); }

  // What is drawn and should not be: raw text keys, unfilled "{0}" places, missing pictures.
  std::vector<std::string> Blemishes() const;
  // Fails the test for each of them.
  void ExpectClean() const;
  // Saves build/screens/NAME.png, and expects the screen to be clean.
  void Screenshot(std::string_view name);
  // Draws the scene as it stands.
  Bitmap Capture();
  // How a shown text stands out from what the screen draws behind it, whatever draws it: the text's colour against
  // the colour that covers most of its rectangle, from 1 (none) to 21.
  float ShownContrast(SceneObject& text);
  // What the graphics device holds for the textures, in bytes.
  size_t DeviceTextureBytes() const { return _Device.TextureBytes(); }

 private:
  SceneObject& Stage();
  void Tick(double seconds);
  bool IsBusy() const;
  Vec2 Reach(const std::vector<Ref<SceneObject>>& candidates, std::string_view name);
  // The shown controls that carry exactly this text.
  std::vector<Ref<SceneObject>> Carriers(std::string_view text) const;
  [[noreturn]] void Fail(std::string_view problem) const;
  void MoveToWindow();

  Application _App;
  DeviceStandIn _Device;
  int64_t _Ticks = 0;
  bool _EveryFrame = false;
  bool _Composing = true;
  Ref<SceneObject> _Stage;
  std::vector<std::function<bool()>> _BusyChecks;
  std::vector<std::pair<Owner, std::function<void()>>> _FrameChecks;
  mutable std::vector<std::pair<Owner, std::function<std::string()>>> _Seen;
};

}  // namespace farland
