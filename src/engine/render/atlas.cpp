#include "engine/render/atlas.h"

#include <algorithm>
#include <atomic>

namespace farland {
namespace {

// Pages that fill up again within this many seconds of a clear are all in use, not left over from other scenes.
constexpr double kRefillSeconds = 60;

uint32_t NextGeneration() {
  static std::atomic<uint32_t> last = 0;
  return ++last;
}

// Repeats the edge pixels once, so that filtering never reads a neighbour.
Bitmap Extruded(const Bitmap& source) {
  Bitmap padded(source.width + 2, source.height + 2);
  for (int y = 0; y < padded.height; ++y) {
    const Pixel* row = &source.At(0, std::clamp(y - 1, 0, source.height - 1));
    padded.At(0, y) = row[0];
    std::copy_n(row, source.width, &padded.At(1, y));
    padded.At(padded.width - 1, y) = row[source.width - 1];
  }
  return padded;
}

}  // namespace

Atlas::Atlas() : _Generation(NextGeneration()) {}

TextureRegion Atlas::Insert(const Bitmap& bitmap) {
  if (std::max(bitmap.width, bitmap.height) > kLargestShared) {
    Texture& texture = *_OwnTextures.emplace_back(std::make_shared<Texture>(bitmap.width, bitmap.height));
    texture.Write(0, 0, bitmap);
    _OwnPixels += static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    return {&texture, {0, 0, 1, 1}};
  }
  if (!_Pages.empty()) {
    if (std::optional<TextureRegion> region = Place(_Pages.back(), bitmap)) return *region;
  }
  AddPage();
  return *Place(_Pages.back(), bitmap);
}

const TextureRegion& Atlas::White(const Texture* preferred) {
  for (const Page& page : _Pages) {
    if (page.texture.get() == preferred) return page.white;
  }
  if (_Pages.empty()) AddPage();
  return _Pages.back().white;
}

void Atlas::Maintain(float density, double now) {
  _RasterTurns = kRasterTurnsPerFrame;
  if (!_ClearedAt) _ClearedAt = now;
  if (density != _Density) {
    _Density = density;
    Clear();
  } else if (const size_t held = HeldPages(); held > _PageBudget) {
    if (now - *_ClearedAt < kRefillSeconds) {
      _PageBudget = held;
    } else {
      Clear();
    }
  }
}

void Atlas::Clear() {
  _Pages.clear();
  _OwnTextures.clear();
  _OwnPixels = 0;
  _PageBudget = 1;
  _ClearedAt.reset();
  _Generation = NextGeneration();
}

void Atlas::AddPage() {
  Page& page = _Pages.emplace_back(Page{std::make_shared<Texture>(kPageSize, kPageSize)});
  page.white = *Place(page, Bitmap(2, 2, {255, 255, 255, 255}));
}

size_t Atlas::HeldPages() const {
  constexpr size_t kPagePixels = size_t{kPageSize} * kPageSize;
  return _Pages.size() + (_OwnPixels + kPagePixels - 1) / kPagePixels;
}

std::optional<TextureRegion> Atlas::Place(Page& page, const Bitmap& bitmap) {
  const int width = bitmap.width + 2;
  const int height = (bitmap.height + 2 + 7) / 8 * 8;  // few distinct heights keep the shelves full
  auto shelf = std::ranges::find_if(page.shelves, [&](const Shelf& candidate) {
    return candidate.height >= height && candidate.height <= height * 5 / 4 && candidate.used + width <= kPageSize;
  });
  if (shelf == page.shelves.end()) {
    const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
    if (top + height > kPageSize) return std::nullopt;
    shelf = page.shelves.insert(shelf, {top, height, 0});
  }

  const int x = std::exchange(shelf->used, shelf->used + width);
  page.texture->Write(x, shelf->y, Extruded(bitmap));
  constexpr float kTexel = 1.f / kPageSize;
  return TextureRegion{page.texture.get(),
                       {(x + 1) * kTexel, (shelf->y + 1) * kTexel, bitmap.width * kTexel, bitmap.height * kTexel}};
}

}  // namespace farland
