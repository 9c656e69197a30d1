#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/canvas/fonts.h"

namespace farland {

// Rasterises glyphs asked ahead on a thread of its own, with fonts of its own, so that the letters that windows will
// draw are made before a frame needs them. What it has made waits for the main thread to take.
class LetterMaker {
 public:
  struct Letter {
    GlyphShape shape;
    uint64_t batch = 0;  // as asked
    GlyphBitmap glyph;
  };

  explicit LetterMaker(FontFiles files);
  ~LetterMaker();
  LetterMaker(const LetterMaker&) = delete;
  LetterMaker& operator=(const LetterMaker&) = delete;

  void Ask(const std::vector<GlyphShape>& shapes, uint64_t batch);
  std::vector<Letter> TakeMade();
  // Until everything asked is made.
  void Finish();

 private:
  void Work(const std::stop_token& stop);

  FontFiles _Files;
  std::mutex _Mutex;
  std::condition_variable_any _Wake;
  std::condition_variable _Idle;
  std::deque<Letter> _Asked;
  std::vector<Letter> _Made;
  bool _Busy = false;
  std::jthread _Thread;  // last, so that it stops first
};

}  // namespace farland
