#include "engine/window/display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "support/log.h"

namespace farland {
namespace {

[[noreturn]] void Fail(std::string_view what) { throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError())); }

SDL_Window* OpenWindow(const std::string& title, bool headless) {
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::Width(), Screen::Height(),
                       headless ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) Fail("cannot open a window");
  return window;
}

SDL_Renderer* OpenRenderer(SDL_Window* window, bool headless) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) Fail("cannot draw in the window");
  return renderer;
}

SDL_Rect ToPixels(const Rect& rect) {
  const Rect visible = rect.Intersection({0, 0, Screen::Size().x, Screen::Size().y});
  if (visible.Empty()) return {};
  const glm::ivec2 low(glm::round(visible.Min())), high(glm::round(visible.Max()));
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// SDL's software renderer finds a pixel's texel as a texel coordinate times twice the triangle's area, its corners in
// fixed point of one bit, in 32-bit integers. Past 2^31 the texel wraps into some other part of the texture, so a
// triangle that is large on the screen and lies far into a 4096 page (the turned area map on a 1080-high screen)
// shows the pixels of other pictures. Such a triangle is drawn in smaller pieces, with room to spare for rounding.
// The renderer draws a rectangle's two triangles another way, which is safe.
constexpr double kLargestSoftwareProduct = 1 << 30;
constexpr int kDeepestCut = 8;

bool IsRectangleHalf(const Vertex& a, const Vertex& b, const Vertex& c) {
  const auto straight = [](const Vertex& from, const Vertex& to) {
    return from.position.x == to.position.x || from.position.y == to.position.y;
  };
  return straight(a, b) + straight(b, c) + straight(c, a) >= 2;
}

double FixedPointArea(const Vertex& a, const Vertex& b, const Vertex& c) {
  const Vec2 ab = b.position - a.position, ac = c.position - a.position;
  return 4.0 * std::abs(static_cast<double>(ab.x) * ac.y - static_cast<double>(ab.y) * ac.x);
}

bool OverflowsSoftware(const Vertex& a, const Vertex& b, const Vertex& c, Vec2 textureSize) {
  const double fixedPointArea = FixedPointArea(a, b, c);
  float texel = 0;
  for (const Vertex* corner : {&a, &b, &c}) {
    const Vec2 at = glm::abs(corner->uv * textureSize);
    texel = std::max({texel, at.x, at.y});
  }
  return (texel + 1) * fixedPointArea >= kLargestSoftwareProduct;
}

Vertex Midway(const Vertex& a, const Vertex& b) {
  const auto mean = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
  return {
      (a.position + b.position) / 2.f,
      (a.uv + b.uv) / 2.f,
      {mean(a.color.r, b.color.r), mean(a.color.g, b.color.g), mean(a.color.b, b.color.b), mean(a.color.a, b.color.a)}};
}

void CutForSoftware(const Vertex& a, const Vertex& b, const Vertex& c, Vec2 textureSize, int depth,
                    std::vector<Vertex>& out) {
  if (depth == kDeepestCut || IsRectangleHalf(a, b, c) || !OverflowsSoftware(a, b, c, textureSize)) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const Vertex ab = Midway(a, b), bc = Midway(b, c), ca = Midway(c, a);
  for (const auto& [x, y, z] : {std::tuple{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}}) {
    CutForSoftware(x, y, z, textureSize, depth + 1, out);
  }
}

// The batch's triangles, cut where the software renderer would overflow; empty when none needs it.
std::vector<Vertex> CutBatchForSoftware(const DrawList& list, const DrawList::Batch& batch) {
  const Vec2 size(batch.texture->Width(), batch.texture->Height());
  const Vertex* vertices = &list.Vertices()[batch.firstVertex];
  const DrawList::Index* indices = &list.Indices()[batch.firstIndex];
  const auto corners = [&](int triangle) {
    return std::tie(vertices[indices[triangle]], vertices[indices[triangle + 1]], vertices[indices[triangle + 2]]);
  };
  // A triangle lies within its shape's extent, so twice its area is at most that extent's width times height: most
  // batches hold no shape that could overflow, and need no look at their triangles (the margin is for rounding).
  // Upright rectangles, whose triangles are never cut, are left out of the batch's extents.
  const float reach = std::max(batch.farthestUv.x * size.x, batch.farthestUv.y * size.y);
  if ((reach + 1) * 4.0 * batch.largestShape * (1 + 1e-5) < kLargestSoftwareProduct) return {};
  // No corner of the batch lies beyond its farthest texel, so a triangle small enough for that one is safe, and most
  // are: only the rest are looked at closely.
  Vec2 farthest(0);
  for (int i = 0; i < batch.vertexCount; ++i) farthest = glm::max(farthest, glm::abs(vertices[i].uv));
  const float texel = std::max(farthest.x * size.x, farthest.y * size.y);
  bool needed = false;
  for (int i = 0; i + 2 < batch.indexCount && !needed; i += 3) {
    const auto [a, b, c] = corners(i);
    if ((texel + 1) * FixedPointArea(a, b, c) < kLargestSoftwareProduct) continue;
    needed = !IsRectangleHalf(a, b, c) && OverflowsSoftware(a, b, c, size);
  }
  std::vector<Vertex> cut;
  if (!needed) return cut;
  for (int i = 0; i + 2 < batch.indexCount; i += 3) {
    const auto [a, b, c] = corners(i);
    CutForSoftware(a, b, c, size, 0, cut);
  }
  return cut;
}

}  // namespace

Display::VideoSystem::VideoSystem(bool headless) {
  if (headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no display");

  // Left to itself SDL falls back on a driver that shows nothing, and the game would run unseen.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display: neither X11 nor Wayland can be reached");
  }
}

Display::VideoSystem::~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

Display::Display(const std::string& title, bool headless)
    : _Headless(headless),
      _Video(headless),
      _Window(OpenWindow(title, headless), SDL_DestroyWindow),
      _Renderer(OpenRenderer(_Window.get(), headless), SDL_DestroyRenderer) {
  SDL_RendererInfo info{};
  _Software = SDL_GetRendererInfo(_Renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // A screen keyboard waits for a field; a desk's keyboard types all along (see SystemEvents::UpdateTextEntry).
  if (SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
  ReportSize();
}

void Display::Draw(const DrawList& list) {
  if (_Headless) FitToScreen();
  _Textures.Sweep();

  SDL_Renderer* renderer = _Renderer.get();
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);

  for (const DrawList::Batch& batch : list.Batches()) {
    SDL_Texture* texture = Upload(batch.texture);
    const SDL_Rect clip = batch.clip ? ToPixels(*batch.clip) : SDL_Rect{};
    if (!texture || (batch.clip && SDL_RectEmpty(&clip))) continue;
    SDL_RenderSetClipRect(renderer, batch.clip ? &clip : nullptr);
    SDL_SetTextureBlendMode(texture, batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

    if (const std::vector<Vertex> cut = _Software ? CutBatchForSoftware(list, batch) : std::vector<Vertex>();
        !cut.empty()) {
      DrawTriangles(texture, cut.front(), static_cast<int>(cut.size()), nullptr, 0);
      continue;
    }
    DrawTriangles(texture, list.Vertices()[batch.firstVertex], batch.vertexCount, &list.Indices()[batch.firstIndex],
                  batch.indexCount);
  }
}

void Display::DrawTriangles(SDL_Texture* texture, const Vertex& first, int vertexCount, const DrawList::Index* indices,
                            int indexCount) {
  SDL_RenderGeometryRaw(_Renderer.get(), texture, &first.position.x, sizeof(Vertex),
                        reinterpret_cast<const SDL_Color*>(&first.color), sizeof(Vertex), &first.uv.x, sizeof(Vertex),
                        vertexCount, indices, indexCount, sizeof(DrawList::Index));
}

Bitmap Display::ReadPixels() const {
  Bitmap bitmap(Screen::Width(), Screen::Height());
  const SDL_Rect all{0, 0, bitmap.width, bitmap.height};
  if (SDL_RenderReadPixels(_Renderer.get(), &all, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                           bitmap.width * sizeof(Pixel)) != 0) {
    Fail("cannot read the screen");
  }
  return bitmap;
}

void Display::Present() { SDL_RenderPresent(_Renderer.get()); }

void Display::ReportSize() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_Renderer.get(), &width, &height);
  Screen::SetSize(width, height);
}

float Display::PixelsPerPoint() const {
  int width = 0;
  SDL_GetWindowSize(_Window.get(), &width, nullptr);
  return width > 0 ? Screen::Size().x / width : 1;
}

void Display::Recover() {
  _Textures.Clear();
  EngineLocal<Atlas>().Clear();
}

void Display::FitToScreen() {
  int width = 0, height = 0;
  SDL_GetWindowSize(_Window.get(), &width, &height);
  if (width != Screen::Width() || height != Screen::Height()) {
    SDL_SetWindowSize(_Window.get(), Screen::Width(), Screen::Height());
  }
}

SDL_Texture* Display::Upload(const std::shared_ptr<Texture>& texture) {
  const auto make = [&](const Texture& made) {
    SDL_Texture* device = SDL_CreateTexture(_Renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            made.Width(), made.Height());
    if (!device) LogError("cannot make a {}x{} texture: {}", made.Width(), made.Height(), SDL_GetError());
    return Handle<SDL_Texture>(device, SDL_DestroyTexture);
  };
  const auto write = [](const Handle<SDL_Texture>& device, const Texture::Patch& patch) {
    const SDL_Rect area{patch.x, patch.y, patch.bitmap.width, patch.bitmap.height};
    if (device) SDL_UpdateTexture(device.get(), &area, patch.bitmap.pixels.data(), area.w * sizeof(Pixel));
  };
  return _Textures.Upload(texture, make, write).get();
}

}  // namespace farland
