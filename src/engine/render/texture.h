#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/bitmap.h"

namespace farland {

// Pixels on the graphics device. Writes wait here until the window next draws with it, so a texture needs no window.
// The atlas owns every texture; a device keeps its own copy while the texture lives.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  struct Patch {
    int x, y;
    Bitmap bitmap;
  };

  Texture(int width, int height) : _Width(width), _Height(height) {}

  int Width() const { return _Width; }
  int Height() const { return _Height; }

  void Write(int x, int y, Bitmap bitmap) { _Patches.push_back({x, y, std::move(bitmap)}); }
  std::vector<Patch> TakePatches() { return std::exchange(_Patches, {}); }

 private:
  int _Width, _Height;
  std::vector<Patch> _Patches;
};

// Where a picture lies in a texture. `uv` counts from the top left. The texture is the atlas's, and lives only as long
// as the atlas's generation in which the region was made: a placement owns no page, so that emptying the atlas frees
// them all.
struct TextureRegion {
  Texture* texture = nullptr;
  Rect uv;
};

}  // namespace farland
