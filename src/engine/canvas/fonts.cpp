#include "engine/canvas/fonts.h"

#include <SDL_ttf.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/canvas/theme.h"
#include "engine/scene/engine.h"
#include "support/log.h"

namespace farland {
namespace {

constexpr int kMeasuringSize = 1000;
constexpr float kMissingAdvance = 0.5f;

using FontHandle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

int FloorDivide(int value, int divisor) { return static_cast<int>(std::floor(static_cast<float>(value) / divisor)); }

// Averages a glyph that was drawn kGlyphPhases times too large. `origin` is where the pen stood in it.
GlyphBitmap Reduce(const SDL_Surface& large, glm::ivec2 origin, int margin) {
  const auto alphaAt = [&](int x, int y) {
    return static_cast<const uint32_t*>(large.pixels)[y * (large.pitch / 4) + x] >> 24;
  };
  glm::ivec2 low(large.w, large.h), high(-1);
  for (int y = 0; y < large.h; ++y) {
    for (int x = 0; x < large.w; ++x) {
      if (!alphaAt(x, y)) continue;
      low = {std::min(low.x, x), std::min(low.y, y)};
      high = {std::max(high.x, x), y};
    }
  }
  if (high.x < 0) return {};

  const auto cellOf = [&](int pixel, int axis) { return FloorDivide(pixel - origin[axis], kGlyphPhases); };
  const glm::ivec2 corner(cellOf(low.x, 0) - margin, cellOf(low.y, 1) - margin);
  Bitmap image(cellOf(high.x, 0) + margin + 1 - corner.x, cellOf(high.y, 1) + margin + 1 - corner.y);
  std::vector<int> sums(image.pixels.size());
  for (int y = low.y; y <= high.y; ++y) {
    const int row = (cellOf(y, 1) - corner.y) * image.width - corner.x;
    for (int x = low.x; x <= high.x; ++x) sums[row + cellOf(x, 0)] += alphaAt(x, y);
  }
  for (size_t i = 0; i < sums.size(); ++i) {
    // Light letters on a dark ground look thin unless their edges are lifted a little.
    const float coverage = std::pow(sums[i] / (255.0f * kGlyphPhases * kGlyphPhases), 0.8f);
    image.pixels[i] = {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255))};
  }
  return {std::move(image), corner};
}

Bitmap Swell(const Bitmap& image, int radius) {
  Bitmap swollen = image;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const float weight =
          std::clamp(radius + 1.2f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.f, 1.f);
      for (int y = radius; y < image.height - radius; ++y) {
        for (int x = radius; x < image.width - radius; ++x) {
          uint8_t& alpha = swollen.At(x + dx, y + dy).a;
          alpha = std::max(alpha, static_cast<uint8_t>(std::min(image.At(x, y).a * 1.4f, 255.0f) * weight));
        }
      }
    }
  }
  return swollen;
}

}  // namespace

// One font file. A file that cannot be read is reported once, and then draws nothing.
class Fonts::Face {
 public:
  explicit Face(const std::string& file) : _File(file), _Measuring(Load()) {
    if (!_Measuring) LogError("Cannot read the font '{}': {}", file, TTF_GetError());
  }

  float Advance(char32_t code) {
    const auto [entry, isNew] = _Advances.try_emplace(code, kMissingAdvance);
    int advance = 0;
    if (isNew && _Measuring &&
        TTF_GlyphMetrics32(_Measuring.get(), Drawable(code), nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
      entry->second = static_cast<float>(advance) / kMeasuringSize;
    }
    return entry->second;
  }

  GlyphBitmap Rasterize(const GlyphShape& shape) {
    if (!_Measuring) return {};
    if (!_Drawing) _Drawing = Load();
    TTF_Font* font = _Drawing.get();
    if (!font || shape.Size < 1) return {};
    if (std::exchange(_DrawingSize, shape.Size) != shape.Size) TTF_SetFontSize(font, shape.Size);

    const char32_t code = Drawable(shape.Code);
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
    const SurfaceHandle large(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}), SDL_FreeSurface);
    if (!large) return {};
    // The surface begins at the pen and the ascender, unless the glyph reaches beyond them.
    const glm::ivec2 origin(std::max(-left, 0) - shape.Phase, std::max(TTF_FontAscent(font), top));
    GlyphBitmap glyph = Reduce(*large, origin, shape.Outline + 1);
    if (shape.Outline > 0) glyph.Image = Swell(glyph.Image, shape.Outline);
    return glyph;
  }

 private:
  FontHandle Load() const {
    FontHandle font(TTF_OpenFont(_File.c_str(), kMeasuringSize), TTF_CloseFont);
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
  }

  char32_t Drawable(char32_t code) const { return TTF_GlyphIsProvided32(_Measuring.get(), code) ? code : U'\u25A1'; }

  std::string _File;
  FontHandle _Measuring;
  FontHandle _Drawing{nullptr, TTF_CloseFont};
  int _DrawingSize = 0;
  std::unordered_map<char32_t, float> _Advances;
};

Fonts& Fonts::Current() { return EngineLocal<Fonts>(); }

Fonts::Fonts() {
  if (TTF_Init() != 0) LogError("Cannot start the font library: {}", TTF_GetError());
}

Fonts::~Fonts() {
  _Faces = {};
  TTF_Quit();
}

Fonts::Face& Fonts::Open(Typeface face) {
  std::unique_ptr<Face>& slot = _Faces[static_cast<size_t>(face)];
  if (!slot) {
    const FontFiles& files = Theme::Current().Fonts();
    const std::array names{&files.Regular, &files.Bold, &files.Serif, &files.Icons};
    slot = std::make_unique<Face>(*names[static_cast<size_t>(face)]);
  }
  return *slot;
}

float Fonts::Advance(Typeface face, char32_t code) { return Open(face).Advance(code); }

GlyphBitmap Fonts::Rasterize(const GlyphShape& shape) { return Open(shape.Face).Rasterize(shape); }

std::optional<char32_t> Fonts::FindIcon(std::string_view name) {
  if (!_Icons) ReadIconNames();
  const auto found = _Icons->find(std::string(name));
  return found == _Icons->end() ? std::nullopt : std::optional(found->second);
}

// The font's style sheet lists its icons as `.mdi-NAME:before { content: "\CODE"; }`.
void Fonts::ReadIconNames() {
  _Icons.emplace();
  const std::string& file = Theme::Current().Fonts().IconNames;
  std::ostringstream buffer;
  buffer << std::ifstream(file).rdbuf();
  const std::string sheet = std::move(buffer).str();

  constexpr std::string_view kPrefix = ".mdi-";
  for (size_t end = sheet.find(":before"); end != sheet.npos; end = sheet.find(":before", end + 1)) {
    const size_t start = sheet.rfind(kPrefix, end);
    const size_t escape = sheet.find_first_of("\\}", end);
    if (start == sheet.npos || escape == sheet.npos || sheet[escape] != '\\') continue;
    uint32_t code = 0;
    std::from_chars(sheet.data() + escape + 1, sheet.data() + sheet.size(), code, 16);
    _Icons->emplace(sheet.substr(start + kPrefix.size(), end - start - kPrefix.size()), code);
  }
  if (_Icons->empty()) LogError("Cannot read the icon names from '{}'", file);
}

}  // namespace farland
