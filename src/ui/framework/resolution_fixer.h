#pragma once

#include <vector>

#include "foundation/singleton.h"

namespace farland {

class Camera;

// Holds the cameras' picture to one shape, with black bars over the rest of the screen. The sample game's scenes do
// without it: their world and their canvases fill a screen of any shape.
// Attributes: `aspect`, and `expand` (a wider screen keeps its full width).
class ResolutionFixer : public MonoSingleton<ResolutionFixer> {
 public:
  // Runs after every scene load. No camera is fitted twice.
  void UpdateResolution();
  void Configure(LayoutReader& layout) override;

  Vec2 AspectRatio{16, 9};
  bool useExpandHorizontalOverflow = true;

 private:
  void OnAwake() override;
  void AddBar(Vec2 corner, Vec2 size);

  std::vector<Ref<Camera>> CamList;
};

}  // namespace farland
