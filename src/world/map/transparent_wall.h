#pragma once

#include <optional>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace farland {

class Renderer;

// Shows a wall in the material `seeThrough` for its first five seconds.
class TransparentWall : public Component {
 public:
  // Gives the wall its own material back, and removes this component.
  void DestroyTransparentWall();

  void Configure(LayoutReader& layout) override;

 private:
  void OnStart() override;
  Routine EndLater();

  Ref<Renderer> _Mr;
  std::optional<Material> _OriginMtrl;
  std::optional<Material> _TransparentMtrl;
};

}  // namespace farland
