#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/render/bitmap.h"

namespace farland {

// Reads a film from memory: its pictures one at a time, in the order they are shown, and its whole sound at once.
// Internal to engine/video.
class VideoDecoder {
 public:
  struct Frame {
    double time = 0;  // seconds from the start, when it is shown
    Bitmap picture;
  };

  // Null when the bytes hold no picture track that can be decoded; the reason is logged under `name`.
  static std::unique_ptr<VideoDecoder> Open(std::string_view bytes, const std::string& name);
  ~VideoDecoder();

  int Width() const;
  int Height() const;
  // The sound track in 16-bit samples, at most two channels; null for a silent film.
  const std::shared_ptr<AudioClip>& Sound() const;
  // The next picture; none once the film is over.
  std::optional<Frame> Next();

 private:
  struct State;
  explicit VideoDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> _State;
};

}  // namespace farland
