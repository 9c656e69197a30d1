#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/canvas/theme.h"
#include "engine/render/bitmap.h"
#include "engine/scene/geometry.h"

namespace farland {

enum class Typeface : uint8_t { Regular, Bold, Serif, Icons };

// A glyph is drawn at one of this many places between two pixels, which keeps the spacing of small text even.
inline constexpr int kGlyphPhases = 3;

struct GlyphShape {
  Typeface Face = Typeface::Regular;
  char32_t Code = 0;
  int Size = 0;     // In thirds of a pixel.
  int Phase = 0;    // Thirds of a pixel to the right.
  int Outline = 0;  // Pixels by which the shape is swollen.
};

struct GlyphBitmap {
  Bitmap Image;    // White; empty for a blank glyph.
  Vec2 Corner{0};  // The top left corner from the pen on the baseline, y down.
};

// The theme's typefaces. Measures are unhinted and proportional to the size, so a layout is the same on every screen.
class Fonts {
 public:
  static Fonts& Current();

  // The theme's files, read as a face is first used.
  Fonts();
  // These files, for a thread of its own: two sets of fonts draw at once, each on its thread, as they share only the
  // font library, whose files are opened and closed one at a time.
  explicit Fonts(FontFiles files);
  ~Fonts();

  // In font sizes.
  float Advance(Typeface face, char32_t code);
  GlyphBitmap Rasterize(const GlyphShape& shape);
  // How many glyphs have been rasterised so far.
  uint64_t RasterizedCount() const { return _Rasterized; }
  std::optional<char32_t> FindIcon(std::string_view name);

 private:
  class Face;

  Face& Open(Typeface face);
  void ReadIconNames();

  std::optional<FontFiles> _Files;
  std::array<std::unique_ptr<Face>, 4> _Faces;
  std::optional<std::unordered_map<std::string, char32_t>> _Icons;
  uint64_t _Rasterized = 0;
};

// The icon font's baseline, in font sizes from the top of an icon's square.
inline constexpr float kIconBaseline = 0.875f;

}  // namespace farland
