#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace farland {

class SceneObject;
class Text;
struct TutorialData;

// The four text boxes at the corners of a focus frame, in the order of a step's directions (left bottom, left top,
// right bottom, right top), and the title above them: what the tutorial and the quest advice write beside what they
// frame.
struct GuideTextBoxes {
  std::array<std::pair<SceneObject*, Text*>, 4> corners;
  SceneObject& titleObj;
  Text& title;

  // Line `line` of the step (clamped to its last direction) in the box of its direction, and the step's title from
  // its title step on. Without a step every box and the title hide. False when there was no line to show.
  bool ShowLine(const TutorialData* data, int32_t& line) const;
  // One box with the localised text of `locale`; another direction shows nothing.
  void ShowBox(int32_t direction, const std::string& locale) const;
};

}  // namespace farland
