#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace farland {

// A head-up panel that text standing in the world, such as a name or a speech balloon, keeps clear of while the
// panel shows. Attribute: `byParts` (the panel covers only where its shown children are, one rect each: for a column of
// parts that fold away, a grid of icons that come and go, or buttons spread over a corner).
class WorldTextCover : public Component {
 public:
  // Where the shown covers are, in pixels from the bottom left of the screen, in place of what `into` held.
  static void ShownCovers(std::vector<Rect>& into);

  void Configure(LayoutReader& layout) override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  bool _ByParts = false;
};

}  // namespace farland
