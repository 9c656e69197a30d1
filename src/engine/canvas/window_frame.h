#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace farland {

class Button;

// What the theme's window styles say of the frame they build, on its "Base": the close button, and for a side panel
// its side and the offset it slides in from. The game's window class reads it.
//   <WindowFrame close="$close" side="left" slide="-80 0"/>
class WindowFrame : public Component {
 public:
  enum class Side { None, Left, Right };

  const Ref<Button>& CloseButton() const { return _Close; }
  Side PanelSide() const { return _Side; }
  const std::optional<Vec2>& Slide() const { return _Slide; }

  void Configure(LayoutReader& reader) override;

 private:
  Ref<Button> _Close;
  Side _Side = Side::None;
  std::optional<Vec2> _Slide;
};

}  // namespace farland
