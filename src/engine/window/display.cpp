#include "engine/window/display.h"

#include <SDL.h>

#include <stdexcept>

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
  SDL_StopTextInput();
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

    const Vertex& first = list.Vertices()[batch.firstVertex];
    SDL_RenderGeometryRaw(renderer, texture, &first.position.x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&first.color), sizeof(Vertex), &first.uv.x, sizeof(Vertex),
                          batch.vertexCount, &list.Indices()[batch.firstIndex], batch.indexCount,
                          sizeof(DrawList::Index));
  }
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
