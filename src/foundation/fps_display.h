#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"

namespace farland {

// Shows the smoothed frame rate, its recent minimum and the heap in use, in the top left corner of the screen.
class FPSDisplay : public Component {
 public:
  void Configure(LayoutReader& layout) override;

  float FrameInterval = 0.5f;  // between samples
  bool showLowFrame = true;
  bool showGCAllocate = true;

  int32_t CURRENT_FPS = 0;
  // The lowest of the last 200 samples or fewer.
  int32_t LAST_200FPS = 0;

 private:
  void OnStart() override;
  void OnFrame() override;
  void Sample();

  Ref<Text> _Label;
  float deltaTime = 0;
  double m_FpsNextPeriod = 0;
  int32_t count = 0;
};

// Blanks the placeholder that a layout's frame-rate readout is written with.
class FrameChecker : public Component {
 public:
  void Configure(LayoutReader& layout) override;

 private:
  void OnStart() override;

  Ref<Text> _Readout;
};

}  // namespace farland
