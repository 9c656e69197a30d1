#include "engine/canvas/letter_maker.h"

#include <SDL.h>

namespace farland {

LetterMaker::LetterMaker(FontFiles files)
    : _Files(std::move(files)), _Thread([this](const std::stop_token& stop) {
        Work(stop);
        // The font library may leave an error text in SDL's storage for this thread.
        SDL_TLSCleanup();
      }) {}

LetterMaker::~LetterMaker() = default;

void LetterMaker::Ask(const std::vector<GlyphShape>& shapes, uint64_t batch) {
  {
    const std::scoped_lock lock(_Mutex);
    for (const GlyphShape& shape : shapes) _Asked.push_back({shape, batch, {}});
  }
  _Wake.notify_one();
}

std::vector<LetterMaker::Letter> LetterMaker::TakeMade() {
  const std::scoped_lock lock(_Mutex);
  return std::exchange(_Made, {});
}

void LetterMaker::Finish() {
  std::unique_lock lock(_Mutex);
  _Idle.wait(lock, [&] { return _Asked.empty() && !_Busy; });
}

void LetterMaker::Work(const std::stop_token& stop) {
  // Opened on this thread, and closed on it as it ends.
  Fonts fonts(_Files);
  std::unique_lock lock(_Mutex);
  while (_Wake.wait(lock, stop, [&] { return !_Asked.empty(); })) {
    Letter letter = std::move(_Asked.front());
    _Asked.pop_front();
    _Busy = true;
    lock.unlock();
    letter.glyph = fonts.Rasterize(letter.shape);
    lock.lock();
    _Made.push_back(std::move(letter));
    _Busy = false;
    _Idle.notify_all();
  }
}

}  // namespace farland
