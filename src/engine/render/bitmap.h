#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

// A colour as the screen takes it. Alpha is not premultiplied.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  static Pixel From(const Color& color);
  bool operator==(const Pixel&) const = default;
};

// Pixels in memory, top row first.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<Pixel> pixels;

  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {});

  // Both throw when the bytes are no such picture.
  static Bitmap DecodePng(std::string_view bytes);
  static Bitmap RasterizeSvg(std::string_view svg, int width, int height);
  std::string EncodePng() const;

  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace farland
