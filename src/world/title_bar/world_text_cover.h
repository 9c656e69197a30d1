#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace farland {

// A head-up panel that text standing in the world, such as a name or a speech balloon, keeps clear of while the
// panel shows. Attributes: `byParts` (the panel covers only where its shown children are, one rect each: for a column
// of parts that fold away, a grid of icons that come and go, or buttons spread over a corner); `balloonsOnly` (only the
// balloons keep clear of it: for a title shown for a few seconds, such as the map's name, under which the names stay
// where they are rather than leave or move, and over which a balloon would lay a second text; or for a dim laid over
// the world, under which a balloon's light plate would stand out as if over it).
class WorldTextCover : public Component {
 public:
  // Where the shown covers are, in pixels from the bottom left of the screen, in place of what `into` held: those that
  // everything keeps clear of, or else those that only the balloons keep clear of.
  static void ShownCovers(std::vector<Rect>& into, bool balloonsOnly = false);

  void Configure(LayoutReader& layout) override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  bool _ByParts = false;
  bool _BalloonsOnly = false;
};

}  // namespace farland
