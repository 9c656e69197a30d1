#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/texture.h"

namespace farland {

// Packs the sprites and glyphs that are drawn into shared pages, so that a crowd and its name plates make few batches.
// It is only a cache: sprites keep their sources and come back on demand after it has been emptied. It alone owns its
// pages and the textures of large pictures, so that emptying it frees them, whoever still holds a region.
class Atlas {
 public:
  static constexpr int kPageSize = 4096;
  // A picture with a longer side gets a texture of its own.
  static constexpr int kLargestShared = 400;

  Atlas();

  TextureRegion Insert(const Bitmap& bitmap);
  // A white patch, on the given page if it is one of ours.
  const TextureRegion& White(const Texture* preferred);

  // Call between frames, with the unscaled time in seconds. Starts afresh when the pages have piled up, or when the
  // density changes. Gives the frame its turns to rasterise.
  void Maintain(float density, double now);
  // A picture that may wait takes one of the frame's few turns to be rasterised, so that a crowd seen for the first
  // time comes into view over a few frames instead of holding up one; false when they are used up.
  static constexpr int kRasterTurnsPerFrame = 40;
  bool TakeRasterTurn() { return _RasterTurns > 0 && _RasterTurns-- > 0; }
  void Clear();
  // Pixels per SVG unit.
  float Density() const { return _Density; }
  // Regions of another generation are void. No two atlases share one.
  uint32_t Generation() const { return _Generation; }

 private:
  struct Shelf {
    int y, height, used;
  };
  struct Page {
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    TextureRegion white;
  };

  void AddPage();
  static std::optional<TextureRegion> Place(Page& page, const Bitmap& bitmap);
  // What it holds, in pages, the large pictures' own textures counted by their pixels.
  size_t HeldPages() const;

  std::vector<Page> _Pages;
  std::vector<std::shared_ptr<Texture>> _OwnTextures;
  size_t _OwnPixels = 0;
  size_t _PageBudget = 1;
  std::optional<double> _ClearedAt;  // stamped by the first Maintain after a clear
  float _Density = 1;
  int _RasterTurns = kRasterTurnsPerFrame;
  uint32_t _Generation;
};

}  // namespace farland
