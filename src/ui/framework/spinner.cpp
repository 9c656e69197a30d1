#include "engine/scene/layout.h"

namespace farland {

// Turns its object clockwise, also while the game's time stands still.
class Spinner : public Component {
  void OnFrame() override {
    constexpr double kDegreesPerSecond = 360;
    Object().SetLocalRotation(FromEuler({0, 0, -std::fmod(Clock::UnscaledNow() * kDegreesPerSecond, 360)}));
  }
};
FARLAND_COMPONENT(Spinner);

}  // namespace farland
