#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "support/enum_names.h"

namespace farland {

// A text face around the letter ㅅ that blinks, trolls or stares in a rich-text label, a frame every 0.1 s.
// Attributes: `v` (the label; by default the Text beside it) and `mode` (Idle, Troll or BigEye).
class CuteFake : public Component {
 public:
  FARLAND_NESTED_ENUM(Mode, int32_t, Idle, Troll, BigEye);

  static constexpr double kFrameSeconds = 0.1;

  CuteFake();

  void Configure(LayoutReader& layout) override;
  // The next expression, once the frames now showing have run to their end.
  void Change();
  Mode CurrentMode() const { return mode; }

  std::vector<std::string> play;
  std::vector<std::string> anims1;
  std::vector<std::string> anims2;
  std::vector<std::string> anims3;

 protected:
  void OnCreate() override;

 private:
  Routine Animate();
  const std::vector<std::string>& FramesOf(Mode which) const;

  Mode mode = Mode::Idle;
  Ref<Text> v;
};

}  // namespace farland
