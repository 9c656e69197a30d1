#pragma once

#include <cstddef>

#include "engine/render/device_textures.h"
#include "engine/render/draw_list.h"

namespace farland {

// Takes each composed frame as a window's graphics device would, without drawing it: it takes the writes that wait on
// the textures, and keeps the book of what the device would hold for them.
class DeviceStandIn {
 public:
  void Draw(const DrawList& list);
  // What the device would hold for the textures still alive, at four bytes a pixel.
  size_t TextureBytes() const { return _Textures.Bytes(); }

 private:
  struct Held {};

  DeviceTextures<Held> _Textures;
};

}  // namespace farland
