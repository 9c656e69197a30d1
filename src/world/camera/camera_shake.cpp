/*
 * Plays one of three position shakes on its own object, each defined by a preset that the layout
 * can change. Shake and WeakShake ask IsWanted first, while DelayShake does not. All three go
 * through Play, which starts the tween and recentres the object at its end.
 */
#include "world/camera/camera_shake.h"

#include "data/state/option_manager.h"
#include "engine/input/input.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

// Relies on the function keys having consecutive values: 6 gives F1 + 5, which is F6.
constexpr Key FunctionKey(int number) { return static_cast<Key>(static_cast<int>(Key::F1) + number - 1); }

bool IsWanted() {
  // Without an option manager the answer is no.
  const auto options = OptionManager::Instance();
  return options && options->outputOption.cameraShake != 0;
}

}  // namespace

FARLAND_COMPONENT(CameraShake);

void CameraShake::Configure(LayoutReader& layout) {
  for (const auto& [tag, preset] : {std::pair{"Normal", &_Normal}, {"Weak", &_Weak}, {"Strong", &_Strong}}) {
    for (LayoutReader& record : layout.Records(tag)) {
      record.Read("seconds", preset->Duration);
      record.Read("loops", preset->Loops);
      record.Read("strength", preset->Jolt.Strength);
      record.Read("vibrato", preset->Jolt.Vibrato);
      record.Read("randomness", preset->Jolt.Randomness);
      record.Read("snapping", preset->Jolt.Snap);
      record.Read("fadeOut", preset->Jolt.FadeOut);
    }
  }
}

void CameraShake::Shake() {
  if (IsWanted()) Play(_Normal);
}

void CameraShake::WeakShake() {
  if (IsWanted()) Play(_Weak);
}

// Waits for the tween, so a story that awaits this goes on when the shake is over.
Routine CameraShake::DelayShake() { co_await Play(_Strong); }

// Shakes may overlap, and the later one then starts off centre; so each ends by going home.
Tween CameraShake::Play(const Preset& preset) {
  return ShakePosition(Object(), preset.Jolt, preset.Duration).SetLoops(preset.Loops).OnComplete(this, [this] {
    Object().SetLocalPosition(Vec3(0));
  });
}

void CameraShake::OnLateFrame() {
  if (Input::WasReleased(FunctionKey(6))) WeakShake();
  if (Input::WasReleased(FunctionKey(7))) Shake();
}

}  // namespace farland
