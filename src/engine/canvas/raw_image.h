#pragma once

#include <memory>

#include "engine/canvas/graphic.h"
#include "engine/render/texture.h"

namespace farland {

// Shows a whole texture that something else writes into, such as a film's pictures, fitted into its rectangle with
// its shape kept. Without a texture it draws nothing.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return _Texture; }
  void SetTexture(std::shared_ptr<Texture> texture);
  // Call when the texture has been written to, so that what is drawn is not kept.
  void Changed() { Redraw(); }

  void Paint(Painter& painter, Vec2 size) override;

 private:
  std::shared_ptr<Texture> _Texture;
};

}  // namespace farland
