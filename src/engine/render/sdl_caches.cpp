#include "engine/render/sdl_caches.h"

#include <SDL.h>

#include <memory>

namespace farland {

void FillSdlCaches() {
  [[maybe_unused]] static const bool kFilled = [] {
    SDL_HasSSE();
    SDL_SIMDGetAlignment();
    SDL_GetError();
    SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    // A copy between two surfaces of one format, as each picture's ends with.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> one(
        SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (one) SDL_FreeSurface(SDL_ConvertSurfaceFormat(one.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return true;
  }();
}

}  // namespace farland
