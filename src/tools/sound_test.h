#pragma once

#include <string>

#include "engine/scene/component.h"

namespace farland {

// A burst of overlapping sounds and then the music, played when its scene starts, for a developer to hear the mix.
// It leaves the sound volume at 0.1 and the music volume at 0.5 in the settings.
class SoundTest : public Component {
 protected:
  void OnStart() override;

 private:
  static void Play(const std::string& name);
  Routine Burst();
};

}  // namespace farland
