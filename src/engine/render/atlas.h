#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/texture.h"

namespace farland {

class Sprite;
enum class Shade : uint8_t;

// Packs the sprites and glyphs that are drawn into shared pages, so that a crowd and its name plates make few batches.
// It is only a cache: sprites keep their sources and come back on demand after it has been emptied. It alone owns its
// pages and the textures of large pictures, so that emptying it frees them, whoever still holds a region.
class Atlas {
 public:
  static constexpr int kPageSize = 4096;
  // A picture with a longer side gets a texture of its own.
  static constexpr int kLargestShared = 400;

  Atlas();
  ~Atlas();

  // `owner` is the sprite whose picture it is, if any: a large picture's own texture goes with it, between frames. The
  // rest is held until the atlas is emptied.
  TextureRegion Insert(const Bitmap& bitmap, const std::weak_ptr<const Sprite>& owner = {});
  // A white patch, on the given page if it is one of ours.
  const TextureRegion& White(const Texture* preferred);

  // Call between frames, with the unscaled time in seconds. Starts afresh when the pages have piled up, or when the
  // density changes. Gives the frame its turns to rasterise.
  void Maintain(float density, double now);
  // A picture that may wait (a figure in the world) is rasterised on a thread of the atlas's own, so that a crowd seen
  // for the first time never holds up a frame: it comes into view once Maintain has placed its pictures.
  // One asked `ahead`, before any frame shows it, waits behind those that frames wait for (Sprite::Prepare).
  void Rasterise(const std::shared_ptr<const Sprite>& sprite, Shade shade, bool ahead = false);
  // Lets a picture asked ahead, which a frame now waits for, be made before the other pictures asked ahead.
  void Hasten(const Sprite& sprite, Shade shade);
  // Until everything asked of that thread is done; Maintain places it. True when anything waits to be placed. A
  // picture of the screen waits so.
  bool FinishRasterising();
  // Until the pictures that frames wait for are made, those asked ahead aside; Maintain places them. For a test that
  // lets no game time pass meanwhile, however busy the machine.
  void FinishAsked();
  // Places what that thread has made so far, as Maintain does: for one who waits for a picture between frames that
  // may draw nothing.
  void PlaceRasterised();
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
  struct OwnTexture {
    std::shared_ptr<Texture> texture;
    std::weak_ptr<const Sprite> owner;
    bool owned;  // by a sprite, which may go
  };

  class Rasteriser;

  void AddPage();
  static std::optional<TextureRegion> Place(Page& page, const Bitmap& bitmap);
  // Lets go of the large pictures whose sprites are gone: a picture that is loaded afresh each time its window opens
  // would otherwise pile up a texture for each time.
  void DropOrphans();
  // What it holds, in pages, the large pictures' own textures counted by their pixels.
  size_t HeldPages() const;

  std::vector<Page> _Pages;
  std::vector<OwnTexture> _OwnTextures;
  size_t _OwnPixels = 0;
  size_t _PageBudget = 1;
  std::optional<double> _ClearedAt;  // stamped by the first Maintain after a clear
  float _Density = 1;
  uint32_t _Generation;
  std::unique_ptr<Rasteriser> _Rasteriser;  // made on first use
};

}  // namespace farland
