#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace farland {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Stream Open(std::string_view bytes) {
  Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
  if (!stream) throw std::runtime_error("the picture is empty");
  return stream;
}

Bitmap Adopt(SDL_Surface* loaded) {
  const Surface source(loaded, SDL_FreeSurface);
  const Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr, SDL_FreeSurface);
  if (!rgba) throw std::runtime_error(SDL_GetError());
  Bitmap bitmap(rgba->w, rgba->h);
  SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_RGBA32,
                    bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
  return bitmap;
}

// The image library notes the decoders it has started in a word that every PNG load and save writes, unlocked, so
// those take turns. SVG pictures need no turn: their parser and rasteriser keep all they use in their own records.
std::mutex& PngTurn() {
  static std::mutex turn;
  return turn;
}

// NaN gives 0.
uint8_t ToByte(float channel) {
  return channel >= 1 ? 255 : channel > 0 ? static_cast<uint8_t>(channel * 255 + 0.5f) : 0;
}

}  // namespace

Pixel Pixel::From(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

Bitmap Bitmap::DecodePng(std::string_view bytes) {
  const Stream stream = Open(bytes);
  SDL_Surface* loaded = nullptr;
  {
    const std::scoped_lock turn(PngTurn());
    loaded = IMG_LoadPNG_RW(stream.get());
  }
  return Adopt(loaded);
}

Bitmap Bitmap::RasterizeSvg(std::string_view svg, int width, int height) {
  return Adopt(IMG_LoadSizedSVG_RW(Open(svg).get(), width, height));
}

std::string Bitmap::EncodePng() const {
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                           width * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32),
                        SDL_FreeSurface);
  // Room for pixels that do not compress at all.
  std::string bytes(pixels.size() * 5 + height * 2 + 1024, '\0');
  const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
  const std::scoped_lock turn(PngTurn());
  if (!surface || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) throw std::runtime_error(SDL_GetError());
  bytes.resize(SDL_RWtell(stream.get()));
  return bytes;
}

}  // namespace farland
