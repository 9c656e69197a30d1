#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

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
  // Puts back, ahead of the writes still waiting, what the window's device has not seen of the textures that are
  // written whole (a film's pictures): the latest whole picture and the writes after it. Textures only ever written in
  // part (the atlas's pages) keep nothing, and start afresh with the atlas.
  void HandOver();

 private:
  struct Held {};

  DeviceTextures<Held> _Textures;
  std::map<std::weak_ptr<Texture>, std::vector<Texture::Patch>, std::owner_less<>> _Unseen;
};

}  // namespace farland
