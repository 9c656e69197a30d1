#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"

namespace farland {

struct TutorialData;

// The text boxes beside a focus frame and the title above them: what the tutorial, the quest advice and the guides
// write beside what they frame. The boxes are named in the order of a step's directions: "LeftBottom" is the object
// "LeftBottomGuide" with its text "LeftBottomDesc". The title ("TutorialTitle", in "TutorialTitleObj" where the layout
// has one) is optional. The boxes keep which line of the step is next.
class GuideTextBoxes {
 public:
  // The four corners, in the order of a step's directions; a content guide adds the four sides.
  static constexpr std::initializer_list<std::string_view> kCorners{"LeftBottom", "LeftTop", "RightBottom", "RightTop"};
  static constexpr std::initializer_list<std::string_view> kCornersAndSides{
      "LeftBottom", "LeftTop", "RightBottom", "RightTop", "Left", "Right", "Top", "Bottom"};

  GuideTextBoxes(Component* owner, std::initializer_list<std::string_view> names);

  // A new step: its first line is next. Without a step the count of lines stays as it was.
  void Start(const TutorialData* data);
  // Moves on to the next line, up to the step's count of lines.
  void Advance();
  void Rewind() { _Line = 0; }
  // That line of the step is next, for a step that points at what a window needs now rather than at its next control.
  void Seek(int32_t line) { _Line = std::clamp(line, 0, _Lines); }
  // The step's last line, that of its way out.
  int32_t LastLine() const { return std::max(_Lines - 1, 0); }
  // The step's next line (clamped to its last direction) in the box of its direction, and its title from its title
  // step on; then the line after is next. Without a step every box and the title hide.
  void ShowLine(const TutorialData* data);
  // One box with the localised text of `locale` (none leaves its text); another direction shows nothing.
  void ShowBox(int32_t direction, const std::string& locale) const;
  // The title with this text, shown while it has one.
  void ShowTitle(const std::string& text) const;

 private:
  struct Box {
    Box(Component* owner, std::string_view name);
    Control<SceneObject> box;
    Control<Text> text;
  };
  int32_t Count() const { return static_cast<int32_t>(_Boxes.size()); }

  std::vector<std::unique_ptr<Box>> _Boxes;
  Control<SceneObject> _TitleObj;
  Control<Text> _Title;
  int32_t _Line = 0, _Lines = 0;
};

}  // namespace farland
