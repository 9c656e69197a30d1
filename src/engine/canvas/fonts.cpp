#include "engine/canvas/fonts.h"

#include <SDL_ttf.h>

#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>

#include "engine/canvas/theme.h"
#include "engine/scene/engine.h"
#include "support/log.h"

namespace farland {
namespace {

constexpr int kMeasuringSize = 1000;
constexpr float kMissingAdvance = 0.5f;

// The font library's list of open files is shared by every set of fonts.
std::mutex& LibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

void CloseFont(TTF_Font* font) {
  const std::scoped_lock lock(LibraryMutex());
  TTF_CloseFont(font);
}

using FontHandle = std::unique_ptr<TTF_Font, decltype(&CloseFont)>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

int FloorDivide(int value, int divisor) { return static_cast<int>(std::floor(static_cast<float>(value) / divisor)); }

// The alpha of a pixel whose kGlyphPhases² samples sum to `sum`. Light letters on a dark ground look thin unless their
// edges are lifted a little. The curve is worked out once for every sum, rather than for every pixel of every glyph.
uint8_t CoverageOf(int sum) {
  constexpr int kSamples = kGlyphPhases * kGlyphPhases;
  static const std::array<uint8_t, 255 * kSamples + 1> alphas = [] {
    std::array<uint8_t, 255 * kSamples + 1> table{};
    for (size_t i = 0; i < table.size(); ++i) {
      const float coverage = std::pow(static_cast<float>(i) / (255.0f * kSamples), 0.8f);
      table[i] = static_cast<uint8_t>(std::lround(coverage * 255));
    }
    return table;
  }();
  return alphas[static_cast<size_t>(std::clamp(sum, 0, 255 * kSamples))];
}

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
  // The column that each pixel of a row falls in, worked out once for all the rows.
  std::vector<int> columns;
  for (int x = low.x; x <= high.x; ++x) columns.push_back(cellOf(x, 0) - corner.x);
  for (int y = low.y; y <= high.y; ++y) {
    int* row = sums.data() + static_cast<ptrdiff_t>(cellOf(y, 1) - corner.y) * image.width;
    for (int x = low.x; x <= high.x; ++x) row[columns[static_cast<size_t>(x - low.x)]] += alphaAt(x, y);
  }
  for (size_t i = 0; i < sums.size(); ++i) image.pixels[i] = {255, 255, 255, CoverageOf(sums[i])};
  return {std::move(image), corner};
}

// Each offset within the radius spreads a pixel's lifted alpha by its weight; most of a glyph's box is empty, and
// spreads nothing.
Bitmap Swell(const Bitmap& image, int radius) {
  struct Spread {
    int dx, dy;
    float weight;
  };
  std::vector<Spread> spreads;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const float weight =
          std::clamp(radius + 1.2f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.f, 1.f);
      if (weight > 0) spreads.push_back({dx, dy, weight});
    }
  }
  Bitmap swollen = image;
  for (int y = radius; y < image.height - radius; ++y) {
    for (int x = radius; x < image.width - radius; ++x) {
      const uint8_t source = image.At(x, y).a;
      if (source == 0) continue;
      const float lifted = std::min(source * 1.4f, 255.0f);
      for (const Spread& spread : spreads) {
        uint8_t& alpha = swollen.At(x + spread.dx, y + spread.dy).a;
        alpha = std::max(alpha, static_cast<uint8_t>(lifted * spread.weight));
      }
    }
  }
  return swollen;
}

// One font file. A file that cannot be read is reported once, and then provides nothing.
class FontFile {
 public:
  explicit FontFile(std::string file) : _File(std::move(file)), _Measuring(Load()) {
    if (!_Measuring) LogError("Cannot read the font '{}': {}", _File, TTF_GetError());
  }

  bool Provides(char32_t code) const { return _Measuring && TTF_GlyphIsProvided32(_Measuring.get(), code); }

  float Advance(char32_t code) const {
    int advance = 0;
    if (TTF_GlyphMetrics32(_Measuring.get(), code, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
      return kMissingAdvance;
    }
    return static_cast<float>(advance) / kMeasuringSize;
  }

  GlyphBitmap Rasterize(const GlyphShape& shape, char32_t code) {
    if (!_Drawing) _Drawing = Load();
    TTF_Font* font = _Drawing.get();
    if (!font || shape.Size < 1) return {};
    if (std::exchange(_DrawingSize, shape.Size) != shape.Size) TTF_SetFontSize(font, shape.Size);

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
    const std::scoped_lock lock(LibraryMutex());
    FontHandle font(TTF_OpenFont(_File.c_str(), kMeasuringSize), CloseFont);
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
  }

  std::string _File;
  FontHandle _Measuring;
  FontHandle _Drawing{nullptr, CloseFont};
  int _DrawingSize = 0;
};

}  // namespace

// A typeface is a chain of font files: each character comes from the first file that has it, so that Latin, Hangul
// and emoji all show, whoever typed them. A character that none has is drawn as an empty box.
class Fonts::Face {
 public:
  explicit Face(const std::string& files) {
    std::istringstream names(files);
    for (std::string file; names >> file;) _Files.emplace_back(std::move(file));
  }

  float Advance(char32_t code) {
    // Most of what is measured is ASCII, which is kept apart from the rest for a crowd's names.
    if (code < kAsciiEnd) {
      float& advance = _AsciiAdvances[code];
      if (std::isnan(advance)) advance = Measure(code);
      return advance;
    }
    const auto [entry, isNew] = _Advances.try_emplace(code, kMissingAdvance);
    if (isNew) entry->second = Measure(code);
    return entry->second;
  }

  GlyphBitmap Rasterize(const GlyphShape& shape) {
    const auto [file, drawn] = Find(shape.Code);
    return file ? file->Rasterize(shape, drawn) : GlyphBitmap{};
  }

 private:
  static constexpr char32_t kMissing = U'\u25A1';
  static constexpr char32_t kAsciiEnd = 128;

  float Measure(char32_t code) {
    const auto [file, drawn] = Find(code);
    return file ? file->Advance(drawn) : kMissingAdvance;
  }

  // The file that draws the code, and what it draws for it.
  std::pair<FontFile*, char32_t> Find(char32_t code) {
    for (const char32_t wanted : {code, kMissing}) {
      for (FontFile& file : _Files) {
        if (file.Provides(wanted)) return {&file, wanted};
      }
    }
    return {nullptr, code};
  }

  std::deque<FontFile> _Files;
  std::unordered_map<char32_t, float> _Advances;
  std::array<float, kAsciiEnd> _AsciiAdvances = [] {
    std::array<float, kAsciiEnd> unknown;
    unknown.fill(std::numeric_limits<float>::quiet_NaN());
    return unknown;
  }();
};

Fonts& Fonts::Current() { return EngineLocal<Fonts>(); }

Fonts::Fonts() {
  const std::scoped_lock lock(LibraryMutex());
  if (TTF_Init() != 0) LogError("Cannot start the font library: {}", TTF_GetError());
}

Fonts::Fonts(FontFiles files) : Fonts() { _Files = std::move(files); }

Fonts::~Fonts() {
  _Faces = {};
  const std::scoped_lock lock(LibraryMutex());
  TTF_Quit();
}

Fonts::Face& Fonts::Open(Typeface face) {
  std::unique_ptr<Face>& slot = _Faces[static_cast<size_t>(face)];
  if (!slot) {
    const FontFiles& files = _Files ? *_Files : Theme::Current().Fonts();
    const std::array names{&files.Regular, &files.Bold, &files.Serif, &files.Icons};
    slot = std::make_unique<Face>(*names[static_cast<size_t>(face)]);
  }
  return *slot;
}

float Fonts::Advance(Typeface face, char32_t code) { return Open(face).Advance(code); }

GlyphBitmap Fonts::Rasterize(const GlyphShape& shape) {
  ++_Rasterized;
  return Open(shape.Face).Rasterize(shape);
}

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
