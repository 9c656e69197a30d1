#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/render/texture.h"

namespace farland {

class Atlas;
class LayoutReader;

// The forms in which a sprite can be drawn. A silhouette is white, so its tint is its colour.
enum class Shade : uint8_t { Normal, Grey, Silhouette };

// A picture. It is rasterised when it is first drawn, so loading one is cheap.
//
// The root element of an SVG file needs `width` and `height`, and may carry:
//   data-border="left top right bottom"   for nine-slice drawing, in pixels; one number serves all four
//   data-pivot="x y"                      in pixels from the top left; the centre by default
//   data-unit="64"                        pixels to a world unit
class Sprite : public std::enable_shared_from_this<Sprite> {
 public:
  struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  static constexpr std::array<std::string_view, 2> kExtensions{".svg", ".png"};
  static constexpr float kDefaultPixelsPerUnit = 64;

  // Throws when the bytes are neither PNG nor SVG.
  static std::shared_ptr<Sprite> Decode(std::string bytes, const std::string& path);
  // For glyphs and other pictures made at run time.
  static std::shared_ptr<Sprite> FromBitmap(Bitmap bitmap, std::string name = {});

  // The file's name without folder and extension.
  std::string Name() const;
  // In pixels of the reference screen.
  Vec2 Size() const { return _Size; }
  const Border& Borders() const { return _Border; }
  // The picture's extent around its pivot, in world units, y up.
  const Rect& Bounds() const { return _Bounds; }

  // Has no texture when the picture turned out to be damaged, which is logged once, or when it `mayWait` and has been
  // handed to the atlas's rasterising thread (Atlas::Rasterise), until the atlas places what that made.
  const TextureRegion& Region(Atlas& atlas, Shade shade, bool mayWait = false) const;
  // Whether the atlas holds its picture in that shade, or knows it to be damaged: drawing it now waits for nothing.
  bool Placed(const Atlas& atlas, Shade shade) const;
  // Whether the atlas of that generation holds it in that shade, as Placed says; for a caller that draws thousands.
  bool PlacedIn(uint32_t generation, Shade shade) const {
    return _Placements[static_cast<size_t>(shade)].generation == generation;
  }
  // Whether the atlas's thread has been asked for it in that shade and the atlas does not hold it yet.
  bool Asked(const Atlas& atlas, Shade shade) const;
  // Asks the atlas's thread for it ahead of its first showing, behind every picture that a frame waits for, unless
  // the atlas holds it or has been asked for it. Region hastens it when a frame waits for it.
  void Prepare(Atlas& atlas, Shade shade) const;
  Bitmap Rasterize(float density = 1) const;
  // The pixels of a picture made at run time, which it holds as they are; none for one that is read from a file.
  const Bitmap* Pixels() const { return std::get_if<Bitmap>(&_Source); }
  // In that shade; throws when the picture is damaged or empty. Safe on any thread.
  Bitmap Rasterize(float density, Shade shade) const;
  // Its pixels at its own size, as Rasterize() gives them, made at the first call and kept: for a picture drawn by
  // hand into another, as a name plate's marks are each time the plate is pictured again. Throws as Rasterize does.
  // For the main thread.
  const Bitmap& PixelsAtOwnSize() const;

 private:
  struct Svg {
    std::string text;
  };
  struct Png {
    std::string bytes;
  };
  struct Placement {
    uint32_t generation = 0;
    TextureRegion region;
    uint32_t asked = 0;  // the generation for which the atlas's thread rasterises it
    bool ahead = false;  // asked by Prepare, and not yet hastened
  };

  friend class Atlas;
  // What the atlas's thread made of it, or why it could not.
  void Take(Atlas& atlas, Shade shade, const Bitmap& bitmap, const std::string& error) const;

  void ReadPngHeader(std::string_view bytes);
  // Gives the text to keep for the rasteriser.
  std::string ReadSvgHeader(std::string text);
  void SetExtent(Vec2 size, Vec2 pivot, float pixelsPerUnit);

  std::string _Path;
  std::variant<Svg, Png, Bitmap> _Source;
  Vec2 _Size{0};
  Border _Border;
  Rect _Bounds;
  mutable std::array<Placement, 3> _Placements;
  mutable bool _Damaged = false;
  mutable std::optional<Bitmap> _AtOwnSize;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A white disc that fades toward its edge, for sparks and shadows.
const SpritePtr& SoftDot();

// The sprite whose key an attribute gives; null without the attribute. A key that leads nowhere is a layout error.
SpritePtr ReadSprite(LayoutReader& reader, std::string_view attribute = "sprite");

class SpriteView;

// A frame that a view was shown and shows still, known by what its caller calls it: while it is bound, showing the same
// again would change nothing, so a flip-book that plays through the view need not touch it. The view lets it go as
// soon as its picture or mirroring is set in any other way, and when it goes.
class ShownFrame {
 public:
  ShownFrame() = default;
  ShownFrame(const ShownFrame&) = delete;
  ShownFrame& operator=(const ShownFrame&) = delete;
  ~ShownFrame() { Release(); }

  bool Bound() const { return _View != nullptr; }
  bool Holds(const void* frame, bool mirrored) const { return _View && _Frame == frame && _Mirrored == mirrored; }
  void Release();

 private:
  friend class SpriteView;

  SpriteView* _View = nullptr;
  const void* _Frame = nullptr;
  bool _Mirrored = false;
};

// What a flip-book is shown through: a renderer in the world or an image on a canvas.
class SpriteView {
 public:
  virtual void ShowFrame(const SpritePtr& sprite, bool mirrored) = 0;
  // Shows it as ShowFrame does, then binds `shown` to it if this view keeps what it shows until told otherwise.
  // `frame` must stand for this one picture for as long as `shown` may be bound.
  void ShowKept(const SpritePtr& sprite, bool mirrored, const void* frame, ShownFrame& shown);

 protected:
  SpriteView() = default;
  SpriteView(const SpriteView&) = delete;
  SpriteView& operator=(const SpriteView&) = delete;
  ~SpriteView() { FrameChanged(); }

  // A view that keeps what it shows says so, and calls FrameChanged whenever its picture or mirroring is set,
  // ShowFrame included.
  virtual bool KeepsFrames() const { return false; }
  // Lets go of what is bound to it.
  void FrameChanged() {
    if (_Shown) _Shown->Release();
  }

 private:
  friend class ShownFrame;

  ShownFrame* _Shown = nullptr;
};

}  // namespace farland
