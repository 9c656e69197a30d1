#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace farland {

// A head-up panel that text standing in the world, such as a speech balloon, keeps clear of while the panel shows.
class WorldTextCover : public Component {
 public:
  // Where the shown covers are, in pixels from the bottom left of the screen.
  static std::vector<Rect> ShownCovers();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace farland
